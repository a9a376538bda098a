/*
 * Loads skeletons, by credentials or by linked user, and creates new ones. A load by credentials
 * reads the bundle in one transaction and opens a second, for writing, only when the device's
 * details differ from the stored ones. A creation checks the name before it touches the store,
 * fills the record from the defaults and the device, and inserts it with its starting items in one
 * write.
 */
#include "server/core/GameCore.hpp"

#include <algorithm>

#include "server/core/CallerCheck.hpp"
#include "server/core/SecureRandom.hpp"
#include "server/core/SkeletonDefaults.hpp"
#include "server/core/TextRules.hpp"

namespace server {

namespace {

// Only the name's language falls back to "en" when it is not among the known ones; the record's
// own language keeps what the device sent.
std::string nameLanguageFor(const std::string& language)
{
    const auto& known = SkeletonDefaults::languages();
    return std::find(known.begin(), known.end(), language) != known.end() ? language : "en";
}

} // namespace

GameCore::GameCore(Store& store, const ServerSettings& settings, const Clock& clock)
    : store_(store), settings_(settings), clock_(clock)
{
}

std::optional<LoadBundle> GameCore::loadByCredentials(std::int64_t id, const std::string& secureKey,
                                                      const DeviceInfo& device)
{
    std::optional<LoadBundle> bundle;
    std::optional<SkeletonRecord> caller;
    store_.read([&](StoreSession& session) {
        caller = CallerCheck::verify(session, id, secureKey);
        if (caller) {
            bundle = LoadBundle{caller, session.skinItems(id), session.members(id)};
        }
    });
    // The bundle is filled only for a proven caller, so past this point caller can be
    // dereferenced.
    if (!bundle) {
        return std::nullopt;
    }
    // Write only what changed: a load is the most frequent call and mostly repeats itself.
    if (caller->pushKey != device.pushKey || caller->osName != device.osName || caller->language != device.language) {
        store_.write([&](StoreSession& session) {
            session.updateSkeletonDevice(id, device.pushKey, device.osName, device.language, clock_.nowMs());
        });
        // The bundle was read before the write, so the new values are copied in to keep the answer
        // in step with the store.
        bundle->skeleton->pushKey = device.pushKey;
        bundle->skeleton->osName = device.osName;
        bundle->skeleton->language = device.language;
    }
    return bundle;
}

LoadBundle GameCore::loadByUser(const std::string& veluneUserId)
{
    LoadBundle bundle;
    store_.read([&](StoreSession& session) {
        // A user without a skeleton is not an error: skeleton stays none and both lists stay
        // empty.
        bundle.skeleton = session.findSkeletonByUser(veluneUserId);
        if (bundle.skeleton) {
            bundle.skinItems = session.skinItems(bundle.skeleton->id);
            bundle.members = session.members(bundle.skeleton->id);
        }
    });
    return bundle;
}

// The first failing test names the error, so an empty name is "notEmpty" although it is also too
// short. Each error carries both limits. The name is judged as given; trimming is up to the
// calling method.
std::optional<ValidationError> GameCore::checkName(const std::string& name) const
{
    const int min = settings_.nameMinLength;
    const int max = settings_.nameMaxLength;
    if (name.empty()) {
        return ValidationError{"notEmpty", min, max};
    }
    const int length = TextRules::length(name);
    // A negative length has to be caught here, or the range test below would report it as "size".
    if (length < 0 || !TextRules::checkIsPrintable(name) || TextRules::checkIsRefused(name, settings_.refusedNames)) {
        return ValidationError{"notUsing", min, max};
    }
    // Both limits are allowed: with 2 and 12, names of 2 and of 12 pass.
    if (length < min || length > max) {
        return ValidationError{"size", min, max};
    }
    return std::nullopt;
}

GameCore::Creation GameCore::createSkeleton(const std::string& typedName, const DeviceInfo& device,
                                            const std::optional<std::string>& linkedUserId)
{
    Creation creation;
    const std::string name = TextRules::trim(typedName);
    creation.nameError = checkName(name);
    if (creation.nameError) {
        return creation;
    }
    SkeletonRecord record = SkeletonDefaults::newSkeleton(settings_);
    // This key is the credential that CallerCheck compares on later calls.
    record.secureKey = SecureRandom::hex(32);
    record.name = name;
    record.nameLanguage = nameLanguageFor(device.language);
    record.pushKey = device.pushKey;
    record.osName = device.osName;
    record.language = device.language;
    record.veluneUserId = linkedUserId;
    record.createdAtMs = clock_.nowMs();
    const auto items = SkeletonDefaults::startingSkinItems();
    store_.write([&](StoreSession& session) {
        // The items need the id that the insert returns. Sharing one transaction keeps a skeleton
        // from being stored without its starting items.
        record.id = session.insertSkeleton(record);
        for (const auto& item : items) {
            session.insertSkinItem(record.id, item);
        }
    });
    creation.skeleton = std::move(record);
    creation.skinItems = items;
    return creation;
}

bool GameCore::checkIsLinkedCaller(std::int64_t id, const std::string& secureKey, const std::string& veluneUserId)
{
    bool isLinked = false;
    store_.read([&](StoreSession& session) {
        const auto caller = CallerCheck::verify(session, id, secureKey);
        // The tests run left to right: neither the caller nor the link is dereferenced unless it
        // is there, so an unlinked skeleton gives false.
        isLinked = caller && caller->veluneUserId && *caller->veluneUserId == veluneUserId;
    });
    return isLinked;
}

} // namespace server
