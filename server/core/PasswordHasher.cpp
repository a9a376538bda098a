#include "server/core/PasswordHasher.hpp"

#include <algorithm>

#include <sodium.h>

#include "server/core/SecureRandom.hpp"

namespace server {

PasswordHasher::PasswordHasher(std::uint64_t opsLimit, std::size_t memLimitKiB)
    : opsLimit_(std::max<std::uint64_t>(opsLimit, crypto_pwhash_argon2id_OPSLIMIT_MIN)),
      memLimitBytes_(std::max<std::size_t>(memLimitKiB * 1024, crypto_pwhash_argon2id_MEMLIMIT_MIN))
{
    SecureRandom::ensureReady();
    dummyHash_ = hash(SecureRandom::hex(16)).value_or("");
}

std::optional<std::string> PasswordHasher::hash(std::string_view password) const
{
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(out, password.data(), password.size(), opsLimit_, memLimitBytes_,
                              crypto_pwhash_ALG_ARGON2ID13) != 0) {
        return std::nullopt;
    }
    return std::string(out);
}

bool PasswordHasher::verify(std::string_view storedHash, std::string_view password) const
{
    const std::string terminated(storedHash);
    return crypto_pwhash_str_verify(terminated.c_str(), password.data(), password.size()) == 0;
}

void PasswordHasher::verifyNothing(std::string_view password) const
{
    if (!dummyHash_.empty()) {
        verify(dummyHash_, password);
    }
}

} // namespace server
