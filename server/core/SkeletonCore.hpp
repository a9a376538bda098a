#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "rules/LoadBundle.hpp"
#include "server/core/GameServices.hpp"
#include "server/core/ValidationError.hpp"

namespace server {

// What the device tells about itself with a load or a creation.
struct DeviceInfo {
    std::optional<std::string> pushKey; // none: the device has no push token ("null" on the wire)
    std::string osName;
    std::string language;
};

// A skeleton that asks for a further skeleton of its account-network user.
struct LinkedCaller {
    std::int64_t id = 0;
    std::string secureKey;
    std::string veluneUserId;
};

// The skeleton area: loading a player's records and creating skeletons. Each
// operation runs in one transaction, but for a load's notes, below. A load
// or a creation starts the count of the skeleton's next battle (the battle
// area bounds its totals from there).
class SkeletonCore {
public:
    explicit SkeletonCore(const GameServices& services) : services_(services) {}

    // The bundle of skeleton id when secureKey is its credential (null
    // otherwise). The battle count and the device's push key, system and
    // language (only when they changed) are written in a second transaction,
    // so that a refused caller never queues for the writer's lock; the notes
    // are idempotent.
    std::optional<rules::LoadBundle> loadByCredentials(std::int64_t id, const std::string& secureKey,
                                                       const DeviceInfo& device);
    // The bundle of the first skeleton linked to the account-network user.
    rules::LoadBundle loadByUser(const std::string& veluneUserId);

    struct Creation {
        enum class Outcome { CREATED, NAME_REFUSED, CALLER_REFUSED, LIMITED, UNPAID };
        Outcome outcome = Outcome::NAME_REFUSED;
        std::optional<ValidationError> nameError; // set when the name was refused
        SkeletonRow skeleton;                     // the new skeleton, when created
        std::vector<rules::SkinItemRecord> skinItems;
        std::int64_t crystalPaid = 0; // by a linked caller
    };
    // A new skeleton named name, asked from address. A linked caller gets it
    // linked to its user and pays for it in the same transaction, at the price
    // of one more skeleton for the skeletons its user has (UNPAID, nothing
    // created, when its crystals fall short). Nothing is created unless CREATED.
    Creation createSkeleton(const std::string& name, const DeviceInfo& device, const std::string& address,
                            const std::optional<LinkedCaller>& caller);

    struct Link {
        enum class Outcome {
            LINKED,           // linked now, or linked to this user already
            CALLER_REFUSED,   // the id and secure key do not hold
            OTHER_USER,       // the skeleton is linked to another user
            USER_HAS_ANOTHER, // the user has another skeleton linked
        };
        Outcome outcome = Outcome::CALLER_REFUSED;
        rules::SkeletonRecord record; // the linked skeleton, when LINKED
    };
    // Links the caller's skeleton to an account-network user whose token was
    // already checked. One write transaction: the stores serialise writers
    // (SQLite's one writer, PostgreSQL's serialisable isolation), so two links
    // for one user at once leave one of them.
    Link connectToUser(std::int64_t id, const std::string& secureKey, const std::string& veluneUserId);

    // Every skeleton linked to the caller's user, in id order; none unless the
    // caller's credential is good and the caller is linked to that very user.
    std::optional<std::vector<rules::SkeletonRecord>> loadAccounts(const LinkedCaller& caller);

    // The record of skeleton id when secureKey is its credential; nothing is written.
    std::optional<rules::SkeletonRecord> findRecord(std::int64_t id, const std::string& secureKey);

    // Why a name cannot be used, if it cannot.
    std::optional<ValidationError> checkName(const std::string& name) const;

    static constexpr const char* CREATION_KIND = "creation";

private:
    const GameServices& services_;
};

} // namespace server
