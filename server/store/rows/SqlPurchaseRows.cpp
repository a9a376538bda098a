#include "server/store/rows/SqlPurchaseRows.hpp"

#include "server/store/rows/SqlDialect.hpp"

namespace server {

template <SqlConnection Connection>
bool SqlPurchaseRows<Connection>::creditPurchase(const Credit& credit)
{
    // The key decides: a resend that loses the race inserts nothing and so returns no row.
    auto key = prepare(db_, "INSERT INTO crystal_purchases (store, transaction_id, skeleton_id, product_id, crystal, "
                            "purchased_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6) "
                            "ON CONFLICT (store, transaction_id) DO NOTHING RETURNING skeleton_id");
    key.bind(1, credit.store)
        .bind(2, credit.transactionId)
        .bind(3, credit.skeletonId)
        .bind(4, credit.productId)
        .bind(5, std::int64_t{credit.crystal})
        .bind(6, credit.nowMs);
    if (!key.step()) {
        return false;
    }
    // Added in place rather than written back, so that no other change to the row is lost.
    auto add = prepare(db_, "UPDATE skeletons SET crystal = crystal + ?1, total_crystal_amount = "
                            "total_crystal_amount + ?2, updated_at = ?3 WHERE id = ?4");
    add.bind(1, std::int64_t{credit.crystal})
        .bind(2, std::int64_t{credit.crystal})
        .bind(3, credit.nowMs)
        .bind(4, credit.skeletonId);
    add.run();
    return true;
}

template class SqlPurchaseRows<SqliteConnection>;
template class SqlPurchaseRows<PgConnection>;

} // namespace server
