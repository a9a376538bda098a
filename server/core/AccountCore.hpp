#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "server/core/Clock.hpp"
#include "server/core/JoinValidator.hpp"
#include "server/core/Logger.hpp"
#include "server/core/PasswordHasher.hpp"
#include "server/core/ServerSettings.hpp"
#include "server/core/SignInLimiter.hpp"
#include "server/store/Store.hpp"

namespace server {

// The account network's operations over the store.
class AccountCore {
public:
    AccountCore(Store& store, const ServerSettings& settings, const Clock& clock, const PasswordHasher& hasher,
                Logger& logger);

    struct SignIn {
        enum class Outcome { GRANTED, INVALID_CLIENT, UNSUPPORTED_GRANT, INVALID_GRANT, LIMITED };
        Outcome outcome = Outcome::INVALID_GRANT;
        std::string accessToken; // set when granted; shown once, stored only as a digest
        std::int64_t expiresInSeconds = 0;
    };
    // The password grant. address identifies the client for the rate limit.
    SignIn signIn(const std::string& grantType, const std::string& clientId, const std::string& username,
                  const std::string& password, const std::string& address);
    // The user of a valid, unexpired token.
    std::optional<UserRecord> userForToken(const std::string& accessToken);
    std::optional<UserRecord> findUser(std::int64_t id);

    struct Join {
        std::vector<std::pair<std::string, ValidationError>> errors; // empty when the account was made
        UserRecord user;
    };
    Join join(const JoinRequest& request);

    // How many news items of the app are newer than lastNewsId; every item
    // counts when lastNewsId is no number ("null" from a device that saw none).
    int countNewsAfter(const std::string& appId, const std::string& lastNewsId, const std::string& language);
    std::optional<std::int64_t> lastNewsId(const std::string& appId, const std::string& language);
    std::vector<NewsItem> news(const std::string& appId, const std::string& language, int limit);
    std::optional<BannerRecord> banner(const std::string& appId, const std::string& platform,
                                       const std::string& language);

    // Operator commands.
    std::int64_t addNews(NewsItem item);
    void putBanner(const BannerRecord& banner);

private:
    Store& store_;
    const ServerSettings& settings_;
    const Clock& clock_;
    const PasswordHasher& hasher_;
    Logger& logger_;
    SignInLimiter limiter_;
    JoinValidator validator_;
};

} // namespace server
