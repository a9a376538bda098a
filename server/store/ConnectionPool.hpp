#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

namespace server {

// A fixed set of open connections shared by the worker threads: a thread
// leases one for the length of a transaction and waits while all are out.
template <typename Connection>
class ConnectionPool {
public:
    class Lease {
    public:
        explicit Lease(ConnectionPool& pool) : pool_(pool)
        {
            std::unique_lock lock(pool_.mutex_);
            pool_.returned_.wait(lock, [&] { return !pool_.idle_.empty(); });
            connection_ = pool_.idle_.back();
            pool_.idle_.pop_back();
        }
        ~Lease()
        {
            {
                std::lock_guard lock(pool_.mutex_);
                pool_.idle_.push_back(connection_);
            }
            pool_.returned_.notify_one();
        }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        Connection& connection() { return *connection_; }

    private:
        ConnectionPool& pool_;
        Connection* connection_ = nullptr;
    };

    // Before any lease is taken.
    void add(std::unique_ptr<Connection> connection)
    {
        idle_.push_back(connection.get());
        connections_.push_back(std::move(connection));
    }
    Lease lease() { return Lease(*this); }

private:
    std::vector<std::unique_ptr<Connection>> connections_;
    std::vector<Connection*> idle_;
    std::mutex mutex_;
    std::condition_variable returned_;
};

} // namespace server
