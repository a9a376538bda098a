/*
 * Handles the costume calls in three steps: read the caller and the item fields, hand them to
 * CostumeCore, and pass its result to GrowthCall, which writes the answer. Buying and levelling
 * share one reader for caller, part and index, while saving a skin reads four indexes of its own.
 * A failed read has already answered the call, so the handler must return without answering again.
 */
#include "server/api/CostumeApi.hpp"

#include <limits>

#include "server/api/CallerFields.hpp"
#include "server/api/GrowthCall.hpp"
#include "server/core/CostumeCore.hpp"

namespace server {

namespace {

// The largest int, so that the casts of indexes to int below lose nothing.
constexpr std::int64_t MAX_INDEX = std::numeric_limits<int>::max();
// Sets no tighter limit of its own: wholeNumber already stops at 18 digits.
constexpr std::int64_t MAX_AMOUNT = std::numeric_limits<std::int64_t>::max();

// A call that names an item: its caller, the part and the index.
struct ItemCall {
    CallerFields caller;
    std::string part;
    int index = 0;
};

// None, with the call refused, when the caller or the item is missing or malformed.
std::optional<ItemCall> readItemCall(GameCall& call)
{
    // Not const, so that the key's string can be moved into the result below.
    auto caller = CallerFields::read(call);
    if (!caller) {
        return std::nullopt;
    }
    const auto part = call.fields().text("type", FieldReader::MAX_SHORT_TEXT_BYTES);
    const auto index = call.fields().wholeNumber("key", MAX_INDEX);
    if (!part || !index) {
        call.refuse("item missing or malformed");
        return std::nullopt;
    }
    return ItemCall{std::move(*caller), *part, static_cast<int>(*index)};
}

// An amount that may be "null": false when it is present but not a whole number.
bool readOptionalAmount(const FieldReader& reader, const char* name, std::optional<std::int64_t>& out)
{
    // Absent and "null" succeed with an empty amount. An empty text or "12x" counts as present, so
    // it goes on to wholeNumber and fails there.
    if (!reader.has(name)) {
        out.reset();
        return true;
    }
    out = reader.wholeNumber(name, MAX_AMOUNT);
    return out.has_value();
}

} // namespace

void CostumeApi::buyItem(GameCall& call)
{
    const auto item = readItemCall(call);
    if (!item) {
        return;
    }
    CostumeCore::Price claimed;
    // With gold "500" and crystal "null", claimed holds 500 and nothing. Both prices may be absent
    // at this point; the check stops malformed ones only.
    if (!readOptionalAmount(call.fields(), "gold", claimed.gold) ||
        !readOptionalAmount(call.fields(), "crystal", claimed.crystal)) {
        call.refuse("claimed price malformed");
        return;
    }
    const CallerFields& caller = item->caller;
    // The function at the end turns the bought item into JSON for the answer.
    GrowthCall::answer(
        call, caller.id,
        CostumeCore(call.services()).buyItem(caller.id, caller.secureKey, item->part, item->index, claimed),
        [](const rules::SkinItemRecord& bought) { return bought.toJson(); });
}

void CostumeApi::itemLevelUp(GameCall& call)
{
    const auto item = readItemCall(call);
    if (!item) {
        return;
    }
    // Unlike the prices of buyItem, this amount is required: "null" is refused here.
    const auto goldPerLevel = call.fields().wholeNumber("goldPerLevel", MAX_AMOUNT);
    if (!goldPerLevel) {
        call.refuse("claimed price step missing or malformed");
        return;
    }
    const CallerFields& caller = item->caller;
    GrowthCall::answer(
        call, caller.id,
        CostumeCore(call.services()).itemLevelUp(caller.id, caller.secureKey, item->part, item->index, *goldPerLevel),
        [](int level) {
            return nlohmann::json{{"level", level}};
        });
}

void CostumeApi::saveSkin(GameCall& call)
{
    const auto caller = CallerFields::read(call);
    if (!caller) {
        return;
    }
    const FieldReader& reader = call.fields();
    const auto head = reader.wholeNumber("headItemKey", MAX_INDEX);
    const auto body = reader.wholeNumber("bodyItemKey", MAX_INDEX);
    const auto weapon = reader.wholeNumber("weaponItemKey", MAX_INDEX);
    const auto shield = reader.wholeNumber("shieldItemKey", MAX_INDEX);
    // Index 0 is valid and passes; a single missing part refuses the whole selection.
    if (!head || !body || !weapon || !shield) {
        call.refuse("worn items missing or malformed");
        return;
    }
    // Filled by position: head, body, weapon, shield.
    const rules::SkinSelection skin{static_cast<int>(*head), static_cast<int>(*body), static_cast<int>(*weapon),
                                    static_cast<int>(*shield)};
    GrowthCall::answerRecord(call, caller->id,
                             CostumeCore(call.services()).saveSkin(caller->id, caller->secureKey, skin));
}

} // namespace server
