/*
 * Takes the game from engine setup to its first scene. Main::main prepares the engine's shared
 * state and then sends the first of a chain of requests, each callback starting the next step:
 * version file, name list, stored defaults and daily data, then the intro or startGame. startGame
 * asks the server for the player's records if credentials are stored, and the answer decides
 * between Lobby and Home. The steps share the player's saved values through the GameStore store,
 * and a failed request ends in the same connection alert.
 */
#include "Main.hpp"

#include "Marrowick.hpp"
#include "Settings.hpp"

#include "marrowick/GameSound.hpp"
#include "marrowick/GameStore.hpp"
#include "marrowick/WholeNumber.hpp"
#include "marrowick/node/Alert.hpp"
#include "marrowick/node/Enemy.hpp"
#include "marrowick/node/IntroPanel.hpp"
#include "marrowick/node/Loading.hpp"
#include "marrowick/node/Skeleton.hpp"
#include "marrowick/scene/Home.hpp"
#include "marrowick/scene/Lobby.hpp"

#include "corvaneengine/CorvaneEngine.hpp"
#include "corvaneengine/EncryptionRequest.hpp"
#include "corvaneengine/Log.hpp"
#include "corvaneengine/Node.hpp"
#include "corvaneengine/Request.hpp"
#include "corvaneengine/Scene.hpp"
#include "corvaneengine/Store.hpp"
#include "corvaneengine/Text.hpp"
#include "corvaneengine/_Symbol/BitmapCache.hpp"
#include "corvaneengine/nativebridge/NativeBridge.hpp"
#include "corvaneengine/node/Popup.hpp"
#include "corvaneengine/node/UI.hpp"

#include <utility>

using corvaneengine::CorvaneEngine;

namespace {

constexpr const char* LOG_COMPONENT = "Main";

// Opens the store by its name at each use, so the steps pass no store object to each other.
corvaneengine::Store gameStore() { return corvaneengine::Store(GameStore::NAME); }

// Shows a text of the banner in the player's base font, as the rest of the screen.
void showInBaseFont(const std::shared_ptr<corvaneengine::Symbol>& holder, const std::string& field,
                    const std::string& content)
{
    const auto text = holder->findText(field);
    text->setContent(content);
    // Without a base font the text keeps the font it was drawn with.
    if (CorvaneEngine::baseFont) {
        text->setFont(*CorvaneEngine::baseFont, CorvaneEngine::baseFontScale);
    }
}

} // namespace

void Main::main(MessageTable::Table messages)
{
    // The engine sets itself up on its first use.
    if (!CorvaneEngine::checkIsStarted()) {
        CorvaneEngine::init();
    }
    CorvaneEngine::maxCollisionWidth = MAX_COLLISION_WIDTH;
    // A stored false leaves a lite mode the engine chose for an old device.
    if (gameStore().get(GameStore::IS_LITE_MODE_ON) == true) {
        CorvaneEngine::isLiteMode = true;
    }
    // From here on the order matters: the key, messages and allowed addresses are set before the
    // first request, since its callbacks may show an alert or open a store page.
    countLaunch_();
    chooseFonts_();
    corvaneengine::EncryptionRequest::encryptionKey = Settings::ENCRYPTION_KEY;
    CorvaneEngine::msgs = std::move(messages);
    // A deployment may give the store pages in the stores' own schemes.
    CorvaneEngine::allowURLScheme(Settings::ANDROID_URL);
    CorvaneEngine::allowURLScheme(Settings::IOS_URL);
    makeBackgrounds_();

    const auto loading = corvaneengine::Loading::create<Loading>();
    // Main::main returns with this request under way. Both callbacks hold the loading panel by
    // shared pointer, so it still exists to be removed whichever one runs.
    corvaneengine::Request(Settings::VERSION_URL, "GET", nullptr,
                           loading->guard([loading] { endWithConnectionError_(loading); }),
                           loading->guard([loading](const std::string& text) { onVersion_(loading, text); }));
    // The bridge is absent when no native extension is present, and everything in registerPush_
    // goes through it.
    if (CorvaneEngine::nativeBridge) {
        registerPush_();
    }
    // The game service (its achievements and leaderboard too) is Android's.
    if (Marrowick::checkIsGameServiceOn()) {
        signInGameService_();
    }
}

bool Main::checkIsOutdated(std::string_view versionFileText)
{
    const std::optional<std::int64_t> lowest = WholeNumber::readLeading(versionFileText);
    // A file without a readable number does not count as outdated, so the start goes on. With
    // VERSION 11, "12" is outdated and "11" is not.
    return lowest && *lowest > Settings::VERSION;
}

void Main::countLaunch_()
{
    auto store = gameStore();
    // On a first start the count is stored as 0, read back and saved as 1; the next start saves 2.
    if (store.get(GameStore::LAUNCH_COUNT).is_null()) {
        store.save(GameStore::LAUNCH_COUNT, 0);
    }
    // A count that is no whole number starts again, rather than stopping the start.
    const std::int64_t count = WholeNumber::of(store.get(GameStore::LAUNCH_COUNT)).value_or(0);
    store.save(GameStore::LAUNCH_COUNT, count + 1);
}

void Main::chooseFonts_()
{
    CorvaneEngine::defaultFont = std::string(MessageTable::DEFAULT_FONT);
    // A base font that is already set is the player's choice and wins over the one derived from
    // the language.
    if (CorvaneEngine::baseFont) {
        return;
    }
    // Chosen for this run only; the language choice stores language, font and scale together.
    if (const auto choice = MessageTable::baseFontFor(CorvaneEngine::language)) {
        CorvaneEngine::baseFont = choice->font;
        // A choice without a scale leaves the engine's current scale in force.
        if (choice->scale) {
            CorvaneEngine::baseFontScale = *choice->scale;
        }
    }
}

// Both backgrounds are appended to the screen itself and not to a scene; their z-index constants
// set their depth.
void Main::makeBackgrounds_()
{
    using corvaneengine::Node;
    const auto inner = std::make_shared<Node>("McBgInner", std::nullopt, std::nullopt, BACKGROUND_X, BACKGROUND_Y,
                                              BACKGROUND_INNER_Z_INDEX, false);
    inner->symbol->vectorOptimize(1, false);
    inner->appendTo(CorvaneEngine::screen);
    const auto light = std::make_shared<Node>("McBgLight", std::nullopt, std::nullopt, BACKGROUND_X, BACKGROUND_Y,
                                              BACKGROUND_LIGHT_Z_INDEX);
    light->appendTo(CorvaneEngine::screen);
}

void Main::registerPush_()
{
    // A token that comes after /getSkeletonData was sent reaches the server with a later call.
    CorvaneEngine::nativeBridge->initPushService([](const std::string& token) { Marrowick::pushKey = token; });
}

// The empty first callback means that a sign-in without an answer shows nothing; the game goes on
// either way.
void Main::signInGameService_()
{
    CorvaneEngine::nativeBridge->loginGameService([] {}, [](const std::string& text) { showGameServiceBanner_(text); });
}

void Main::showGameServiceBanner_(const std::string& answerText)
{
    // With exceptions turned off, bad JSON gives a discarded value. That is not an object either,
    // so the check below covers both cases.
    const nlohmann::json answer = nlohmann::json::parse(answerText, nullptr, false);
    if (!answer.is_object()) {
        corvaneengine::log::warn(LOG_COMPONENT, "the game service's sign-in answer is no JSON object; no banner");
        return;
    }
    const auto name = answer.find("name");
    // A missing name, or one that is not a string, gives an empty name line; the banner with its
    // welcome still shows.
    const std::string playerName = name != answer.end() && name->is_string() ? name->get<std::string>() : "";
    const auto banner =
        std::make_shared<corvaneengine::UI>("McGooglePlayLogin", std::nullopt, std::nullopt, GAME_SERVICE_BANNER_X,
                                            GAME_SERVICE_BANNER_Y, corvaneengine::Node::UNORDERED_Z_INDEX);
    if (const auto info = banner->symbol->find("McGooglePlayInfo")) {
        showInBaseFont(info, "Welcome", CorvaneEngine::msg("GOOGLE_WELCOME"));
        showInBaseFont(info, "GooglePlayId", playerName);
    } else {
        corvaneengine::log::error(LOG_COMPONENT, "\"McGooglePlayLogin\" lacks its child \"McGooglePlayInfo\"");
    }
    banner->appendTo(CorvaneEngine::screen);
    // The callback captures a plain pointer and so holds no share in the banner; it must not run
    // after the banner is gone.
    banner->delay(GAME_SERVICE_BANNER_SECONDS, [panel = banner.get()] { panel->disappear(); });
}

// An outdated program stops here: the name list is not requested and the alert's callback opens
// the store page and exits. Otherwise the same loading panel is handed on to the next request.
void Main::onVersion_(const std::shared_ptr<Loading>& loading, const std::string& text)
{
    if (checkIsOutdated(text)) {
        loading->remove();
        corvaneengine::Popup::create<Alert>(CorvaneEngine::msg("WRONG_VERSION"), [] {
            // Every system name other than "iOS" gets the Android page, the desktop's included.
            CorvaneEngine::openURL(CorvaneEngine::osName == "iOS" ? Settings::IOS_URL : Settings::ANDROID_URL);
            CorvaneEngine::exit();
        });
        return;
    }
    corvaneengine::Request(Settings::SKELETON_NAMES_URL, "GET", nullptr,
                           loading->guard([loading] { endWithConnectionError_(loading); }),
                           loading->guard([loading](const std::string& names) { onNameList_(loading, names); }));
}

void Main::onNameList_(const std::shared_ptr<Loading>& loading, const std::string& text)
{
    // Removed before the local work below; startGame makes a panel of its own for its request.
    loading->remove();
    // A list that is no use leaves the built-in one-entry pool, and the start goes on.
    Marrowick::loadSkeletonNameInfos(text);
    // The volumes and daily data are in place before showIntroOrStart_, which can lead straight to
    // a scene.
    warmUpBitmapCache_();
    storeDefaultVolumes_();
    renewOrRestoreDailyData_();
    showIntroOrStart_();
}

// Optimizes all skins of one skeleton and one enemy, then puts each on the screen and takes it off
// again, so the pictures are made before the first battle. All of this has to happen while the
// keeping object below is in scope.
void Main::warmUpBitmapCache_()
{
    // Battles show these skins again and again: their pictures stay for the life of the process.
    const corvaneengine::BitmapCache::Keeping keeping;
    // Far outside the visible area, so the two figures are not seen while they are on the screen.
    constexpr double AWAY = -999999;
    const auto skeleton = std::make_shared<Skeleton>(AWAY, AWAY, 0);
    skeleton->vectorOptimizeAllSkin();
    skeleton->appendTo(CorvaneEngine::screen);
    skeleton->remove();
    const auto enemy = std::make_shared<Enemy>(AWAY, AWAY, rules::NameEntry{"", ""}, 0);
    enemy->vectorOptimizeAllSkin();
    enemy->appendTo(CorvaneEngine::screen);
    enemy->remove();
}

void Main::storeDefaultVolumes_()
{
    auto store = gameStore();
    for (const char* key : {GameStore::BGM_VOLUME, GameStore::SOUND_VOLUME}) {
        // Only a missing value is filled in, so a volume the player set to 0 stays 0.
        if (store.get(key).is_null()) {
            store.save(key, GameSound::DEFAULT_VOLUME);
        }
    }
}

// Daily data is kept while the stored year, month and date all equal today's, and is drawn anew
// otherwise. With 31 stored and today the 1st, it renews; a clock set back to an earlier day
// renews it too.
void Main::renewOrRestoreDailyData_()
{
    auto store = gameStore();
    const CorvaneEngine::LocalDate today = CorvaneEngine::getLocalDate();
    // A missing or non-whole stored value matches no day, so a first start or a damaged entry
    // leads to renewal.
    const auto isStored = [&store](const char* key, int value) {
        const std::optional<std::int64_t> stored = WholeNumber::of(store.get(key));
        return stored && *stored == value;
    };
    if (isStored(GameStore::LAST_YEAR, today.year) && isStored(GameStore::LAST_MONTH, today.month) &&
        isStored(GameStore::LAST_DATE, today.date)) {
        // If the stored set cannot be restored, the set now in memory is saved over it, so that
        // the next start of the same day reads what this one used.
        if (!Marrowick::restoreMemberItemDataSet(store.get(GameStore::MEMBER_ITEM_DATA_SET_JSON))) {
            store.save(GameStore::MEMBER_ITEM_DATA_SET_JSON, Marrowick::getMemberItemDataSetJSON());
        }
        Marrowick::restoreTodayQuests();
        return;
    }
    Marrowick::createMemberItemDataSet();
    store.save(GameStore::MEMBER_ITEM_DATA_SET_JSON, Marrowick::getMemberItemDataSetJSON());
    Marrowick::drawTodayQuests();
    // The date last: an app that ends in between renews again at its next start instead of
    // keeping today's date without today's quests.
    store.save(GameStore::LAST_YEAR, today.year);
    store.save(GameStore::LAST_MONTH, today.month);
    store.save(GameStore::LAST_DATE, today.date);
}

void Main::showIntroOrStart_()
{
    auto store = gameStore();
    // Only the presence of the value counts, not what it holds.
    if (!store.get(GameStore::IS_VIEWED_INTRO).is_null()) {
        startGame();
        return;
    }
    // Stored before the intro shows, so an app closed during it does not show it again.
    store.save(GameStore::IS_VIEWED_INTRO, true);
    const auto intro = std::make_shared<IntroPanel>([] { startGame(); });
    intro->appendTo(CorvaneEngine::screen);
}

// Runs either directly or from the intro's callback, after the local data is ready. Both
// credentials are needed to ask for the records; if one is missing, Home opens without any request
// to the server.
void Main::startGame()
{
    const auto loading = corvaneengine::Loading::create<Loading>();
    const auto store = gameStore();
    const nlohmann::json skeletonId = store.get(GameStore::SKELETON_ID);
    const nlohmann::json secureKey = store.get(GameStore::SECURE_KEY);
    if (skeletonId.is_null() || secureKey.is_null()) {
        loading->remove();
        corvaneengine::Scene::create<Home>();
        return;
    }
    nlohmann::json fields = nlohmann::json::object();
    // The identifier goes as "id" here, unlike every other call.
    fields["id"] = skeletonId;
    fields["secureKey"] = secureKey;
    // The token arrives on its own time through registerPush_, so it may not be here yet. The
    // field is then sent as JSON null instead of being left out.
    fields["pushKey"] = Marrowick::pushKey ? nlohmann::json(*Marrowick::pushKey) : nlohmann::json();
    fields["osName"] = CorvaneEngine::osName;
    fields["language"] = CorvaneEngine::language;
    corvaneengine::EncryptionRequest(
        Settings::SERVER_URL + "/getSkeletonData", "POST", fields,
        loading->guard([loading] { endWithConnectionError_(loading); }),
        loading->guard([loading](const std::string& text) { onSkeletonData_(loading, text); }));
}

// Hands the answer to Marrowick::loadPlayerRecords and chooses the scene from its result alone.
// The panel goes before the new scene is created; in the malformed case endWithConnectionError_
// removes it.
void Main::onSkeletonData_(const std::shared_ptr<Loading>& loading, const std::string& text)
{
    switch (Marrowick::loadPlayerRecords(text)) {
    case Marrowick::LoadResult::LOADED:
        loading->remove();
        corvaneengine::Scene::create<Lobby>();
        return;
    case Marrowick::LoadResult::NO_SKELETON:
        loading->remove();
        corvaneengine::Scene::create<Home>();
        return;
    case Marrowick::LoadResult::MALFORMED:
        // Not the server's refusal: the credentials stay for the next start.
        endWithConnectionError_(loading);
        return;
    }
}

// The common end of the three start requests' failures and of a malformed record answer. There is
// no retry: the alert's callback exits the program, and the next launch begins the chain again.
void Main::endWithConnectionError_(const std::shared_ptr<Loading>& loading)
{
    loading->remove();
    corvaneengine::Popup::create<Alert>(CorvaneEngine::msg("CONNECTION_ERROR"), [] { CorvaneEngine::exit(); });
}
