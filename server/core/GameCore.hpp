#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "server/core/Clock.hpp"
#include "server/core/ServerSettings.hpp"
#include "server/core/ValidationError.hpp"
#include "server/store/Store.hpp"

namespace server {

// What the device tells about itself with a load or a creation.
struct DeviceInfo {
    std::optional<std::string> pushKey; // none: the device has no push token ("null" on the wire)
    std::string osName;
    std::string language;
};

// A skeleton with its costume items and mercenaries; skeleton is none when no
// skeleton is linked to an account.
struct LoadBundle {
    std::optional<SkeletonRecord> skeleton;
    std::vector<SkinItemRecord> skinItems;
    std::vector<MemberRecord> members;
};

// The game server's operations over the store; each runs in one transaction.
class GameCore {
public:
    GameCore(Store& store, const ServerSettings& settings, const Clock& clock);

    // The bundle of skeleton id when secureKey is its credential (null
    // otherwise); the device's push key, system and language are kept.
    std::optional<LoadBundle> loadByCredentials(std::int64_t id, const std::string& secureKey,
                                                const DeviceInfo& device);
    // The bundle of the first skeleton linked to the account-network user.
    LoadBundle loadByUser(const std::string& veluneUserId);

    struct Creation {
        std::optional<ValidationError> nameError; // set when the name was refused; nothing was created
        SkeletonRecord skeleton;
        std::vector<SkinItemRecord> skinItems;
    };
    // A new skeleton named name, linked to linkedUserId when given.
    Creation createSkeleton(const std::string& name, const DeviceInfo& device,
                            const std::optional<std::string>& linkedUserId);
    // The skeleton's credentials are right and it is linked to veluneUserId.
    bool checkIsLinkedCaller(std::int64_t id, const std::string& secureKey, const std::string& veluneUserId);

    // Why a name cannot be used, if it cannot.
    std::optional<ValidationError> checkName(const std::string& name) const;

private:
    Store& store_;
    const ServerSettings& settings_;
    const Clock& clock_;
};

} // namespace server
