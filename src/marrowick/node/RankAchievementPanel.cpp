/*
 * Drives one panel with two pages, ranking and achievements, that share the "Contents" clip and
 * one scrolling list. Opening a page or changing its category goes through showPage_, which drops
 * what the last page owned and remakes the clip; the page's builder then fills in texts, buttons
 * and list rows. The achievement page is built from local data, while the ranking page also asks
 * the server, and its answers carry the pageBuild_ number they were asked under so that late ones
 * can be told apart. Touch drag and wheel both move the list through moveListTo_, within limits
 * set once the rows are counted. A chosen title stays local until saveTitle_ has it confirmed by
 * the server. Lobby::nowPanel points at the panel from the end of construction until remove or the
 * destructor.
 */
#include "marrowick/node/RankAchievementPanel.hpp"

#include "Marrowick.hpp"
#include "MessageTable.hpp"
#include "Settings.hpp"

#include "marrowick/GameDialog.hpp"
#include "marrowick/GameSound.hpp"
#include "marrowick/node/Alert.hpp"
#include "marrowick/node/IdleSkeleton.hpp"
#include "marrowick/node/Loading.hpp"
#include "marrowick/scene/Lobby.hpp"

#include "corvaneengine/CorvaneEngine.hpp"
#include "corvaneengine/EncryptionRequest.hpp"
#include "corvaneengine/Func.hpp"
#include "corvaneengine/Log.hpp"
#include "corvaneengine/Request.hpp"
#include "corvaneengine/Text.hpp"
#include "corvaneengine/nativebridge/NativeBridge.hpp"
#include "corvaneengine/node/Button.hpp"
#include "corvaneengine/node/GaugeBar.hpp"
#include "rules/Achievements.hpp"

#include <algorithm>
#include <cctype>
#include <utility>

namespace {

using corvaneengine::CorvaneEngine;
using corvaneengine::Event;
using corvaneengine::Symbol;

constexpr const char* LOG_COMPONENT = "RankAchievementPanel";
// Bitmap-cache sizes (they change nothing but the request).
constexpr double PANEL_WIDTH = 1000;
constexpr double PANEL_HEIGHT = 720;
constexpr double CLOSE_SIZE = 128;
constexpr double CATEGORY_SIZE = 96;
constexpr double RANK_ROW_WIDTH = 560;
constexpr double RANK_ROW_HEIGHT = 74;
constexpr double ACHIEVEMENT_ROW_WIDTH = 600;
constexpr double ACHIEVEMENT_ROW_HEIGHT = 108;
// A rank from this one on shows the plain icon with its number.
constexpr int NUMBERED_RANK = 5;
// Frame labels of "Contents". showPage_ also compares its label with this one to decide which tab
// is lit.
constexpr const char* RANK_PAGE = "Rank";
constexpr const char* ACHIEVEMENT_PAGE = "Achievements";

// Logs and returns; callers carry on without the part, so incomplete art costs a button or a text
// but not the panel.
void missing(const std::string& what)
{
    corvaneengine::log::error(LOG_COMPONENT, std::string("\"") + RankAchievementPanel::SYMBOL + "\" lacks " + what);
}

void alertUnknownError() { corvaneengine::Popup::create<Alert>(CorvaneEngine::msg("UNKNOWN_ERROR")); }

// Turns a stored title type into the form the message keys use, "kill" to "KILL". The lambda takes
// unsigned char because std::toupper is undefined for negative char values, which bytes above 127
// can be.
std::string upper(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// The way back from upper: achievement types are upper case in the tables, but a chosen title is
// kept and sent in lower case.
std::string lower(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

void setText(const std::shared_ptr<Symbol>& holder, const std::string& field, const std::string& text)
{
    if (holder) {
        holder->findText(field)->setContent(text);
    }
}

// A nested holder's field ("LableMyRankPoint1" / "LabelPoint").
void setInnerText(const std::shared_ptr<Symbol>& parent, const std::string& holder, const std::string& field,
                  const std::string& text)
{
    // A null parent ends in the same branch as a missing holder, so both are logged.
    if (const auto inner = parent ? parent->find(holder) : nullptr) {
        inner->findText(field)->setContent(text);
    } else {
        missing("\"" + holder + "\"");
    }
}

// An icon of ranks 1 to 4, or the numbered one; a rank below 1 (no place) hides it.
void showRankIcon(const std::shared_ptr<Symbol>& icon, std::int64_t rank)
{
    if (!icon) {
        return;
    }
    if (rank < 1) {
        icon->hide();
        return;
    }
    // Needed because the own-rank icons are hidden while their ranks are loading.
    icon->show();
    if (rank < NUMBERED_RANK) {
        // Up to here rank and frame number are the same, so rank 3 stops on frame 3.
        icon->stop(static_cast<int>(rank));
        return;
    }
    // Higher ranks share this frame: rank 12 stops on frame 5 and writes "12". The frame is set
    // before its text is looked up.
    icon->stop(NUMBERED_RANK);
    icon->findText("LabelRank")->setContent(std::to_string(rank));
}

} // namespace

// All or nothing: one absent or non-integer field rejects the whole answer, so a caller can't get
// a half-filled set. An answer with three ranks but no "myDeathRank" gives nullopt, and so does
// 3.0 in place of 3. Text that failed to parse arrives as a discarded value, which is not an
// object and stops at the first check.
std::optional<RankAchievementPanel::MyRanking> RankAchievementPanel::MyRanking::parse(const nlohmann::json& answer)
{
    if (!answer.is_object()) {
        return std::nullopt;
    }
    MyRanking ranks;
    // Pairs each JSON name with a pointer to the member it fills; a new rank needs an entry here
    // as well as the field.
    for (const auto& [name, field] :
         {std::pair{"myWeeklyKillRank", &MyRanking::myWeeklyKillRank},
          std::pair{"myLevelRank", &MyRanking::myLevelRank}, std::pair{"myKillRank", &MyRanking::myKillRank},
          std::pair{"myDeathRank", &MyRanking::myDeathRank}}) {
        const auto it = answer.find(name);
        if (it == answer.end() || !it->is_number_integer()) {
            return std::nullopt;
        }
        ranks.*field = it->get<std::int64_t>();
    }
    return ranks;
}

// The tabs are made before showRank because showPage_ sets which of them is active. Missing art
// leaves the matching pointer null, and the later code tests for that.
RankAchievementPanel::RankAchievementPanel() : corvaneengine::UI(SYMBOL, PANEL_WIDTH, PANEL_HEIGHT, X, Y, Z_INDEX)
{
    GameDialog::playOpenSounds(gameStore);
    contentsSymbol = symbol->find("Contents");
    if (!contentsSymbol) {
        missing("\"Contents\"");
    } else {
        contentsSymbol->stop(RANK_PAGE);
        // The tabs span both pages: their handlers outlive every rebuild.
        const auto tab = [this](const std::string& name, auto show) -> std::shared_ptr<corvaneengine::Button> {
            const auto art = contentsSymbol->find(name);
            if (!art) {
                missing("\"Contents/" + name + "\"");
                return nullptr;
            }
            auto button = std::make_shared<corvaneengine::Button>(art);
            button->on("tap", corvaneengine::makeFunc<void(const Event&)>(guard([this, show](const Event&) {
                           GameSound::play("tabClick", gameStore);
                           (this->*show)();
                       })));
            return button;
        };
        rankButton = tab("BtnRank", &RankAchievementPanel::showRank);
        achievementButton = tab("BtnAchievements", &RankAchievementPanel::showAchievement);
    }
    if (const auto art = symbol->find("BtnMenuClose")) {
        auto close = std::make_shared<corvaneengine::Button>(art, CLOSE_SIZE, CLOSE_SIZE);
        close->on("tap", corvaneengine::makeFunc<void(const Event&)>(guard([this](const Event&) { disappear(); })));
        // Held in panelNodes_, not pageNodes_, so that clearPage_ does not take the close button
        // away on a page change.
        panelNodes_.push_back(std::move(close));
    } else {
        missing("\"BtnMenuClose\"");
    }
    // Builds the first page at once, which also sends the first ranking requests.
    showRank();
    Lobby::nowPanel = this;
}

// Covers a panel destroyed without remove. The comparison keeps it from clearing the pointer when
// another panel has since taken the place.
RankAchievementPanel::~RankAchievementPanel()
{
    if (Lobby::nowPanel == this) {
        Lobby::nowPanel = nullptr;
    }
}

// Type "kill" with key 2 reads the message "ACHIEVEMENT_KILL_TITLE_2_NAME". Without a type the key
// is ignored and the text for having no title is used.
std::string RankAchievementPanel::titleText(const std::optional<std::string>& titleType, int titleKey)
{
    if (!titleType) {
        return CorvaneEngine::msg("NO_SKELETON_TITLE");
    }
    return CorvaneEngine::msg("ACHIEVEMENT_" + upper(*titleType) + "_TITLE_" + std::to_string(titleKey) + "_NAME");
}

// Gives 0 both when no player record is loaded and when measureOf has no value for the type, so
// callers need no separate case for either.
std::int64_t RankAchievementPanel::currentAmount(std::string_view type)
{
    if (!Marrowick::playerSkeletonData) {
        return 0;
    }
    return rules::Achievements::measureOf(type, *Marrowick::playerSkeletonData, Marrowick::playerSkinItemDataSet,
                                          Marrowick::playerMemberDataSet)
        .value_or(0);
}

// The lowest y the list may reach: the start moved up by one pitch for each row that does not fit.
// With a start of 100, a pitch of 50 and three rows too many, that is 100 - 150 = -50. When all
// rows fit, the max with 0 makes it equal to the start, and the list stays still.
double RankAchievementPanel::endLimit(double startLimit, int rows, double pitch)
{
    return startLimit - std::max(0, rows - VISIBLE_ROWS) * pitch;
}

// std::clamp requires endLimit not to exceed startLimit, which endLimit() ensures for a positive
// pitch. With limits of 100 and -50, a y of 130 becomes 100 and -80 becomes -50.
double RankAchievementPanel::clampListY(double y, double startLimit, double endLimit)
{
    return std::clamp(y, endLimit, startLimit);
}

// Looked up on each call because showPage_ remakes the clip; a pointer kept from before a page
// change would refer to the old one.
std::shared_ptr<Symbol> RankAchievementPanel::page_() const
{
    return contentsSymbol ? contentsSymbol->find("McRankContents") : nullptr;
}

// Ends everything tied to the page on show. It runs before each page is built and again from
// remove.
void RankAchievementPanel::clearPage_()
{
    // Requests remember the number they started under; raising it marks their answers as belonging
    // to a page that is gone.
    ++pageBuild_;
    // A running drag moves the list, so it is let go before the list node is dropped.
    listDrag_.release();
    if (wheelHandler && CorvaneEngine::screen) {
        // The handler sits on the screen node, which is not part of the page. It has to be taken
        // off while wheelHandler still holds it, or each rebuild would leave one more behind.
        CorvaneEngine::screen->off("wheel", *wheelHandler);
    }
    wheelHandler.reset();
    pageNodes_.clear();
    listNode.reset();
    listRows = 0;
    // The marked row belongs to the old list. The chosen title itself is reset in showAchievement.
    selectedAchievementItem.reset();
}

void RankAchievementPanel::showPage_(const std::string& away, const std::string& label)
{
    clearPage_();
    if (!contentsSymbol) {
        return;
    }
    // Away and back: the page clip and its children are made anew.
    contentsSymbol->stop(away);
    // Callers pass the other page as away, so the label changes even when the same page is asked
    // for again, as on a category tap.
    contentsSymbol->stop(label);
    const bool isRank = label == RANK_PAGE;
    if (rankButton) {
        isRank ? rankButton->active() : rankButton->inactive();
    }
    if (achievementButton) {
        isRank ? achievementButton->inactive() : achievementButton->active();
    }
}

// The button is kept in pageNodes_ and so lasts until the next clearPage_. One size serves as both
// width and height.
void RankAchievementPanel::makeButton_(const std::shared_ptr<Symbol>& art, double size, std::function<void()> onTap)
{
    auto button = std::make_shared<corvaneengine::Button>(art, size, size);
    button->on("tap", corvaneengine::makeFunc<void(const Event&)>(
                          guard([onTap = std::move(onTap)](const Event&) { onTap(); })));
    pageNodes_.push_back(std::move(button));
}

// ---- the ranking page ----------------------------------------------------------

void RankAchievementPanel::showRank()
{
    showPage_(ACHIEVEMENT_PAGE, RANK_PAGE);
    showRankPage_();
}

// Shows what is known locally first, then the own ranks from myRankingInfo or a request. The list
// is requested on every build, so a category tap also refreshes it.
void RankAchievementPanel::showRankPage_()
{
    const auto page = page_();
    if (!page) {
        missing("\"Contents/McRankContents\" on \"Rank\"");
        return;
    }
    // Categories are frames of the page clip, so the frame is set before the children below are
    // looked up.
    page->stop(nowRankCategory);
    for (const RankCategory& category : RANK_CATEGORIES) {
        const auto art = page->find(std::string(category.button));
        if (!art) {
            missing("\"" + std::string(category.button) + "\"");
            continue;
        }
        makeButton_(art, CATEGORY_SIZE, [this, name = std::string(category.name)] {
            GameSound::play("tabClick", gameStore);
            // Stored before showRank, since the rebuild reads it for the frame, the request type
            // and the points column.
            nowRankCategory = name;
            showRank();
        });
    }
    if (const auto google = page->find("BtnRankGoogle")) {
        if (CorvaneEngine::osName == "Android") {
            makeButton_(google, CATEGORY_SIZE, [this] {
                GameSound::play("tabClick", gameStore);
                Marrowick::show3rdPartyLeaderboard(
                    [] { corvaneengine::Popup::create<Alert>(CorvaneEngine::msg("SHOW_GOOGLE_LEADERBOARD_ERROR")); });
            });
        } else {
            google->hide();
        }
    }

    // Without a player record these texts and the head are left as the art has them.
    if (const auto& record = Marrowick::playerSkeletonData) {
        if (const auto profile = page->find("McMyProfile")) {
            if (const auto head = profile->find("PlayerHead")) {
                // Heads count from 0 and frames from 1, so head 0 shows frame 1.
                head->stop(record->skin.head + 1);
            }
        }
        setText(page, "LabelMyTitleReward", titleText(record->titleType, record->titleKey));
        setText(page, "LabelMyName", record->name);
        setText(page, "LabelMyLv", "Lv " + std::to_string(record->level));
        // The fields are numbered like the icons: weekly kills, level, kills, deaths. Number 2 is
        // absent here because the level is written to "LabelMyLv" above.
        setInnerText(page, "LableMyRankPoint1", "LabelPoint", std::to_string(record->thisWeekKillCount));
        setInnerText(page, "LableMyRankPoint3", "LabelPoint", std::to_string(record->killCount));
        setInnerText(page, "LableMyRankPoint4", "LabelPoint", std::to_string(record->deathCount));
    }

    // Once an answer has been accepted it serves later builds of the page, with no second request.
    if (myRankingInfo) {
        showOwnRanks_(*myRankingInfo);
    } else {
        for (int i = 1; i <= 4; ++i) {
            if (const auto icon = page->find("LableMyRankIcon" + std::to_string(i))) {
                icon->hide();
            }
        }
        loadMyRanking_();
    }
    // The list node must exist before the request, because showRankRows_ appends to it and gives
    // up when it is null. Until the answer comes the list is empty.
    makeList_(page->find("McRankList"));
    loadRanking_();
}

void RankAchievementPanel::showOwnRanks_(const MyRanking& ranks)
{
    const auto page = page_();
    if (!page) {
        return;
    }
    // The order must match icons 1 to 4; a value below 1 hides its icon.
    const std::array<std::int64_t, 4> values = {ranks.myWeeklyKillRank, ranks.myLevelRank, ranks.myKillRank,
                                                ranks.myDeathRank};
    for (int i = 0; i < 4; ++i) {
        showRankIcon(page->find("LableMyRankIcon" + std::to_string(i + 1)), values[i]);
    }
}

void RankAchievementPanel::loadMyRanking_()
{
    const int build = pageBuild_;
    const nlohmann::json params = {{"skeletonId", gameStore.get(GameStore::SKELETON_ID)}};
    // Errors leave the icons hidden; the next build of the page asks again.
    corvaneengine::Request(
        Settings::SERVER_URL + "/loadMyRanking", "POST", params, [] {}, guard([this, build](const std::string& text) {
            // Parsing with exceptions off turns broken text into a value that MyRanking::parse
            // rejects.
            const auto ranks = MyRanking::parse(nlohmann::json::parse(text, nullptr, false));
            if (!ranks) {
                return;
            }
            // Kept even if the page has changed meanwhile, since the ranks don't depend on the
            // category; only the drawing below needs the same build.
            myRankingInfo = ranks;
            if (build == pageBuild_) {
                showOwnRanks_(*ranks);
            }
        }));
}

void RankAchievementPanel::loadRanking_()
{
    const int build = pageBuild_;
    const auto category = std::find_if(RANK_CATEGORIES.begin(), RANK_CATEGORIES.end(),
                                       [&](const RankCategory& c) { return c.name == nowRankCategory; });
    // A category name that is not in the table falls back to the first entry's type.
    const std::string type(category != RANK_CATEGORIES.end() ? category->type : RANK_CATEGORIES[0].type);
    // Held weakly, so finish does nothing if the loading figure is already gone by the time the
    // answer arrives.
    const std::weak_ptr<Loading> loading = corvaneengine::Loading::create<Loading>();
    const auto finish = [loading] {
        if (const auto figure = loading.lock()) {
            figure->remove();
        }
    };
    const nlohmann::json params = {{"skeletonId", gameStore.get(GameStore::SKELETON_ID)}, {"type", type}};
    corvaneengine::Request(
        Settings::SERVER_URL + "/loadRanking", "POST", params,
        [finish] {
            finish();
            alertUnknownError();
        },
        [finish, show = guard([this, build](const std::string& text) {
                     // An answer for a list no longer shown is dropped.
                     if (build != pageBuild_) {
                         return;
                     }
                     // Broken text or a non-array becomes an empty array, which leaves an empty
                     // list that cannot scroll.
                     const auto rows = nlohmann::json::parse(text, nullptr, false);
                     showRankRows_(rows.is_array() ? rows : nlohmann::json::array());
                 })](const std::string& text) {
            // Comes before the build check inside show, so the loading figure is removed even when
            // the answer is dropped.
            finish();
            show(text);
        });
}

// A row's place comes from its position in the answer, not from a field, so the answer has to be
// sorted already.
void RankAchievementPanel::showRankRows_(const nlohmann::json& rows)
{
    if (!listNode) {
        return;
    }
    const bool isLevel = nowRankCategory == "Lv";
    int i = 0;
    for (const auto& value : rows) {
        if (!value.is_object()) {
            // Skipped without raising i, so a bad entry leaves no gap in the list; the rows after
            // it move up by one place.
            continue;
        }
        const rules::SkeletonRecord row = rules::SkeletonRecord::fromJson(value);
        auto item = std::make_shared<corvaneengine::Node>("BtnRankList", std::nullopt, std::nullopt, RANK_ROW_X,
                                                          RANK_ROW_PITCH * i + RANK_ROW_Y);
        const auto& art = item->symbol;
        showRankIcon(art->find("McRankIcon"), i + 1);
        if (const auto profile = art->find("McProfile")) {
            if (const auto head = profile->find("PlayerHead")) {
                head->stop(row.skin.head + 1);
                head->capture();
            }
        }
        setText(art, "LabelLv", std::to_string(row.level));
        setText(art, "LabelTitleReward", titleText(row.titleType, row.titleKey));
        // Chosen by the language of the row's player, not that of this device's player, so that
        // names in other scripts use their own font. A font without a scale is shown at 1.
        const auto font = MessageTable::nameFontFor(row.language);
        const auto name = art->findText("LabelName");
        name->setContent(row.name);
        name->setFont(font.font, font.scale.value_or(1));
        // The level ranking hides the points column, as "LabelLv" already shows the value that is
        // ranked.
        if (isLevel) {
            if (const auto icon = art->find("ImgRankPointIcon")) {
                icon->hide();
            }
            if (const auto points = art->find("LabelRankPoint")) {
                points->hide();
            }
        } else {
            // Every category other than "Lv", "WeeklyKill" and "Kill" shows deaths.
            const std::int64_t points = nowRankCategory == "WeeklyKill" ? row.thisWeekKillCount
                                        : nowRankCategory == "Kill"     ? row.killCount
                                                                        : row.deathCount;
            setInnerText(art, "LabelRankPoint", "LabelPoint", std::to_string(points));
        }
        // Done after the texts and icons are set, so that the cached bitmap holds the finished
        // row.
        art->optimize(RANK_ROW_WIDTH, RANK_ROW_HEIGHT);
        item->appendTo(listNode);
        ++i;
    }
    setScrollLimits_(i, RANK_ROW_PITCH);
}

// ---- the achievement page ------------------------------------------------------

void RankAchievementPanel::showAchievement()
{
    // A title picked but not saved is dropped on each rebuild, a category change included, as the
    // row that showed it goes too.
    selectedTitleType.reset();
    selectedTitleKey = 0;
    showPage_(RANK_PAGE, ACHIEVEMENT_PAGE);
    showAchievementPage_();
}

void RankAchievementPanel::showAchievementPage_()
{
    const auto page = page_();
    if (!page) {
        missing("\"Contents/McRankContents\" on \"Achievements\"");
        return;
    }
    page->stop(nowAchievementCategory);
    const auto& record = Marrowick::playerSkeletonData;
    setText(page, "LabelMyTitleReward",
            record ? titleText(record->titleType, record->titleKey) : CorvaneEngine::msg("NO_SKELETON_TITLE"));
    setText(page, "LabelMyName", record ? record->name : std::string());
    if (const auto preview = page->find("PreviewPosition")) {
        preview->setScale(PREVIEW_SCALE);
        auto holder = std::make_shared<corvaneengine::Node>(preview);
        // Without a player record the figure is made with no skin.
        auto figure = std::make_shared<IdleSkeleton>(0, 0, record ? std::optional(record->skin) : std::nullopt);
        figure->appendTo(holder);
        pageNodes_.push_back(std::move(holder));
    } else {
        missing("\"PreviewPosition\"");
    }
    if (const auto save = page->find("BtnSave")) {
        makeButton_(save, CATEGORY_SIZE, [this] { saveTitle_(); });
    }
    if (const auto cancel = page->find("BtnCancel")) {
        makeButton_(cancel, CATEGORY_SIZE, [this] { cancelTitle_(); });
    }
    for (const AchievementCategory& category : ACHIEVEMENT_CATEGORIES) {
        const auto art = page->find(std::string(category.button));
        if (!art) {
            missing("\"" + std::string(category.button) + "\"");
            continue;
        }
        makeButton_(art, CATEGORY_SIZE, [this, name = std::string(category.name)] {
            GameSound::play("tabClick", gameStore);
            // Set first because the rebuild picks the frame and the achievement types from it.
            nowAchievementCategory = name;
            showAchievement();
        });
    }
    if (const auto google = page->find("BtnAchievementGoogle")) {
        if (CorvaneEngine::osName == "Android") {
            makeButton_(google, CATEGORY_SIZE, [this] {
                GameSound::play("tabClick", gameStore);
                if (CorvaneEngine::nativeBridge) {
                    CorvaneEngine::nativeBridge->showAchievements([] {
                        corvaneengine::Popup::create<Alert>(CorvaneEngine::msg("SHOW_GOOGLE_ACHIEVEMENTS_ERROR"));
                    });
                }
            });
        } else {
            google->hide();
        }
    }

    makeList_(page->find("McAchievementsList"));
    const auto category = std::find_if(ACHIEVEMENT_CATEGORIES.begin(), ACHIEVEMENT_CATEGORIES.end(),
                                       [&](const AchievementCategory& c) { return c.name == nowAchievementCategory; });
    // makeList_ leaves listNode null when the art has no list clip; then no rows are made and the
    // count stays 0.
    if (listNode && category != ACHIEVEMENT_CATEGORIES.end()) {
        // Rows come in the order of the category's types and, within a type, in the order of LIST.
        // Empty entries in types are passed over.
        for (const std::string_view type : category->types) {
            for (const rules::Achievement& step : rules::Achievements::LIST) {
                if (!type.empty() && step.type == type) {
                    createAchievementItem(listNode, type, step.index, step.amount, step.crystal);
                }
            }
        }
    }
    // createAchievementItem has counted the rows in listRows, so this call passes the count
    // through and works out the lower limit.
    setScrollLimits_(listRows, ACHIEVEMENT_ROW_PITCH);
}

void RankAchievementPanel::createAchievementItem(const std::shared_ptr<corvaneengine::Node>& list,
                                                 std::string_view type, int index, std::int64_t totalAmount,
                                                 int crystal)
{
    // The row goes below those already in the list, so rows must be added in display order: the
    // first sits at ACHIEVEMENT_ROW_Y, the next one pitch lower.
    const int n = static_cast<int>(list->childNodes.size());
    auto art = std::make_shared<Symbol>("BtnAchievementList", ACHIEVEMENT_ROW_X,
                                        ACHIEVEMENT_ROW_PITCH * n + ACHIEVEMENT_ROW_Y);
    const std::string typeName(type);
    const std::string title =
        CorvaneEngine::msg("ACHIEVEMENT_" + typeName + "_TITLE_" + std::to_string(index) + "_NAME");
    if (const auto icon = art->find("McAchievementIcon")) {
        const int frame = type == "GOLD"                                                        ? 1
                          : type == "KILL"                                                      ? 2
                          : type == "DEATH"                                                     ? 3
                          : (type == "LEVEL" || type == "ATT" || type == "DEF" || type == "HP") ? 4
                                                                                                : 6;
        icon->stop(frame);
    }
    setText(art, "LabelTitleReward", title);
    setText(art, "LabelDesc", CorvaneEngine::msg("ACHIEVEMENT_" + typeName + "_NAME", totalAmount));
    if (const auto slot = art->find("RewardItem")) {
        const auto reward = std::make_shared<Symbol>("McRewardItem");
        // A reward of exactly LARGE_REWARD_CRYSTALS already gets frame 4.
        reward->stop(crystal < LARGE_REWARD_CRYSTALS ? 3 : 4);
        reward->setScale(REWARD_ICON_SCALE);
        slot->append(*reward);
    }
    setInnerText(art, "LabelRewardItem", "LabelReward", "x" + std::to_string(crystal));
    // Capped so that text and gauge don't run past the target: 750 of 500 shows "500/500". The
    // test for a reached row below still holds, since the capped amount equals the target.
    const std::int64_t amount = std::min(currentAmount(type), totalAmount);
    setInnerText(art, "LabelStatusExpPercent", "StatusExpPercent",
                 std::to_string(amount) + "/" + std::to_string(totalAmount));
    if (const auto gauge = art->find("McGauge")) {
        auto bar = std::make_shared<corvaneengine::GaugeBar>(gauge, static_cast<double>(totalAmount));
        bar->setValue(static_cast<double>(amount));
        pageNodes_.push_back(std::move(bar));
    }
    const auto selected = art->find("ItemSelected");
    if (selected) {
        selected->hide();
    }
    auto row = std::make_shared<corvaneengine::Button>(art, ACHIEVEMENT_ROW_WIDTH, ACHIEVEMENT_ROW_HEIGHT);
    // Only a reached achievement gets a tap handler; the others are darkened and can't be picked.
    if (amount >= totalAmount) {
        // The handler is stored in the row itself, so a shared pointer here would make the row own
        // itself and never be freed.
        const std::weak_ptr<corvaneengine::Node> weakRow = row;
        row->on("tap", corvaneengine::makeFunc<void(const Event&)>(
                           guard([this, weakRow, title, titleType = lower(type), index](const Event&) {
                               const auto tapped = weakRow.lock();
                               if (!tapped) {
                                   return;
                               }
                               // A tap only previews the title and remembers it; nothing is sent
                               // until the save button calls saveTitle_.
                               setMyTitleLabel_(title);
                               selectedTitleType = titleType;
                               selectedTitleKey = index;
                               // The old mark is hidden before the new one is shown. In that order
                               // a second tap on the same row leaves it marked.
                               if (selectedAchievementItem) {
                                   if (const auto mark = selectedAchievementItem->symbol
                                                             ? selectedAchievementItem->symbol->find("ItemSelected")
                                                             : nullptr) {
                                       mark->hide();
                                   }
                               }
                               if (const auto mark = tapped->symbol->find("ItemSelected")) {
                                   mark->show();
                               }
                               selectedAchievementItem = tapped;
                           })));
    } else {
        art->multiplyColor(128, 128, 128);
    }
    row->appendTo(list);
    ++listRows;
}

// Both pages carry this label, so it writes to whichever is on show and does nothing when there is
// no page clip.
void RankAchievementPanel::setMyTitleLabel_(const std::string& text) { setText(page_(), "LabelMyTitleReward", text); }

void RankAchievementPanel::saveTitle_()
{
    // Nothing is sent without a choice or while a save is still running. The flag is not touched
    // by page changes, so leaving the page and coming back doesn't allow a second save at the same
    // time.
    if (!selectedTitleType || isSavingTitle) {
        return;
    }
    isSavingTitle = true;
    const int build = pageBuild_;
    const std::weak_ptr<Loading> loading = corvaneengine::Loading::create<Loading>();
    const auto finish = [loading] {
        if (const auto figure = loading.lock()) {
            figure->remove();
        }
    };
    // Taken now rather than when the answer comes, so the answer is checked against the skeleton
    // that was playing at the tap.
    const std::optional<std::int64_t> skeletonId =
        Marrowick::playerSkeletonData ? std::optional(Marrowick::playerSkeletonData->id) : std::nullopt;
    const nlohmann::json params = {{"skeletonId", gameStore.get(GameStore::SKELETON_ID)},
                                   {"secureKey", gameStore.get(GameStore::SECURE_KEY)},
                                   {"type", *selectedTitleType},
                                   {"key", selectedTitleKey}};
    corvaneengine::EncryptionRequest(
        Settings::SERVER_URL + "/saveTitle", "POST", params,
        [finish, done = guard([this] { isSavingTitle = false; })] {
            finish();
            done();
            alertUnknownError();
        },
        [finish, done = guard([this] { isSavingTitle = false; }),
         showTitle = guard([this, build](const std::string& title) {
             if (build == pageBuild_) {
                 setMyTitleLabel_(title);
             }
         }),
         skeletonId](const std::string& text) {
            // The figure and the flag are cleared before the answer is checked, so a rejected
            // answer still lets the player try again.
            finish();
            done();
            std::string fault;
            const auto answer = nlohmann::json::parse(text, nullptr, false);
            auto record = rules::SkeletonRecord::parseStrict(answer, fault);
            // Only the record of the skeleton that asked is taken.
            if (!record || !skeletonId || record->id != *skeletonId) {
                alertUnknownError();
                return;
            }
            // The shared record is replaced first, whatever page is on show; showTitle then draws
            // the title only if the page is still the one that asked.
            Marrowick::replacePlayerSkeletonDataFromJson(answer);
            showTitle(titleText(record->titleType, record->titleKey));
            // Opens the store by name because this handler does not capture the panel and so can't
            // use its gameStore member.
            GameSound::play("titleSaved", corvaneengine::Store(GameStore::NAME));
        });
}

// Puts the label back to the title in the player record, undoing the preview; no request is made.
void RankAchievementPanel::cancelTitle_()
{
    const auto& record = Marrowick::playerSkeletonData;
    setMyTitleLabel_(record ? titleText(record->titleType, record->titleKey) : CorvaneEngine::msg("NO_SKELETON_TITLE"));
}

// ---- lists ---------------------------------------------------------------------

void RankAchievementPanel::makeList_(const std::shared_ptr<Symbol>& listClip)
{
    if (!listClip) {
        missing("its list clip");
        return;
    }
    listNode = std::make_shared<corvaneengine::Node>(listClip);
    // With both limits equal the list can't move until setScrollLimits_ is called, for example
    // while the ranking is loading.
    listStartLimit = listEndLimit = listClip->getY();
    listNode->on("touchstart", corvaneengine::makeFunc<void(const Event&)>(guard([this](const Event& event) {
                     if (!listNode || !listNode->symbol) {
                         return;
                     }
                     // Both starting points are noted so each move is measured from the touch, not
                     // from the last move. With the list at 100 and a touch at 300, a move to 260
                     // puts it at 100 + (260 - 300) = 60. Clamping therefore adds up no error
                     // during a drag.
                     dragListY_ = listNode->symbol->getY();
                     dragTouchY_ = event.y;
                     listDrag_.start(*this,
                                     [this](const Event& move) { moveListTo_(dragListY_ + (move.y - dragTouchY_)); });
                 })));
    // Kept in a member because clearPage_ needs the same handler to take it off the screen again.
    wheelHandler = corvaneengine::makeFunc<void(const Event&)>(guard([this](const Event& event) {
        if (listNode && listNode->symbol) {
            moveListTo_(listNode->symbol->getY() + event.wheelDelta * WHEEL_STEP);
        }
    }));
    if (CorvaneEngine::screen) {
        CorvaneEngine::screen->on("wheel", *wheelHandler);
    }
}

void RankAchievementPanel::setScrollLimits_(int rows, double pitch)
{
    listRows = rows;
    listEndLimit = endLimit(listStartLimit, rows, pitch);
}

// Dragging and the wheel both end here, so this is the one place where the limits are applied.
void RankAchievementPanel::moveListTo_(double y)
{
    if (listNode && listNode->symbol) {
        listNode->symbol->setY(clampListY(y, listStartLimit, listEndLimit));
    }
}

// ---- closing -------------------------------------------------------------------

void RankAchievementPanel::disappear()
{
    corvaneengine::UI::disappear();
    GameDialog::playCloseSounds(gameStore);
}

void RankAchievementPanel::remove()
{
    // Comes before the base removal so that the wheel handler leaves the screen and late ranking
    // answers no longer match the build.
    clearPage_();
    corvaneengine::UI::remove();
    CorvaneEngine::forceGarbageCollection();
    if (Lobby::nowPanel == this) {
        Lobby::nowPanel = nullptr;
    }
}
