/*
 * Stores and reads news items and banners, both kept per app and language. Reads accept rows in
 * the caller's language and rows under one further fixed language value, so a single row can serve
 * several languages. News rows accumulate under ids given by the database, while a banner is
 * replaced in place.
 */
#include "server/store/rows/SqlNewsRows.hpp"

#include "server/store/rows/SqlDialect.hpp"

namespace server {

template <SqlConnection Connection>
std::int64_t SqlNewsRows<Connection>::insert(const NewsItem& item)
{
    auto st = prepare(db_, "INSERT INTO news (app_id, language, title, body, published_at) VALUES (?1, ?2, ?3, ?4, ?5) "
                           "RETURNING id");
    // Any id already in the item is ignored; the one returned by the statement is the stored one.
    st.bind(1, item.appId).bind(2, item.language).bind(3, item.title).bind(4, item.body).bind(5, item.publishedAtMs);
    st.step();
    return st.int64(0);
}

// Newest first by id, not by published_at, which keeps the order in line with countAfter. limit
// must not be negative: SQLite would read that as no limit, and PostgreSQL rejects it.
template <SqlConnection Connection>
std::vector<NewsItem> SqlNewsRows<Connection>::list(const std::string& appId, const std::string& language, int limit)
{
    auto st = prepare(db_, "SELECT id, app_id, language, title, body, published_at FROM news WHERE app_id = ?1 AND "
                           "(language = ?2 OR language = '') ORDER BY id DESC LIMIT ?3");
    st.bind(1, appId).bind(2, language).bind(3, std::int64_t{limit});
    std::vector<NewsItem> items;
    while (st.step()) {
        items.push_back({st.int64(0), st.text(1), st.text(2), st.text(3), st.text(4), st.int64(5)});
    }
    return items;
}

// Counts ids strictly above afterId: with ids 3, 5 and 8, an afterId of 5 gives 1. The language
// condition must stay the same as in list, or the count would include items that list does not
// show.
template <SqlConnection Connection>
int SqlNewsRows<Connection>::countAfter(const std::string& appId, const std::string& language, std::int64_t afterId)
{
    auto st =
        prepare(db_, "SELECT COUNT(*) FROM news WHERE app_id = ?1 AND (language = ?2 OR language = '') AND id > ?3");
    st.bind(1, appId).bind(2, language).bind(3, afterId);
    st.step();
    return st.integer(0);
}

// Each app, platform and language holds one banner; putting another overwrites src and href
// instead of adding a row.
template <SqlConnection Connection>
void SqlNewsRows<Connection>::putBanner(const BannerRecord& banner)
{
    auto st =
        prepare(db_, "INSERT INTO banners (app_id, platform, language, src, href) VALUES (?1, ?2, ?3, ?4, ?5) "
                     "ON CONFLICT (app_id, platform, language) DO UPDATE SET src = excluded.src, href = excluded.href");
    st.bind(1, banner.appId).bind(2, banner.platform).bind(3, banner.language).bind(4, banner.src);
    st.bind(5, banner.href);
    st.run();
}

template <SqlConnection Connection>
std::optional<BannerRecord> SqlNewsRows<Connection>::findBanner(const std::string& appId, const std::string& platform,
                                                                const std::string& language)
{
    // Two rows can match, and the descending order decides which one LIMIT 1 keeps: the one whose
    // language sorts last.
    auto st = prepare(db_, "SELECT app_id, platform, language, src, href FROM banners WHERE app_id = ?1 AND "
                           "platform = ?2 AND (language = ?3 OR language = '') ORDER BY language DESC LIMIT 1");
    st.bind(1, appId).bind(2, platform).bind(3, language);
    if (!st.step()) {
        return std::nullopt;
    }
    return BannerRecord{st.text(0), st.text(1), st.text(2), st.text(3), st.text(4)};
}

template class SqlNewsRows<SqliteConnection>;
template class SqlNewsRows<PgConnection>;

} // namespace server
