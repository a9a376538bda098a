/*
 * Runs sign-in, token lookup, joining, news and banners as short read or write sessions on the
 * store. Results leave a session through captured variables, and slow work such as password
 * hashing is kept between sessions. Because of that gap, what a read found may have changed by the
 * time of the write, and join handles that case. Sign-in failures and successes are fed to a
 * limiter that keeps its counts through the same store sessions.
 */
#include "server/core/AccountCore.hpp"

#include <charconv>

#include "server/core/SecretCompare.hpp"
#include "server/core/SecureRandom.hpp"
#include "server/core/StoreTokenVerifier.hpp"
#include "server/core/TextRules.hpp"
#include "server/store/StoreError.hpp"

namespace server {

// Store, settings, clock, hasher and logger are held by reference, so they must outlive this
// object.
AccountCore::AccountCore(Store& store, const ServerSettings& settings, const Clock& clock, const PasswordHasher& hasher,
                         Logger& logger)
    : store_(store),
      settings_(settings),
      clock_(clock),
      hasher_(hasher),
      logger_(logger),
      limiter_(settings),
      validator_(settings)
{}

// The cheap checks of client and grant type come first and touch neither the store nor the
// limiter. After them the order is fixed: ask the limiter, verify the password, then record the
// failure or issue the token.
AccountCore::SignIn AccountCore::signIn(const std::string& grantType, const std::string& clientId,
                                        const std::string& username, const std::string& password,
                                        const std::string& address)
{
    SignIn result;
    if (clientId != settings_.appId) {
        result.outcome = SignIn::Outcome::INVALID_CLIENT;
        return result;
    }
    if (grantType != "password") {
        result.outcome = SignIn::Outcome::UNSUPPORTED_GRANT;
        return result;
    }
    // The folded key serves both the limiter and the user lookup, so changing the case of a name
    // does not open a fresh count of failures.
    const std::string key = TextRules::foldCase(username);
    const std::int64_t now = clock_.nowMs();
    bool isLimited = false;
    std::optional<UserRecord> user;
    // The limit check and the lookup share one read, and a limited attempt skips the lookup. Such
    // an attempt is not recorded as a further failure either.
    store_.read([&](StoreSession& session) {
        isLimited = limiter_.checkIsLimited(session, key, address, now);
        if (!isLimited) {
            user = session.accounts().findUserByUsernameKey(key);
        }
    });
    if (isLimited) {
        // The password is not even tried, so a locked account cannot be guessed at.
        logger_.limited(Logger::Level::WARN, "signIn.limited", {{"address", address}});
        result.outcome = SignIn::Outcome::LIMITED;
        return result;
    }
    // Hashing runs outside any transaction: it is slow by design.
    bool isRight = false;
    // An unknown account and a password over 1024 bytes both take the other branch, which still
    // calls the hasher and ends in the same INVALID_GRANT. The result therefore does not tell the
    // client whether the account exists. The cut to 1024 bytes bounds the work a huge password can
    // cause.
    if (user && password.size() <= 1024) {
        isRight = hasher_.verify(user->passwordHash, password);
    } else {
        hasher_.verifyNothing(password.substr(0, 1024));
    }
    if (!isRight) {
        store_.write([&](StoreSession& session) { limiter_.recordFailure(session, key, address, now); });
        logger_.limited(Logger::Level::INFO, "signIn.failed",
                        {{"address", address}, {"isKnownAccount", user.has_value()}});
        result.outcome = SignIn::Outcome::INVALID_GRANT;
        return result;
    }
    // The plain token lives only in this call and its result; the store receives the SHA-256
    // digest, so a stored row cannot be used as a token.
    const std::string token = SecureRandom::hex(32);
    // The lifetime is in seconds and the clock in milliseconds: a setting of 3600 puts the expiry
    // 3,600,000 after now.
    AccessTokenRecord record{SecretCompare::sha256Hex(token), user->id, clientId,
                             now + settings_.tokenLifetimeSeconds * 1000};
    // Each granted sign-in also clears out expired tokens, which keeps the table from growing with
    // old ones.
    store_.write([&](StoreSession& session) {
        session.accounts().deleteTokensExpiredBy(now);
        session.accounts().insertToken(record);
        limiter_.recordSuccess(session, key);
    });
    logger_.info("signIn.granted", {{"userId", user->id}});
    result.outcome = SignIn::Outcome::GRANTED;
    result.accessToken = token;
    result.expiresInSeconds = settings_.tokenLifetimeSeconds;
    return result;
}

std::optional<UserRecord> AccountCore::userForToken(const std::string& accessToken)
{
    std::optional<UserRecord> user;
    // Token and user are looked up in the same session, and a token whose user is no longer found
    // yields none.
    store_.read([&](StoreSession& session) {
        if (auto id = StoreTokenVerifier::userIdFor(session, accessToken, clock_.nowMs())) {
            user = session.accounts().findUser(*id);
        }
    });
    return user;
}

std::optional<UserRecord> AccountCore::findUser(std::int64_t id)
{
    std::optional<UserRecord> user;
    store_.read([&](StoreSession& session) { user = session.accounts().findUser(id); });
    return user;
}

AccountCore::Join AccountCore::join(const JoinRequest& request)
{
    Join result;
    result.errors = validator_.validate(request);
    // An existing ID is told only when the ID itself is fine, and before a costly hash.
    const std::string key = TextRules::foldCase(request.username);
    // This relies on the validator listing a username error before the others. If another field's
    // error came first, a malformed ID would be looked up as well.
    const bool isUsernameValid = result.errors.empty() || result.errors.front().first != "username";
    if (isUsernameValid) {
        bool isTaken = false;
        store_.read(
            [&](StoreSession& session) { isTaken = session.accounts().findUserByUsernameKey(key).has_value(); });
        if (isTaken) {
            // The entry goes to the front to keep the username first, ahead of errors on other
            // fields. A taken ID with a bad email thus reports both in one answer.
            result.errors.insert(
                result.errors.begin(),
                {"username", ValidationError{"existed", settings_.usernameMinLength, settings_.usernameMaxLength}});
        }
    }
    if (!result.errors.empty()) {
        return result;
    }
    auto hash = hasher_.hash(request.password);
    // A failed hash is the server's trouble and not the applicant's, so it is thrown instead of
    // being added to the errors.
    if (!hash) {
        throw StoreError("password hashing failed");
    }
    UserRecord user;
    // The name is kept as typed for display, while the folded key is what later lookups and
    // sign-ins match.
    user.username = request.username;
    user.usernameKey = key;
    user.passwordHash = *hash;
    user.email = request.email;
    user.nickname = TextRules::trim(request.nickname);
    user.language = request.language;
    user.createdAtMs = clock_.nowMs();
    std::optional<std::int64_t> id;
    store_.write([&](StoreSession& session) { id = session.accounts().insertUser(user); });
    // The earlier check only spares the hash; the insert has the last word on whether the ID is
    // free. Its refusal is reported just like an ID found taken before.
    if (!id) {
        // Another join took the ID between the check and the insert.
        result.errors.emplace_back(
            "username", ValidationError{"existed", settings_.usernameMinLength, settings_.usernameMaxLength});
        return result;
    }
    user.id = *id;
    logger_.info("account.joined", {{"userId", user.id}});
    result.user = std::move(user);
    return result;
}

int AccountCore::countNewsAfter(const std::string& appId, const std::string& lastNewsId, const std::string& language)
{
    std::int64_t after = 0;
    const auto [end, ec] = std::from_chars(lastNewsId.data(), lastNewsId.data() + lastNewsId.size(), after);
    // The whole text must be a number: "12" counts from 12, while "12a" stops early and falls back
    // to 0, as do "null", an empty text and a number too large for 64 bits.
    if (ec != std::errc() || end != lastNewsId.data() + lastNewsId.size()) {
        after = 0;
    }
    int count = 0;
    store_.read([&](StoreSession& session) { count = session.news().countAfter(appId, language, after); });
    return count;
}

std::optional<std::int64_t> AccountCore::lastNewsId(const std::string& appId, const std::string& language)
{
    // Asks for a single item and takes its id, so the order in which the store lists news decides
    // which one counts as last.
    const auto items = news(appId, language, 1);
    if (items.empty()) {
        return std::nullopt;
    }
    return items.front().id;
}

std::vector<NewsItem> AccountCore::news(const std::string& appId, const std::string& language, int limit)
{
    std::vector<NewsItem> items;
    store_.read([&](StoreSession& session) { items = session.news().list(appId, language, limit); });
    return items;
}

std::optional<BannerRecord> AccountCore::banner(const std::string& appId, const std::string& platform,
                                                const std::string& language)
{
    std::optional<BannerRecord> banner;
    store_.read([&](StoreSession& session) { banner = session.news().findBanner(appId, platform, language); });
    return banner;
}

std::int64_t AccountCore::addNews(NewsItem item)
{
    // A publishing time of 0 stands for now. The item is a copy, so the caller's own object keeps
    // its 0.
    if (item.publishedAtMs == 0) {
        item.publishedAtMs = clock_.nowMs();
    }
    std::int64_t id = 0;
    store_.write([&](StoreSession& session) { id = session.news().insert(item); });
    return id;
}

void AccountCore::putBanner(const BannerRecord& banner)
{
    store_.write([&](StoreSession& session) { session.news().putBanner(banner); });
}

} // namespace server
