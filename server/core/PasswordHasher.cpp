#include "server/core/PasswordHasher.hpp"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include <sodium.h>

#include "server/core/SecureRandom.hpp"

namespace server {

// As many hashes at once as there are cores, the others waiting in the order
// they came: a semaphore lets a late sign-in pass one that has waited for
// seconds, and such a one times out on its client first.
class HashTurns {
public:
    HashTurns() : free_(static_cast<int>(std::max(1U, std::thread::hardware_concurrency()))) {}

    // Holds one turn for its lifetime.
    class Turn {
    public:
        explicit Turn(HashTurns& turns) : turns_(turns) { turns_.acquire(); }
        ~Turn() { turns_.release(); }
        Turn(const Turn&) = delete;
        Turn& operator=(const Turn&) = delete;

    private:
        HashTurns& turns_;
    };

private:
    void acquire()
    {
        std::unique_lock lock(mutex_);
        const std::uint64_t ticket = nextTicket_++;
        changed_.wait(lock, [&] { return ticket == serving_ && free_ > 0; });
        ++serving_;
        --free_;
        if (free_ > 0) {
            // The next ticket may take a turn as well.
            changed_.notify_all();
        }
    }
    void release()
    {
        {
            std::lock_guard lock(mutex_);
            ++free_;
        }
        changed_.notify_all();
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    int free_;
    std::uint64_t nextTicket_ = 0;
    std::uint64_t serving_ = 0;
};

PasswordHasher::PasswordHasher(std::uint64_t opsLimit, std::size_t memLimitKiB)
    : opsLimit_(std::max<std::uint64_t>(opsLimit, crypto_pwhash_argon2id_OPSLIMIT_MIN)),
      memLimitBytes_(std::max<std::size_t>(memLimitKiB * 1024, crypto_pwhash_argon2id_MEMLIMIT_MIN)),
      turns_(std::make_shared<HashTurns>())
{
    SecureRandom::ensureReady();
    dummyHash_ = hash(SecureRandom::hex(16)).value_or("");
}

std::optional<std::string> PasswordHasher::hash(std::string_view password) const
{
    char out[crypto_pwhash_STRBYTES];
    const HashTurns::Turn turn(*turns_);
    if (crypto_pwhash_str_alg(out, password.data(), password.size(), opsLimit_, memLimitBytes_,
                              crypto_pwhash_ALG_ARGON2ID13) != 0) {
        return std::nullopt;
    }
    return std::string(out);
}

bool PasswordHasher::verify(std::string_view storedHash, std::string_view password) const
{
    const std::string terminated(storedHash);
    const HashTurns::Turn turn(*turns_);
    return crypto_pwhash_str_verify(terminated.c_str(), password.data(), password.size()) == 0;
}

void PasswordHasher::verifyNothing(std::string_view password) const
{
    if (!dummyHash_.empty()) {
        verify(dummyHash_, password);
    }
}

} // namespace server
