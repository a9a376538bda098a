#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include <httplib.h>

namespace server {

// The listener's workers: one per connection, started when a connection
// finds none idle, up to a ceiling, and kept parked afterwards. An idle
// keep-alive connection holds its worker, so the ceiling, not the number of
// cores, decides how many clients are served at once; a parked thread costs
// its few touched stack pages.
class WorkerPool : public httplib::TaskQueue {
public:
    explicit WorkerPool(std::size_t maxThreads);
    ~WorkerPool() override;
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    void enqueue(std::function<void()> job) override;
    // Runs the jobs already queued, then joins every worker.
    void shutdown() override;

private:
    void work_();

    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<std::function<void()>> jobs_;
    std::vector<std::thread> threads_;
    std::size_t maxThreads_;
    std::size_t idle_ = 0;
    bool isShutdown_ = false;
};

} // namespace server
