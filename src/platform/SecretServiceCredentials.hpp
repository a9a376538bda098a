#pragma once

#include "CredentialService.hpp"

#include <chrono>
#include <memory>

namespace platform {

// The desktop keyring through the Secret Service (libsecret), each secret
// filed with the attributes "store" and "key" under the schema
// "org.marrowick.Credential" in the default collection. A Secret Service that
// is missing, locked behind a prompt or hung would block the caller, so every
// call runs on a worker thread of this instance and the caller waits at most
// `timeout`; a call that misses it is cancelled, and from then on the service
// counts as not answering (every later call fails at once).
class SecretServiceCredentials : public CredentialService {
public:
    explicit SecretServiceCredentials(std::chrono::milliseconds timeout = std::chrono::milliseconds(3000));
    ~SecretServiceCredentials() override;
    SecretServiceCredentials(const SecretServiceCredentials&) = delete;
    SecretServiceCredentials& operator=(const SecretServiceCredentials&) = delete;

    Lookup read(const std::string& storeName, const std::string& key) override;
    bool write(const std::string& storeName, const std::string& key, const std::string& secret) override;
    bool remove(const std::string& storeName, const std::string& key) override;
    // False once a call failed to reach the service or missed the timeout.
    bool checkIsResponsive() const;

    struct Worker; // the thread and its queue, shared with the thread itself

private:
    std::shared_ptr<Worker> worker_;
    std::chrono::milliseconds timeout_;
};

} // namespace platform
