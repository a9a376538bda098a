#pragma once

#include "server/store/PurchaseRows.hpp"
#include "server/store/SqliteConnection.hpp"

namespace server {

// PurchaseRows on one SQLite connection, inside the transaction SqliteStore opened.
class SqlitePurchaseRows : public PurchaseRows {
public:
    explicit SqlitePurchaseRows(SqliteConnection& connection) : db_(connection) {}

    bool creditPurchase(const Credit& credit) override;

private:
    SqliteConnection& db_;
};

} // namespace server
