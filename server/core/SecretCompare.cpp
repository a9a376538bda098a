#include "server/core/SecretCompare.hpp"

#include <sodium.h>

namespace server {

namespace {

void digest(std::string_view text, unsigned char (&out)[crypto_hash_sha256_BYTES])
{
    crypto_hash_sha256(out, reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

} // namespace

bool SecretCompare::equal(std::string_view a, std::string_view b)
{
    // Digests first, so that texts of different lengths cost the same to compare.
    unsigned char da[crypto_hash_sha256_BYTES];
    unsigned char db[crypto_hash_sha256_BYTES];
    digest(a, da);
    digest(b, db);
    return sodium_memcmp(da, db, sizeof da) == 0;
}

std::string SecretCompare::sha256Hex(std::string_view text)
{
    unsigned char d[crypto_hash_sha256_BYTES];
    digest(text, d);
    char out[crypto_hash_sha256_BYTES * 2 + 1];
    sodium_bin2hex(out, sizeof out, d, sizeof d);
    return out;
}

} // namespace server
