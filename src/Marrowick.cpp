/*
 * Holds the player's game state in one static object and supplies the operations that change it,
 * while the formulas, random draws and limits come from the rules classes. Server answers pass
 * from text to JSON to a strictly parsed record, and replace the held state only after the whole
 * record has been read. Daily quests live both in memory and in the local store, and the functions
 * that draw or advance a quest write both. Mercenary offers are drawn from the name pool, so a
 * loaded name list affects later draws only. Kept nodes are shared pointers, and clearPlayerNodes
 * is the step that also calls remove on them.
 */
#include "Marrowick.hpp"

#include "Settings.hpp"

#include "marrowick/AchievementClaims.hpp"
#include "marrowick/GameStore.hpp"
#include "marrowick/VeluneSignIn.hpp"
#include "marrowick/node/Member.hpp"

#include "corvaneengine/CorvaneEngine.hpp"
#include "corvaneengine/Log.hpp"
#include "corvaneengine/Store.hpp"
#include "corvaneengine/nativebridge/NativeBridge.hpp"
#include "rules/MemberOffers.hpp"
#include "rules/Random.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <limits>
#include <utility>

namespace {

constexpr const char* LOG_COMPONENT = "Marrowick";
// A new mercenary stands left or right of the lobby's centre, about this far.
constexpr double MEMBER_LEFT_X = 320.35;
// With the left side drawn and a random 0, createMember gets x = 320.35 + 0 - 200 = 120.35; a draw
// of 200 puts the mercenary exactly on the side's own x.
constexpr double MEMBER_RIGHT_X = 960.35;
constexpr double MEMBER_GROUND_Y = 470.05;

void warn(const std::string& message) { corvaneengine::log::warn(LOG_COMPONENT, message); }

// The answer's JSON value; empty (and logged) when the text is not JSON.
std::optional<nlohmann::json> parseAnswer(std::string_view text, const std::string& what)
{
    // The last argument turns exceptions off, so bad text comes back as a discarded value. An
    // empty text is also not JSON, while the text "null" is valid and reaches the callers as a
    // JSON null.
    nlohmann::json value = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (value.is_discarded()) {
        warn(what + " is not JSON (" + std::to_string(text.size()) + " bytes)");
        return std::nullopt;
    }
    return value;
}

// A whole record or nothing: a record missing a field would blank what the player owns.
template <typename Record>
std::optional<Record> parseWhole(const nlohmann::json& value, const std::string& what)
{
    // parseStrict fills this with its reason when it gives no record, and only the log gets it.
    // Callers just see an empty optional.
    std::string fault;
    std::optional<Record> record = Record::parseStrict(value, fault);
    if (!record) {
        warn(what + " refused: " + fault);
    }
    return record;
}

// The three statics of one daily quest slot.
// "todayQuest1Type", "todayQuest2Amount", "todayQuest3DoneAmount"...
std::string questKey(int slot, const char* field) { return GameStore::todayQuestKey(slot, field); }

// The slot must already hold its final values, because they are read back from the statics here
// and written under the slot's three keys.
void storeQuestSlot(corvaneengine::Store& store, int slot)
{
    const Marrowick::QuestSlot quest = Marrowick::questSlot(slot);
    store.save(questKey(slot, "Type"), quest.type);
    store.save(questKey(slot, "Amount"), quest.amount);
    store.save(questKey(slot, "DoneAmount"), quest.doneAmount);
}

// A stored number that is whole and fits an int; none for anything else.
std::optional<int> storedInt(const nlohmann::json& value)
{
    // Text such as "5" is refused here, since only JSON numbers count.
    if (!value.is_number()) {
        return std::nullopt;
    }
    const double number = value.get<double>();
    // The range is tested before the cast, because converting a double that does not fit an int is
    // undefined. 3.0 gives 3, while 3.5 and 3000000000 give none.
    if (!std::isfinite(number) || number != std::floor(number) || number < std::numeric_limits<int>::min() ||
        number > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(number);
}

// Every static of Marrowick with its start value.
struct MarrowickState {
    std::optional<std::string> pushKey;
    std::optional<rules::SkeletonRecord> playerSkeletonData;
    std::vector<rules::SkinItemRecord> playerSkinItemDataSet;
    std::vector<rules::MemberRecord> playerMemberDataSet;
    Marrowick::NodePtr playerSkeleton;
    // Empty means no mercenary list has been made yet, which differs from a list with nobody in
    // it. createMember makes the list when it is needed.
    std::optional<std::vector<Marrowick::NodePtr>> playerMembers;
    // One default entry keeps the name pool from being empty before a name list is loaded.
    // loadSkeletonNameInfos keeps to this by refusing a list without usable entries.
    std::vector<rules::NameEntry> skeletonNameInfos{rules::MemberOffers::DEFAULT_NAME_ENTRY};
    std::vector<rules::MemberRecord> memberItemDataSet;
    std::string todayQuest1Type;
    int todayQuest1Amount = 0;
    int todayQuest1DoneAmount = 0;
    std::string todayQuest2Type;
    int todayQuest2Amount = 0;
    int todayQuest2DoneAmount = 0;
    std::string todayQuest3Type;
    int todayQuest3Amount = 0;
    int todayQuest3DoneAmount = 0;
};

// The public statics below are references into this object, so it has to stay the same object for
// the whole run; its contents may be replaced, as init does.
MarrowickState marrowickState;

} // namespace

// Bound once and never rebound: an assignment through any of these names writes into
// marrowickState. A new static needs its field in the struct, with its start value, and a
// reference here, and init then resets it without further code.
std::optional<std::string>& Marrowick::pushKey = marrowickState.pushKey;
std::optional<rules::SkeletonRecord>& Marrowick::playerSkeletonData = marrowickState.playerSkeletonData;
std::vector<rules::SkinItemRecord>& Marrowick::playerSkinItemDataSet = marrowickState.playerSkinItemDataSet;
std::vector<rules::MemberRecord>& Marrowick::playerMemberDataSet = marrowickState.playerMemberDataSet;
Marrowick::NodePtr& Marrowick::playerSkeleton = marrowickState.playerSkeleton;
std::optional<std::vector<Marrowick::NodePtr>>& Marrowick::playerMembers = marrowickState.playerMembers;
std::vector<rules::NameEntry>& Marrowick::skeletonNameInfos = marrowickState.skeletonNameInfos;
std::vector<rules::MemberRecord>& Marrowick::memberItemDataSet = marrowickState.memberItemDataSet;
std::string& Marrowick::todayQuest1Type = marrowickState.todayQuest1Type;
int& Marrowick::todayQuest1Amount = marrowickState.todayQuest1Amount;
int& Marrowick::todayQuest1DoneAmount = marrowickState.todayQuest1DoneAmount;
std::string& Marrowick::todayQuest2Type = marrowickState.todayQuest2Type;
int& Marrowick::todayQuest2Amount = marrowickState.todayQuest2Amount;
int& Marrowick::todayQuest2DoneAmount = marrowickState.todayQuest2DoneAmount;
std::string& Marrowick::todayQuest3Type = marrowickState.todayQuest3Type;
int& Marrowick::todayQuest3Amount = marrowickState.todayQuest3Amount;
int& Marrowick::todayQuest3DoneAmount = marrowickState.todayQuest3DoneAmount;

// The slot's members refer to the statics themselves, so writing to a returned QuestSlot changes
// the quest, even through a const QuestSlot. That is how the functions below set type, amount and
// progress.
Marrowick::QuestSlot Marrowick::questSlot(int slot)
{
    switch (slot) {
    case 1:
        return {todayQuest1Type, todayQuest1Amount, todayQuest1DoneAmount};
    case 2:
        return {todayQuest2Type, todayQuest2Amount, todayQuest2DoneAmount};
    // Every number other than 1 and 2 lands on the third quest, so 0 or 7 would silently change
    // slot 3. Callers must keep to 1 to 3; drawQuest checks this itself because its slot comes
    // from outside.
    default:
        return {todayQuest3Type, todayQuest3Amount, todayQuest3DoneAmount};
    }
}

void Marrowick::init()
{
    // Assigning a fresh state gives every static its start value at once while the references stay
    // valid. The held node pointers are just released; remove is not called on them here, and the
    // store is not touched.
    marrowickState = MarrowickState{};
    AchievementClaims::reset();
    VeluneSignIn::reset();
}

// --- Rule functions ---

double Marrowick::getDamageByAttackLevel(double attackLevel, const std::optional<rules::SkinSelection>& skin,
                                         SkinItems items)
{
    // This formula is handed the shared random generator, unlike the minimum, the maximum and the
    // defence and HP formulas below.
    return rules::Formulas::getDamageByAttackLevel(attackLevel, skin, items, rules::Random::shared());
}

double Marrowick::getMinDamageByAttackLevel(double attackLevel)
{
    return rules::Formulas::getMinDamageByAttackLevel(attackLevel);
}

double Marrowick::getMaxDamageByAttackLevel(double attackLevel)
{
    return rules::Formulas::getMaxDamageByAttackLevel(attackLevel);
}

double Marrowick::getDefenceByDefenceLevel(double defenceLevel, const std::optional<rules::SkinSelection>& skin,
                                           SkinItems items)
{
    return rules::Formulas::getDefenceByDefenceLevel(defenceLevel, skin, items);
}

double Marrowick::getHPByHPLevel(double hpLevel, const std::optional<rules::SkinSelection>& skin, SkinItems items)
{
    return rules::Formulas::getHPByHPLevel(hpLevel, skin, items);
}

double Marrowick::getSkinAdditionalNumber(std::string_view stat, const rules::SkinSelection& skin, SkinItems items)
{
    return rules::Formulas::getSkinAdditionalNumber(stat, skin, items);
}

int Marrowick::getSkinItemLevel(std::span<const rules::SkinItemRecord> items, std::string_view part, int index)
{
    return rules::Formulas::getSkinItemLevel(items, part, index);
}

std::int64_t Marrowick::getExpByLevel(int level) { return rules::Formulas::getExpByLevel(level); }

std::int64_t Marrowick::getGoldToLevel(int level) { return rules::Formulas::getGoldToLevel(level); }

std::int64_t Marrowick::getGoldToMemberLevel(int level) { return rules::Formulas::getGoldToMemberLevel(level); }

std::int64_t Marrowick::getGoldToSkillLevel(int level) { return rules::Formulas::getGoldToSkillLevel(level); }

double Marrowick::getSkillNumber(std::string_view type, int key, double level)
{
    return rules::Formulas::getSkillNumber(type, key, level);
}

int Marrowick::getSkillCoolTime(std::string_view type, int key, double level)
{
    return rules::Formulas::getSkillCoolTime(type, key, level);
}

// --- Records from the game server's answers ---

Marrowick::LoadResult Marrowick::loadPlayerRecords(std::string_view answerText)
{
    // Nothing thrown gets past this point: an exception is logged and becomes MALFORMED, so
    // callers have one result to check. It must not become NO_SKELETON, which says that the server
    // knows no skeleton.
    try {
        const std::optional<nlohmann::json> answer = parseAnswer(answerText, "load answer");
        if (!answer) {
            return LoadResult::MALFORMED;
        }
        return loadPlayerRecordsFromJson(*answer);
    } catch (const std::exception& e) {
        corvaneengine::log::error(LOG_COMPONENT, std::string("load answer not read: ") + e.what());
        return LoadResult::MALFORMED;
    }
}

// Sorts the answer into three results. null, {} and {"skeletonData": null} give NO_SKELETON; [],
// {"skeletonData": 5} and a bundle that fails the strict parse give MALFORMED; only a complete
// bundle gives LOADED and changes the records.
Marrowick::LoadResult Marrowick::loadPlayerRecordsFromJson(const nlohmann::json& answer)
{
    try {
        if (answer.is_null()) {
            return LoadResult::NO_SKELETON;
        }
        if (!answer.is_object()) {
            warn(std::string("load answer is a JSON ") + answer.type_name() + ", not an object");
            return LoadResult::MALFORMED;
        }
        const auto skeleton = answer.find("skeletonData");
        // A missing key and a null value mean the same. The end test has to come first, since the
        // end iterator may not be dereferenced.
        if (skeleton == answer.end() || skeleton->is_null()) {
            return LoadResult::NO_SKELETON;
        }
        // A record of the wrong type is a broken answer, not the absence of a
        // skeleton: the stored credentials must not be given up over it.
        if (!skeleton->is_object()) {
            warn(std::string("load answer's skeletonData is a JSON ") + skeleton->type_name() + ", not an object");
            return LoadResult::MALFORMED;
        }
        // Read in full before anything is replaced, so a failure leaves the old records whole.
        const std::optional<rules::LoadBundle> bundle = parseWhole<rules::LoadBundle>(answer, "load answer");
        if (!bundle) {
            return LoadResult::MALFORMED;
        }
        setPlayerRecords(*bundle);
        return LoadResult::LOADED;
    } catch (const std::exception& e) {
        corvaneengine::log::error(LOG_COMPONENT, std::string("load answer not read: ") + e.what());
        return LoadResult::MALFORMED;
    }
}

// Copies the three record sets together, so skeleton, skins and mercenaries come from the same
// answer. The nodes on the screen are not rebuilt from them here.
void Marrowick::setPlayerRecords(const rules::LoadBundle& bundle)
{
    playerSkeletonData = bundle.skeletonData;
    playerSkinItemDataSet = bundle.skinItemDataSet;
    playerMemberDataSet = bundle.memberDataSet;
}

bool Marrowick::replacePlayerSkeletonData(std::string_view answerText)
{
    try {
        const std::optional<nlohmann::json> answer = parseAnswer(answerText, "skeleton record answer");
        // The left side guards the dereference: text that was not JSON gives false without calling
        // the second function.
        return answer && replacePlayerSkeletonDataFromJson(*answer);
    } catch (const std::exception& e) {
        corvaneengine::log::error(LOG_COMPONENT, std::string("skeleton record answer not read: ") + e.what());
        return false;
    }
}

// True means that the skeleton record was replaced; on false the old one is still held. Skin items
// and mercenary records are left alone either way.
bool Marrowick::replacePlayerSkeletonDataFromJson(const nlohmann::json& record)
{
    try {
        if (record.is_null()) {
            // The server's refusal; the caller reports it.
            return false;
        }
        if (!record.is_object()) {
            warn(std::string("skeleton record answer is a JSON ") + record.type_name() + ", not an object");
            return false;
        }
        std::optional<rules::SkeletonRecord> whole =
            parseWhole<rules::SkeletonRecord>(record, "skeleton record answer");
        if (!whole) {
            return false;
        }
        playerSkeletonData = std::move(whole);
        return true;
    } catch (const std::exception& e) {
        corvaneengine::log::error(LOG_COMPONENT, std::string("skeleton record answer not read: ") + e.what());
        return false;
    }
}

// Reads leniently per entry but not for the list: bad entries are skipped and counted, while text
// that is no array, or an array with nothing usable, returns false and keeps the current pool.
bool Marrowick::loadSkeletonNameInfos(std::string_view nameListText)
{
    try {
        const std::optional<nlohmann::json> list = parseAnswer(nameListText, "name list");
        if (!list) {
            return false;
        }
        if (!list->is_array()) {
            warn(std::string("name list is a JSON ") + list->type_name() + ", not an array");
            return false;
        }
        // Collected apart from the live pool, so an exception halfway through leaves the old names
        // complete.
        std::vector<rules::NameEntry> entries;
        std::size_t skipped = 0;
        for (const nlohmann::json& value : *list) {
            std::string fault;
            std::optional<rules::NameEntry> entry = rules::NameEntry::parseStrict(value, fault);
            // A nameless offer would be refused by the game server when hired.
            if (entry && !entry->name.empty()) {
                entries.push_back(std::move(*entry));
            } else {
                ++skipped;
            }
        }
        if (skipped > 0) {
            warn("name list: " + std::to_string(skipped) + " unusable entries skipped");
        }
        if (entries.empty()) {
            warn("name list holds no usable entry; the name pool stays as it was");
            return false;
        }
        skeletonNameInfos = std::move(entries);
        return true;
    } catch (const std::exception& e) {
        corvaneengine::log::error(LOG_COMPONENT, std::string("name list not read: ") + e.what());
        return false;
    }
}

// --- Mercenary offers ---

rules::MemberRecord Marrowick::createRandomMemberData()
{
    return rules::MemberOffers::createRandomMemberData(skeletonNameInfos, rules::Random::shared());
}

// Replaces the whole set in memory and saves nothing. getMemberItemDataSetJSON gives the text to
// store.
void Marrowick::createMemberItemDataSet()
{
    memberItemDataSet = rules::MemberOffers::createMemberItemDataSet(skeletonNameInfos, rules::Random::shared());
}

std::string Marrowick::getMemberItemDataSetJSON()
{
    // Indent -1 writes everything on one line. The replace handler puts a substitute character
    // where a name holds invalid UTF-8, which would otherwise make dump throw.
    return rules::MemberRecord::listToJson(memberItemDataSet)
        .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Expects a JSON string whose text is itself a JSON list, the form getMemberItemDataSetJSON
// produces. True means the stored offers are in use; false means new ones were drawn, which this
// function does not save, so the stored text no longer matches them.
bool Marrowick::restoreMemberItemDataSet(const nlohmann::json& storedValue)
{
    try {
        std::string fault;
        if (!storedValue.is_string()) {
            fault =
                storedValue.is_null() ? "absent" : std::string("a JSON ") + storedValue.type_name() + ", not a text";
        } else {
            // get_ref avoids copying the text but throws on another type, so it depends on the
            // is_string test above.
            const std::string& text = storedValue.get_ref<const std::string&>();
            const nlohmann::json list = nlohmann::json::parse(text, nullptr, false);
            if (list.is_discarded()) {
                fault = "not JSON";
            } else if (!list.is_array() || list.size() != rules::MemberOffers::OFFER_COUNT) {
                fault = "not a list of " + std::to_string(rules::MemberOffers::OFFER_COUNT) + " offers";
            } else {
                // One bad entry refuses the whole list. The offers gather here first, so a fault
                // at the last entry leaves no half-filled set behind.
                std::vector<rules::MemberRecord> offers;
                for (const nlohmann::json& value : list) {
                    rules::MemberRecord offer = rules::MemberRecord::fromJson(value);
                    // An offer outside the limits would only be refused when bought.
                    if (!value.is_object() || !rules::MemberOffers::checkIsWithinLimits(offer)) {
                        fault = "an entry is not an offer";
                        break;
                    }
                    offers.push_back(std::move(offer));
                }
                // The loop also ends by break, so an empty fault is the sign that each entry
                // passed.
                if (fault.empty()) {
                    memberItemDataSet = std::move(offers);
                    return true;
                }
            }
        }
        warn("stored mercenary offers " + fault + "; four new offers are drawn");
    } catch (const std::exception& e) {
        corvaneengine::log::error(LOG_COMPONENT, std::string("stored mercenary offers not read: ") + e.what());
    }
    // Reached after a refused value and after an exception alike; only the successful restore
    // returns earlier.
    createMemberItemDataSet();
    return false;
}

void Marrowick::createMember(const rules::MemberRecord& memberData)
{
    auto& random = rules::Random::shared();
    const double side = random.next(2) == 0 ? MEMBER_LEFT_X : MEMBER_RIGHT_X;
    const double x = side + random.next(400) - 200;
    const double y = MEMBER_GROUND_Y + random.next(50) - 25;
    auto member = std::make_shared<Member>(x, y, memberData);
    member->setSkins(memberData.skin);
    member->capture();
    // Without a current screen the mercenary is not attached to anything, yet it still joins
    // playerMembers below.
    if (corvaneengine::CorvaneEngine::screen) {
        member->appendTo(corvaneengine::CorvaneEngine::screen);
    }
    member->appear();
    if (!playerMembers) {
        playerMembers.emplace();
    }
    // The pointer is moved into the list, so member is null afterwards and must not be used below
    // this line.
    playerMembers->push_back(std::move(member));
}

// --- Daily quests ---

std::string Marrowick::getRandomQuestType()
{
    // All three slots are passed, including the one about to be redrawn. Outdated types therefore
    // have to be cleared before a draw, as drawTodayQuests and restoreTodayQuests do.
    const std::array<std::string, rules::Quests::SLOT_COUNT> current = {todayQuest1Type, todayQuest2Type,
                                                                        todayQuest3Type};
    return rules::Quests::getRandomQuestType(current, rules::Random::shared());
}

int Marrowick::getRandomQuestAmount(std::string_view type)
{
    return rules::Quests::getRandomQuestAmount(type, rules::Random::shared());
}

std::int64_t Marrowick::getQuestRewardGold(std::string_view type, std::int64_t amount)
{
    return rules::Quests::getQuestRewardGold(type, amount);
}

// Adds progress to each quest of the given type and stops at its target. With target 10, progress
// 7 and n = 5 the sum is 12 and 10 is kept.
void Marrowick::increaseQuestAmount(std::string_view type, std::int64_t n)
{
    // A level lost or a count that went down is no progress to take back.
    if (n <= 0) {
        return;
    }
    corvaneengine::Store store(GameStore::NAME);
    for (int slot = 1; slot <= rules::Quests::SLOT_COUNT; ++slot) {
        const QuestSlot quest = questSlot(slot);
        if (quest.type == type) {
            // In 64 bits: a battle's gold added to a progress must not wrap around.
            const std::int64_t progress = std::int64_t{quest.doneAmount} + std::min<std::int64_t>(n, quest.amount);
            quest.doneAmount = static_cast<int>(std::min<std::int64_t>(progress, quest.amount));
        }
    }
    // Progress of all slots is written, also of those that did not match, so the store agrees with
    // memory after each call with a positive n.
    for (int slot = 1; slot <= rules::Quests::SLOT_COUNT; ++slot) {
        store.save(questKey(slot, "DoneAmount"), questSlot(slot).doneAmount);
    }
}

void Marrowick::drawQuest(int slot)
{
    if (slot < 1 || slot > rules::Quests::SLOT_COUNT) {
        corvaneengine::log::error(LOG_COMPONENT, "no quest slot " + std::to_string(slot));
        return;
    }
    const QuestSlot quest = questSlot(slot);
    // The type must be set before the amount, because the amount is drawn for that type.
    quest.type = getRandomQuestType();
    quest.amount = getRandomQuestAmount(quest.type);
    quest.doneAmount = 0;
    corvaneengine::Store store(GameStore::NAME);
    storeQuestSlot(store, slot);
}

void Marrowick::drawTodayQuests()
{
    // All types are cleared before the first draw. Otherwise the draw for slot 1 would still be
    // given the previous types of slots 2 and 3.
    for (int slot = 1; slot <= rules::Quests::SLOT_COUNT; ++slot) {
        questSlot(slot).type.clear();
    }
    for (int slot = 1; slot <= rules::Quests::SLOT_COUNT; ++slot) {
        drawQuest(slot);
    }
}

// Keeps each stored quest that is usable and redraws the others. True is returned only when every
// slot was taken over unchanged; a redrawn quest or a cut progress gives false, and both are
// already saved by then.
bool Marrowick::restoreTodayQuests()
{
    corvaneengine::Store store(GameStore::NAME);
    std::vector<int> badSlots;
    std::vector<std::string> takenTypes;
    bool isAsStored = true;
    for (int slot = 1; slot <= rules::Quests::SLOT_COUNT; ++slot) {
        const QuestSlot quest = questSlot(slot);
        const nlohmann::json type = store.get(questKey(slot, "Type"));
        const std::optional<int> amount = storedInt(store.get(questKey(slot, "Amount")));
        const std::optional<int> doneAmount = storedInt(store.get(questKey(slot, "DoneAmount")));
        std::string fault;
        // The checks run in this order because get<std::string> throws on a value that is not a
        // string; the later branches can rely on a known type.
        if (!type.is_string() || !rules::Quests::find(type.get<std::string>())) {
            fault = "no quest type";
        } else if (std::find(takenTypes.begin(), takenTypes.end(), type.get<std::string>()) != takenTypes.end()) {
            fault = "the type of an earlier slot";
        } else if (!amount || *amount <= 0) {
            fault = "no target above 0";
        } else if (!doneAmount || *doneAmount < 0) {
            fault = "no progress";
        }
        if (!fault.empty()) {
            warn("stored quest slot " + std::to_string(slot) + " holds " + fault + "; a new quest is drawn");
            // Cleared so that the unusable type is not passed to the draws below.
            quest.type.clear();
            // The draw waits until all slots are read. If slot 1 is bad and slot 3 good, drawing
            // at once would miss the type that slot 3 is about to restore.
            badSlots.push_back(slot);
            continue;
        }
        quest.type = type.get<std::string>();
        takenTypes.push_back(quest.type);
        quest.amount = *amount;
        // A stored progress of 12 against a target of 10 becomes 10. The corrected value is
        // written back below and makes the result false.
        quest.doneAmount = std::min(*doneAmount, *amount);
        if (*doneAmount > *amount) {
            isAsStored = false;
            store.save(questKey(slot, "DoneAmount"), quest.doneAmount);
        }
    }
    for (int slot : badSlots) {
        drawQuest(slot);
    }
    return isAsStored && badSlots.empty();
}

// --- Achievements and the game service ---

void Marrowick::unlockAchievement(std::string_view type, std::int64_t measure)
{
    AchievementClaims::claimReached(type, measure);
}

bool Marrowick::checkIsGameServiceOn()
{
    // Both conditions are needed: the leaderboard calls below dereference the bridge after this
    // test alone, and on a system other than Android they do nothing.
    return corvaneengine::CorvaneEngine::nativeBridge && corvaneengine::CorvaneEngine::osName == "Android";
}

void Marrowick::update3rdPartyLeaderboardScore(int score)
{
    if (checkIsGameServiceOn()) {
        corvaneengine::CorvaneEngine::nativeBridge->updateLeaderboardScore(Settings::GAME_SERVICE_LEADERBOARD_ID,
                                                                           score);
    }
}

// When the game service is off, this returns without calling onError, so a caller cannot count on
// hearing back.
void Marrowick::show3rdPartyLeaderboard(std::function<void()> onError)
{
    if (checkIsGameServiceOn()) {
        corvaneengine::CorvaneEngine::nativeBridge->showLeaderboard(Settings::GAME_SERVICE_LEADERBOARD_ID,
                                                                    std::move(onError));
    }
}

// --- Kept nodes ---

void Marrowick::veluneLogin(const std::string& username, const std::string& password)
{
    VeluneSignIn::start(username, password);
}

void Marrowick::clearPlayerNodes()
{
    // Taken out of the statics first: a node's remove must not find itself still kept.
    const NodePtr skeleton = std::exchange(playerSkeleton, nullptr);
    // The local copies keep the nodes alive while they are removed, and a nested call of this
    // function would find nothing left to do. Afterwards playerMembers is empty as an optional,
    // not an empty list.
    const std::optional<std::vector<NodePtr>> members = std::exchange(playerMembers, std::nullopt);
    if (skeleton) {
        skeleton->remove();
    }
    if (members) {
        for (const NodePtr& member : *members) {
            if (member) {
                member->remove();
            }
        }
    }
}
