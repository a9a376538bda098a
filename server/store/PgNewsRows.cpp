/*
 * Stores and reads news items and banners through statements prepared on the shared connection.
 * Reads match the asked language together with the rows of empty language, which serve everyone:
 * news returns both kinds mixed, while a banner lookup picks one row. Values travel as bound
 * parameters, and results are read by column position, so a changed SELECT list needs the matching
 * change in the reads.
 */
#include "server/store/PgNewsRows.hpp"

namespace server {

std::int64_t PgNewsRows::insert(const NewsItem& item)
{
    auto st = db_.prepare("INSERT INTO news (app_id, language, title, body, published_at) VALUES ($1, $2, $3, $4, $5) "
                          "RETURNING id");
    st.bind(1, item.appId).bind(2, item.language).bind(3, item.title).bind(4, item.body).bind(5, item.publishedAtMs);
    // The step runs the insert and fetches the RETURNING row; the new id can be read only after
    // it.
    st.step();
    return st.int64(0);
}

std::vector<NewsItem> PgNewsRows::list(const std::string& appId, const std::string& language, int limit)
{
    // Newest first goes by id, not by published_at, which matches countAfter comparing ids.
    auto st = db_.prepare(
        "SELECT id, app_id, language, title, body, published_at FROM news WHERE app_id = $1 AND (language = $2 OR "
        "language = '') ORDER BY id DESC LIMIT $3");
    st.bind(1, appId).bind(2, language).bind(3, std::int64_t{limit});
    std::vector<NewsItem> items;
    while (st.step()) {
        items.push_back({st.int64(0), st.text(1), st.text(2), st.text(3), st.text(4), st.int64(5)});
    }
    return items;
}

int PgNewsRows::countAfter(const std::string& appId, const std::string& language, std::int64_t afterId)
{
    // Uses the same language filter as list but no limit: with matching ids 5, 7 and 9, an afterId
    // of 7 gives 1.
    auto st =
        db_.prepare("SELECT COUNT(*) FROM news WHERE app_id = $1 AND (language = $2 OR language = '') AND id > $3");
    st.bind(1, appId).bind(2, language).bind(3, afterId);
    st.step();
    return st.integer(0);
}

void PgNewsRows::putBanner(const BannerRecord& banner)
{
    // One statement adds or replaces, so there is no gap between a check and a write; excluded
    // names the row that was to be inserted.
    auto st =
        db_.prepare("INSERT INTO banners (app_id, platform, language, src, href) VALUES ($1, $2, $3, $4, $5) "
                    "ON CONFLICT (app_id, platform, language) DO UPDATE SET src = excluded.src, href = excluded.href");
    st.bind(1, banner.appId).bind(2, banner.platform).bind(3, banner.language).bind(4, banner.src);
    st.bind(5, banner.href);
    st.run();
}

std::optional<BannerRecord> PgNewsRows::findBanner(const std::string& appId, const std::string& platform,
                                                   const std::string& language)
{
    // At most two rows can match, and the empty language sorts lowest, so descending order puts
    // the language's own banner first and LIMIT 1 falls back to the general one only without it.
    auto st =
        db_.prepare("SELECT app_id, platform, language, src, href FROM banners WHERE app_id = $1 AND platform = $2 AND "
                    "(language = $3 OR language = '') ORDER BY language DESC LIMIT 1");
    st.bind(1, appId).bind(2, platform).bind(3, language);
    if (!st.step()) {
        return std::nullopt;
    }
    return BannerRecord{st.text(0), st.text(1), st.text(2), st.text(3), st.text(4)};
}

} // namespace server
