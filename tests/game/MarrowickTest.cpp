/*
 * Checks the static player state of Marrowick and the rule functions it passes on, with no launch,
 * server or real scene. The fixture puts the static state back to its initial values around each
 * test and catches the log, so a refusal can be checked by its message. The load tests fill the
 * records with one bundle, hand in JSON text and compare the whole state before and after, because
 * a refused answer must leave everything as it was. The tests of random results seed the shared
 * source and a local one alike and expect equal results. That source is not reset by the fixture,
 * so a test that depends on its draws seeds it first.
 */
#include "Marrowick.hpp"

#include "corvaneengine/Node.hpp"
#include "platform/Log.hpp"
#include "rules/Formulas.hpp"
#include "rules/MemberOffers.hpp"
#include "rules/Random.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using rules::LoadBundle;
using rules::MemberOffers;
using rules::MemberRecord;
using rules::NameEntry;
using rules::SkeletonRecord;
using rules::SkinItemRecord;
using rules::SkinSelection;
using LoadResult = Marrowick::LoadResult;

// Reaches the protected base constants.
struct MarrowickBase : Marrowick {
    using Marrowick::BASE_SKELETON_DAMAGE;
    using Marrowick::BASE_SKELETON_HP;
};

// The values agree with one another: 6600 is the experience at which level 12 begins (50 * 12 *
// 11), and title key 2 matches the second achievement. The id also goes into the key, so records
// made for two ids differ in both.
SkeletonRecord makeSkeleton(std::int64_t id, const std::string& name)
{
    SkeletonRecord record;
    record.id = id;
    record.secureKey = "key-" + std::to_string(id);
    record.name = name;
    record.language = "ko";
    record.level = 12;
    record.exp = 6600;
    record.levelPoint = 3;
    record.gold = 12345;
    record.crystal = 67;
    record.attackLevel = 4;
    record.skin = {3, 5, 11, 2};
    record.skillLevels.buff2 = 7;
    record.memberSlotCount = 2;
    record.titleType = "gold";
    record.titleKey = 2;
    record.doneAchievements = {"gold1", "gold2"};
    return record;
}

// The owner is 41 whatever bundle the member goes into. The load of bundle 42 below succeeds with
// such members, so owner and skeleton id are not compared there.
MemberRecord makeMember(std::int64_t id, const std::string& name)
{
    MemberRecord member;
    member.skeletonId = 41;
    member.id = id;
    member.name = name;
    member.level = 3;
    member.skillType = "Buff";
    member.skillKey = 4;
    return member;
}

// Holds exactly two items and two members. The refusal cases count on this: an item pushed onto
// the list gets index 2 and is reported as such.
LoadBundle makeBundle(std::int64_t id, const std::string& name)
{
    LoadBundle bundle;
    bundle.skeletonData = makeSkeleton(id, name);
    bundle.skinItemDataSet = {{"head", 3, 2}, {"weapon", 11, 1}};
    bundle.memberDataSet = {makeMember(7, "Brun"), makeMember(9, "Cato")};
    return bundle;
}

class MarrowickTest : public ::testing::Test {
protected:
    // The state under test is static and outlives each test, so it is reset here as well as in
    // TearDown().
    void SetUp() override
    {
        Marrowick::init();
        // setSink() hands back the sink it replaces, which is kept so that TearDown() can put it
        // back.
        previousSink_ = platform::log::setSink(
            [this](platform::log::Level, const std::string& component, const std::string& message) {
                logged_ += component + ": " + message + "\n";
            });
    }

    void TearDown() override
    {
        // The sink set above captures this fixture. It must be gone before the fixture is
        // destroyed, or the next log message would write into a dead object.
        platform::log::setSink(previousSink_);
        Marrowick::init();
    }

    // The three records as one bundle, to compare before and after.
    static LoadBundle records()
    {
        // Returns copies, so a bundle taken before a call does not change with the static fields.
        return {Marrowick::playerSkeletonData, Marrowick::playerSkinItemDataSet, Marrowick::playerMemberDataSet};
    }

    // Gathers one "component: message" line for each logged message. Tests that loop over cases
    // clear it themselves, so a match cannot come from an earlier case.
    std::string logged_;
    platform::log::Sink previousSink_;
};

TEST_F(MarrowickTest, StartsWithTheInitialValues)
{
    // The fields are first given other values, since checking them on an untouched state would not
    // show that init() resets anything.
    Marrowick::pushKey = "token";
    Marrowick::setPlayerRecords(makeBundle(41, "Ossian"));
    // Makes a list that is present but empty, which is not the same as no list. The reset has to
    // bring back the absent state.
    Marrowick::playerMembers.emplace();
    Marrowick::skeletonNameInfos = {{"Alda", "en"}};
    Marrowick::createMemberItemDataSet();

    Marrowick::init();
    EXPECT_FALSE(Marrowick::pushKey.has_value());
    EXPECT_FALSE(Marrowick::playerSkeletonData.has_value());
    EXPECT_TRUE(Marrowick::playerSkinItemDataSet.empty());
    EXPECT_TRUE(Marrowick::playerMemberDataSet.empty());
    EXPECT_EQ(Marrowick::playerSkeleton, nullptr);
    EXPECT_FALSE(Marrowick::playerMembers.has_value());
    // The name pool goes back to one built-in entry and not to an empty list, so there is a name
    // to draw before any list has been loaded.
    EXPECT_EQ(Marrowick::skeletonNameInfos, std::vector<NameEntry>{MemberOffers::DEFAULT_NAME_ENTRY});
    EXPECT_EQ(Marrowick::skeletonNameInfos.front(), (NameEntry{"Soldier", "en"}));
    EXPECT_TRUE(Marrowick::memberItemDataSet.empty());
    EXPECT_EQ(MarrowickBase::BASE_SKELETON_HP, 50);
    EXPECT_EQ(MarrowickBase::BASE_SKELETON_DAMAGE, 10);
}

TEST_F(MarrowickTest, LoadAnswerReplacesAllThreeRecords)
{
    // Starting from another player's records shows that the load replaces them and does not merely
    // fill empty ones.
    Marrowick::setPlayerRecords(makeBundle(41, "Ossian"));
    const LoadBundle next = makeBundle(42, "Wren");

    EXPECT_EQ(Marrowick::loadPlayerRecords(next.toJson().dump()), LoadResult::LOADED);
    EXPECT_EQ(records(), next);
    // A complete answer is read without complaint.
    EXPECT_EQ(logged_, "");

    // A player who owns nothing yet: the lists become empty, not kept from before.
    LoadBundle bare;
    // Only the skeleton is set. The two items and two members of the player before must vanish, so
    // an empty list in the answer counts as a value and not as nothing said.
    bare.skeletonData = makeSkeleton(43, "Ivo");
    EXPECT_EQ(Marrowick::loadPlayerRecords(bare.toJson().dump()), LoadResult::LOADED);
    EXPECT_EQ(records(), bare);
}

// A whole bundle or nothing: a record read with defaults for what it lacks would blank the player.
TEST_F(MarrowickTest, LoadAnswerWithAMissingOrMistypedFieldReplacesNothing)
{
    const nlohmann::json whole = makeBundle(50, "Nell").toJson();
    // Works on a copy of the complete answer, so each case has exactly one thing wrong and the
    // message can be tied to it.
    const auto changed = [&](const std::function<void(nlohmann::json&)>& change) {
        nlohmann::json answer = whole;
        change(answer);
        return answer;
    };
    // The expected fault gives the path to the first bad field, with list positions counted from
    // 0. The bundle has two items, so the pushed 17 is skinItemDataSet[2]. An id of 50.5 is
    // refused and not rounded to 50.
    const struct {
        std::string what;
        nlohmann::json answer;
        std::string fault;
    } cases[] = {
        {"a record of a few fields",
         {{"skeletonData", {{"id", 50}, {"secureKey", "k"}, {"name", "Nell"}}},
          {"skinItemDataSet", nlohmann::json::array()},
          {"memberDataSet", nlohmann::json::array()}},
         "skeletonData.language: missing"},
        {"a mistyped level", changed([](nlohmann::json& a) { a["skeletonData"]["level"] = "high"; }),
         "skeletonData.level: expected a whole number"},
        {"an id with a fraction", changed([](nlohmann::json& a) { a["skeletonData"]["id"] = 50.5; }),
         "skeletonData.id: expected a whole number"},
        {"no language", changed([](nlohmann::json& a) { a["skeletonData"].erase("language"); }),
         "skeletonData.language: missing"},
        {"an item that is no record", changed([](nlohmann::json& a) { a["skinItemDataSet"].push_back(17); }),
         "skinItemDataSet[2]: expected an object"},
        {"an item without a level", changed([](nlohmann::json& a) { a["skinItemDataSet"][0].erase("level"); }),
         "skinItemDataSet[0].level: missing"},
        {"no list of mercenaries", changed([](nlohmann::json& a) { a["memberDataSet"] = "none"; }),
         "memberDataSet: expected an array"},
    };
    const LoadBundle before = makeBundle(41, "Ossian");
    for (const auto& c : cases) {
        // Set again for each case, so that a wrongly accepted answer spoils only its own
        // comparison.
        Marrowick::setPlayerRecords(before);
        logged_.clear();
        EXPECT_EQ(Marrowick::loadPlayerRecords(c.answer.dump()), LoadResult::MALFORMED) << c.what;
        EXPECT_EQ(records(), before) << c.what;
        // Searches for part of the text, because the log line also holds the component name and a
        // line end.
        EXPECT_NE(logged_.find("load answer refused: " + c.fault), std::string::npos) << c.what << "\n" << logged_;
    }
}

TEST_F(MarrowickTest, AnswersWithoutASkeletonOrMalformedReplaceNothing)
{
    struct Case {
        std::string answer;
        LoadResult result;
    };
    // An object without a skeleton, or the bare null, is a proper answer that says there is none,
    // even when items come with it. Everything else is malformed, including valid JSON of another
    // kind. The last case nests a hundred thousand brackets and must end in a result, not in an
    // exhausted stack.
    const std::vector<Case> cases = {
        {"null", LoadResult::NO_SKELETON},
        {"{}", LoadResult::NO_SKELETON},
        {R"({"skeletonData": null, "skinItemDataSet": [{"type": "head", "key": 1, "level": 1}]})",
         LoadResult::NO_SKELETON},
        {"", LoadResult::MALFORMED},
        {"<html>502 Bad Gateway</html>", LoadResult::MALFORMED},
        {R"({"skeletonData": {"id": 5, )", LoadResult::MALFORMED},
        {"[1, 2]", LoadResult::MALFORMED},
        {"42", LoadResult::MALFORMED},
        {R"("text")", LoadResult::MALFORMED},
        {R"({"skeletonData": 5})", LoadResult::MALFORMED},
        {R"({"skeletonData": [{"id": 5}]})", LoadResult::MALFORMED},
        {std::string(100000, '['), LoadResult::MALFORMED},
    };
    const LoadBundle before = makeBundle(41, "Ossian");
    for (const Case& c : cases) {
        Marrowick::setPlayerRecords(before);
        logged_.clear();
        // Preset to a result that no case expects, so if the call threw, the comparison two lines
        // down would fail as well.
        LoadResult result = LoadResult::LOADED;
        // The answer is cut to 60 characters in the messages, since one case is a hundred thousand
        // characters long.
        EXPECT_NO_THROW(result = Marrowick::loadPlayerRecords(c.answer)) << c.answer.substr(0, 60);
        EXPECT_EQ(result, c.result) << c.answer.substr(0, 60);
        EXPECT_EQ(records(), before) << c.answer.substr(0, 60);
        if (c.result == LoadResult::MALFORMED) {
            EXPECT_NE(logged_, "") << c.answer.substr(0, 60);
        }
    }
}

TEST_F(MarrowickTest, SkeletonRecordAnswerReplacesOnlyTheRecord)
{
    Marrowick::setPlayerRecords(makeBundle(41, "Ossian"));
    const LoadBundle before = records();
    // The same player with changed gold and level, as after a purchase or a level gained; the two
    // lists must not be touched.
    SkeletonRecord next = makeSkeleton(41, "Ossian");
    next.gold = 99;
    next.level = 13;

    ASSERT_TRUE(Marrowick::replacePlayerSkeletonData(next.toJson().dump()));
    EXPECT_EQ(Marrowick::playerSkeletonData, next);
    EXPECT_EQ(Marrowick::playerSkinItemDataSet, before.skinItemDataSet);
    EXPECT_EQ(Marrowick::playerMemberDataSet, before.memberDataSet);

    // The server's refusal, broken text, answers of another kind and partial records keep the record.
    nlohmann::json fractionId = next.toJson();
    fractionId["id"] = 41.5;
    nlohmann::json noName = next.toJson();
    noName.erase("name");
    // A whole bundle is refused as well: this call expects the record itself at the top, not
    // wrapped in "skeletonData". An id given as the text "41" is not turned into a number.
    const std::string answers[] = {
        "null",
        "",
        "{\"id\": ",
        "[]",
        "7",
        "\"refused\"",
        "{}",
        R"({"isExisted": true})",
        R"({"validErrors": {"name": {"type": "size", "validParams": {"min": 2, "max": 12}}}})",
        makeBundle(41, "Ossian").toJson().dump(),
        R"({"id": 41})",
        R"({"id": "41"})",
        fractionId.dump(),
        noName.dump()};
    for (const std::string& answer : answers) {
        EXPECT_FALSE(Marrowick::replacePlayerSkeletonData(answer)) << answer;
        EXPECT_EQ(Marrowick::playerSkeletonData, next) << answer;
    }
    // nullptr becomes a JSON null here, the parsed form of the server's refusal.
    EXPECT_FALSE(Marrowick::replacePlayerSkeletonDataFromJson(nullptr));
    // A record with another id is accepted, so the call does not compare it with the player held
    // so far.
    EXPECT_TRUE(Marrowick::replacePlayerSkeletonDataFromJson(makeSkeleton(8, "Sub").toJson()));
    EXPECT_EQ(Marrowick::playerSkeletonData->id, 8);
}

TEST_F(MarrowickTest, NameListReplacesThePoolOnlyWhenItHoldsNames)
{
    // Useless entries are skipped one by one and do not spoil the list: of the six, the number,
    // the empty name and the entry without a name drop out, and the other three keep their order.
    ASSERT_TRUE(Marrowick::loadSkeletonNameInfos(
        R"([{"name": "Alda", "language": "en"}, {"name": "민수", "language": "ko"}, 5,
            {"name": "", "language": "en"}, {"language": "ja"}, {"name": "ハル", "language": "ja"}])"));
    const std::vector<NameEntry> loaded = {{"Alda", "en"}, {"민수", "ko"}, {"ハル", "ja"}};
    EXPECT_EQ(Marrowick::skeletonNameInfos, loaded);

    // When nothing usable remains the pool stays as it was, so a bad list cannot leave the offers
    // without names.
    for (const std::string text : {"[]", "{}", "null", "not json", "[1, 2]", R"([{"name": ""}])"}) {
        EXPECT_FALSE(Marrowick::loadSkeletonNameInfos(text)) << text;
        EXPECT_EQ(Marrowick::skeletonNameInfos, loaded) << text;
    }
}

TEST_F(MarrowickTest, OffersComeFromTheSharedSourceAndTheNamePool)
{
    // With the built-in pool, the same seed gives the offers the rules make.
    rules::Random::shared().seed(1234);
    Marrowick::createMemberItemDataSet();
    // A second generator with the same seed gives the same numbers. The lists match only if
    // Marrowick takes its draws from the shared source, in the same order and number as the rules
    // do.
    rules::Random same(1234);
    EXPECT_EQ(Marrowick::memberItemDataSet,
              MemberOffers::createMemberItemDataSet(std::vector<NameEntry>{{"Soldier", "en"}}, same));
    ASSERT_EQ(Marrowick::memberItemDataSet.size(), 4u);
    for (const MemberRecord& offer : Marrowick::memberItemDataSet) {
        EXPECT_EQ(offer.name, "Soldier");
        EXPECT_EQ(offer.nameLanguage, "en");
    }

    const std::vector<NameEntry> names = {{"Alda", "en"}, {"민수", "ko"}, {"ハル", "ja"}, {"小明", "zh-TW"}};
    Marrowick::skeletonNameInfos = names;
    rules::Random::shared().seed(99);
    std::map<std::string, std::set<int>> keysByType;
    std::set<std::string> drawnNames;
    // There are 16 pairs of type and key (six Active, six Buff, four Passive) and four names. With
    // 600 draws each one turns up, and the fixed seed makes each run the same.
    for (int i = 0; i < 600; ++i) {
        const MemberRecord offer = Marrowick::createRandomMemberData();
        ASSERT_TRUE(MemberOffers::checkIsWithinLimits(offer)) << offer.toJson().dump();
        keysByType[offer.skillType].insert(offer.skillKey);
        // Name and language are joined into one text, so a name drawn with the language of another
        // entry would appear as an extra element.
        drawnNames.insert(offer.name + "/" + offer.nameLanguage);
    }
    // Every Active and Buff key is a real skill; Passive keeps to 2..5.
    EXPECT_EQ(keysByType["Active"], (std::set<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(keysByType["Buff"], (std::set<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(keysByType["Passive"], (std::set<int>{2, 3, 4, 5}));
    EXPECT_EQ(drawnNames, (std::set<std::string>{"Alda/en", "민수/ko", "ハル/ja", "小明/zh-TW"}));
}

TEST_F(MarrowickTest, StoredOffersRestoreOrAreDrawnAnew)
{
    rules::Random::shared().seed(5);
    Marrowick::createMemberItemDataSet();
    const std::vector<MemberRecord> offers = Marrowick::memberItemDataSet;
    // The stored form is a JSON string that holds the list as text, and the restore below takes it
    // in just that form.
    const nlohmann::json stored = Marrowick::getMemberItemDataSetJSON();

    Marrowick::memberItemDataSet.clear();
    EXPECT_TRUE(Marrowick::restoreMemberItemDataSet(stored));
    EXPECT_EQ(Marrowick::memberItemDataSet, offers);

    // Breaks a single offer of the four: key 0 lies outside the 1 to 6 of Active skills. One bad
    // offer is enough to discard the whole list.
    nlohmann::json keyZero = MemberRecord::listToJson(offers);
    keyZero[2]["skillType"] = "Active";
    keyZero[2]["skillKey"] = 0;
    nlohmann::json three = MemberRecord::listToJson(offers);
    three.erase(three.begin());
    // Covers both layers of the stored form: values that are no string at all, and strings whose
    // text is empty, does not parse, is no list, has three offers, or holds offers out of limits.
    const std::vector<nlohmann::json> corrupt = {
        nullptr, 17, nlohmann::json::array(), "", "not json", "{}", three.dump(), keyZero.dump(), R"([1, 2, 3, 4])",
    };
    for (const nlohmann::json& value : corrupt) {
        Marrowick::memberItemDataSet = offers;
        // False means that new offers were drawn, not that there are none: the list must again
        // hold four, all within the limits and different from the old ones.
        EXPECT_FALSE(Marrowick::restoreMemberItemDataSet(value)) << value.dump();
        ASSERT_EQ(Marrowick::memberItemDataSet.size(), 4u) << value.dump();
        EXPECT_NE(Marrowick::memberItemDataSet, offers) << value.dump();
        for (const MemberRecord& offer : Marrowick::memberItemDataSet) {
            EXPECT_TRUE(MemberOffers::checkIsWithinLimits(offer)) << value.dump();
        }
    }
}

TEST_F(MarrowickTest, FormulasForwardToTheRules)
{
    rules::Random::shared().seed(77);
    // Both sources start from 77 and must use up the same number of draws in each call. One draw
    // too many on either side would upset the rest of the loop.
    rules::Random same(77);
    const SkinSelection skin{6, 2, 11, 4};
    const std::vector<SkinItemRecord> items = {{"head", 6, 3}, {"weapon", 11, 2}};
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(Marrowick::getDamageByAttackLevel(i, skin, items),
                  rules::Formulas::getDamageByAttackLevel(i, skin, items, same));
    }
    // With no skin or items given, level 0 rolls from 7 up to, but not including, 12.91. Only the
    // bounds are checked here, as the result is random.
    const double roll = Marrowick::getDamageByAttackLevel(0);
    EXPECT_GE(roll, 7);
    EXPECT_LT(roll, 12.91);
    EXPECT_DOUBLE_EQ(Marrowick::getMinDamageByAttackLevel(0), 7);
    EXPECT_DOUBLE_EQ(Marrowick::getMaxDamageByAttackLevel(10), 52);
    EXPECT_EQ(Marrowick::getDefenceByDefenceLevel(5), 5);
    EXPECT_EQ(Marrowick::getDefenceByDefenceLevel(5, skin, items),
              rules::Formulas::getDefenceByDefenceLevel(5, skin, items));
    EXPECT_EQ(Marrowick::getHPByHPLevel(3), 80);
    EXPECT_EQ(Marrowick::getHPByHPLevel(3, skin), rules::Formulas::getHPByHPLevel(3, skin));
    EXPECT_EQ(Marrowick::getSkinAdditionalNumber("attack", skin, items),
              rules::Formulas::getSkinAdditionalNumber("attack", skin, items));
    // An item is found by type and key together. One that the player does not own has level 0.
    EXPECT_EQ(Marrowick::getSkinItemLevel(items, "weapon", 11), 2);
    EXPECT_EQ(Marrowick::getSkinItemLevel(items, "body", 2), 0);

    // Experience follows 50 * level * (level - 1): level 2 needs 100 and level 10 needs 4500.
    EXPECT_EQ(Marrowick::getExpByLevel(1), 0);
    EXPECT_EQ(Marrowick::getExpByLevel(2), 100);
    EXPECT_EQ(Marrowick::getExpByLevel(10), 4500);
    // Level 6554 needs 2147418100, which still fits in 32 bits. Level 6555 needs 2148073500 and is
    // the first that does not, so the sum has to be done in 64 bits.
    EXPECT_EQ(Marrowick::getExpByLevel(6554), std::int64_t{50} * 6554 * 6553);
    EXPECT_EQ(Marrowick::getExpByLevel(6555), std::int64_t{50} * 6555 * 6554);
    EXPECT_GT(Marrowick::getExpByLevel(6555), std::numeric_limits<std::int32_t>::max());

    EXPECT_EQ(Marrowick::getGoldToLevel(13), 3000);
    EXPECT_EQ(Marrowick::getGoldToMemberLevel(4), 300);
    EXPECT_EQ(Marrowick::getGoldToSkillLevel(8), 2000);
    EXPECT_EQ(Marrowick::getSkillNumber("Passive", 6, 20), 0.5);
    // Key 0 names no skill. Its number is 0, but its cool time, checked below, is 1 and not 0.
    EXPECT_EQ(Marrowick::getSkillNumber("Active", 0, 5), 0);
    EXPECT_EQ(Marrowick::getSkillCoolTime("Active", 1, 19), 1);
    EXPECT_EQ(Marrowick::getSkillCoolTime("Active", 0, 5), 1);
    EXPECT_EQ(Marrowick::getSkillCoolTime("Buff", 3, 0), 10);
}

TEST_F(MarrowickTest, ClearingTheKeptNodesRemovesThemAndLetsTheLobbyRebuild)
{
    const auto screen = std::make_shared<corvaneengine::Node>();
    const auto skeleton = std::make_shared<corvaneengine::Node>();
    const auto first = std::make_shared<corvaneengine::Node>();
    const auto second = std::make_shared<corvaneengine::Node>();
    // The nodes hang on a parent so that the test can see them leave the screen, and not only the
    // static fields being emptied.
    for (const auto& node : {skeleton, first, second}) {
        node->appendTo(screen);
    }
    Marrowick::setPlayerRecords(makeBundle(41, "Ossian"));
    Marrowick::playerSkeleton = skeleton;
    Marrowick::playerMembers = std::vector<Marrowick::NodePtr>{first, second};

    Marrowick::clearPlayerNodes();
    EXPECT_EQ(Marrowick::playerSkeleton, nullptr);
    EXPECT_FALSE(Marrowick::playerMembers.has_value());
    EXPECT_TRUE(screen->childNodes.empty());
    // The local pointers keep the nodes alive after Marrowick lets go of them, which is why they
    // can still be read here.
    for (const auto& node : {skeleton, first, second}) {
        EXPECT_EQ(node->symbol, nullptr);
    }
    // The records stay: the next lobby builds the nodes from them.
    EXPECT_EQ(records(), makeBundle(41, "Ossian"));

    // Nothing kept (the first lobby not reached yet) is no fault.
    EXPECT_NO_THROW(Marrowick::clearPlayerNodes());
}

} // namespace
