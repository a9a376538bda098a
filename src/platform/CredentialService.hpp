#pragma once

#include <optional>
#include <string>

namespace platform {

// Protected storage for secrets, each filed under a store name and a key.
// Secrets are opaque texts; implementations never log them.
class CredentialService {
public:
    // What a lookup found. isAnswered is false when the service could not be
    // reached (or did not answer in time); secret is then empty too.
    struct Lookup {
        bool isAnswered = false;
        std::optional<std::string> secret; // empty: nothing filed under the name
    };

    virtual ~CredentialService() = default;
    virtual Lookup read(const std::string& storeName, const std::string& key) = 0;
    // Files secret under the name, replacing an earlier one; false when the service did not take it.
    virtual bool write(const std::string& storeName, const std::string& key, const std::string& secret) = 0;
    // Deletes what is filed under the name (nothing filed is fine); false when the service did not answer.
    virtual bool remove(const std::string& storeName, const std::string& key) = 0;
};

} // namespace platform
