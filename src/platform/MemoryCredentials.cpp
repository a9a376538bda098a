/*
 * Serves credentials from a map; each call is counted before the availability check, so refused
 * attempts show in the counters too.
 */
#include "MemoryCredentials.hpp"

namespace platform {

CredentialService::Lookup MemoryCredentials::read(const std::string& storeName, const std::string& key)
{
    ++reads;
    if (!isAvailable) {
        return {};
    }
    auto found = secrets.find({storeName, key});
    // A missing secret still gives true, with nullopt: the service answered but holds nothing.
    return {true, found == secrets.end() ? std::nullopt : std::optional<std::string>(found->second)};
}

bool MemoryCredentials::write(const std::string& storeName, const std::string& key, const std::string& secret)
{
    ++writes;
    if (!isAvailable) {
        return false;
    }
    secrets[{storeName, key}] = secret;
    return true;
}

bool MemoryCredentials::remove(const std::string& storeName, const std::string& key)
{
    ++removals;
    if (!isAvailable) {
        return false;
    }
    // Removing an absent key also succeeds.
    secrets.erase({storeName, key});
    return true;
}

} // namespace platform
