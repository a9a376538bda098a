/*
 * Loads, links and creates skeletons. Methods that take a secure key have CallerCheck verify it
 * inside a transaction before records are handed out or changed. Loads read first and note the
 * battle's start in a second transaction, while linking and creation do their checks and changes
 * in a single write. Results leave the lambdas through variables captured by reference, so an
 * early return keeps the outcome set up to that point.
 */
#include "server/core/SkeletonCore.hpp"

#include <algorithm>

#include "rules/Formulas.hpp"
#include "server/core/CallerCheck.hpp"
#include "server/core/SecureRandom.hpp"
#include "server/core/SkeletonDefaults.hpp"
#include "server/core/TextRules.hpp"

namespace server {

namespace {

// Matches whole codes only: "ko" stays "ko", while "ko-KR" or "fr" becomes "en". The device's own
// code is kept unchanged in deviceLanguage.
std::string nameLanguageFor(const std::string& language)
{
    const auto& known = SkeletonDefaults::languages();
    return std::find(known.begin(), known.end(), language) != known.end() ? language : "en";
}

// Works in the session it is given, so the items and members are read in the same transaction as
// the row.
rules::LoadBundle bundleOf(StoreSession& session, const SkeletonRow& row)
{
    const std::int64_t id = row.record.id;
    return {row.record, session.skeletons().skinItems(id), session.skeletons().members(id)};
}

} // namespace

std::optional<rules::LoadBundle> SkeletonCore::loadByCredentials(std::int64_t id, const std::string& secureKey,
                                                                 const DeviceInfo& device)
{
    std::optional<rules::LoadBundle> bundle;
    std::optional<SkeletonRow> caller;
    services_.store.read([&](StoreSession& session) {
        caller = CallerCheck::verify(session, id, secureKey);
        if (caller) {
            bundle = bundleOf(session, *caller);
        }
    });
    if (!bundle) {
        return std::nullopt;
    }
    // Compared with the row from the read above, so a load from an unchanged device writes the
    // battle's start alone.
    const bool isDeviceChanged = caller->pushKey != device.pushKey || caller->osName != device.osName ||
                                 caller->deviceLanguage != device.language;
    services_.store.write([&](StoreSession& session) {
        const std::int64_t now = services_.clock.nowMs();
        session.skeletons().startBattle(id, now);
        if (isDeviceChanged) {
            session.skeletons().updateDevice(id, device.pushKey, device.osName, device.language, now);
        }
    });
    return bundle;
}

// Checks no credential itself, so the user id must already be established by whoever calls. When
// no skeleton is linked, skeletonData stays empty and nothing is written.
rules::LoadBundle SkeletonCore::loadByUser(const std::string& veluneUserId)
{
    rules::LoadBundle bundle;
    services_.store.read([&](StoreSession& session) {
        if (const auto row = session.skeletons().findByUser(veluneUserId)) {
            bundle = bundleOf(session, *row);
        }
    });
    if (bundle.skeletonData) {
        const std::int64_t id = bundle.skeletonData->id;
        services_.store.write(
            [&](StoreSession& session) { session.skeletons().startBattle(id, services_.clock.nowMs()); });
    }
    return bundle;
}

SkeletonCore::Link SkeletonCore::connectToUser(std::int64_t id, const std::string& secureKey,
                                               const std::string& veluneUserId)
{
    using Outcome = Link::Outcome;
    Link link;
    services_.store.write([&](StoreSession& session) {
        // Back to the refused default, so that the return for an unknown caller answers
        // CALLER_REFUSED whatever link held before.
        link = Link{};
        const auto caller = CallerCheck::verify(session, id, secureKey);
        if (!caller) {
            return;
        }
        // An existing link is never moved: asking again for the same user is harmless, and asking
        // for another is refused.
        if (caller->record.veluneUserId) {
            link.outcome = *caller->record.veluneUserId == veluneUserId ? Outcome::LINKED : Outcome::OTHER_USER;
            link.record = caller->record;
            return;
        }
        // This skeleton has no user at this point, so whatever is found here must be a different
        // one.
        if (session.skeletons().findByUser(veluneUserId)) {
            link.outcome = Outcome::USER_HAS_ANOTHER;
            return;
        }
        if (!session.skeletons().linkToUser(id, veluneUserId, services_.clock.nowMs())) {
            // Unreachable inside one serialised transaction; refuse rather than answer a stale record.
            link.outcome = Outcome::OTHER_USER;
            return;
        }
        link.outcome = Outcome::LINKED;
        // Read again, because caller->record was taken before the link and still has no user.
        link.record = session.skeletons().find(id)->record;
    });
    return link;
}

std::optional<std::vector<rules::SkeletonRecord>> SkeletonCore::loadAccounts(const LinkedCaller& caller)
{
    std::optional<std::vector<rules::SkeletonRecord>> accounts;
    services_.store.read([&](StoreSession& session) {
        const auto linked = CallerCheck::verify(session, caller.id, caller.secureKey);
        // The record's user is optional, and an empty optional differs from every string, so an
        // unlinked skeleton is refused here too.
        if (!linked || linked->record.veluneUserId != caller.veluneUserId) {
            return;
        }
        // Filled in only past the check, so that null means a refusal and not an empty list.
        accounts.emplace();
        for (const SkeletonRow& row : session.skeletons().findAllByUser(caller.veluneUserId)) {
            accounts->push_back(row.record);
        }
    });
    return accounts;
}

std::optional<rules::SkeletonRecord> SkeletonCore::findRecord(std::int64_t id, const std::string& secureKey)
{
    std::optional<rules::SkeletonRecord> record;
    services_.store.read([&](StoreSession& session) {
        if (const auto caller = CallerCheck::verify(session, id, secureKey)) {
            record = caller->record;
        }
    });
    return record;
}

// The first rule broken decides the answer, and each answer carries both limits. Length comes
// last: with limits 2 and 12, a refused word gives "notUsing" even when its length is also wrong.
std::optional<ValidationError> SkeletonCore::checkName(const std::string& name) const
{
    const int min = services_.settings.nameMinLength;
    const int max = services_.settings.nameMaxLength;
    if (name.empty()) {
        return ValidationError{"notEmpty", min, max};
    }
    const int length = TextRules::length(name);
    // A negative length is no count to hold against the limits, so it is caught here and not
    // reported as "size".
    if (length < 0 || !TextRules::checkIsPrintable(name) ||
        TextRules::checkIsRefused(name, services_.settings.refusedNames)) {
        return ValidationError{"notUsing", min, max};
    }
    if (length < min || length > max) {
        return ValidationError{"size", min, max};
    }
    return std::nullopt;
}

SkeletonCore::Creation SkeletonCore::createSkeleton(const std::string& typedName, const DeviceInfo& device,
                                                    const std::string& address,
                                                    const std::optional<LinkedCaller>& caller)
{
    using Outcome = Creation::Outcome;
    Creation creation;
    const std::string name = TextRules::trim(typedName);
    // Checked after trimming, so a name made only of spaces counts as empty, and before any
    // transaction, so a bad name costs no database work.
    creation.nameError = checkName(name);
    if (creation.nameError) {
        creation.outcome = Outcome::NAME_REFUSED;
        return creation;
    }
    const ServerSettings& settings = services_.settings;
    const std::int64_t now = services_.clock.nowMs();
    // The whole row but its id is prepared before the transaction, which leaves only checks and
    // writes inside it.
    SkeletonRow row = SkeletonDefaults::newSkeleton(settings);
    row.record.secureKey = SecureRandom::hex(32);
    row.record.name = name;
    row.record.language = nameLanguageFor(device.language);
    row.record.veluneUserId = caller ? std::optional(caller->veluneUserId) : std::nullopt;
    row.pushKey = device.pushKey;
    row.osName = device.osName;
    row.deviceLanguage = device.language;
    row.createdAtMs = now;
    row.battleStartedAtMs = now;
    const auto items = SkeletonDefaults::startingSkinItems();
    const std::string subject = std::string(CREATION_KIND) + ":" + address;
    const std::int64_t windowStart = now - settings.creationWindowSeconds * 1000;
    services_.store.write([&](StoreSession& session) {
        // Assumed first and replaced by each refusal below; only a run that reaches the end keeps
        // it.
        creation.outcome = Outcome::CREATED;
        if (caller) {
            const auto linked = CallerCheck::verify(session, caller->id, caller->secureKey);
            if (!linked || linked->record.veluneUserId != caller->veluneUserId) {
                creation.outcome = Outcome::CALLER_REFUSED;
                return;
            }
        }
        // Comes before the payment, so a limited caller is not charged. Linked callers count
        // against their address as well: at 20 within the window, the next creation is refused.
        if (session.limits().count(subject, windowStart) >= settings.creationsPerAddress) {
            creation.outcome = Outcome::LIMITED;
            return;
        }
        if (caller) {
            // The caller was just found linked to this user, so the count includes it and is at
            // least 1. Counting in the transaction that pays keeps the price in step with the
            // skeletons there are.
            const auto linkedCount = session.skeletons().findAllByUser(caller->veluneUserId).size();
            const std::int64_t price = rules::Formulas::getCrystalToSubAccount(static_cast<int>(linkedCount));
            // Conditional: nothing was written yet, so a short purse leaves the store as it was.
            if (!session.growth().debitCrystal(caller->id, price, now)) {
                creation.outcome = Outcome::UNPAID;
                return;
            }
            creation.crystalPaid = price;
        }
        // Only creations that got past every check are recorded, so a refused or unpaid try uses
        // up none of the address's allowance.
        session.limits().deleteBefore(CREATION_KIND, windowStart);
        session.limits().insert(subject, now);
        // The items need the id that the insert hands out, so the skeleton goes in first.
        row.record.id = session.skeletons().insert(row);
        for (const auto& item : items) {
            session.skeletons().insertSkinItem(row.record.id, item);
        }
    });
    if (creation.outcome == Outcome::CREATED) {
        // Any other outcome leaves the skeleton at its defaults, so the prepared secure key is not
        // handed out for a row that was never stored.
        creation.skeleton = std::move(row);
        creation.skinItems = items;
    }
    return creation;
}

} // namespace server
