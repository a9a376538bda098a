/*
 * Each keyring call becomes a queued job that one detached thread runs in order, while the caller
 * waits for its answer up to the timeout. read, write and remove differ only in the libsecret call
 * they wrap; runBounded does the queueing, waiting and giving up. The queue, the running job and
 * the stop flags are guarded by the worker's mutex, an answer by its own job's mutex, and no code
 * here holds both at once. One failed or late call clears isResponsive, which nothing sets again,
 * so later calls return unanswered without being queued.
 */
#include "SecretServiceCredentials.hpp"

#include "Log.hpp"

#include <libsecret/secret.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

namespace platform {

namespace {

const char* const COMPONENT = "credentials";

const SecretSchema* schema()
{
    // Built once on first use and kept for the life of the process, so the returned pointer stays
    // valid on the worker thread.
    static const SecretSchema SCHEMA = [] {
        SecretSchema s{};
        s.name = "org.marrowick.Credential";
        s.flags = SECRET_SCHEMA_NONE;
        s.attributes[0] = {"store", SECRET_SCHEMA_ATTRIBUTE_STRING};
        s.attributes[1] = {"key", SECRET_SCHEMA_ATTRIBUTE_STRING};
        // A null name ends the attribute list.
        s.attributes[2] = {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING};
        return s;
    }();
    return &SCHEMA;
}

// What one call to the service gave.
struct Answer {
    // False means the call failed; true with an empty secret means the service replied and had
    // nothing filed.
    bool isAnswered = false;
    std::optional<std::string> secret;
};

// One call, held jointly by the waiting caller and the worker, so a caller that gives up can leave
// while the worker still writes the answer.
struct Job {
    std::function<Answer(GCancellable*)> work;
    GCancellable* cancellable = g_cancellable_new();
    std::mutex mutex;
    std::condition_variable done;
    std::optional<Answer> answer;
    ~Job() { g_object_unref(cancellable); }
};

// The cause of a failure, without anything the service might echo of our request.
void logFailure(const char* what, GError* error)
{
    // The error may be null, since a store can return FALSE without setting one. This function
    // takes ownership of the error and frees it.
    std::string cause = error != nullptr && error->message != nullptr ? error->message : "unknown cause";
    log::warn(COMPONENT, std::string("Secret Service ") + what + " failed: " + cause);
    if (error != nullptr) {
        g_error_free(error);
    }
}

} // namespace

// State shared by the callers and the thread; the thread holds its own reference to it.
struct SecretServiceCredentials::Worker {
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable finished;
    std::deque<std::shared_ptr<Job>> jobs;
    std::shared_ptr<Job> running;
    bool isStopping = false;
    bool isFinished = false;
    std::atomic<bool> isResponsive{true};

    void run()
    {
        for (;;) {
            std::shared_ptr<Job> job;
            {
                std::unique_lock lock(mutex);
                // Stopping is checked before the queue is read, so jobs still waiting at shutdown
                // are dropped, not run.
                wake.wait(lock, [this] { return isStopping || !jobs.empty(); });
                if (isStopping) {
                    break;
                }
                job = jobs.front();
                jobs.pop_front();
                // Published under the lock so that the destructor can find and cancel the call in
                // progress.
                running = job;
            }
            // Runs with no lock held: callers can go on queueing and the destructor can cancel
            // meanwhile.
            Answer answer = job->work(job->cancellable);
            {
                std::lock_guard lock(mutex);
                running.reset();
            }
            std::lock_guard jobLock(job->mutex);
            job->answer = std::move(answer);
            job->done.notify_all();
        }
        std::lock_guard lock(mutex);
        isFinished = true;
        finished.notify_all();
    }
};

SecretServiceCredentials::SecretServiceCredentials(std::chrono::milliseconds timeout)
    : worker_(std::make_shared<Worker>()), timeout_(timeout)
{
    // The thread captures the shared pointer and not `this`, because it may outlive this object.
    std::thread([worker = worker_] { worker->run(); }).detach();
}

SecretServiceCredentials::~SecretServiceCredentials()
{
    std::unique_lock lock(worker_->mutex);
    worker_->isStopping = true;
    // The lock keeps the worker from clearing `running` between this test and the cancellation.
    if (worker_->running) {
        g_cancellable_cancel(worker_->running->cancellable);
    }
    worker_->wake.notify_all();
    // A call stuck inside libsecret despite the cancellation must not hold up
    // the exit; the worker owns its state, so it may finish on its own.
    worker_->finished.wait_for(lock, std::chrono::seconds(1), [this] { return worker_->isFinished; });
}

bool SecretServiceCredentials::checkIsResponsive() const { return worker_->isResponsive.load(); }

namespace {

// Called on the caller's thread; blocks it until the job is answered or the timeout runs out.
Answer runBounded(SecretServiceCredentials::Worker& worker, std::chrono::milliseconds timeout,
                  std::function<Answer(GCancellable*)> work)
{
    if (!worker.isResponsive.load()) {
        return {};
    }
    auto job = std::make_shared<Job>();
    job->work = std::move(work);
    {
        std::lock_guard lock(worker.mutex);
        worker.jobs.push_back(job);
        worker.wake.notify_all();
    }
    std::unique_lock jobLock(job->mutex);
    // The predicate covers an answer that arrived before the wait began. Time spent in the queue
    // counts too: with 3000 ms, a job stuck 2000 ms behind another has 1000 ms left for its own
    // call.
    if (!job->done.wait_for(jobLock, timeout, [&] { return job->answer.has_value(); })) {
        // Cancelling also works on a job not yet started, as the worker will hand the cancelled
        // object to its work.
        g_cancellable_cancel(job->cancellable);
        worker.isResponsive = false;
        log::warn(COMPONENT, "the Secret Service did not answer within " + std::to_string(timeout.count()) +
                                 " ms; treating it as absent");
        return {};
    }
    if (!job->answer->isAnswered) {
        worker.isResponsive = false;
    }
    return *job->answer;
}

} // namespace

CredentialService::Lookup SecretServiceCredentials::read(const std::string& storeName, const std::string& key)
{
    // The strings are captured by value because after a timeout the work can still run when the
    // caller's arguments are gone.
    Answer answer = runBounded(*worker_, timeout_, [storeName, key](GCancellable* cancellable) {
        GError* error = nullptr;
        gchar* secret = secret_password_lookup_sync(schema(), cancellable, &error, "store", storeName.c_str(), "key",
                                                    key.c_str(), nullptr);
        // Only the error tells a failure from a missing entry, as the lookup gives NULL for both.
        if (error != nullptr) {
            logFailure("lookup", error);
            return Answer{};
        }
        Answer found{true, std::nullopt};
        if (secret != nullptr) {
            found.secret = std::string(secret);
            secret_password_free(secret);
        }
        return found;
    });
    return {answer.isAnswered, std::move(answer.secret)};
}

bool SecretServiceCredentials::write(const std::string& storeName, const std::string& key, const std::string& secret)
{
    Answer answer = runBounded(*worker_, timeout_, [storeName, key, secret](GCancellable* cancellable) {
        GError* error = nullptr;
        // The label is the readable name of the entry; key "token" in store "main" gives
        // "Marrowick token (main)". Lookups go by the attributes instead.
        const std::string label = "Marrowick " + key + " (" + storeName + ")";
        gboolean isStored =
            secret_password_store_sync(schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), secret.c_str(), cancellable,
                                       &error, "store", storeName.c_str(), "key", key.c_str(), nullptr);
        if (error != nullptr || !isStored) {
            logFailure("store", error);
            return Answer{};
        }
        return Answer{true, std::nullopt};
    });
    return answer.isAnswered;
}

bool SecretServiceCredentials::remove(const std::string& storeName, const std::string& key)
{
    Answer answer = runBounded(*worker_, timeout_, [storeName, key](GCancellable* cancellable) {
        GError* error = nullptr;
        secret_password_clear_sync(schema(), cancellable, &error, "store", storeName.c_str(), "key", key.c_str(),
                                   nullptr);
        if (error != nullptr) {
            logFailure("clear", error);
            return Answer{};
        }
        return Answer{true, std::nullopt}; // FALSE without an error: nothing was filed
    });
    // True also when there was no entry to remove.
    return answer.isAnswered;
}

} // namespace platform
