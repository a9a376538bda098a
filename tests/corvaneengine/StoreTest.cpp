/*
 * Checks that a named store gives JSON values back unchanged, shares its data between instances of
 * one name, and keeps it over a restart of the engine.
 */
#include "EngineFixture.hpp"

#include "corvaneengine/Store.hpp"

using corvaneengine::Store;
using enginetest::EngineTest;

namespace {

using StoreTest = EngineTest;

TEST_F(StoreTest, ValuesKeepTheirJsonTypes)
{
    Store store("gameStore");
    EXPECT_TRUE(store.get("never").is_null());

    const nlohmann::json values[] = {0, false, true, 1.5, -7, "", "text", nullptr};
    for (const auto& value : values) {
        store.save("key", value);
        const nlohmann::json back = store.get("key");
        EXPECT_EQ(back, value) << value.dump();
        // The JSON library counts 0 and 0.0 as equal, so comparing values alone would let an
        // integer come back as a float.
        EXPECT_EQ(back.type(), value.type()) << value.dump();
    }
}

TEST_F(StoreTest, StoresOfOneNameShareTheirData)
{
    Store first("gameStore");
    Store second("gameStore");
    Store other("otherStore");
    first.save("gold", 10);
    EXPECT_EQ(second.get("gold"), 10);
    EXPECT_TRUE(other.get("gold").is_null());

    second.save("gold", 20);
    EXPECT_EQ(first.get("gold"), 20);
    EXPECT_EQ(persistent.objects.at("gameStore").at("gold"), 20);

    first.remove("gold");
    first.remove("gold"); // absent: nothing happens
    EXPECT_TRUE(second.get("gold").is_null());
    EXPECT_FALSE(persistent.objects.at("gameStore").contains("gold"));
}

TEST_F(StoreTest, DataSurvivesARestartOnTheSamePersistentObjects)
{
    // This temporary ends with the statement, so no Store instance carries the count across
    // restart().
    Store("gameStore").save("launchCount", 3);
    restart();
    EXPECT_EQ(Store("gameStore").get("launchCount"), 3);
}

} // namespace
