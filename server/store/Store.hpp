#pragma once

#include <cstdint>
#include <functional>

#include "server/store/StoreSession.hpp"

namespace server {

// The database behind the server: SQLite embedded, PostgreSQL for deployments
// that outgrow one machine. Each call runs work inside one transaction. A
// store may run work again from the start when the database rolled it back
// for a conflict with another transaction, so work sets every result it
// hands out on each run and does nothing outside the session that a rerun
// would repeat.
class Store {
public:
    using Work = std::function<void(StoreSession&)>;
    // The start of the current week of the weekly kills, read once per
    // transaction; unset: ANY_WEEK.
    using WeekStart = std::function<std::int64_t()>;

    virtual ~Store() = default;
    // A read-only transaction.
    virtual void read(const Work& work) = 0;
    // A read-write transaction, committed when work returns and rolled back when it throws.
    virtual void write(const Work& work) = 0;
    // The database answers a trivial query.
    virtual bool checkIsHealthy() = 0;
};

} // namespace server
