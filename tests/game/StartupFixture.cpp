/*
 * Builds the small clip library the start-up, title and lobby look up, and runs the real
 * Main::main against in-memory services so that a test can play server, player and device
 * calendar. SetUp prepares the library, messages, date and random seed but starts nothing; a test
 * calls launch, then answers the requests the game sends. Launches share the device, credentials
 * and request log, so launch notes where its own requests begin and the request helpers search
 * only from there. Handlers run on frames, which is why answers, failures and key presses are
 * followed by a step.
 */
#include "StartupFixture.hpp"

#include "Main.hpp"
#include "Marrowick.hpp"
#include "Settings.hpp"
#include "marrowick/GameStore.hpp"
#include "marrowick/scene/Battle.hpp"
#include "marrowick/scene/Home.hpp"
#include "marrowick/scene/Lobby.hpp"

#include "corvaneengine/CorvaneEngine.hpp"
#include "corvaneengine/EncryptionRequest.hpp"
#include "corvaneengine/Store.hpp"

#include "platform/Stage.hpp"
#include "platform/TextField.hpp"
#include "protocol/FormEncoding.hpp"
#include "protocol/RequestEnvelope.hpp"
#include "rules/LoadBundle.hpp"
#include "rules/Random.hpp"
#include "rules/SkeletonRecord.hpp"

#include "StagePath.hpp"
#include "support/LibraryBuilders.hpp"

#include <cstdlib>
#include <ctime>
#include <utility>

namespace gametest {

namespace {

using platform::ClipDefinition;
using platform::PlacementDefinition;
using Kind = PlacementDefinition::Kind;
using testsupport::clip;
using testsupport::place;
using testsupport::text;

// A UI clip of 8 frames: Appear 1-2, Repeat 3-4, Disappear 5-8, its children over all of them.
ClipDefinition uiClip(std::string name, std::vector<PlacementDefinition> children)
{
    // Overrides whatever span the caller gave. A child left at a shorter span would vanish before
    // the later sections play.
    for (PlacementDefinition& child : children) {
        child.lastFrame = 8;
    }
    return clip(std::move(name), 8, {{"Appear", 1}, {"Repeat", 3}, {"Disappear", 5}}, std::move(children));
}

// A figure's animation clip: seventeen parts over ten frames, the four skin parts 23 frames long.
ClipDefinition figureClip(const std::string& name)
{
    // The order matters: depth is counted from it, and the first four names get the long skin
    // clip. A part inserted before "Shield" would push that one to the limb clip.
    static const char* PARTS[] = {"Head",          "Body",        "Weapon",       "Shield",    "UpperArmLeft",
                                  "UpperArmRight", "ForeArmLeft", "ForeArmRight", "HandLeft",  "HandRight",
                                  "ThighLeft",     "ThighRight",  "CalfLeft",     "CalfRight", "FootLeft",
                                  "FootRight",     "Shadow"};
    std::vector<PlacementDefinition> parts;
    int depth = 1;
    for (const char* part : PARTS) {
        // "Shield" at depth 4 gets McTestSkin and stands at x 16; "UpperArmLeft" at depth 5 gets
        // the one-frame McTestLimb at x 20.
        const bool isSkin = depth <= 4;
        parts.push_back(place(Kind::CLIP, depth, part, isSkin ? "McTestSkin" : "McTestLimb", depth * 4.0, -100, 1, 10));
        ++depth;
    }
    return clip(name, 10, {}, std::move(parts));
}

// Each name becomes the name of a clip in makeStartupClips, which also adds an extra child to two
// of them by comparing these strings.
const char* const LOBBY_BUTTONS[] = {"BtnLobbyRank",    "BtnLobbyQuest",   "BtnLobbyCashShop",  "BtnLobbyStatus",
                                     "BtnLobbyCostume", "BtnLobbyRevival", "BtnLobbySkill",     "BtnLobbyMember",
                                     "BtnLobbyOption",  "BtnLobbyNews",    "BtnLobbyCommunity", "BtnLobbyPvP"};

} // namespace

// Clips refer to one another by name, so a renamed inner clip such as "McTestSkin" must be renamed
// in each placement that uses it.
std::vector<ClipDefinition> makeStartupClips()
{
    std::vector<ClipDefinition> clips;
    clips.push_back(clip("McBgInner", 1, {}, {place(Kind::SHAPE, 1, "wall", "stage", -574, -452)}));
    clips.push_back(clip("McBgLight", 1, {}, {place(Kind::SHAPE, 1, "glow", "box10")}));
    clips.push_back(clip("McTestBannerInfo", 1, {},
                         {text(1, "Welcome", -100, -20, 200, 20), text(2, "GooglePlayId", -100, 0, 200, 20)}));
    clips.push_back(uiClip("McGooglePlayLogin", {place(Kind::SHAPE, 1, "plate", "face100x40", -50, -20),
                                                 place(Kind::CLIP, 2, "McGooglePlayInfo", "McTestBannerInfo")}));
    clips.push_back(clip("McTestLogo", 1, {}, {place(Kind::SHAPE, 1, "logo", "box300", -150, -150)}));
    clips.push_back(uiClip("McTitle", {place(Kind::CLIP, 1, "ImgTitleLogo", "McTestLogo")}));
    clips.push_back(clip("McPlayerInfo", 1, {},
                         {text(1, "PlayerLv", -100, -40, 200, 20), text(2, "PlayerName", -100, -20, 200, 20)}));
    clips.push_back(clip("McTestArtHolder", 1, {}, {}));
    // The art holder is placed over frames 1 to 5, so it is there in the idle, pressed and
    // released sections alike.
    clips.push_back(clip("BtnGlobalAnimation", 5, {{"Idle", 1}, {"Pressed", 2}, {"Released", 4}},
                         {place(Kind::CLIP, 1, "BtnGlobalMc", "McTestArtHolder", 0, 0, 1, 5)}));
    clips.push_back(clip("McTestRevivalLabel", 1, {}, {text(1, "Revival", 0, 0, 100, 20)}));
    clips.push_back(clip("McTestBadge", 1, {}, {place(Kind::SHAPE, 1, "dot", "box10")}));
    // Centred on their origins: the lobby puts each at its spot.
    for (const char* name : LOBBY_BUTTONS) {
        std::vector<PlacementDefinition> art = {place(Kind::SHAPE, 1, "face", "face100x40", -50, -20)};
        // Wrapped in std::string to compare the characters; two plain char pointers would be
        // compared by address.
        if (std::string(name) == "BtnLobbyRevival") {
            art.push_back(place(Kind::CLIP, 2, "LabelLobbyRevival", "McTestRevivalLabel", -50, 0));
        } else if (std::string(name) == "BtnLobbyNews") {
            art.push_back(place(Kind::CLIP, 2, "McNewsAlert", "McTestBadge", 40, -30));
        }
        clips.push_back(clip(name, 1, {}, std::move(art)));
    }

    // The shop's frame and close button; its packs are the shop's own tests' business.
    clips.push_back(uiClip("McCashShop", {place(Kind::CLIP, 1, "Contents", "McTestArtHolder"),
                                          place(Kind::CLIP, 2, "BtnMenuClose", "McTestButtonFace", 400, -250)}));

    // The shape spans all 23 frames, so whichever skin frame is chosen has something to draw.
    clips.push_back(clip("McTestSkin", 23, {}, {place(Kind::SHAPE, 1, "skin", "box10", 0, 0, 1, 23)}));
    clips.push_back(clip("McTestLimb", 1, {}, {place(Kind::SHAPE, 1, "bone", "box10")}));
    for (const char* animation : {"Idle", "Run", "Attack1", "Attack2", "Dead", "DeadIdle", "Revival", "Appear",
                                  "Tumbling", "BackDash", "AttackBow"}) {
        clips.push_back(figureClip(std::string("Player") + animation));
    }
    for (const char* animation : {"Idle", "Run", "Attack", "Dead", "AttackBow"}) {
        clips.push_back(figureClip(std::string("Enemy") + animation));
    }
    // One frame for each of a hundred gauge positions, with the fill present on all of them.
    clips.push_back(clip("McTestGauge", 100, {}, {place(Kind::SHAPE, 1, "fill", "box10", 0, 0, 1, 100)}));
    clips.push_back(clip("McTestEnemyHp", 1, {}, {place(Kind::CLIP, 1, "BarMiniHpGauge", "McTestGauge")}));
    clips.push_back(clip("McEnemyInfo", 1, {},
                         {place(Kind::CLIP, 1, "EnemyHp", "McTestEnemyHp"), text(2, "EnemyName", -50, -30, 100, 20)}));
    return clips;
}

void StartupTest::SetUpTestSuite()
{
    // The daily reset goes by the local date: one time zone for every run.
    setenv("TZ", "UTC", 1);
    // Makes the C library read the changed TZ again, so local dates follow UTC from here on.
    tzset();
}

// The assertion on the message table ends SetUp early when loading fails, before the library is
// built, and the loader's reason is printed.
void StartupTest::SetUp()
{
    for (const char* name : {"positiveButton", "skeletonDisassembly", "rebirthButton"}) {
        audio.addSilence(name, 200);
    }
    for (const char* loop : {"touchToStart", "lobby"}) {
        audio.addSilence(loop, 2000);
    }
    GameUiTest::SetUp();
    // Each launch makes a runtime of its own.
    corvaneengine::CorvaneEngine::resetForTests();
    runtime.reset();
    std::string error;
    auto table =
        MessageTable::load(std::filesystem::path(MARROWICK_SOURCE_DIR) / "assets" / "messages.json",
                           {"support@test", "support-zh@test", "http://network.test", "http://site.test"}, error);
    ASSERT_TRUE(table) << error;
    messages = std::move(*table);
    // extraClips is virtual, so a derived fixture can supply more clips. The library is built once
    // per test and shared by its launches.
    library_ = makeGameUiLibrary(extraClips());
    setToday(2026, 3, 14);
    // A fixed seed makes the random rolls the same in each run, as long as the code draws them in
    // the same order.
    rules::Random::shared().seed(42);
}

void StartupTest::TearDown()
{
    stopRuntime();
    GameUiTest::TearDown();
}

// Does nothing without a runtime, so a test may stop the app itself and TearDown can still call
// this. The game's own nodes are let go first, then the engine, and the runtime last.
void StartupTest::stopRuntime()
{
    if (!runtime) {
        return;
    }
    Lobby::init();
    Marrowick::clearPlayerNodes();
    corvaneengine::CorvaneEngine::resetForTests();
    runtime.reset();
}

void StartupTest::launch(const std::string& versionString)
{
    stopRuntime();
    // These statics live as long as the test process, so without the resets a second launch would
    // start with what the first one left.
    Settings::resetToDefaults();
    Marrowick::init();
    Battle::init();
    Home::touchHandler = nullptr;
    system.versionStringValue = versionString;
    // With the exit status and opened addresses put back, whatever a test reads from them later
    // comes from this launch.
    system.exitStatus = -1;
    system.openedUrls.clear();
    platform::Runtime::Services services;
    services.clock = &clock;
    services.unixClock = &calendar;
    services.renderer = &renderer;
    services.system = &system;
    services.persistent = &device;
    services.credentials = &credentials;
    services.audio = &audio;
    services.library = library_;
    services.http = &web;
    const bool isPhone = versionString.rfind("AND", 0) == 0 || versionString.rfind("IOS", 0) == 0;
    services.native = isPhone ? native : nullptr;
    runtime = std::make_unique<platform::Runtime>(services);
    // Must be taken before Main::main, which may send requests at once. If earlier launches made 5
    // requests, this one's first has index 5.
    firstRequestOfLaunch_ = web.requests.size();
    Main::main(messages);
}

// Both requests must be open when their turn comes, or answer fails the test. The first answer's
// frame runs before the second is looked up.
void StartupTest::passStaticFiles()
{
    answer(Settings::VERSION_URL, "16\n");
    answer(Settings::SKELETON_NAMES_URL, R"([{"name": "Hollis Grey", "language": "en"},
                                            {"name": "長谷川", "language": "ja"}])");
}

void StartupTest::storeSignedInDevice(std::int64_t skeletonId, const std::string& secureKey)
{
    // Written through a runtime of its own, as an earlier start would have.
    const bool isRunning = runtime != nullptr;
    // Declared outside the condition so that it lives through the three writes below. It is
    // destroyed on return, before a later launch makes its own runtime.
    std::unique_ptr<platform::Runtime> writer;
    if (!isRunning) {
        platform::Runtime::Services services;
        services.clock = &clock;
        services.system = &system;
        services.persistent = &device;
        services.credentials = &credentials;
        writer = std::make_unique<platform::Runtime>(services);
    }
    storeValue(GameStore::IS_VIEWED_INTRO, true);
    storeValue(GameStore::SKELETON_ID, skeletonId);
    storeValue(GameStore::SECURE_KEY, secureKey);
}

bool StartupTest::isShowing(const std::string& path) const
{
    std::string reason;
    return findStageTarget(runtime->stage(), path, reason).has_value();
}

// The frame between press and release lets the game see the key held; the second lets it see the
// release.
void StartupTest::keyDown(std::uint32_t keyCode)
{
    runtime->keyDown(keyCode);
    step();
    runtime->keyUp(keyCode);
    step();
}

// Searches backwards so that a repeated request finds its newest sending. With 8 requests and a
// launch starting at 5 it looks at 7, 6 and 5. The failure does not stop the caller, which gets an
// index one past the end.
std::size_t StartupTest::requestTo(const std::string& urlPrefix) const
{
    for (std::size_t i = web.requests.size(); i-- > firstRequestOfLaunch_;) {
        if (web.requests[i].url.rfind(urlPrefix, 0) == 0) {
            return i;
        }
    }
    ADD_FAILURE() << "no request to " << urlPrefix;
    return web.requests.size();
}

// Counts answered and open requests alike, so a retry to the same address adds one.
int StartupTest::countRequestsTo(const std::string& urlPrefix) const
{
    int count = 0;
    for (std::size_t i = firstRequestOfLaunch_; i < web.requests.size(); ++i) {
        count += web.requests[i].url.rfind(urlPrefix, 0) == 0 ? 1 : 0;
    }
    return count;
}

// Looks at each matching request, whereas answer and fail take only the newest: this can be true
// while the newest is already done.
bool StartupTest::hasPendingRequestTo(const std::string& urlPrefix) const
{
    for (std::size_t i = firstRequestOfLaunch_; i < web.requests.size(); ++i) {
        if (web.requests[i].url.rfind(urlPrefix, 0) == 0 && web.checkIsPending(i)) {
            return true;
        }
    }
    return false;
}

// The assertion leaves only this helper, not the test that called it, so a test goes on after a
// second answer to the same request and reports the failure at its end.
void StartupTest::answer(const std::string& urlPrefix, const std::string& body, int status)
{
    const std::size_t index = requestTo(urlPrefix);
    ASSERT_TRUE(web.checkIsPending(index)) << urlPrefix << " was answered already";
    web.answer(index, body, status);
    step();
}

void StartupTest::fail(const std::string& urlPrefix)
{
    const std::size_t index = requestTo(urlPrefix);
    ASSERT_TRUE(web.checkIsPending(index)) << urlPrefix << " was answered already";
    web.fail(index);
    step();
}

// An envelope that does not open fails the test and yields no fields. A plain form that cannot be
// decoded yields no fields without a failure of its own.
protocol::FormFields StartupTest::fieldsOf(std::size_t index) const
{
    const platform::HttpRequest& request = web.requests.at(index);
    if (request.body.rfind("__ENCRYPT=", 0) == 0) {
        auto opened = protocol::RequestEnvelope::open(Settings::ENCRYPTION_KEY, request.body);
        EXPECT_TRUE(opened.fields) << opened.reason;
        return opened.fields.value_or(protocol::FormFields());
    }
    // A GET for "load?id=7" gives "id=7"; a GET without a question mark falls back to its body.
    const std::size_t query = request.url.find('?');
    const std::string form = request.method == platform::HttpMethod::GET && query != std::string::npos
                                 ? request.url.substr(query + 1)
                                 : request.body;
    return protocol::FormEncoding::decode(form).value_or(protocol::FormFields());
}

// Empty also when the path leads to something other than a text field, so an empty result alone
// does not prove that nothing shows.
std::string StartupTest::shownText(const std::string& path) const
{
    std::string reason;
    if (const auto target = findStageTarget(runtime->stage(), path, reason)) {
        if (const auto field = std::dynamic_pointer_cast<platform::TextField>(target->object)) {
            return field->text();
        }
    }
    return "";
}

// Asks the alert, confirm and prompt pages in that order and returns the first text that is not
// empty.
std::string StartupTest::dialogMessage() const
{
    for (const char* page : {"McPopupAlertContents", "McPopupConfirmContents", "McPopupPromptContents"}) {
        if (std::string text = shownText(std::string(page) + "/PopupMessage"); !text.empty()) {
            return text;
        }
    }
    return "";
}

void StartupTest::confirmDialog()
{
    tapOn("BtnPopupOk");
    // Runs frames for the closing, so that what a test checks next is not the dialog still on its
    // way out.
    steps(12);
}

void StartupTest::cancelDialog()
{
    tapOn("BtnPopupCancel");
    steps(12);
}

nlohmann::json StartupTest::stored(const std::string& key) const
{
    return corvaneengine::Store(GameStore::NAME).get(key);
}

// tm counts years from 1900 and months from 0, so 2026, 3, 14 becomes 126, 2, 14. timegm reads
// that as UTC seconds, widened to 64 bits before turning into milliseconds. Noon leaves twelve
// hours on either side before the date changes.
void StartupTest::setToday(int year, int month, int day)
{
    std::tm noon{};
    noon.tm_year = year - 1900;
    noon.tm_mon = month - 1;
    noon.tm_mday = day;
    noon.tm_hour = 12;
    calendar.set(static_cast<std::int64_t>(timegm(&noon)) * 1000);
}

// The key follows from the id: 7 gives "key-7", the default of storeSignedInDevice. A test that
// stores another id must pass the matching key itself.
nlohmann::json StartupTest::skeletonJson(std::int64_t id, const std::string& name, int level)
{
    rules::SkeletonRecord record;
    record.id = id;
    record.secureKey = "key-" + std::to_string(id);
    record.name = name;
    record.language = "en";
    record.level = level;
    record.skin = {2, 3, 4, 5};
    return record.toJson();
}

nlohmann::json StartupTest::bundleJson(std::int64_t id, const std::string& name, int level)
{
    // The lists are made with json::array because the JSON library otherwise guesses between
    // object and array from the braces, and bare empty braces would become null.
    return {{"skeletonData", skeletonJson(id, name, level)},
            {"skinItemDataSet", nlohmann::json::array({{{"type", "head"}, {"key", 2}, {"level", 1}}})},
            {"memberDataSet", nlohmann::json::array()}};
}

} // namespace gametest
