#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "server/store/AccessTokenRecord.hpp"
#include "server/store/BannerRecord.hpp"
#include "server/store/MemberRecord.hpp"
#include "server/store/NewsItem.hpp"
#include "server/store/SkeletonRecord.hpp"
#include "server/store/SkinItemRecord.hpp"
#include "server/store/UserRecord.hpp"

namespace server {

// The operations of one transaction. Every method throws StoreError when the
// database fails; an absent row is an empty result.
class StoreSession {
public:
    virtual ~StoreSession() = default;

    // Returns the new id.
    virtual std::int64_t insertSkeleton(const SkeletonRecord& record) = 0;
    virtual std::optional<SkeletonRecord> findSkeleton(std::int64_t id) = 0;
    // The first skeleton (lowest id) linked to the user.
    virtual std::optional<SkeletonRecord> findSkeletonByUser(const std::string& veluneUserId) = 0;
    virtual void updateSkeletonDevice(std::int64_t id, const std::optional<std::string>& pushKey,
                                      const std::string& osName, const std::string& language, std::int64_t nowMs) = 0;
    virtual void insertSkinItem(std::int64_t skeletonId, const SkinItemRecord& item) = 0;
    // In the order of purchase.
    virtual std::vector<SkinItemRecord> skinItems(std::int64_t skeletonId) = 0;
    // In the order of hiring.
    virtual std::vector<MemberRecord> members(std::int64_t skeletonId) = 0;

    // Null when the username key is taken.
    virtual std::optional<std::int64_t> insertUser(const UserRecord& user) = 0;
    virtual std::optional<UserRecord> findUser(std::int64_t id) = 0;
    virtual std::optional<UserRecord> findUserByUsernameKey(const std::string& usernameKey) = 0;
    virtual void insertToken(const AccessTokenRecord& token) = 0;
    virtual std::optional<AccessTokenRecord> findToken(const std::string& tokenHash) = 0;
    virtual void deleteTokensExpiredBy(std::int64_t nowMs) = 0;

    virtual void insertSignInFailure(const std::string& subject, std::int64_t atMs) = 0;
    virtual int countSignInFailures(const std::string& subject, std::int64_t sinceMs) = 0;
    virtual void clearSignInFailures(const std::string& subject) = 0;
    virtual void deleteSignInFailuresBefore(std::int64_t beforeMs) = 0;

    virtual std::int64_t insertNews(const NewsItem& item) = 0;
    // Items for the app in that language or in every language, newest first.
    virtual std::vector<NewsItem> news(const std::string& appId, const std::string& language, int limit) = 0;
    virtual int countNewsAfter(const std::string& appId, const std::string& language, std::int64_t afterId) = 0;
    // Adds or replaces the banner of (app, platform, language).
    virtual void putBanner(const BannerRecord& banner) = 0;
    // The banner of that language, else the one for every language.
    virtual std::optional<BannerRecord> findBanner(const std::string& appId, const std::string& platform,
                                                   const std::string& language) = 0;
};

} // namespace server
