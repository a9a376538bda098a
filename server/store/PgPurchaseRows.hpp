#pragma once

#include "server/store/PgConnection.hpp"
#include "server/store/PurchaseRows.hpp"

namespace server {

// PurchaseRows on one PostgreSQL connection, inside the transaction PgStore opened.
class PgPurchaseRows : public PurchaseRows {
public:
    explicit PgPurchaseRows(PgConnection& connection) : db_(connection) {}

    bool creditPurchase(const Credit& credit) override;

private:
    PgConnection& db_;
};

} // namespace server
