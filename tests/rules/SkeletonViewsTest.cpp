/*
 * Checks what a skeleton record shows to others and what it must carry itself. One filled record
 * is turned into its public view, which may hold just the fields in PUBLIC_FIELDS, and into its
 * full JSON, which the strict read must accept whole and refuse once the language is missing or
 * mistyped.
 */
#include "rules/SkeletonRecord.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using nlohmann::json;
using rules::SkeletonRecord;

// A player's own record with every private field set.
SkeletonRecord ownRecord()
{
    SkeletonRecord record;
    // The id, key and user id are distinctive values, so a leaked one is easy to recognise.
    record.id = 77;
    record.secureKey = "5ecret-key-of-77";
    record.name = "Marrow";
    record.language = "ja";
    record.level = 42;
    record.exp = 99999;
    record.gold = 123456;
    record.crystal = 789;
    record.skin = {4, 5, 6, 7};
    record.memberSlotCount = 3;
    record.titleType = "gold";
    record.titleKey = 2;
    record.killCount = 5000;
    record.deathCount = 12;
    record.thisWeekKillCount = 340;
    record.totalCrystalAmount = 900;
    record.buyMemberCount = 4;
    record.doneAchievements = {"gold1", "gold2"};
    record.veluneUserId = "31337";
    return record;
}

TEST(SkeletonViewsTest, PublicViewHoldsOnlyTheListedFields)
{
    const SkeletonRecord record = ownRecord();
    const json view = record.toPublicJson();
    const json full = record.toJson();
    std::set<std::string> keys;
    for (const auto& [key, value] : view.items()) {
        keys.insert(key);
        // Indexing a const json object requires the key to exist, so a public field must also be
        // one that toJson writes.
        EXPECT_EQ(value, full[key]) << key;
    }
    // Comparing sets fails both for an extra field and for a listed one that is absent.
    EXPECT_EQ(keys, std::set<std::string>(SkeletonRecord::PUBLIC_FIELDS.begin(), SkeletonRecord::PUBLIC_FIELDS.end()));
    for (const char* secret :
         {"id", "secureKey", "veluneUserId", "gold", "crystal", "totalCrystalAmount", "doneAchievements"}) {
        EXPECT_FALSE(view.contains(secret)) << secret;
    }
    // Searching the dumped text also finds a secret stored under another key or nested inside a
    // value.
    EXPECT_EQ(view.dump().find("5ecret"), std::string::npos);
    EXPECT_EQ(view.dump().find("31337"), std::string::npos);

    // The game reads a row as a record with the rest left at its defaults.
    const SkeletonRecord row = SkeletonRecord::fromJson(view);
    EXPECT_EQ(row.name, "Marrow");
    EXPECT_EQ(row.language, "ja");
    EXPECT_EQ(row.skin, record.skin);
    EXPECT_EQ(row.thisWeekKillCount, 340);
    // The key is held as raw JSON, so its default is null and not an empty string.
    EXPECT_TRUE(row.secureKey.is_null());
    EXPECT_FALSE(row.veluneUserId);
}

TEST(SkeletonViewsTest, NameLanguageTravelsWithTheRecord)
{
    const SkeletonRecord record = ownRecord();
    const json sent = record.toJson();
    EXPECT_EQ(sent["language"], "ja");
    std::string error;
    const auto strict = SkeletonRecord::parseStrict(sent, error);
    ASSERT_TRUE(strict) << error;
    EXPECT_EQ(*strict, record);

    json without = sent;
    without.erase("language");
    EXPECT_FALSE(SkeletonRecord::parseStrict(without, error));
    EXPECT_NE(error.find("language"), std::string::npos) << error;

    json mistyped = sent;
    mistyped["language"] = 3;
    EXPECT_FALSE(SkeletonRecord::parseStrict(mistyped, error));
    EXPECT_NE(error.find("language"), std::string::npos) << error;

    // A record that does not say how many slots it owns keeps the one a new skeleton starts with.
    json noSlots = sent;
    noSlots.erase("memberSlotCount");
    // The source record had 3 slots, so the 1 can only be the default.
    EXPECT_EQ(SkeletonRecord::fromJson(noSlots).memberSlotCount, 1);
}

} // namespace
