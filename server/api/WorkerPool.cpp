/*
 * Queues jobs for a set of threads that grows on demand and shrinks only at shutdown. The queue,
 * the idle count and the shutdown flag are shared under one mutex, which workers release while
 * they run a job.
 */
#include "server/api/WorkerPool.hpp"

#include <algorithm>
#include <system_error>

namespace server {

WorkerPool::WorkerPool(std::size_t maxThreads) : maxThreads_(std::max<std::size_t>(maxThreads, 1))
{
    // One worker starts at once, so a job has someone to run it even if later threads cannot be
    // started.
    threads_.emplace_back([this] { work_(); });
}

WorkerPool::~WorkerPool() { shutdown(); }

void WorkerPool::enqueue(std::function<void()> job)
{
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
        // A worker that was notified but has not woken still counts as idle, so the queue length
        // is compared with the count instead of testing for zero. With 2 idle workers, the third
        // waiting job starts a thread.
        if (!isShutdown_ && jobs_.size() > idle_ && threads_.size() < maxThreads_) {
            try {
                threads_.emplace_back([this] { work_(); });
            } catch (const std::system_error&) {
                // The system gives no more threads: the job waits for a worker that has one.
            }
        }
    }
    ready_.notify_one();
}

void WorkerPool::shutdown()
{
    std::vector<std::thread> threads;
    {
        std::lock_guard lock(mutex_);
        isShutdown_ = true;
        // Swapping the threads out lets a second call, such as the destructor's, find nothing to
        // join. The joins run without the lock because workers need it to finish.
        threads.swap(threads_);
    }
    ready_.notify_all();
    for (auto& thread : threads) {
        thread.join();
    }
}

void WorkerPool::work_()
{
    std::unique_lock lock(mutex_);
    while (true) {
        ++idle_;
        ready_.wait(lock, [this] { return !jobs_.empty() || isShutdown_; });
        --idle_;
        // Waking with an empty queue can only mean shutdown, so queued jobs are run before a
        // worker leaves.
        if (jobs_.empty()) {
            return;
        }
        auto job = std::move(jobs_.front());
        jobs_.pop_front();
        lock.unlock();
        job();
        lock.lock();
    }
}

} // namespace server
