/*
 * Declares news and banner storage that works over a connection borrowed from its creator. The
 * object holds no state besides that reference, so what it writes is committed or rolled back by
 * whoever opened the transaction.
 */
#pragma once

#include "server/store/NewsRows.hpp"
#include "server/store/PgConnection.hpp"

namespace server {

// NewsRows on one PostgreSQL connection, inside the transaction PgStore opened.
class PgNewsRows : public NewsRows {
public:
    explicit PgNewsRows(PgConnection& connection) : db_(connection) {}

    std::int64_t insert(const NewsItem& item) override;
    std::vector<NewsItem> list(const std::string& appId, const std::string& language, int limit) override;
    int countAfter(const std::string& appId, const std::string& language, std::int64_t afterId) override;
    void putBanner(const BannerRecord& banner) override;
    std::optional<BannerRecord> findBanner(const std::string& appId, const std::string& platform,
                                           const std::string& language) override;

private:
    // Not owned: the connection must outlive this object.
    PgConnection& db_;
};

} // namespace server
