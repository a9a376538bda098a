#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "server/store/BannerRecord.hpp"
#include "server/store/NewsItem.hpp"

namespace server {

// The news aggregate: the news items and banners operators publish.
class NewsRows {
public:
    virtual ~NewsRows() = default;

    virtual std::int64_t insert(const NewsItem& item) = 0;
    // Items for the app in that language or in every language, newest first.
    virtual std::vector<NewsItem> list(const std::string& appId, const std::string& language, int limit) = 0;
    virtual int countAfter(const std::string& appId, const std::string& language, std::int64_t afterId) = 0;
    // Adds or replaces the banner of (app, platform, language).
    virtual void putBanner(const BannerRecord& banner) = 0;
    // The banner of that language, else the one for every language.
    virtual std::optional<BannerRecord> findBanner(const std::string& appId, const std::string& platform,
                                                   const std::string& language) = 0;
};

} // namespace server
