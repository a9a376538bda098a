/*
 * Builds the lobby on the screen node and wires its buttons to panels, web pages and the battle.
 * The player's figures belong to the Marrowick statics and not to the scene: showFigures_ makes
 * them only when they are missing, and close leaves them standing for the next scene. The back key
 * handler also outlasts the lobby; it is registered once and stays until init takes it off. News
 * runs in a circle through the store: openNews_ fetches the newest id, and the checkNews_ of a
 * later lobby sends it to learn whether the badge should show.
 */
#include "marrowick/scene/Lobby.hpp"

#include "Marrowick.hpp"
#include "Settings.hpp"

#include "marrowick/CrystalPurchase.hpp"
#include "marrowick/GameSound.hpp"
#include "marrowick/WholeNumber.hpp"
#include "marrowick/node/Alert.hpp"
#include "marrowick/node/CashShopPopup.hpp"
#include "marrowick/node/Confirm.hpp"
#include "marrowick/node/CostumePanel.hpp"
#include "marrowick/node/LobbyOptionPanel.hpp"
#include "marrowick/node/MemberPanel.hpp"
#include "marrowick/node/QuestPanel.hpp"
#include "marrowick/node/RankAchievementPanel.hpp"
#include "marrowick/node/Skeleton.hpp"
#include "marrowick/node/SkillPanel.hpp"
#include "marrowick/node/StatusPanel.hpp"
#include "marrowick/scene/Battle.hpp"

#include "corvaneengine/CorvaneEngine.hpp"
#include "corvaneengine/Log.hpp"
#include "corvaneengine/Request.hpp"
#include "corvaneengine/Text.hpp"
#include "corvaneengine/node/Popup.hpp"

#include <algorithm>
#include <utility>
#include <vector>

using corvaneengine::CorvaneEngine;
using corvaneengine::UIButton;

namespace {

constexpr const char* LOG_COMPONENT = "Lobby";

// A count that is missing or no whole number is taken as 0 and so becomes 1; a stored 4 becomes 5.
void addToLaunchCount(corvaneengine::Store& store)
{
    const std::int64_t count = WholeNumber::of(store.get(GameStore::LAUNCH_COUNT)).value_or(0);
    store.save(GameStore::LAUNCH_COUNT, count + 1);
}

// Keeps the newest news id of a /api/lastnews answer. Only a whole number is kept: anything
// else sent back as lastNewsId would make every news count as unseen.
void keepLastNewsId(const std::string& text)
{
    const nlohmann::json answer = nlohmann::json::parse(text, nullptr, false);
    // For an answer that is no object the iterator is only a placeholder, which is why the next
    // statement tests is_object() again before it dereferences.
    const auto id = answer.is_object() ? answer.find("id") : answer.end();
    const std::optional<std::int64_t> newsId =
        answer.is_object() && id != answer.end() ? WholeNumber::of(*id) : std::nullopt;
    if (!newsId) {
        corvaneengine::log::warn(LOG_COMPONENT, "the last news answer holds no whole id; lastNewsId stays");
        return;
    }
    // Opens the store by its name instead of using the lobby's gameStore, because the lobby may be
    // gone when the answer comes.
    corvaneengine::Store(GameStore::NAME).save(GameStore::LAST_NEWS_ID, *newsId);
}

} // namespace

// The order matters in two places: showPlayerInfo needs skeletonInfo to exist, and checkNews_
// needs the news button that makeButtons_ creates.
Lobby::Lobby()
{
    CorvaneEngine::forceGarbageCollection();
    bgm = std::make_shared<corvaneengine::Sound>("lobby", true);
    bgm->setVolume(GameSound::bgmVolume(gameStore));
    bgm->play();
    showFigures_();

    skeletonInfo =
        std::make_shared<corvaneengine::Node>("McPlayerInfo", std::nullopt, std::nullopt, INFO_X, INFO_Y, INFO_Z_INDEX);
    showPlayerInfo();
    // The texts are filled in while the panel is hidden, and the panel's own delay then shows it.
    skeletonInfo->symbol->hide();
    // A plain pointer is captured because the delay belongs to this very node; a shared one could
    // keep the node alive through its own timer.
    skeletonInfo->delay(INFO_DELAY_SECONDS, [info = skeletonInfo.get()] { info->symbol->show(); });
    skeletonInfo->appendTo(CorvaneEngine::screen);
    GameSound::play("skeletonDisassembly", gameStore);

    makeButtons_();
    checkNews_();
    installBackKey_();
    CrystalPurchase::recoverPendingPurchases();
    showReminders_();
}

// Clearing backKeyHandler_ is what allows the next lobby to register again, since installBackKey_
// does nothing while it is set.
void Lobby::init()
{
    bgm.reset();
    nowPanel = nullptr;
    // Without a screen node there is nothing to take the handler off, but it is still forgotten
    // below.
    if (backKeyHandler_ && CorvaneEngine::screen) {
        CorvaneEngine::screen->off("keydown", backKeyHandler_);
    }
    backKeyHandler_ = nullptr;
}

// Handles both the first lobby of a run, which has to make the figures, and a return from another
// scene, which finds them already made.
void Lobby::showFigures_()
{
    if (!Marrowick::playerSkeleton) {
        auto figure = std::make_shared<Skeleton>(PLAYER_X, PLAYER_Y, PLAYER_Z_INDEX, &Marrowick::playerSkinItemDataSet);
        if (Marrowick::playerSkeletonData) {
            figure->setSkins(Marrowick::playerSkeletonData->skin);
        }
        figure->appendTo(CorvaneEngine::screen);
        Marrowick::playerSkeleton = figure;
    } else if (Marrowick::playerSkeleton->symbol) {
        // A figure kept from an earlier scene may stand anywhere, so it is put back in its lobby
        // place.
        Marrowick::playerSkeleton->symbol->setPosition(PLAYER_X, PLAYER_Y);
    }
    // Marrowick holds the figure as a more general node. Should it be something other than a
    // Skeleton, the cast gives null and the lobby goes on without it.
    skeleton = std::dynamic_pointer_cast<Skeleton>(Marrowick::playerSkeleton);
    if (skeleton) {
        skeleton->appear();
    }

    // Unset and empty differ: unset means the mercenary figures have not been made yet, while a
    // list that is set but empty means there are none, and nothing is made again.
    if (!Marrowick::playerMembers) {
        Marrowick::playerMembers.emplace();
        // A copy: making a node may change the records it is made from.
        const std::vector<rules::MemberRecord> records = Marrowick::playerMemberDataSet;
        for (const rules::MemberRecord& record : records) {
            Marrowick::createMember(record);
        }
    }
    // Walks a copy of the list, so the loop stays valid even if the list changes while the figures
    // appear.
    const std::vector<Marrowick::NodePtr> members = *Marrowick::playerMembers;
    for (const Marrowick::NodePtr& member : members) {
        if (const auto figure = std::dynamic_pointer_cast<Skeleton>(member)) {
            figure->appear();
        }
    }
}

// Runs at construction and again each time the status panel opened from here disappears, so that a
// changed level shows. Without a panel symbol it does nothing.
void Lobby::showPlayerInfo()
{
    if (!skeletonInfo || !skeletonInfo->symbol) {
        return;
    }
    // The panel then keeps the texts it has; the error is logged and the lobby stays usable.
    if (!Marrowick::playerSkeletonData) {
        corvaneengine::log::error(LOG_COMPONENT, "the lobby opened without a signed-in skeleton");
        return;
    }
    const rules::SkeletonRecord& record = *Marrowick::playerSkeletonData;
    skeletonInfo->symbol->findText("PlayerLv")->setContent("Lv " + std::to_string(record.level));
    skeletonInfo->symbol->findText("PlayerName")->setContent(record.name);
}

// The place comes from BUTTON_SPOTS by linkage name, so a new button needs an entry there: a name
// that is not listed lands at (0, 0). An empty onTap gives a button without a tap handler.
std::shared_ptr<UIButton> Lobby::makeButton_(const std::string& linkageName, double zIndex, std::function<void()> onTap)
{
    // The art is centred on its origin, so that the press animation sinks it in place.
    const auto spot = std::find_if(BUTTON_SPOTS.begin(), BUTTON_SPOTS.end(),
                                   [&linkageName](const ButtonSpot& each) { return linkageName == each.linkageName; });
    const double x = spot != BUTTON_SPOTS.end() ? spot->x : 0;
    const double y = spot != BUTTON_SPOTS.end() ? spot->y : 0;
    auto button = std::make_shared<UIButton>(linkageName, std::nullopt, std::nullopt, x, y, zIndex);
    if (onTap) {
        // The guard is added here for every button, which is why the functions passed by
        // makeButtons_ can capture this directly.
        button->on("tap", corvaneengine::makeFunc<void(const corvaneengine::Event&)>(
                              guard([onTap = std::move(onTap)](const corvaneengine::Event&) { onTap(); })));
    }
    return button;
}

void Lobby::makeButtons_()
{
    rankButton = makeButton_("BtnLobbyRank", UI_Z_INDEX,
                             [] { std::make_shared<RankAchievementPanel>()->appendTo(CorvaneEngine::screen); });
    questButton = makeButton_("BtnLobbyQuest", UI_Z_INDEX,
                              [] { std::make_shared<QuestPanel>()->appendTo(CorvaneEngine::screen); });
    // Without a disappear handler the shop is the lobby's open panel.
    cashShopButton = makeButton_("BtnLobbyCashShop", UI_Z_INDEX, [] { corvaneengine::Popup::create<CashShopPopup>(); });
    // The only panel here that gets a disappear handler. It has a guard of its own because it runs
    // later than the tap that opened the panel.
    statusButton = makeButton_("BtnLobbyStatus", GROWTH_BUTTON_Z_INDEX,
                               [this] { MenuPanel::open<StatusPanel>(guard([this] { showPlayerInfo(); })); });
    costumeButton = makeButton_("BtnLobbyCostume", GROWTH_BUTTON_Z_INDEX, [] { MenuPanel::open<CostumePanel>(); });
    // The sound comes first because creating the battle closes this lobby; nothing that uses the
    // lobby should follow that call.
    revivalButton = makeButton_("BtnLobbyRevival", UI_Z_INDEX, [this] {
        GameSound::play("rebirthButton", gameStore);
        corvaneengine::Scene::create<Battle>();
    });
    skillButton = makeButton_("BtnLobbySkill", GROWTH_BUTTON_Z_INDEX, [] { MenuPanel::open<SkillPanel>(); });
    memberButton = makeButton_("BtnLobbyMember", GROWTH_BUTTON_Z_INDEX, [] { MenuPanel::open<MemberPanel>(); });
    optionButton = makeButton_("BtnLobbyOption", UI_Z_INDEX,
                               [] { std::make_shared<LobbyOptionPanel>()->appendTo(CorvaneEngine::screen); });
    newsButton = makeButton_("BtnLobbyNews", UI_Z_INDEX, [this] { openNews_(); });
    communityButton = makeButton_("BtnLobbyCommunity", UI_Z_INDEX, [this] {
        GameSound::play("positiveButton", gameStore);
        CorvaneEngine::openURL(communityPageUrl());
    });
    pvpButton = makeButton_("BtnLobbyPvP", UI_Z_INDEX,
                            [] { corvaneengine::Popup::create<Alert>(CorvaneEngine::msg("PVP_COMING_SOON")); });

    // Missing art is logged and passed over, so a faulty label or badge does not stop the other
    // buttons.
    if (const auto label = revivalButton->innerSymbol->find("LabelLobbyRevival")) {
        label->findText("Revival")->setContent(CorvaneEngine::msg("REVIVAL"));
    } else {
        corvaneengine::log::error(LOG_COMPONENT, "\"BtnLobbyRevival\" lacks its child \"LabelLobbyRevival\"");
    }
    if (const auto badge = newsButton->innerSymbol->find("McNewsAlert")) {
        // Hidden from the start; only an answer to checkNews_ that counts unseen news shows it.
        badge->hide();
    } else {
        corvaneengine::log::error(LOG_COMPONENT, "\"BtnLobbyNews\" lacks its child \"McNewsAlert\"");
    }
    // The buttons join the screen only after the label and the badge are set, so they are complete
    // when first seen.
    for (const auto& button : buttons_()) {
        button->innerSymbol->vectorOptimize();
        button->appendTo(CorvaneEngine::screen);
    }
}

// The one list that both makeButtons_ and close walk. A button left out of it would be neither put
// on the screen nor removed.
std::vector<std::shared_ptr<UIButton>> Lobby::buttons_() const
{
    return {rankButton,  questButton,  cashShopButton, statusButton, costumeButton,   revivalButton,
            skillButton, memberButton, optionButton,   newsButton,   communityButton, pvpButton};
}

std::string Lobby::newsPageUrl() { return Settings::VELUNE_NETWORK_URL + "/app/" + Settings::VELUNE_APP_ID + "/news"; }

std::string Lobby::communityPageUrl()
{
    return Settings::VELUNE_NETWORK_URL + "/app/" + Settings::VELUNE_APP_ID + "/community";
}

void Lobby::checkNews_()
{
    const nlohmann::json lastNewsId = gameStore.get(GameStore::LAST_NEWS_ID);
    nlohmann::json fields = nlohmann::json::object();
    fields["appId"] = Settings::VELUNE_APP_ID;
    fields["lastNewsId"] = lastNewsId;
    fields["language"] = CorvaneEngine::language;
    // Looked up before the request, so the answer needs only the badge and the button whose guard
    // it runs under, not the lobby.
    const auto badge = newsButton->innerSymbol->find("McNewsAlert");
    // Errors are ignored: the badge stays as it is.
    corvaneengine::Request(
        Settings::VELUNE_NETWORK_URL + "/api/checknews", "POST", fields, [] {},
        newsButton->guard([badge](const std::string& text) {
            // The answer is plain text: "3" shows the badge, while "0" or text without a leading
            // number leaves it as it is.
            const std::optional<std::int64_t> count = WholeNumber::readLeading(text);
            if (badge && count && *count > 0) {
                badge->show();
            }
        }));
}

// The badge goes at the tap, without waiting for the server. If the request then fails, the stored
// id stays old, and the next lobby's check can bring the badge back.
void Lobby::openNews_()
{
    GameSound::play("positiveButton", gameStore);
    CorvaneEngine::openURL(newsPageUrl());
    if (const auto badge = newsButton->innerSymbol->find("McNewsAlert")) {
        badge->hide();
    }
    nlohmann::json fields = nlohmann::json::object();
    fields["appId"] = Settings::VELUNE_APP_ID;
    fields["language"] = CorvaneEngine::language;
    // The answer only reaches the store, so it is kept even after the lobby has closed.
    corvaneengine::Request(
        Settings::VELUNE_NETWORK_URL + "/api/lastnews", "POST", fields, [] {}, &keepLastNewsId);
}

void Lobby::installBackKey_()
{
    // A second registration would make one key press act twice, and this runs in the constructor
    // of each lobby.
    if (backKeyHandler_) {
        return;
    }
    // For the rest of the run, in every scene.
    backKeyHandler_ = corvaneengine::makeFunc<void(const corvaneengine::Event&)>(&Lobby::onBackKey_);
    CorvaneEngine::screen->on("keydown", backKeyHandler_);
}

// Uses no lobby object, because it also runs while other scenes are open.
void Lobby::onBackKey_(const corvaneengine::Event& event)
{
    if (event.keyCode != corvaneengine::Event::BACK_KEY_CODE) {
        return;
    }
    // One press does one thing: with a panel open it closes that panel, and the question about
    // leaving has to wait for another press.
    if (nowPanel) {
        nowPanel->disappear();
        return;
    }
    corvaneengine::Popup::create<Confirm>(CorvaneEngine::msg("REALLY_EXIT"), [] { CorvaneEngine::exit(); });
}

// The counts are compared for equality, so raising the stored count ends a reminder. At most one
// of the two shows per lobby.
void Lobby::showReminders_()
{
    const std::int64_t count = WholeNumber::of(gameStore.get(GameStore::LAUNCH_COUNT)).value_or(0);
    if (count == REVIEW_REMINDER_LAUNCH_COUNT) {
        corvaneengine::Popup::create<Confirm>(CorvaneEngine::msg("PLEASE_WRITE_REVIEW"), [] {
            // Every system name other than "iOS" leads to the Android page.
            CorvaneEngine::openURL(CorvaneEngine::osName == "iOS" ? Settings::IOS_URL : Settings::ANDROID_URL);
        });
        // At once, so that a later lobby of this launch does not remind again.
        addToLaunchCount(gameStore);
    } else if (count == LINK_REMINDER_LAUNCH_COUNT) {
        corvaneengine::Popup::create<Alert>(CorvaneEngine::msg("PLEASE_CONNECT_VELUNE_NETWORK"));
        addToLaunchCount(gameStore);
    }
}

// Removes only what this scene put up. The figures and the back key handler are left alone on
// purpose, as the next scene goes on using them.
void Lobby::close()
{
    // The music may already be gone, because init clears the same pointer.
    if (bgm) {
        bgm->stop();
        bgm.reset();
    }
    skeletonInfo->remove();
    for (const auto& button : buttons_()) {
        button->remove();
    }
}
