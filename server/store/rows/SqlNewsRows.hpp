/*
 * Declares the SQL side of the NewsRows interface, which adds, lists and counts news items and
 * keeps banners, through one borrowed connection.
 */
#pragma once

#include "server/store/NewsRows.hpp"
#include "server/store/PgConnection.hpp"
#include "server/store/SqliteConnection.hpp"
#include "server/store/rows/SqlStatement.hpp"

namespace server {

// NewsRows on one connection of either store, inside the transaction its store opened.
template <SqlConnection Connection>
class SqlNewsRows : public NewsRows {
public:
    explicit SqlNewsRows(Connection& connection) : db_(connection) {}

    std::int64_t insert(const NewsItem& item) override;
    std::vector<NewsItem> list(const std::string& appId, const std::string& language, int limit) override;
    // Takes the id of an item, not a time, and counts only what was inserted with a higher id.
    int countAfter(const std::string& appId, const std::string& language, std::int64_t afterId) override;
    void putBanner(const BannerRecord& banner) override;
    std::optional<BannerRecord> findBanner(const std::string& appId, const std::string& platform,
                                           const std::string& language) override;

private:
    // Not owned; it must outlive this object.
    Connection& db_;
};

extern template class SqlNewsRows<SqliteConnection>;
extern template class SqlNewsRows<PgConnection>;

} // namespace server
