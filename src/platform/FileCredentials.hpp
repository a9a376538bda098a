#pragma once

#include "CredentialService.hpp"
#include "PrivateFile.hpp"

#include <filesystem>
#include <optional>

namespace platform {

// The fallback where no Secret Service answers: the secrets in one file that
// only the user may read (mode 0600, see PrivateFile), as
// {"store name": {"key": "secret"}}. Not encrypted, so the first time a
// secret is written or found there a warning says so (once per instance).
class FileCredentials : public CredentialService {
public:
    explicit FileCredentials(std::filesystem::path file);
    Lookup read(const std::string& storeName, const std::string& key) override;
    bool write(const std::string& storeName, const std::string& key, const std::string& secret) override;
    bool remove(const std::string& storeName, const std::string& key) override;
    const std::filesystem::path& path() const { return file_.path(); }

private:
    nlohmann::json& data();
    void warnOnce();

    PrivateFile file_;
    std::optional<nlohmann::json> data_; // read at first use
    bool hasWarned_ = false;
};

} // namespace platform
