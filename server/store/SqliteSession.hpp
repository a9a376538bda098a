#pragma once

#include "server/store/SqliteConnection.hpp"
#include "server/store/StoreSession.hpp"

namespace server {

// The store's operations on one SQLite connection inside a transaction that
// SqliteStore opened.
class SqliteSession : public StoreSession {
public:
    explicit SqliteSession(SqliteConnection& connection) : db_(connection) {}

    std::int64_t insertSkeleton(const SkeletonRecord& record) override;
    std::optional<SkeletonRecord> findSkeleton(std::int64_t id) override;
    std::optional<SkeletonRecord> findSkeletonByUser(const std::string& veluneUserId) override;
    void updateSkeletonDevice(std::int64_t id, const std::optional<std::string>& pushKey, const std::string& osName,
                              const std::string& language, std::int64_t nowMs) override;
    void insertSkinItem(std::int64_t skeletonId, const SkinItemRecord& item) override;
    std::vector<SkinItemRecord> skinItems(std::int64_t skeletonId) override;
    std::vector<MemberRecord> members(std::int64_t skeletonId) override;

    std::optional<std::int64_t> insertUser(const UserRecord& user) override;
    std::optional<UserRecord> findUser(std::int64_t id) override;
    std::optional<UserRecord> findUserByUsernameKey(const std::string& usernameKey) override;
    void insertToken(const AccessTokenRecord& token) override;
    std::optional<AccessTokenRecord> findToken(const std::string& tokenHash) override;
    void deleteTokensExpiredBy(std::int64_t nowMs) override;

    void insertSignInFailure(const std::string& subject, std::int64_t atMs) override;
    int countSignInFailures(const std::string& subject, std::int64_t sinceMs) override;
    void clearSignInFailures(const std::string& subject) override;
    void deleteSignInFailuresBefore(std::int64_t beforeMs) override;

    std::int64_t insertNews(const NewsItem& item) override;
    std::vector<NewsItem> news(const std::string& appId, const std::string& language, int limit) override;
    int countNewsAfter(const std::string& appId, const std::string& language, std::int64_t afterId) override;
    void putBanner(const BannerRecord& banner) override;
    std::optional<BannerRecord> findBanner(const std::string& appId, const std::string& platform,
                                           const std::string& language) override;

private:
    std::optional<UserRecord> findUserWhere(const std::string& condition, const std::string* key, std::int64_t id);

    SqliteConnection& db_;
};

} // namespace server
