/*
 * Draws random bytes from libsodium and writes them as hexadecimal.
 */
#include "server/core/SecureRandom.hpp"

#include <vector>

#include <sodium.h>

namespace server {

bool SecureRandom::ensureReady() { return sodium_init() >= 0; }

std::string SecureRandom::hex(std::size_t byteCount)
{
    std::vector<unsigned char> bytes(byteCount);
    randombytes_buf(bytes.data(), bytes.size());
    std::string out(byteCount * 2 + 1, '\0');
    sodium_bin2hex(out.data(), out.size(), bytes.data(), bytes.size());
    // Drops the NUL that sodium_bin2hex writes last: 16 bytes need 33 characters and return 32.
    out.pop_back();
    sodium_memzero(bytes.data(), bytes.size());
    return out;
}

} // namespace server
