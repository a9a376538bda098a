/*
 * Sends each call to the primary store until one goes unanswered, then sets isFallingBack_ for
 * good and uses the fallback alone. While the primary works, reads and writes also clear the
 * fallback's copy, so that a secret ends up in one place.
 */
#include "FallbackCredentials.hpp"

#include "Log.hpp"

namespace platform {

FallbackCredentials::FallbackCredentials(CredentialService& primary, CredentialService& fallback)
    : primary_(primary), fallback_(fallback)
{}

void FallbackCredentials::fallBack()
{
    if (!isFallingBack_) {
        isFallingBack_ = true;
        log::warn("credentials", "the protected credential storage did not answer; using the fallback");
    }
}

CredentialService::Lookup FallbackCredentials::read(const std::string& storeName, const std::string& key)
{
    if (!isFallingBack_) {
        Lookup found = primary_.read(storeName, key);
        if (found.isAnswered && found.secret) {
            return found;
        }
        if (found.isAnswered) {
            Lookup left = fallback_.read(storeName, key);
            // The fallback's copy is removed only after the primary has accepted the secret, so a
            // failed move loses nothing; the secret is still returned and a later read tries
            // again.
            if (left.isAnswered && left.secret && primary_.write(storeName, key, *left.secret)) {
                fallback_.remove(storeName, key);
                log::info("credentials", "moved a secret of \"" + storeName + "\" into protected storage");
            }
            return left.isAnswered ? left : found;
        }
        fallBack();
    }
    return fallback_.read(storeName, key);
}

bool FallbackCredentials::write(const std::string& storeName, const std::string& key, const std::string& secret)
{
    if (!isFallingBack_) {
        if (primary_.write(storeName, key, secret)) {
            fallback_.remove(storeName, key); // no stale copy outside protected storage
            return true;
        }
        fallBack();
    }
    return fallback_.write(storeName, key, secret);
}

bool FallbackCredentials::remove(const std::string& storeName, const std::string& key)
{
    // The fallback is cleared even while the primary answers, or the next read would move its copy
    // back into the primary.
    bool isFallbackDone = fallback_.remove(storeName, key);
    if (!isFallingBack_) {
        if (primary_.remove(storeName, key)) {
            return isFallbackDone;
        }
        fallBack();
    }
    return isFallbackDone;
}

} // namespace platform
