/*
 * Stores news items and banners per app and language and reads them back for one requested
 * language. News rows are added one by one, while a banner is replaced in place. list and
 * countAfter use the same app and language condition, so the count covers the same rows that the
 * list draws from.
 */
#include "server/store/SqliteNewsRows.hpp"

namespace server {

// The id in the given item is ignored; the database assigns one and it is returned.
std::int64_t SqliteNewsRows::insert(const NewsItem& item)
{
    auto st = db_.prepare("INSERT INTO news (app_id, language, title, body, published_at) VALUES (?, ?, ?, ?, ?)");
    st.bind(1, item.appId).bind(2, item.language).bind(3, item.title).bind(4, item.body).bind(5, item.publishedAtMs);
    st.run();
    return db_.lastInsertId();
}

std::vector<NewsItem> SqliteNewsRows::list(const std::string& appId, const std::string& language, int limit)
{
    // Newest means last inserted: the order follows the id, not published_at. A limit of 0 gives
    // an empty list, and SQLite reads a negative one as no limit.
    auto st = db_.prepare(
        "SELECT id, app_id, language, title, body, published_at FROM news WHERE app_id = ? AND (language = ? OR "
        "language = '') ORDER BY id DESC LIMIT ?");
    st.bind(1, appId).bind(2, language).bind(3, std::int64_t{limit});
    std::vector<NewsItem> items;
    while (st.step()) {
        items.push_back({st.int64(0), st.text(1), st.text(2), st.text(3), st.text(4), st.int64(5)});
    }
    return items;
}

// The comparison is strict: with ids 6, 7 and 8, an afterId of 7 counts 1.
int SqliteNewsRows::countAfter(const std::string& appId, const std::string& language, std::int64_t afterId)
{
    auto st = db_.prepare("SELECT COUNT(*) FROM news WHERE app_id = ? AND (language = ? OR language = '') AND id > ?");
    st.bind(1, appId).bind(2, language).bind(3, afterId);
    st.step();
    return st.integer(0);
}

// App, platform and language form the key; a second banner for the same three overwrites src and
// href instead of adding a row.
void SqliteNewsRows::putBanner(const BannerRecord& banner)
{
    auto st =
        db_.prepare("INSERT INTO banners (app_id, platform, language, src, href) VALUES (?, ?, ?, ?, ?) "
                    "ON CONFLICT (app_id, platform, language) DO UPDATE SET src = excluded.src, href = excluded.href");
    st.bind(1, banner.appId).bind(2, banner.platform).bind(3, banner.language).bind(4, banner.src);
    st.bind(5, banner.href);
    st.run();
}

std::optional<BannerRecord> SqliteNewsRows::findBanner(const std::string& appId, const std::string& platform,
                                                       const std::string& language)
{
    // More than one row can match, and the descending order with LIMIT 1 picks the one whose
    // language sorts last.
    auto st =
        db_.prepare("SELECT app_id, platform, language, src, href FROM banners WHERE app_id = ? AND platform = ? AND "
                    "(language = ? OR language = '') ORDER BY language DESC LIMIT 1");
    st.bind(1, appId).bind(2, platform).bind(3, language);
    if (!st.step()) {
        return std::nullopt;
    }
    return BannerRecord{st.text(0), st.text(1), st.text(2), st.text(3), st.text(4)};
}

} // namespace server
