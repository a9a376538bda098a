#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "rules/SkeletonRecord.hpp"
#include "server/core/CallerCheck.hpp"
#include "server/core/GameServices.hpp"

namespace server {

// One change of the growth panels inside its write transaction. The caller
// is proven first; the work then checks what it needs, debits conditionally
// and changes, and refuses by throwing Refusal, which rolls the whole
// transaction back, debits already made included. A change that spent money
// is logged, with the amounts, once it is committed.
class GrowthChange {
public:
    // Thrown by the work to leave the database as it was.
    struct Refusal {
        std::string reason; // for the log, never for the player
    };

    template <typename Value>
    struct Result {
        enum class Outcome { DONE, CALLER_REFUSED, REFUSED };
        Outcome outcome = Outcome::REFUSED;
        std::string reason; // why, when REFUSED
        Value value{};      // when DONE
    };

    GrowthChange(StoreSession& session, const SkeletonRow& caller, std::int64_t nowMs)
        : session(session), caller(caller), nowMs(nowMs)
    {}

    StoreSession& session;
    const SkeletonRow& caller; // as read when the transaction began
    const std::int64_t nowMs;

    std::int64_t id() const { return caller.record.id; }
    // Conditional debits: refused, with the reason given, unless the balance covers amount.
    void debitGold(std::int64_t amount);
    void debitCrystal(std::int64_t amount);
    // Refuses with reason unless condition holds.
    static void require(bool condition, const char* reason);
    // The caller's record as it stands now, inside the transaction.
    rules::SkeletonRecord record() const;

    // Runs work(GrowthChange&) -> Value for skeleton id when secureKey is its credential.
    template <typename Value, typename Work>
    static Result<Value> run(const GameServices& services, const char* operation, std::int64_t id,
                             const std::string& secureKey, Work&& work)
    {
        using Outcome = typename Result<Value>::Outcome;
        Result<Value> result;
        std::int64_t gold = 0;
        std::int64_t crystal = 0;
        try {
            services.store.write([&](StoreSession& session) {
                const auto caller = CallerCheck::verify(session, id, secureKey);
                if (!caller) {
                    result.outcome = Outcome::CALLER_REFUSED;
                    return;
                }
                GrowthChange change(session, *caller, services.clock.nowMs());
                result.value = std::forward<Work>(work)(change);
                result.outcome = Outcome::DONE;
                gold = change.goldSpent_;
                crystal = change.crystalSpent_;
            });
        } catch (const Refusal& refusal) {
            result.outcome = Outcome::REFUSED;
            result.reason = refusal.reason;
        }
        if (result.outcome == Outcome::DONE) {
            logChange(services, operation, id, gold, crystal);
        }
        return result;
    }

private:
    static void logChange(const GameServices& services, const char* operation, std::int64_t id, std::int64_t gold,
                          std::int64_t crystal);

    std::int64_t goldSpent_ = 0;
    std::int64_t crystalSpent_ = 0;
};

} // namespace server
