#pragma once

#include "server/store/PgConnection.hpp"
#include "server/store/PurchaseRows.hpp"
#include "server/store/SqliteConnection.hpp"
#include "server/store/rows/SqlStatement.hpp"

namespace server {

// PurchaseRows on one connection of either store, inside the transaction its store opened.
template <SqlConnection Connection>
class SqlPurchaseRows : public PurchaseRows {
public:
    explicit SqlPurchaseRows(Connection& connection) : db_(connection) {}

    bool creditPurchase(const Credit& credit) override;

private:
    Connection& db_;
};

extern template class SqlPurchaseRows<SqliteConnection>;
extern template class SqlPurchaseRows<PgConnection>;

} // namespace server
