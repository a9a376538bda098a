#pragma once

#include "CredentialService.hpp"

#include <map>
#include <string>
#include <utility>

namespace platform {

// The in-memory twin of the credential service, for tests: it keeps what it
// is given and counts what it was asked.
class MemoryCredentials : public CredentialService {
public:
    Lookup read(const std::string& storeName, const std::string& key) override;
    bool write(const std::string& storeName, const std::string& key, const std::string& secret) override;
    bool remove(const std::string& storeName, const std::string& key) override;

    // (store name, key) to secret.
    std::map<std::pair<std::string, std::string>, std::string> secrets;
    // False: behaves like a service that does not answer (every call fails, nothing changes).
    bool isAvailable = true;
    int reads = 0;
    int writes = 0;
    int removals = 0;
};

} // namespace platform
