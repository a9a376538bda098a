// The start-up through the real Main on the fixture library: the engine state
// it prepares, the version file, the name list, the daily reset and restore,
// the intro of the first launch, the resume step with each kind of answer,
// and the phone builds' push registration and game-service banner.

#include "StartupFixture.hpp"

#include "Main.hpp"
#include "Marrowick.hpp"
#include "MessageTable.hpp"
#include "Settings.hpp"
#include "marrowick/GameStore.hpp"
#include "marrowick/node/Enemy.hpp"
#include "marrowick/node/Skeleton.hpp"
#include "marrowick/scene/Home.hpp"
#include "marrowick/scene/Lobby.hpp"

#include "corvaneengine/CorvaneEngine.hpp"
#include "corvaneengine/EncryptionRequest.hpp"
#include "corvaneengine/Node.hpp"
#include "corvaneengine/_Symbol/BitmapCache.hpp"

#include "platform/SimulatedNativeExtension.hpp"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace {

using corvaneengine::CorvaneEngine;
using gametest::StartupTest;

// A null nowScene casts to null, so both helpers answer false while no scene is open, as during
// the intro or behind an alert.
bool isHome() { return dynamic_cast<Home*>(CorvaneEngine::nowScene) != nullptr; }
bool isLobby() { return dynamic_cast<Lobby*>(CorvaneEngine::nowScene) != nullptr; }

// The z-index of the first node on the screen over a clip of that linkage name; NaN when none.
double zIndexOf(const std::string& linkageName)
{
    // Looks only at the screen's direct children. The symbol is tested first because a node may
    // have none. The NaN returned at the end equals nothing, so an EXPECT_EQ on the result also
    // fails when the clip is absent.
    for (const auto& child : CorvaneEngine::screen->childNodes) {
        if (child->symbol && child->symbol->name == linkageName) {
            return child->zIndex;
        }
    }
    return std::nan("");
}

// The simulated phone of a platform, its options otherwise the defaults.
platform::SimulatedNativeExtension::Options phoneOf(const std::string& platformName)
{
    platform::SimulatedNativeExtension::Options options;
    options.platform = platformName;
    return options;
}

// Adds to the start-up fixture what the tests here share. Tests that try several cases in one body
// call forgetDevice() before each launch, because what one launch stores would otherwise steer the
// next.
class MainStartupTest : public StartupTest {
protected:
    // A device that never ran the game.
    void forgetDevice()
    {
        // The secrets are kept apart from the stored objects, so both must go: a leftover of
        // either would make the next launch something other than a first one. The recorded writes
        // are dropped with them.
        device.objects.clear();
        device.gameStoreWrites.clear();
        credentials.secrets.clear();
    }
    // Plays the intro's eleven scenes through, a tap on each held scene.
    void playIntro()
    {
        // Each round lets ten steps pass before its tap. The single step after the loop runs
        // before the caller looks for the title.
        for (int scene = 1; scene <= 11; ++scene) {
            steps(10);
            tapAt(640, 360);
        }
        step();
    }
    // Reads the text through the engine's own lookup, so the dialog checks name a message key and
    // keep working when the wording changes.
    std::string message(const std::string& key) const { return CorvaneEngine::msg(key); }
};

TEST_F(MainStartupTest, TheFirstLaunchPreparesTheEngineChecksTheFilesRenewsTheDayAndShowsTheIntroThenTheTitle)
{
    // Given another value first: the key is static and may still hold the right one from an
    // earlier launch, so only this makes the later equality prove that the launch assigned it.
    corvaneengine::EncryptionRequest::encryptionKey = "X";
    launch();
    EXPECT_EQ(CorvaneEngine::maxCollisionWidth, 300);
    EXPECT_EQ(stored(GameStore::LAUNCH_COUNT), 1);
    EXPECT_EQ(corvaneengine::EncryptionRequest::encryptionKey, Settings::ENCRYPTION_KEY);
    EXPECT_EQ(CorvaneEngine::defaultFont, std::string(MessageTable::DEFAULT_FONT));
    EXPECT_EQ(CorvaneEngine::msg("REVIVAL"), "Revive");
    EXPECT_EQ(zIndexOf("McBgInner"), -999999);
    EXPECT_EQ(zIndexOf("McBgLight"), 999);
    EXPECT_TRUE(isShowing("McLoading"));
    // The version file first, and nothing else until it answers.
    ASSERT_EQ(web.requests.size(), 1u);
    // rfind with start position 0 can match only at index 0, which makes this a prefix test: the
    // request may carry more text after the version address.
    EXPECT_EQ(web.requests[0].url.rfind(Settings::VERSION_URL, 0), 0u);
    EXPECT_EQ(web.requests[0].method, platform::HttpMethod::GET);

    passStaticFiles();
    EXPECT_FALSE(isShowing("McLoading"));
    // An ASSERT, not an EXPECT, because the next line reads index 1 and must not run on a shorter
    // list.
    ASSERT_EQ(Marrowick::skeletonNameInfos.size(), 2u);
    EXPECT_EQ(Marrowick::skeletonNameInfos[1].language, "ja");
    EXPECT_EQ(stored(GameStore::BGM_VOLUME), 0.8);
    EXPECT_EQ(stored(GameStore::SOUND_VOLUME), 0.8);
    EXPECT_EQ(stored(GameStore::LAST_YEAR), 2026);
    EXPECT_EQ(stored(GameStore::LAST_MONTH), 3);
    EXPECT_EQ(stored(GameStore::LAST_DATE), 14);
    EXPECT_EQ(Marrowick::memberItemDataSet.size(), 4u);
    // The flag is already stored while the cartoon is still on the screen, so it marks the start
    // of the intro and not its end.
    EXPECT_EQ(stored(GameStore::IS_VIEWED_INTRO), true);
    EXPECT_TRUE(isShowing("McIntroCartoon"));
    // No scene is open under the cartoon; the title scene appears only after the last tap of
    // playIntro().
    EXPECT_EQ(CorvaneEngine::nowScene, nullptr);

    playIntro();
    EXPECT_FALSE(isShowing("McIntroCartoon"));
    EXPECT_TRUE(isHome());
    EXPECT_TRUE(isShowing("McTitle"));
    // No stored skeleton: nothing was asked of the game server.
    EXPECT_EQ(countRequestsTo(Settings::SERVER_URL), 0);
}

// The warmed skins outlive the release checks that let go of pictures nothing shows, so a
// character dressed long after the start draws no art.
TEST_F(MainStartupTest, TheWarmedSkinsStayCachedWhenNothingShowsThem)
{
    // The cache is shared by the whole program and its draw count goes on from test to test, so
    // the check below compares two readings and expects no fixed number.
    auto& cache = corvaneengine::BitmapCache::shared();
    launch();
    passStaticFiles();
    ASSERT_TRUE(isShowing("McIntroCartoon"));
    // Three full intervals make the release check come round more than once, wherever the frame
    // counter stood when the loop began.
    for (std::uint64_t i = 0; i < 3 * corvaneengine::BitmapCache::RELEASE_CHECK_FRAMES; ++i) {
        step();
    }
    // Read after the waiting steps, so that only drawing caused by the two new characters could
    // change the count.
    const auto drawsBefore = cache.drawCount();
    const auto skeleton = std::make_shared<Skeleton>(-999999, -999999, 0);
    skeleton->vectorOptimizeAllSkin();
    const auto enemy = std::make_shared<Enemy>(-999999, -999999, rules::NameEntry{"", ""}, 0);
    enemy->vectorOptimizeAllSkin();
    EXPECT_EQ(cache.drawCount(), drawsBefore);
}

TEST_F(MainStartupTest, TheVersionFileLetsTheStartGoOnUnlessItNamesANewerClient)
{
    struct Case {
        const char* text;
        bool isOutdated;
    };
    // Only leading digits, after blanks, count, and the answer must exceed 16 to be newer: "16.9"
    // reads as 16 and passes, "017" reads as 17 and does not. Text that starts with no digit, such
    // as "v17" or "-17", names no newer client. 4294967312 is 2^32 + 16, so cut to 32 bits it
    // would look like 16 and slip through.
    const Case cases[] = {
        {"16", false},
        {"16\n", false},
        {"  \t15\r\n", false},
        {"16.9", false},
        {"v17", false},
        {"-17", false},
        {"17", true},
        {"017\n", true},
        {"17 and later", true},
        // Too large for any integer: newer, never wrapped round to a small number.
        {"99999999999999999999999999", true},
        {"4294967312", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The same text is judged twice, first by the bare function and then by a whole launch, so
        // a difference between the rule and its use in the start shows up.
        EXPECT_EQ(Main::checkIsOutdated(c.text), c.isOutdated);
        forgetDevice();
        launch();
        answer(Settings::VERSION_URL, c.text);
        if (!c.isOutdated) {
            // The next file is asked for only once the version has passed, so this pending request
            // is the sign that the start went on. An empty dialogMessage() stands for no dialog.
            EXPECT_TRUE(hasPendingRequestTo(Settings::SKELETON_NAMES_URL));
            EXPECT_EQ(dialogMessage(), "");
            continue;
        }
        EXPECT_FALSE(hasPendingRequestTo(Settings::SKELETON_NAMES_URL));
        EXPECT_FALSE(isShowing("McLoading"));
        EXPECT_EQ(dialogMessage(), message("WRONG_VERSION"));
        // The status is still -1 while the alert waits, and turns to 0 after confirmDialog(): the
        // app must not end before the player has read the message and been sent to the store.
        EXPECT_EQ(system.exitStatus, -1);
        confirmDialog();
        // The desktop goes to the Android store page.
        EXPECT_THAT(system.openedUrls, ::testing::ElementsAre(Settings::ANDROID_URL));
        EXPECT_EQ(system.exitStatus, 0);
    }
}

TEST_F(MainStartupTest, AnOutdatedIosClientIsSentToItsOwnStorePage)
{
    platform::SimulatedNativeExtension phone(phoneOf("ios"));
    // Set before launch(), which is where the phone is picked up. The extension alone is not
    // enough: the version string passed to launch() decides that the engine runs as a phone, as
    // the last test of this file shows by leaving it out.
    native = &phone;
    launch("IOS 1,0,0");
    answer(Settings::VERSION_URL, "20");
    EXPECT_EQ(dialogMessage(), message("WRONG_VERSION"));
    confirmDialog();
    EXPECT_THAT(system.openedUrls, ::testing::ElementsAre(Settings::IOS_URL));
    // On a phone the wish to exit goes to the native extension, so it is read there and not from
    // system.exitStatus as in the desktop cases.
    EXPECT_TRUE(phone.isExitAsked);
}

TEST_F(MainStartupTest, StaticFilesThatCannotBeFetchedEndTheAppAfterAConnectionAlert)
{
    // Each case carries a function because the name list is requested only after a good version
    // answer, so those cases have to answer the version file before they can fail the second one.
    struct Case {
        const char* what;
        std::function<void()> act;
    };
    // The 404 case sends a valid "16" and still counts as a failure, so the status is judged and
    // not just the body. An empty version file is likewise a connection error, whereas text
    // without a number lets the start go on.
    const Case cases[] = {
        {"version file fails", [this] { fail(Settings::VERSION_URL); }},
        {"version file empty", [this] { answer(Settings::VERSION_URL, ""); }},
        {"version file 404", [this] { answer(Settings::VERSION_URL, "16", 404); }},
        {"name list fails",
         [this] {
             answer(Settings::VERSION_URL, "16");
             fail(Settings::SKELETON_NAMES_URL);
         }},
        {"name list 500",
         [this] {
             answer(Settings::VERSION_URL, "16");
             answer(Settings::SKELETON_NAMES_URL, "[]", 500);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        forgetDevice();
        launch();
        c.act();
        EXPECT_FALSE(isShowing("McLoading"));
        EXPECT_EQ(dialogMessage(), message("CONNECTION_ERROR"));
        // The start stops at the alert: neither the renewal of the day nor the intro may follow on
        // from a failed fetch.
        EXPECT_FALSE(isShowing("McIntroCartoon"));
        confirmDialog();
        EXPECT_EQ(system.exitStatus, 0);
    }
}

TEST_F(MainStartupTest, ANameListOfNoUseLeavesTheBuiltInPoolAndTheStartGoesOn)
{
    // These lists all arrive with a good status, unlike the failures in the test before, so the
    // start must not end. They cover text that does not parse, the wrong kind of value, no
    // entries, and an entry whose name is a number.
    for (const char* list : {"not json", "{}", "[]", R"([{"name": 3}])"}) {
        SCOPED_TRACE(list);
        forgetDevice();
        launch();
        answer(Settings::VERSION_URL, "16");
        answer(Settings::SKELETON_NAMES_URL, list);
        ASSERT_EQ(Marrowick::skeletonNameInfos.size(), 1u);
        EXPECT_EQ(Marrowick::skeletonNameInfos[0].name, "Soldier");
        // The day's offers take their names from the pool, so with the single built-in entry left
        // the first offer has to be a Soldier too.
        EXPECT_EQ(Marrowick::memberItemDataSet[0].name, "Soldier");
        EXPECT_TRUE(isShowing("McIntroCartoon"));
    }
}

TEST_F(MainStartupTest, TheDayIsRenewedOnceAndRestoredUnchangedUntilTheDateChanges)
{
    launch();
    passStaticFiles();
    // The offers are stored as one string holding JSON text, not as a JSON array; the
    // get<std::string>() further down relies on the check that follows.
    const nlohmann::json offers = stored(GameStore::MEMBER_ITEM_DATA_SET_JSON);
    ASSERT_TRUE(offers.is_string());
    // Copied out because the quest fields are static and the next launch writes them again.
    const std::vector<std::string> types = {Marrowick::todayQuest1Type, Marrowick::todayQuest2Type,
                                            Marrowick::todayQuest3Type};
    EXPECT_NE(types[0], types[1]);
    EXPECT_NE(types[0], types[2]);
    EXPECT_NE(types[1], types[2]);
    EXPECT_EQ(Marrowick::todayQuest1DoneAmount, 0);
    // The day's date is written last, after the offers and the quests it renews, so an app
    // ended in between renews again instead of keeping today's date without them.
    const auto firstWithDate =
        std::find_if(device.gameStoreWrites.begin(), device.gameStoreWrites.end(),
                     [](const nlohmann::json& state) { return state.contains(GameStore::LAST_YEAR); });
    // Each recorded write is a picture of the stored state at that moment, so the first one
    // holding the year shows what was already in place when the date went in. The ASSERT keeps the
    // loop below from reading past the end.
    ASSERT_NE(firstWithDate, device.gameStoreWrites.end());
    for (const char* renewed :
         {GameStore::MEMBER_ITEM_DATA_SET_JSON, "todayQuest3Type", "todayQuest3Amount", "todayQuest3DoneAmount"}) {
        EXPECT_TRUE(firstWithDate->contains(renewed)) << renewed;
    }

    // Later the same day, with some progress made: everything comes back as it was.
    storeValue("todayQuest2DoneAmount", 1);
    launch();
    passStaticFiles();
    EXPECT_EQ(stored(GameStore::MEMBER_ITEM_DATA_SET_JSON), offers);
    EXPECT_EQ(Marrowick::getMemberItemDataSetJSON(), offers.get<std::string>());
    EXPECT_EQ(
        (std::vector<std::string>{Marrowick::todayQuest1Type, Marrowick::todayQuest2Type, Marrowick::todayQuest3Type}),
        types);
    EXPECT_EQ(Marrowick::todayQuest2DoneAmount, 1);

    // Past midnight the next start renews them.
    setToday(2026, 3, 15);
    launch();
    passStaticFiles();
    EXPECT_EQ(stored(GameStore::LAST_DATE), 15);
    EXPECT_NE(stored(GameStore::MEMBER_ITEM_DATA_SET_JSON), offers);
    EXPECT_EQ(Marrowick::todayQuest2DoneAmount, 0);
    // The reset has to reach the store as well as memory, or a later start on the same day would
    // bring the old progress back.
    EXPECT_EQ(stored("todayQuest2DoneAmount"), 0);
}

TEST_F(MainStartupTest, ADateWithoutItsOffersRestoresFreshOffersAndStoresThem)
{
    launch();
    passStaticFiles();
    // The date stays valid, so the start takes the restoring path and meets text it cannot parse.
    // It then draws new offers and must write them back, or the same broken text would be read
    // again at each start that day.
    storeValue(GameStore::MEMBER_ITEM_DATA_SET_JSON, "[broken");
    launch();
    passStaticFiles();
    EXPECT_EQ(Marrowick::memberItemDataSet.size(), 4u);
    EXPECT_EQ(stored(GameStore::MEMBER_ITEM_DATA_SET_JSON), Marrowick::getMemberItemDataSetJSON());
}

TEST_F(MainStartupTest, TheLaunchCountGrowsByOneAStartAndABrokenCountStartsAgain)
{
    launch();
    // Neither launch gets an answer for the version file, so the count must be written before the
    // start waits on the network.
    launch();
    EXPECT_EQ(stored(GameStore::LAUNCH_COUNT), 2);
    // A stored value that is no number counts as 0, and the launch then adds its one, which gives
    // 1 and not an error.
    storeValue(GameStore::LAUNCH_COUNT, "many");
    launch();
    EXPECT_EQ(stored(GameStore::LAUNCH_COUNT), 1);
}

TEST_F(MainStartupTest, FontsFollowTheLanguageUnlessTheSettingsHoldOne)
{
    struct Case {
        const char* language;
        std::optional<std::string> font;
        double scale;
    };
    // An empty optional means that no base font is set, which is the result for a language without
    // an entry of its own, here "fr". The default font is the same in every case.
    const Case cases[] = {
        {"en", std::string(MessageTable::DEFAULT_FONT), 1},
        {"ko", std::string(MessageTable::DEFAULT_FONT), 1},
        {"ja", std::string(MessageTable::JAPANESE_FONT), 0.6},
        {"zh-TW", std::string(MessageTable::CHINESE_FONT), 0.6},
        {"fr", std::nullopt, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        forgetDevice();
        system.languageValue = c.language;
        launch();
        EXPECT_EQ(CorvaneEngine::language, c.language);
        EXPECT_EQ(CorvaneEngine::baseFont, c.font);
        EXPECT_EQ(CorvaneEngine::baseFontScale, c.scale);
        EXPECT_EQ(CorvaneEngine::defaultFont, std::string(MessageTable::DEFAULT_FONT));
        // The choice is not stored: the language choice stores language, font and scale together.
        EXPECT_TRUE(corvaneengine::Store("__SETTING").get("baseFont").is_null());
    }
    // A stored choice stands.
    corvaneengine::CorvaneEngine::changeLanguage("ja", std::string("Other Font"), 0.8);
    launch();
    EXPECT_EQ(CorvaneEngine::baseFont, std::string("Other Font"));
    EXPECT_EQ(CorvaneEngine::baseFontScale, 0.8);
}

TEST_F(MainStartupTest, LiteModeIsTurnedOnByTheChoiceAndNeverOffByIt)
{
    launch();
    EXPECT_FALSE(CorvaneEngine::isLiteMode);
    storeValue(GameStore::IS_LITE_MODE_ON, true);
    launch();
    EXPECT_TRUE(CorvaneEngine::isLiteMode);

    // A phone this old runs in lite mode whatever is stored. The choice saved below is false, and
    // it must not switch the mode off again.
    auto oldOptions = phoneOf("android");
    oldOptions.androidSdkVersion = 21;
    platform::SimulatedNativeExtension oldPhone(oldOptions);
    native = &oldPhone;
    // The phone keeps its own store, reached through the extension, where each value is wrapped in
    // an object under "value".
    oldPhone.call("saveString", {GameStore::NAME, GameStore::IS_LITE_MODE_ON, R"({"value":false})"});
    launch("AND 1,0,0");
    EXPECT_TRUE(CorvaneEngine::isLiteMode);
}

// The resume step, on a device that holds a skeleton and has seen the intro.
class ResumeTest : public MainStartupTest {
protected:
    // Whatever the device should hold has to be stored before this call, since the resume step
    // reads it as soon as both static files are in.
    void launchToResume()
    {
        launch();
        passStaticFiles();
    }
};

TEST_F(ResumeTest, AStoredSkeletonIsLoadedAndOpensTheLobby)
{
    storeSignedInDevice(7, "key-7");
    launchToResume();
    EXPECT_FALSE(isShowing("McIntroCartoon"));
    EXPECT_TRUE(isShowing("McLoading"));
    const std::size_t index = requestTo(Settings::SERVER_URL + "/getSkeletonData");
    EXPECT_EQ(web.requests[index].method, platform::HttpMethod::POST);
    // Form fields are text: the id 7 arrives as "7", and a desktop without a push token sends the
    // word "null". The id travels under "id"; the last check makes sure that it is not sent under
    // "skeletonId" too.
    const protocol::FormFields fields = fieldsOf(index);
    EXPECT_EQ(fields.get("id"), "7");
    EXPECT_EQ(fields.get("secureKey"), "key-7");
    EXPECT_EQ(fields.get("pushKey"), "null");
    EXPECT_EQ(fields.get("osName"), "Linux");
    EXPECT_EQ(fields.get("language"), "en");
    EXPECT_FALSE(fields.has("skeletonId"));

    answer(Settings::SERVER_URL + "/getSkeletonData", gametest::StartupTest::bundleJson(7, "Bonesy").dump());
    EXPECT_FALSE(isShowing("McLoading"));
    ASSERT_TRUE(Marrowick::playerSkeletonData);
    EXPECT_EQ(Marrowick::playerSkeletonData->name, "Bonesy");
    EXPECT_EQ(Marrowick::playerSkinItemDataSet.size(), 1u);
    EXPECT_TRUE(isLobby());
}

TEST_F(ResumeTest, EachAnswerOfTheLoadLeadsWhereItShould)
{
    // A well-formed answer without a skeleton leads to the title. Anything that cannot be relied
    // on as an answer leads to the alert.
    enum class Then { TITLE, CONNECTION_ERROR };
    struct Case {
        const char* what;
        std::function<void()> act;
        Then then;
    };
    const std::string load = Settings::SERVER_URL + "/getSkeletonData";
    // The line between the two outcomes is fine: "null" with a good status is a refusal, the same
    // text with status 500 is a fault, and "nul" does not parse. A skeletonData of null means no
    // skeleton, while 5 is a malformed record.
    const Case cases[] = {
        {"JSON null, the server's refusal", [this, load] { answer(load, "null"); }, Then::TITLE},
        {"an object without skeletonData", [this, load] { answer(load, R"({"memberDataSet": []})"); }, Then::TITLE},
        {"skeletonData null",
         [this, load] { answer(load, R"({"skeletonData": null, "skinItemDataSet": [], "memberDataSet": []})"); },
         Then::TITLE},
        {"an empty answer", [this, load] { answer(load, ""); }, Then::CONNECTION_ERROR},
        {"no answer (no connection, a time-out)", [this, load] { fail(load); }, Then::CONNECTION_ERROR},
        {"a server fault answering null", [this, load] { answer(load, "null", 500); }, Then::CONNECTION_ERROR},
        {"a gateway's error page", [this, load] { answer(load, "<html>busy</html>", 502); }, Then::CONNECTION_ERROR},
        {"text that is not JSON", [this, load] { answer(load, "nul"); }, Then::CONNECTION_ERROR},
        {"a list", [this, load] { answer(load, "[]"); }, Then::CONNECTION_ERROR},
        {"a record that is not an object",
         [this, load] { answer(load, R"({"skeletonData": 5, "skinItemDataSet": []})"); }, Then::CONNECTION_ERROR},
        {"a record missing fields",
         [this, load] { answer(load, R"({"skeletonData": {"id": 7}, "skinItemDataSet": []})"); },
         Then::CONNECTION_ERROR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        forgetDevice();
        storeSignedInDevice(7, "key-7");
        launchToResume();
        c.act();
        EXPECT_FALSE(isShowing("McLoading"));
        EXPECT_FALSE(Marrowick::playerSkeletonData);
        // Whatever happened, the device keeps its skeleton for the next start.
        EXPECT_EQ(stored(GameStore::SKELETON_ID), 7);
        EXPECT_EQ(stored(GameStore::SECURE_KEY), "key-7");
        if (c.then == Then::TITLE) {
            EXPECT_TRUE(isHome());
            EXPECT_EQ(dialogMessage(), "");
            continue;
        }
        // No scene may open behind the alert, because confirming it ends the app.
        EXPECT_EQ(CorvaneEngine::nowScene, nullptr);
        EXPECT_EQ(dialogMessage(), message("CONNECTION_ERROR"));
        EXPECT_EQ(system.exitStatus, -1);
        confirmDialog();
        EXPECT_EQ(system.exitStatus, 0);
    }
}

TEST_F(ResumeTest, WithoutBothCredentialsTheTitleOpensAtOnce)
{
    storeSignedInDevice(7, "key-7");
    // Empties only the secrets. The intro flag stays, so the start reaches the resume step and
    // goes to the title without asking the server.
    credentials.secrets.clear();
    launchToResume();
    EXPECT_TRUE(isHome());
    EXPECT_FALSE(isShowing("McLoading"));
    EXPECT_EQ(countRequestsTo(Settings::SERVER_URL), 0);
}

TEST_F(MainStartupTest, OnAPhoneThePushTokenGoesWithTheLoadAndTheGameServiceWelcomesThePlayer)
{
    auto options = phoneOf("android");
    options.gameServiceName = "Kim";
    platform::SimulatedNativeExtension phone(options);
    native = &phone;
    for (const auto& [key, value] :
         std::vector<std::pair<std::string, std::string>>{{GameStore::IS_VIEWED_INTRO, "true"},
                                                          {GameStore::SKELETON_ID, "7"},
                                                          {GameStore::SECURE_KEY, "\"key-7\""}}) {
        // The value is pasted into JSON as it stands, so a string needs its own quotes: the key
        // becomes {"value":"key-7"}, while 7 stays a number.
        phone.call("saveString", {GameStore::NAME, key, R"({"value":)" + value + "}"});
    }
    launch("AND 1,0,0");
    // One step lets the answers of the phone arrive. The token must be there before the static
    // files pass, because the load request that follows them carries it.
    step();
    ASSERT_TRUE(Marrowick::pushKey);
    EXPECT_TRUE(isShowing("McGooglePlayLogin/McGooglePlayInfo"));
    EXPECT_EQ(shownText("McGooglePlayInfo/Welcome"), message("GOOGLE_WELCOME"));
    EXPECT_EQ(shownText("McGooglePlayInfo/GooglePlayId"), "Kim");

    passStaticFiles();
    const protocol::FormFields fields = fieldsOf(requestTo(Settings::SERVER_URL + "/getSkeletonData"));
    EXPECT_EQ(fields.get("pushKey"), *Marrowick::pushKey);
    EXPECT_EQ(fields.get("osName"), "Android");

    // The banner leaves on its own after three seconds.
    for (int i = 0; i < 170; ++i) {
        step();
    }
    EXPECT_TRUE(isShowing("McGooglePlayLogin"));
    steps(30);
    EXPECT_FALSE(isShowing("McGooglePlayLogin"));
}

TEST_F(MainStartupTest, AFailedGameServiceSignInShowsNothingIosSignsInToNoneAndTheDesktopAsksNoPhoneService)
{
    auto options = phoneOf("android");
    options.isGameServiceAvailable = false;
    platform::SimulatedNativeExtension phone(options);
    native = &phone;
    launch("AND 1,0,0");
    steps(3);
    EXPECT_FALSE(isShowing("McGooglePlayLogin"));
    // Push registration does not depend on the game service, so the token arrives although the
    // sign-in failed.
    EXPECT_TRUE(Marrowick::pushKey);

    // iOS registers for push but signs in to no game service.
    platform::SimulatedNativeExtension apple(phoneOf("ios"));
    native = &apple;
    launch("IOS 1,0,0");
    steps(3);
    EXPECT_TRUE(Marrowick::pushKey);
    EXPECT_FALSE(isShowing("McGooglePlayLogin"));

    platform::SimulatedNativeExtension unused(phoneOf("android"));
    // A phone is on offer, but launch() without a phone's version string runs as the desktop: no
    // bridge is made, and the token of the launch before is gone.
    native = &unused;
    launch();
    steps(3);
    EXPECT_FALSE(CorvaneEngine::nativeBridge);
    EXPECT_FALSE(Marrowick::pushKey);
    EXPECT_FALSE(isShowing("McGooglePlayLogin"));
}

} // namespace
