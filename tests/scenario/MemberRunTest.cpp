// The mercenary page through the headless driver against a real game server:
// a player with one mercenary and one slot levels it up, buys a second slot,
// hires the first of the day's offers and refreshes the offers; the next start
// fires the hired one. After each run the server's record and mercenaries are
// read back. With MARROWICK_SHOTS_DIR set (and a display), both pages are
// saved to its folder "member" in English and, from a third start, in Korean.

#include "DriverRun.hpp"
#include "ScenarioServer.hpp"

#include "rules/Formulas.hpp"
#include "rules/MemberOffers.hpp"
#include "server/store/SkeletonRow.hpp"
#include "server/store/SqliteConnection.hpp"
#include "server/store/StoreSession.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using scenariotest::runDriver;

constexpr const char* SECURE_KEY = "scenario-member-key-0123456789abcdef";
constexpr std::int64_t GOLD = 5000;
constexpr std::int64_t CRYSTAL = 2000;

// The day's four offers the device holds; the first is the one hired.
std::vector<rules::MemberRecord> offers()
{
    std::vector<rules::MemberRecord> list;
    const char* names[] = {"Hollis", "Maren", "Tobin", "Wren"};
    for (int i = 0; i < 4; ++i) {
        rules::MemberRecord offer;
        offer.name = names[i];
        offer.level = 2 + i;
        offer.attackLevelPerLevel = 1;
        offer.defenceLevelPerLevel = 2;
        offer.hpLevelPerLevel = 1 + i;
        offer.skin = {1 + i, 2 + i, 3 + i, 4 + i};
        offer.skillType = i % 2 == 0 ? "Passive" : "Active";
        offer.skillKey = 3;
        list.push_back(offer);
    }
    return list;
}

// A skeleton with one slot holding Ash at level 3, the steps of the mercenary achievements
// this run reaches already rewarded (their reward popups are another page's business).
std::int64_t seedSkeleton(server::ServerApp& app)
{
    server::SkeletonRow row;
    rules::SkeletonRecord& record = row.record;
    record.secureKey = SECURE_KEY;
    record.name = "Marrow";
    record.language = "en";
    record.level = 4;
    record.gold = GOLD;
    record.crystal = CRYSTAL;
    record.memberSlotCount = 1;
    record.doneAchievements = {"buy_member1", "member_count1", "member_count2", "remove_member1"};
    row.osName = "Linux";
    row.deviceLanguage = "en";
    std::int64_t id = 0;
    app.store().write([&](server::StoreSession& session) { id = session.skeletons().insert(row); });
    scenariotest::insertMember(app, id, "Ash", "en");
    return id;
}

// The device of that skeleton: its id and key as the game keeps them, today's offers, and the
// language of its texts. The driver's calendar starts at the epoch, so that is "today".
void seedDevice(const fs::path& dataDir, std::int64_t id, const std::string& language)
{
    const std::time_t now = 1;
    std::tm today{};
    localtime_r(&now, &today);
    const nlohmann::json gameStore = {{"skeletonId", id},
                                      {"isViewedIntro", true},
                                      {"lastYear", today.tm_year + 1900},
                                      {"lastMonth", today.tm_mon + 1},
                                      {"lastDate", today.tm_mday},
                                      {"memberItemDataSetJSON", rules::MemberRecord::listToJson(offers()).dump()}};
    scenariotest::writeDevice(dataDir, gameStore, language, SECURE_KEY);
}

fs::path shotsFolder()
{
    const char* dir = std::getenv("MARROWICK_SHOTS_DIR");
    if (dir == nullptr || *dir == '\0' || std::getenv("DISPLAY") == nullptr) {
        return {};
    }
    return fs::path(dir) / "member";
}

class MemberRun : public ::testing::Test {
protected:
    std::string shot(const std::string& name) const
    {
        return shots_.empty() ? "" : "frames 2\nscreenshot " + (shots_ / name).string() + "\n";
    }

    scenariotest::DriverRun start(const std::string& name, const std::string& script)
    {
        const std::string options =
            std::string(shots_.empty() ? "--no-render " : "") + "--data-dir " + dataDir_.string() + " " +
            server_.driverOption() +
            scenariotest::allowErrorsWhileArtIsMissing({"McPlayerInfo", "BtnLobbyRevival", "FxLevelUpButton"});
        return runDriver(name_ + "-" + name, script, options);
    }

    server::SkeletonRow row()
    {
        std::optional<server::SkeletonRow> found;
        server_.app().store().read([&](server::StoreSession& session) { found = session.skeletons().find(id_); });
        EXPECT_TRUE(found);
        return found.value_or(server::SkeletonRow{});
    }
    std::vector<rules::MemberRecord> members()
    {
        std::vector<rules::MemberRecord> list;
        server_.app().store().read([&](server::StoreSession& session) { list = session.skeletons().members(id_); });
        return list;
    }

    // Each test its own server and device folder: ctest runs them side by side.
    static std::string runName()
    {
        return std::string("member-") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    }
    std::string name_ = runName();
    scenariotest::ScenarioServer server_{name_};
    std::int64_t id_ = seedSkeleton(server_.app());
    fs::path dataDir_ = scenariotest::freshDataDir(name_);
    fs::path shots_ = shotsFolder();
};

// Taps through a dialog: waits for its OK button, then taps it.
std::string confirm(const std::string& page)
{
    return "await " + page + "/BtnPopupOk 60000\nframes 20\ntap " + page + "/BtnPopupOk\nframes 5\n";
}
const std::string CONFIRM = "McPopupConfirmContents";
const std::string ALERT = "McPopupAlertContents";
const std::string AFTER_REQUEST = "await !McLoading 60000\nframes 20\n";

TEST_F(MemberRun, MercenariesAreLevelledHiredAndFiredAndTheOffersRenewedOnTheServer)
{
    seedDevice(dataDir_, id_, "en");
    const auto bought = start("hire", "await BtnLobbyMember 120000\nframes 30\ntap BtnLobbyMember\n" + confirm(ALERT) +
                                          "frames 20\n" + shot("list-en.png") + "tap BtnMemberLevelUp\nframes 5\n" +
                                          AFTER_REQUEST + "tap BtnMemberAddSlot\n" + confirm(CONFIRM) + AFTER_REQUEST +
                                          "tap McMenu/Contents/BtnMemberShop\n" + confirm(ALERT) + "frames 20\n" +
                                          shot("shop-en.png") + "tap MemberShopList1/BtnMemberBuy\n" +
                                          confirm(CONFIRM) + confirm(ALERT) + "frames 20\ntap BtnMemberRefresh\n" +
                                          confirm(CONFIRM) + AFTER_REQUEST + shot("shop-refreshed-en.png") +
                                          "tap McMenu/Contents/BtnMemberList\nframes 30\n" + shot("list-two-en.png"));
    ASSERT_EQ(bought.status, 0) << "see " << (bought.out / "log.txt");

    const auto first = offers()[0];
    const std::int64_t hirePrice = rules::MemberOffers::calculateMemberPrice(first);
    auto after = row();
    EXPECT_EQ(after.record.gold, GOLD - rules::Formulas::getGoldToMemberLevel(4));
    EXPECT_EQ(after.record.crystal, CRYSTAL - rules::Formulas::getCrystalToMemberSlot(1) - hirePrice -
                                        rules::Formulas::MEMBER_REFRESH_CRYSTAL);
    EXPECT_EQ(after.record.memberSlotCount, 2);
    EXPECT_EQ(after.record.buyMemberCount, 1);
    auto hired = members();
    ASSERT_EQ(hired.size(), 2u);
    EXPECT_EQ(hired[0].name, "Ash");
    EXPECT_EQ(hired[0].level, 4);
    EXPECT_EQ(hired[1].name, first.name);
    EXPECT_EQ(hired[1].level, first.level);
    // A hired mercenary starts at the experience of its level.
    EXPECT_EQ(hired[1].exp, rules::Formulas::getExpByLevel(first.level));
    // The bought offer and then all four were renewed on the device.
    const nlohmann::json stored = scenariotest::gameStoreOf(dataDir_)["memberItemDataSetJSON"];
    ASSERT_TRUE(stored.is_string());
    EXPECT_NE(rules::MemberRecord::listFromJson(nlohmann::json::parse(stored.get<std::string>())), offers());

    // The next start fires the hired one: the top card with a fire button is the second slot's.
    const auto fired = start("fire", "await BtnLobbyMember 120000\nframes 30\ntap BtnLobbyMember\n"
                                     "await BtnMemberDelete 60000\nframes 20\ntap BtnMemberDelete\n" +
                                         confirm(CONFIRM) + AFTER_REQUEST + shot("list-fired-en.png"));
    ASSERT_EQ(fired.status, 0) << "see " << (fired.out / "log.txt");
    after = row();
    EXPECT_EQ(after.record.removeMemberCount, 1);
    hired = members();
    ASSERT_EQ(hired.size(), 1u);
    EXPECT_EQ(hired[0].name, "Ash");
}

// Both pages, and the alert of a hire with every slot taken.
TEST_F(MemberRun, BothPagesInKorean)
{
    if (shots_.empty()) {
        GTEST_SKIP() << "pictures only with MARROWICK_SHOTS_DIR and a display";
    }
    seedDevice(dataDir_, id_, "ko");
    const auto run =
        start("ko", "await BtnLobbyMember 120000\nframes 30\ntap BtnLobbyMember\n" + confirm(ALERT) + "frames 20\n" +
                        shot("list-ko.png") + "tap McMenu/Contents/BtnMemberShop\n" + confirm(ALERT) + "frames 20\n" +
                        shot("shop-ko.png") + "tap MemberShopList2/BtnMemberBuy\nawait " + ALERT +
                        "/BtnPopupOk 60000\nframes 20\n" + shot("no-slot-ko.png"));
    ASSERT_EQ(run.status, 0) << "see " << (run.out / "log.txt");
}

} // namespace
