/*
 * Checks how an amount the player has reached turns into reward claims on the game server, and
 * what each answer does to the player's record, the loading figures, the reward popups and the
 * alerts. An in-memory HTTP service keeps the requests until a test answers or fails them by
 * index, so the test decides the order of arrival. The fixture's helpers open the enciphered
 * requests and list what stands on the screen. The player's record is static state, which tests
 * set before a claim and compare whole afterwards. A derived suite repeats the unlocks on three
 * devices to see which reach the game service.
 */
#include "GameUiFixture.hpp"

#include "Marrowick.hpp"
#include "MessageTable.hpp"
#include "Settings.hpp"
#include "marrowick/AchievementClaims.hpp"

#include "marrowick/node/Alert.hpp"
#include "marrowick/node/Loading.hpp"
#include "marrowick/node/RewardPopup.hpp"

#include "corvaneengine/EncryptionRequest.hpp"
#include "corvaneengine/Store.hpp"
#include "corvaneengine/Text.hpp"
#include "corvaneengine/nativebridge/NativeBridge.hpp"

#include "platform/MemoryHttpService.hpp"
#include "platform/SimulatedNativeExtension.hpp"
#include "protocol/RequestEnvelope.hpp"
#include "rules/Achievements.hpp"
#include "rules/Quests.hpp"

#include "support/LibraryBuilders.hpp"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using corvaneengine::CorvaneEngine;
using platform::PlacementDefinition;
using Kind = PlacementDefinition::Kind;
using testsupport::clip;
using testsupport::place;
using testsupport::text;

const std::string KEY = "MRW-LP-01";
// Must stay equal to the id that SetUp stores and that makeRecord writes, since an answer counts
// only for the skeleton that made the claim.
constexpr std::int64_t SKELETON_ID = 41;

const MessageTable::Table& messages()
{
    // The file is read on the first call and shared by later tests. If loading fails, the test
    // that called first reports the error and the table stays empty, so later lookups fail as
    // missing keys.
    static const MessageTable::Table table = [] {
        std::string error;
        auto loaded = MessageTable::load(
            MARROWICK_SOURCE_DIR "/assets/messages.json",
            {"help@example.test", "tw@example.test", "https://velune.test", "https://makers.test"}, error);
        EXPECT_TRUE(loaded) << error;
        return loaded.value_or(MessageTable::Table{});
    }();
    return table;
}

// Fields other than the two arguments are fixed, so two records made with the same arguments
// compare equal. The tests rely on this to compare the whole record and notice a change in any
// compared field.
rules::SkeletonRecord makeRecord(std::vector<std::string> done, std::int64_t crystal)
{
    rules::SkeletonRecord record;
    record.id = SKELETON_ID;
    record.secureKey = "key-41";
    record.name = "Bonny";
    record.level = 12;
    record.levelPoint = 3;
    record.crystal = crystal;
    record.totalGoldAmount = 2000000;
    record.doneAchievements = std::move(done);
    return record;
}

// The device the runtime plays: its version string and the native extension's platform (none: the desktop).
struct Device {
    const char* versionString;
    const char* platform;
};
const Device DESKTOP{"LNX 1,0,0", nullptr};

// The game's widgets and the reward popup, shaped as the art is where the code looks:
//   "McGetReward": 14 frames, Appear 1-4, Repeat 5-8 (so frame 7 is entered again on every loop,
//       which the real art avoids), Disappear 9-14; "Reward" (4 frames) and "LabelTitle" from
//       frame 1, "LabelReward" from frame 4, the 100 x 40 button "BtnOk" at (0, 200) from frame 5
//       to the end, the same instance throughout.
class AchievementClaimsTest : public gametest::GameUiTest {
protected:
    // SetUp asks for the device, so a derived suite changes the whole environment by overriding
    // this one method.
    virtual Device device() const { return DESKTOP; }

    std::vector<platform::ClipDefinition> extraClips() const override
    {
        return {clip("McTestRewardPictures", 4, {}, {}),
                clip("McTestRewardTitle", 1, {}, {text(1, "LabelTitle", -200, -20, 400, 40)}),
                clip("McTestRewardText", 1, {}, {text(1, "LabelReward", -200, -20, 400, 40)}),
                clip("McGetReward", 14, {{"Appear", 1}, {"Repeat", 5}, {"Disappear", 9}},
                     {place(Kind::SHAPE, 1, "panel", "box300", -150, -150, 1, 14),
                      place(Kind::CLIP, 2, "Reward", "McTestRewardPictures", 0, -60, 1, 14),
                      place(Kind::CLIP, 3, "LabelTitle", "McTestRewardTitle", 0, -120, 1, 14),
                      place(Kind::CLIP, 4, "LabelReward", "McTestRewardText", 0, 60, 4, 14),
                      place(Kind::CLIP, 5, "BtnOk", "McTestButtonFace", 0, 200, 5, 14)})};
    }

    void SetUp() override
    {
        const Device chosen = device();
        system.versionStringValue = chosen.versionString;
        // Without a platform, native is left as it was and simulated stays null, which is how the
        // desktop runs.
        if (chosen.platform) {
            platform::SimulatedNativeExtension::Options options;
            options.platform = chosen.platform;
            options.signingKey = "test-signing-key";
            simulated = std::make_unique<platform::SimulatedNativeExtension>(options);
            // The runtime gets a plain pointer; simulated keeps the ownership and must outlive its
            // use.
            native = simulated.get();
        }
        http = &server;
        GameUiTest::SetUp();
        // Silence is registered under the jingle's name, so its plays can be counted by name
        // without a sound file.
        audio.addSilence(RewardPopup::JINGLE, 300);
        // claimFields opens the requests with this same KEY, so the two must agree.
        corvaneengine::EncryptionRequest::encryptionKey = KEY;
        CorvaneEngine::msgs = messages();
        Marrowick::init();
        // The stored id and key match those in the record below, and the first test expects both
        // in each claim.
        storeValue("skeletonId", SKELETON_ID);
        storeValue("secureKey", "key-41");
        Marrowick::playerSkeletonData = makeRecord({}, 100);
        // Discards the sounds played so far, so that a test counts its own plays from zero.
        takePlays();
    }

    void TearDown() override
    {
        Marrowick::init();
        GameUiTest::TearDown();
        corvaneengine::Store::forgetRunSecretsForTests();
    }

    // The fields of request index, opened as the game server opens them.
    protocol::FormFields claimFields(std::size_t index) const
    {
        // An index that was never sent makes at() throw, which fails the test instead of reading
        // past the list.
        const platform::HttpRequest& request = server.requests.at(index);
        // The query is cut off before the comparison. A URL without '?' is compared whole, because
        // find then returns npos.
        EXPECT_EQ(request.url.substr(0, request.url.find('?')), Settings::SERVER_URL + AchievementClaims::PATH);
        protocol::RequestEnvelope::Opened opened = protocol::RequestEnvelope::open(KEY, request.body);
        EXPECT_TRUE(opened.fields) << opened.reason;
        // If the envelope can't be opened, the failure is already recorded and the empty fields
        // let the test go on.
        return opened.fields.value_or(protocol::FormFields{});
    }

    // Passing the number of requests noted before an action gives just the claims sent since then,
    // in sending order. Each one goes through claimFields, so its path and its cipher are checked
    // as well.
    std::vector<std::string> claimedIds(std::size_t from = 0) const
    {
        std::vector<std::string> ids;
        for (std::size_t i = from; i < server.requests.size(); ++i) {
            ids.push_back(claimFields(i).get("achievementId"));
        }
        return ids;
    }

    // The answer is followed by a step so that the game has handled it before the caller looks at
    // the record or the screen.
    void answer(std::size_t index, const rules::SkeletonRecord& record)
    {
        server.answer(index, record.toJson().dump());
        step();
    }

    // Looks at the direct children of the screen and keeps their order. The result is a separate
    // vector of shared pointers, so a caller can remove nodes while looping over it without
    // disturbing the loop.
    template <class T>
    static std::vector<std::shared_ptr<T>> onScreen()
    {
        std::vector<std::shared_ptr<T>> found;
        for (const auto& child : CorvaneEngine::screen->childNodes) {
            if (auto node = std::dynamic_pointer_cast<T>(child)) {
                found.push_back(std::move(node));
            }
        }
        return found;
    }

    // The holder clip and the text field inside it have the same name, hence the two lookups. A
    // holder that the current frame doesn't show gives a text such as "(no LabelReward)", which
    // makes a comparison fail readably.
    static std::string fieldText(const RewardPopup& popup, const std::string& holder)
    {
        const auto child = popup.symbol->find(holder);
        return child ? child->findText(holder)->getContent() : "(no " + holder + ")";
    }

    static std::size_t countOf(const std::vector<std::string>& names, const std::string& name)
    {
        return static_cast<std::size_t>(std::count(names.begin(), names.end(), name));
    }

    // Answered requests stay in the list, so an index holds for the whole test and the size before
    // an action is the index of the first request it causes.
    platform::MemoryHttpService server;
    // Null on the desktop, so it has to be tested before use.
    std::unique_ptr<platform::SimulatedNativeExtension> simulated;
};

TEST_F(AchievementClaimsTest, ThreeStepsCrossedAtOnceAreEachClaimedWithTheirOwnLoadingFigureAndPopup)
{
    Marrowick::unlockAchievement("GOLD", 1000000);

    // One measure of 1000000 passes three targets, and the three claims go out together without
    // waiting for each other's answers.
    ASSERT_EQ(server.requests.size(), 3u);
    EXPECT_EQ(onScreen<Loading>().size(), 3u);
    const int crystals[] = {10, 20, 30};
    for (std::size_t i = 0; i < 3; ++i) {
        const protocol::FormFields fields = claimFields(i);
        EXPECT_EQ(fields.get("skeletonId"), "41");
        EXPECT_EQ(fields.get("secureKey"), "key-41");
        EXPECT_EQ(fields.get("achievementId"), "gold" + std::to_string(i + 1));
        EXPECT_EQ(fields.get("rewardCrystal"), std::to_string(crystals[i]));
        // The count makes sure that nothing is sent besides the four fields checked above.
        EXPECT_EQ(fields.size(), 4u);
    }

    // The game server grants them in order; each answer holds the grants so far.
    answer(0, makeRecord({"gold1"}, 110));
    // Each answer takes away one figure: three stood at first, two are left after gold1, and none
    // after gold3.
    EXPECT_EQ(onScreen<Loading>().size(), 2u);
    answer(1, makeRecord({"gold1", "gold2"}, 130));
    answer(2, makeRecord({"gold1", "gold2", "gold3"}, 160));
    EXPECT_TRUE(onScreen<Loading>().empty());
    EXPECT_TRUE(onScreen<Alert>().empty());
    // The crystals add up from the 100 of SetUp: 100 + 10 = 110, + 20 = 130, + 30 = 160.
    EXPECT_EQ(Marrowick::playerSkeletonData, makeRecord({"gold1", "gold2", "gold3"}, 160));

    const auto popups = onScreen<RewardPopup>();
    ASSERT_EQ(popups.size(), 3u);
    // LabelReward is on the popup from frame 4, so reading its text right after the answer would
    // find no holder.
    steps(6);
    const char* titles[] = {"Coin collector", "Looter", "Millionaire"};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(popups[i]->symbol->getX(), 640);
        EXPECT_DOUBLE_EQ(popups[i]->symbol->getY(), 360);
        EXPECT_EQ(popups[i]->symbol->find("Reward")->getFrame(), RewardPopup::SMALL_CRYSTAL_FRAME);
        EXPECT_EQ(fieldText(*popups[i], "LabelTitle"), titles[i]);
        EXPECT_EQ(fieldText(*popups[i], "LabelReward"), std::to_string(crystals[i]) + " crystals for reward");
    }
    EXPECT_EQ(countOf(takePlays(), RewardPopup::JINGLE), 3u);
}

// Claims run side by side, so an older record can arrive after a newer one. Whatever the order,
// the crystals and achievements of the last grant have to remain, and each step still gets its
// popup.
TEST_F(AchievementClaimsTest, AnswersArrivingInReverseOrderLeaveTheNewestRecord)
{
    struct Case {
        const char* name;
        // The answers to gold1, gold2, gold3 in the order the game server granted them.
        std::vector<rules::SkeletonRecord> answers;
        // Positions in answers, in the order they reach the game: {2, 1, 0} delivers the answer to
        // gold3 first and the one to gold1 last.
        std::vector<std::size_t> arrival;
        rules::SkeletonRecord newest;
    };
    const rules::SkeletonRecord all = makeRecord({"gold1", "gold2", "gold3"}, 160);
    // In the second case gold3 is granted first, 100 + 30 = 130, then gold2 for 150, then gold1
    // for 160. The answers stay listed by step, so the fullest record arrives first and the two
    // poorer ones after it must not replace it.
    const Case cases[] = {
        {"granted in order, answered in reverse",
         {makeRecord({"gold1"}, 110), makeRecord({"gold1", "gold2"}, 130), all},
         {2, 1, 0},
         all},
        {"granted in reverse, answered in order",
         {makeRecord({"gold3", "gold2", "gold1"}, 160), makeRecord({"gold3", "gold2"}, 150),
          makeRecord({"gold3"}, 130)},
         {0, 1, 2},
         makeRecord({"gold3", "gold2", "gold1"}, 160)},
        {"granted in order, the middle answer last",
         {makeRecord({"gold1"}, 110), makeRecord({"gold1", "gold2"}, 130), all},
         {0, 2, 1},
         all},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Marrowick::playerSkeletonData = makeRecord({}, 100);
        // Requests of the earlier cases are still listed, so this case's indexes count from here.
        const std::size_t first = server.requests.size();
        Marrowick::unlockAchievement("GOLD", 1000000);
        ASSERT_EQ(claimedIds(first), (std::vector<std::string>{"gold1", "gold2", "gold3"}));
        // A status point spent while the claims run stays spent.
        Marrowick::playerSkeletonData->levelPoint = 2;
        // Popups of the earlier cases are never closed, so the check below compares the increase
        // and not the total.
        const std::size_t popupsBefore = onScreen<RewardPopup>().size();
        for (std::size_t index : c.arrival) {
            answer(first + index, c.answers[index]);
        }
        // The answers all carry makeRecord's levelPoint of 3. Expecting 2 shows that an answer
        // doesn't bring back the point spent locally.
        rules::SkeletonRecord expected = c.newest;
        expected.levelPoint = 2;
        EXPECT_EQ(Marrowick::playerSkeletonData, expected);
        EXPECT_EQ(onScreen<RewardPopup>().size(), popupsBefore + 3);
        EXPECT_TRUE(onScreen<Alert>().empty());

        // The next measure claims only what the newest record lacks.
        const std::size_t next = server.requests.size();
        Marrowick::unlockAchievement("GOLD", 5000000);
        EXPECT_EQ(claimedIds(next), (std::vector<std::string>{"gold4"}));
        // A claim left unanswered would still be on its way in the next case, and gold4 could not
        // be claimed there again.
        server.fail(next);
        step();
        // The failure raised an alert, which would break the next case's check that there are
        // none.
        for (const auto& alert : onScreen<Alert>()) {
            alert->remove();
        }
    }
}

TEST_F(AchievementClaimsTest, AStepOnItsWayOrRewardedIsNotClaimedAndOthersWaitForTheirAnswers)
{
    Marrowick::playerSkeletonData = makeRecord({"gold1"}, 100);
    Marrowick::unlockAchievement("GOLD", 1000000);
    Marrowick::unlockAchievement("GOLD", 1000000);
    // gold1 is in the record already, and the second call adds nothing because gold2 and gold3 are
    // still waiting for their answers.
    EXPECT_EQ(claimedIds(), (std::vector<std::string>{"gold2", "gold3"}));
    EXPECT_TRUE(AchievementClaims::checkIsInFlight(SKELETON_ID, "gold2"));

    // A failed claim may be made again; the one still on its way may not.
    server.fail(0);
    step();
    EXPECT_EQ(onScreen<Alert>().size(), 1u);
    EXPECT_EQ(onScreen<Loading>().size(), 1u);
    EXPECT_FALSE(AchievementClaims::checkIsInFlight(SKELETON_ID, "gold2"));
    Marrowick::unlockAchievement("GOLD", 1000000);
    EXPECT_EQ(claimedIds(2), (std::vector<std::string>{"gold2"}));

    // Nothing to claim: below the first target, a type outside the table, no record.
    const std::size_t sent = server.requests.size();
    Marrowick::unlockAchievement("KILL", 99);
    Marrowick::unlockAchievement("SKILL", 1000000);
    // The type is matched with its case, so "gold" is not "GOLD".
    Marrowick::unlockAchievement("gold", 1000000);
    // The record goes last, because without one no call claims anything and the cases above would
    // prove nothing.
    Marrowick::playerSkeletonData.reset();
    Marrowick::unlockAchievement("DEATH", 1000000);
    EXPECT_EQ(server.requests.size(), sent);
}

TEST_F(AchievementClaimsTest, AnythingButTheClaimingSkeletonsRecordListingTheStepIsARefusal)
{
    // A valid record with 200 crystals, so adopting it by mistake would show as a change from the
    // 100 before. It lacks gold1, the step that was claimed.
    rules::SkeletonRecord withoutStep = makeRecord({"kill1"}, 200);
    rules::SkeletonRecord otherSkeleton = makeRecord({"gold1"}, 200);
    otherSkeleton.id = 99;
    nlohmann::json mistyped = makeRecord({"gold1"}, 200).toJson();
    // The right number in the wrong JSON type: a string where toJson writes a number.
    mistyped["level"] = "12";
    nlohmann::json partial = makeRecord({"gold1"}, 200).toJson();
    partial.erase("crystal");
    struct Case {
        const char* name;
        std::optional<std::string> answer; // none: the request fails in transport
    };
    const Case cases[] = {
        {"transport failure", std::nullopt},
        {"empty answer", ""},
        {"JSON null", "null"},
        {"not JSON", "<html>busy</html>"},
        {"an array", "[]"},
        {"a number", "42"},
        {"an empty object", "{}"},
        {"a record without the step", withoutStep.toJson().dump()},
        {"another skeleton's record", otherSkeleton.toJson().dump()},
        {"a mistyped field", mistyped.dump()},
        {"a missing field", partial.dump()},
    };
    const rules::SkeletonRecord before = makeRecord({}, 100);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Marrowick::playerSkeletonData = before;
        const std::size_t index = server.requests.size();
        Marrowick::unlockAchievement("GOLD", 10000);
        // This also proves that the case before released the step, since a gold1 still on its way
        // would not be sent again.
        ASSERT_EQ(claimedIds(index), (std::vector<std::string>{"gold1"}));
        if (c.answer) {
            server.answer(index, *c.answer);
        } else {
            server.fail(index);
        }
        step();
        EXPECT_EQ(onScreen<Alert>().size(), 1u);
        EXPECT_TRUE(onScreen<RewardPopup>().empty());
        EXPECT_TRUE(onScreen<Loading>().empty());
        // A refused answer must not be taken over even in part, so the whole record is compared.
        EXPECT_EQ(Marrowick::playerSkeletonData, before);
        EXPECT_FALSE(AchievementClaims::checkIsInFlight(SKELETON_ID, "gold1"));
        // Cleared so that the next case counts its own alert alone.
        for (const auto& alert : onScreen<Alert>()) {
            alert->remove();
        }
    }
}

// The claim belongs to skeleton 41, but 77 is the player's when the answer comes. The loading
// figure still has to go, while the record stays untouched and neither a popup nor an alert
// appears.
TEST_F(AchievementClaimsTest, AnAnswerForASkeletonSwitchedAwayLeavesTheNewOneAlone)
{
    Marrowick::unlockAchievement("GOLD", 10000);
    rules::SkeletonRecord switched = makeRecord({}, 5);
    switched.id = 77;
    Marrowick::playerSkeletonData = switched;
    answer(0, makeRecord({"gold1"}, 110));
    EXPECT_EQ(Marrowick::playerSkeletonData, switched);
    EXPECT_TRUE(onScreen<RewardPopup>().empty());
    EXPECT_TRUE(onScreen<Alert>().empty());
    EXPECT_TRUE(onScreen<Loading>().empty());
}

TEST_F(AchievementClaimsTest, TheRewardPopupsOkWorksOnceEvenWhenItsArtPassesItsFramesAgain)
{
    Marrowick::playerSkeletonData = makeRecord({}, 100);
    Marrowick::playerSkeletonData->totalCrystalAmount = 1000;
    Marrowick::unlockAchievement("BUY_CRYSTAL", 1000);
    ASSERT_EQ(claimedIds(), (std::vector<std::string>{"buy_crystal1"}));
    // The granted crystals count towards the purchases here, so OK has the next step to claim.
    rules::SkeletonRecord granted = makeRecord({"buy_crystal1"}, 200);
    // A total of 1000 earned buy_crystal1; 2000 reaches the target of buy_crystal2. No test code
    // measures again, so the second claim can come only from the OK button.
    granted.totalCrystalAmount = 2000;
    answer(0, granted);
    const auto popups = onScreen<RewardPopup>();
    ASSERT_EQ(popups.size(), 1u);
    const std::shared_ptr<RewardPopup> popup = popups.front();
    // If passing frame 7 hooked up OK anew, the single tap below would act more than once.
    steps(20); // the loop passes frame 7 again and again
    EXPECT_EQ(popup->symbol->find("Reward")->getFrame(), RewardPopup::LARGE_CRYSTAL_FRAME);
    EXPECT_EQ(fieldText(*popup, "LabelTitle"), "Born with a crystal spoon in the mouth");
    EXPECT_EQ(fieldText(*popup, "LabelReward"), "100 crystals for reward");
    // The popup alone claims nothing; the next step waits for OK.
    EXPECT_EQ(server.requests.size(), 1u);

    // The popup stands at (640, 360) and BtnOk, 100 x 40, at (0, 200) inside it. It covers 640 to
    // 740 by 560 to 600, and its middle is (690, 580).
    tapAt(690, 580);
    EXPECT_TRUE(popup->isDisappearing);
    EXPECT_EQ(claimedIds(1), (std::vector<std::string>{"buy_crystal2"}));
    // Failed, so a second OK would claim it again.
    server.fail(1);
    step();
    ASSERT_EQ(onScreen<Alert>().size(), 1u);
    onScreen<Alert>().front()->remove();
    // The popup is still playing its Disappear frames with BtnOk in place, so this tap lands on a
    // button that has already been used.
    tapAt(690, 580);
    EXPECT_EQ(server.requests.size(), 2u);
    // Disappear runs from frame 9 to 14, so ten steps see it through to the end.
    steps(10);
    EXPECT_TRUE(onScreen<RewardPopup>().empty());
    // The test's own pointer keeps the node alive, so it can check that the clip was released.
    EXPECT_EQ(popup->symbol, nullptr);
}

TEST_F(AchievementClaimsTest, EveryStepHasItsTitleAndEveryQuestItsTexts)
{
    // Walks the rule tables themselves, so a step or quest added there without its text in
    // messages.json fails here by name.
    for (const rules::Achievement& step : rules::Achievements::LIST) {
        EXPECT_TRUE(messages().contains(step.titleKey())) << step.titleKey();
        EXPECT_TRUE(messages().contains("ACHIEVEMENT_" + std::string(step.type) + "_NAME")) << step.type;
    }
    for (const rules::QuestType& row : rules::Quests::TYPES) {
        EXPECT_TRUE(messages().contains("QUEST_" + std::string(row.type) + "_DESCRIPTION")) << row.type;
    }
}

// The game service is reached on Android only; the simulated extension records what it was asked.
class GameServiceTest : public AchievementClaimsTest, public ::testing::WithParamInterface<Device> {
protected:
    Device device() const override { return GetParam(); }

    // The desktop has a null platform, which must be ruled out before a std::string is built from
    // it.
    bool isAndroid() const { return GetParam().platform && std::string(GetParam().platform) == "android"; }
};

TEST_P(GameServiceTest, UnlocksAndTheLevelLeaderboardReachTheGameServiceOnAndroidOnly)
{
    EXPECT_EQ(Marrowick::checkIsGameServiceOn(), isAndroid());
    Marrowick::unlockAchievement("GOLD", 1000000);
    // The claims to the game server go out on all three devices; the device matters for the game
    // service alone.
    EXPECT_EQ(server.requests.size(), 3u);
    Marrowick::update3rdPartyLeaderboardScore(37);
    int errors = 0;
    // Asked before any sign-in, which on Android calls the error callback. Elsewhere the request
    // has no effect, not even an error.
    Marrowick::show3rdPartyLeaderboard([&errors] { ++errors; });
    step();
    if (CorvaneEngine::nativeBridge) {
        // Signed in, the view opens.
        CorvaneEngine::nativeBridge->loginGameService([] {}, [](const std::string&) {});
        step();
        Marrowick::show3rdPartyLeaderboard([&errors] { ++errors; });
        step();
    }

    if (isAndroid()) {
        // None of the three claims has been answered here, so the unlocks reach the game service
        // without waiting for the grants.
        EXPECT_EQ(simulated->unlockedAchievements,
                  (std::vector<std::string>{Settings::gameServiceAchievementId("gold1"),
                                            Settings::gameServiceAchievementId("gold2"),
                                            Settings::gameServiceAchievementId("gold3")}));
        EXPECT_EQ(simulated->leaderboardScores,
                  (std::vector<std::pair<std::string, std::int64_t>>{{Settings::GAME_SERVICE_LEADERBOARD_ID, 37}}));
        EXPECT_EQ(errors, 1) << "the first view was asked before the sign-in";
        // One view for two requests: the one made before the sign-in was turned into an error.
        EXPECT_EQ(simulated->shownViews,
                  (std::vector<std::string>{"leaderboard:" + Settings::GAME_SERVICE_LEADERBOARD_ID}));
    } else {
        EXPECT_EQ(errors, 0);
        if (simulated) {
            EXPECT_TRUE(simulated->unlockedAchievements.empty());
            EXPECT_TRUE(simulated->leaderboardScores.empty());
            EXPECT_TRUE(simulated->shownViews.empty());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, GameServiceTest,
                         ::testing::Values(Device{"AND 1,0,0", "android"}, Device{"IOS 1,0,0", "ios"}, DESKTOP),
                         [](const ::testing::TestParamInfo<Device>& info) {
                             // GoogleTest needs a distinct, non-empty name for each parameter, so
                             // the null platform is given one of its own.
                             return std::string(info.param.platform ? info.param.platform : "desktop");
                         });

} // namespace
