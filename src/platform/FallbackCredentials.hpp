#pragma once

#include "CredentialService.hpp"

namespace platform {

// The protected service first, a fallback where it does not answer. After
// the first call the primary fails to answer, the rest of the run goes to the
// fallback alone (so an absent keyring costs one timeout, not one per call).
// A secret that an earlier run had to leave in the fallback is moved to the
// primary when it is next read while the primary answers.
class FallbackCredentials : public CredentialService {
public:
    // Neither is owned; both outlive this.
    FallbackCredentials(CredentialService& primary, CredentialService& fallback);
    Lookup read(const std::string& storeName, const std::string& key) override;
    bool write(const std::string& storeName, const std::string& key, const std::string& secret) override;
    bool remove(const std::string& storeName, const std::string& key) override;
    // Whether the primary failed and the fallback alone is used.
    bool checkIsFallingBack() const { return isFallingBack_; }

private:
    void fallBack();

    CredentialService& primary_;
    CredentialService& fallback_;
    bool isFallingBack_ = false;
};

} // namespace platform
