/*
 * Checks how the game's records pass between JSON and their types. Two sample records, one of a
 * skeleton and one of a member, are read, compared field by field and written back, and the tests
 * alter copies of them to see what a faulty field does. The lenient fromJson puts a default where
 * a value is missing or mistyped, while parseStrict refuses the record and says where the fault
 * is. The last tests cover the skill levels: access by type and key, and the rules that lock one
 * skill behind another.
 */
#include "rules/LoadBundle.hpp"
#include "rules/MemberRecord.hpp"
#include "rules/NameEntry.hpp"
#include "rules/SkeletonRecord.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using nlohmann::json;
using rules::LoadBundle;
using rules::MemberRecord;
using rules::NameEntry;
using rules::SkeletonRecord;

// A record as the game server sends it, every field set away from its default.
json serverSkeleton()
{
    // The counter runs on across the three types, so the fields get different values: active1 to
    // active6 hold 0 to 5, buff1 to buff6 hold 6 to 11, passive1 to passive6 hold 12 to 17. Two
    // fields swapped in reading would therefore show. With 18 fields the remainder by 21 changes
    // nothing.
    json skills = json::object();
    int level = 0;
    for (const char* type : {"active", "buff", "passive"}) {
        for (int key = 1; key <= 6; ++key) {
            skills[std::string(type) + std::to_string(key)] = level++ % 21;
        }
    }
    // The exp and gold values are above 2147483647, so a 32-bit signed field on the way could not
    // hold them.
    return {{"id", 4021},
            {"secureKey", "b3f1c9e0-77aa-4d2e"},
            {"name", "Bonehilda"},
            {"language", "ja"},
            {"level", 6600},
            {"exp", 2181000000LL},
            {"levelPoint", 3},
            {"gold", 5000000000LL},
            {"crystal", 120},
            {"attackLevel", 12},
            {"defenceLevel", 7},
            {"hpLevel", 9},
            {"skin", {{"head", 6}, {"body", 22}, {"weapon", 11}, {"shield", 20}}},
            {"skillLevels", skills},
            {"memberSlotCount", 2},
            {"titleType", "item_count"},
            {"titleKey", 3},
            {"killCount", 8800},
            {"deathCount", 41},
            {"thisWeekKillCount", 512},
            {"totalGoldAmount", 912345},
            {"totalCrystalAmount", 300},
            {"buyMemberCount", 5},
            {"removeMemberCount", 1},
            {"doneAchievements", {"gold1", "item_count3"}},
            {"veluneUserId", "u-77"}};
}

json serverMember()
{
    // The skill type is capitalised here, as SkillLevels expects it, while the keys inside
    // skillLevels start in lower case.
    return {{"skeletonId", 4021},
            {"id", 88},
            {"name", "ハル"},
            {"nameLanguage", "ja"},
            {"exp", 4600},
            {"level", 10},
            {"attackLevelPerLevel", 3},
            {"defenceLevelPerLevel", 1},
            {"hpLevelPerLevel", 5},
            {"killCount", 77},
            {"skin", {{"head", 1}, {"body", 2}, {"weapon", 3}, {"shield", 4}}},
            {"skillType", "Passive"},
            {"skillKey", 4}};
}

TEST(RecordsTest, SkeletonRecordReadsEveryFieldAndWritesThemBack)
{
    const json sent = serverSkeleton();
    const SkeletonRecord record = SkeletonRecord::fromJson(sent);
    EXPECT_EQ(record.id, 4021);
    EXPECT_EQ(record.secureKey, "b3f1c9e0-77aa-4d2e");
    EXPECT_EQ(record.language, "ja");
    EXPECT_EQ(record.exp, 2181000000LL);
    EXPECT_EQ(record.gold, 5000000000LL);
    EXPECT_EQ(record.skin.weapon, 11);
    EXPECT_EQ(record.skillLevels.active1, 0);
    EXPECT_EQ(record.skillLevels.buff2, 7);
    // The lookup takes "Passive" and 6 and finds what was sent as "passive6": the last of the 18
    // counted values, 17.
    EXPECT_EQ(record.skillLevels.get("Passive", 6), 17);
    EXPECT_EQ(record.titleType, "item_count");
    EXPECT_EQ(record.doneAchievements, (std::vector<std::string>{"gold1", "item_count3"}));
    EXPECT_EQ(record.veluneUserId, "u-77");
    // Comparing whole objects catches a field that toJson leaves out, adds or renames, which the
    // single checks above would miss.
    EXPECT_EQ(record.toJson(), sent);

    std::string error;
    // For a complete record the strict and lenient reads must agree, and so must the JSON
    // library's own get conversion below.
    const std::optional<SkeletonRecord> strict = SkeletonRecord::parseStrict(sent, error);
    ASSERT_TRUE(strict) << error;
    EXPECT_EQ(*strict, record);
    EXPECT_EQ(sent.get<SkeletonRecord>(), record);
}

TEST(RecordsTest, NoneFieldsTravelAsNull)
{
    json sent = serverSkeleton();
    sent["titleType"] = nullptr;
    sent["veluneUserId"] = nullptr;
    sent["secureKey"] = 991; // opaque: kept as it came
    const SkeletonRecord record = SkeletonRecord::fromJson(sent);
    EXPECT_EQ(record.titleType, std::nullopt);
    EXPECT_EQ(record.veluneUserId, std::nullopt);
    // An absent value has to be written as an explicit null. Leaving the key out would make the
    // objects differ.
    EXPECT_EQ(record.toJson(), sent);

    // A user id that arrives as a number is turned into its decimal text, so it does not come back
    // out in the type it was sent in.
    sent["veluneUserId"] = 123456;
    EXPECT_EQ(SkeletonRecord::fromJson(sent).veluneUserId, "123456");
}

TEST(RecordsTest, LenientReadKeepsDefaultsForWhatIsMissingOrMistyped)
{
    // A ranking row: a subset with a field of its own.
    const json row = {{"skin", {{"head", 4}}}, {"level", 31},         {"name", "Rattle"},
                      {"language", "ko"},      {"killCount", "many"}, {"titleType", 5}};
    // Each faulty field falls back alone: the text in killCount gives 0, the number in titleType
    // gives no title, and the skin parts that are not sent stay 0, while the good fields beside
    // them are still read.
    const SkeletonRecord record = SkeletonRecord::fromJson(row);
    EXPECT_EQ(record.skin.head, 4);
    EXPECT_EQ(record.skin.body, 0);
    EXPECT_EQ(record.language, "ko") << "the rankings draw the name in its language's font";
    EXPECT_EQ(record.level, 31);
    EXPECT_EQ(record.killCount, 0);
    EXPECT_EQ(record.titleType, std::nullopt);
    EXPECT_EQ(SkeletonRecord::fromJson(json("not an object")), SkeletonRecord{});
    // A floating-point number counts as whole when it has no fraction, so 2.0 is read as 2. The
    // value 2.5 is not rounded: level keeps its default, 1.
    EXPECT_EQ(SkeletonRecord::fromJson(json{{"level", 2.0}}).level, 2);
    EXPECT_EQ(SkeletonRecord::fromJson(json{{"level", 2.5}}).level, 1);
}

TEST(RecordsTest, StrictReadNamesTheFirstFault)
{
    struct Case {
        std::string name;
        json record;
        std::string error;
    };
    // Each bad record is a good one with a single field changed, so the expected message can come
    // from that field alone.
    json missing = serverMember();
    missing.erase("skillKey");
    json badSkin = serverMember();
    badSkin["skin"]["weapon"] = "3";
    json fraction = serverMember();
    fraction["level"] = 1.5;
    json tooBig = serverMember();
    // This number is whole but too large for a 32-bit signed int. It is refused with the same
    // message as a fraction, not cut down to fit.
    tooBig["level"] = 3000000000LL;
    const std::vector<Case> cases = {
        {"missing", missing, "skillKey: missing"},
        {"nested", badSkin, "skin.weapon: expected a whole number"},
        {"fraction", fraction, "level: expected a whole number"},
        {"out of range", tooBig, "level: expected a whole number"},
        {"array", json::array(), "record: expected an object"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(MemberRecord::parseStrict(c.record, error), std::nullopt) << c.name;
        EXPECT_EQ(error, c.error) << c.name;
    }
}

TEST(RecordsTest, MemberRecordAndListsRoundTrip)
{
    const json sent = serverMember();
    const MemberRecord member = MemberRecord::fromJson(sent);
    EXPECT_EQ(member.name, "ハル");
    EXPECT_EQ(member.skin.shield, 4);
    EXPECT_EQ(member.toJson(), sent);

    // The stored offers are JSON text of an array.
    const std::string text = MemberRecord::listToJson({member, MemberRecord{}}).dump();
    // The list is parsed from its dumped text, so the names outside ASCII must survive being
    // written and read as well.
    const std::vector<MemberRecord> back = MemberRecord::listFromJson(json::parse(text));
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0], member);
    EXPECT_EQ(back[1], MemberRecord{});
    // Anything but an array should give an empty list without an error, as the object here does.
    EXPECT_TRUE(MemberRecord::listFromJson(json::object()).empty());
}

TEST(RecordsTest, LoadBundleWithAndWithoutASkeleton)
{
    const json sent = {
        {"skeletonData", serverSkeleton()},
        {"skinItemDataSet",
         {{{"type", "head"}, {"key", 6}, {"level", 3}}, {{"type", "weapon"}, {"key", 11}, {"level", 1}}}},
        {"memberDataSet", {serverMember()}}};
    const LoadBundle bundle = LoadBundle::fromJson(sent);
    ASSERT_TRUE(bundle.skeletonData);
    EXPECT_EQ(bundle.skeletonData->name, "Bonehilda");
    ASSERT_EQ(bundle.skinItemDataSet.size(), 2u);
    EXPECT_EQ(bundle.skinItemDataSet[0], (rules::SkinItemRecord{"head", 6, 3}));
    ASSERT_EQ(bundle.memberDataSet.size(), 1u);
    EXPECT_EQ(bundle.toJson(), sent);
    std::string error;
    EXPECT_TRUE(LoadBundle::parseStrict(sent, error)) << error;

    // A null skeleton is a valid answer even for the strict read, and it is written back as null
    // with both lists as empty arrays.
    const json empty = {
        {"skeletonData", nullptr}, {"skinItemDataSet", json::array()}, {"memberDataSet", json::array()}};
    const LoadBundle none = LoadBundle::fromJson(empty);
    EXPECT_FALSE(none.skeletonData);
    EXPECT_EQ(none.toJson(), empty);
    EXPECT_TRUE(LoadBundle::parseStrict(empty, error)) << error;

    json broken = sent;
    // Only the second item is damaged, so the path in the error must carry its index, counted from
    // 0. The lenient read keeps that item and gives it the default level 1, not the 2 in the text.
    broken["skinItemDataSet"][1]["level"] = "2";
    EXPECT_FALSE(LoadBundle::parseStrict(broken, error));
    EXPECT_EQ(error, "skinItemDataSet[1].level: expected a whole number");
    EXPECT_EQ(LoadBundle::fromJson(broken).skinItemDataSet[1].level, 1);
}

TEST(RecordsTest, NameListSkipsWhatIsNotAnEntry)
{
    const json list = json::parse(R"([{"name":"Soldier","language":"en"},7,{"name":"민수","language":"ko"}])");
    const std::vector<NameEntry> names = NameEntry::listFromJson(list);
    // The bare 7 is dropped and the order of the rest is kept, so the second name comes from
    // position 2 of the list.
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[1], (NameEntry{"민수", "ko"}));
    EXPECT_EQ(names[1].toJson(), list[2]);
    EXPECT_TRUE(NameEntry::listFromJson(json::object()).empty());
}

TEST(RecordsTest, SkillLevelsByTypeAndKey)
{
    rules::SkillLevels levels;
    EXPECT_TRUE(levels.set("Buff", 3, 12));
    // Keys run from 1 to 6 and type names are case-sensitive. A set outside these returns false,
    // and a get outside them returns 0.
    EXPECT_FALSE(levels.set("Buff", 0, 12));
    EXPECT_FALSE(levels.set("buff", 3, 12));
    EXPECT_EQ(levels.buff3, 12);
    EXPECT_EQ(levels.get("Buff", 3), 12);
    EXPECT_EQ(levels.get("Active", 7), 0);
    EXPECT_EQ(rules::SkillLevels::fieldName("Passive", 6), "passive6");
    // An empty name marks a key that has no field.
    EXPECT_EQ(rules::SkillLevels::fieldName("Passive", 0), "");
    EXPECT_EQ(levels.toJson().size(), 18u);
    EXPECT_EQ(levels.toJson()["buff3"], 12);
}

TEST(RecordsTest, TheLockChainOpensSkillsOneByOne)
{
    // The open skills of a level set, as "Active1 Buff1 ...".
    const auto openOf = [](const rules::SkillLevels& levels) {
        std::string open;
        for (const char* type : {"Active", "Buff", "Passive"}) {
            for (int key = 1; key <= 6; ++key) {
                if (!levels.checkIsLocked(type, key)) {
                    // The space goes before each entry but the first, so the result compares
                    // directly with the expected text.
                    open += (open.empty() ? "" : " ") + std::string(type) + std::to_string(key);
                }
            }
        }
        return open;
    };
    rules::SkillLevels levels;
    // With all levels at 0 just the first skill of each type is open.
    EXPECT_EQ(openOf(levels), "Active1 Buff1 Passive1");
    levels.buff1 = 1;
    // Level 1 in a skill opens the next of its type, but Buff 3 also needs Passive 2, which is
    // still at 0.
    levels.buff2 = 1;
    EXPECT_EQ(openOf(levels), "Active1 Buff1 Buff2 Passive1") << "Buff 3 waits for Passive 2";
    levels.passive1 = 1;
    // Passive 2 now does two things: it opens Passive 3 in its own chain and lifts the cross link
    // on Buff 3. The Active chain has not moved.
    levels.passive2 = 1;
    EXPECT_EQ(openOf(levels), "Active1 Buff1 Buff2 Buff3 Passive1 Passive2 Passive3");
    levels.buff3 = 1;
    EXPECT_TRUE(levels.checkIsLocked("Buff", 4)) << "Buff 4 waits for Active 3";
    // Buff 3 already has its level, so Active 3 was the one thing Buff 4 still lacked.
    levels.active1 = levels.active2 = levels.active3 = 1;
    EXPECT_FALSE(levels.checkIsLocked("Buff", 4));

    // The two cross links hold whatever the skill's own level; the chain holds only at level 0.
    rules::SkillLevels odd;
    // These levels could not be reached by unlocking in order. Buff 4 stays locked because Active
    // 3 is 0, and Buff 3 because Passive 2 is 0, although both have level 5. Active 5 is open
    // through its own level 2 despite Active 4 being 0, and it opens Active 6.
    odd.buff4 = 5;
    odd.buff3 = 5;
    odd.active5 = 2;
    EXPECT_TRUE(odd.checkIsLocked("Buff", 4));
    EXPECT_TRUE(odd.checkIsLocked("Buff", 3));
    EXPECT_FALSE(odd.checkIsLocked("Active", 5));
    EXPECT_FALSE(odd.checkIsLocked("Active", 6));
    // An unknown key or type counts as locked.
    EXPECT_TRUE(odd.checkIsLocked("Active", 0));
    EXPECT_TRUE(odd.checkIsLocked("active", 1));
}

} // namespace
