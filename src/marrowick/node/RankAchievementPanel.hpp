#pragma once

#include "marrowick/GameStore.hpp"

#include "corvaneengine/ScreenDrag.hpp"
#include "corvaneengine/Store.hpp"
#include "corvaneengine/_Symbol/Event.hpp"
#include "corvaneengine/node/UI.hpp"
#include "rules/SkeletonRecord.hpp"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvaneengine {
class Button;
class Symbol;
} // namespace corvaneengine

// The lobby's rankings and achievements panel "McAchievement", two pages
// behind two tabs. The ranking page shows the player's profile with four
// ranks and one of four rankings fetched from the game server; the
// achievement page shows the player's figure and title and the achievements
// of one of five categories with their progress, where a reached one can be
// chosen as the title and saved. On Android each page also opens the game
// service's own view. Every tab or category tap rebuilds its page from
// scratch (the page clip is jumped away and back); the category last shown
// on each page is kept while the panel lives. The caller appends it to the
// screen node; it is the lobby's open panel until it is removed.
class RankAchievementPanel : public corvaneengine::UI {
public:
    static constexpr const char* SYMBOL = "McAchievement";
    static constexpr double X = 640;
    static constexpr double Y = 390;
    static constexpr double Z_INDEX = 99999;

    // The rows of both lists, in their list clips.
    static constexpr double RANK_ROW_X = 325;
    static constexpr double RANK_ROW_Y = 40;
    static constexpr double RANK_ROW_PITCH = 79.95;
    static constexpr double ACHIEVEMENT_ROW_X = 328.475;
    static constexpr double ACHIEVEMENT_ROW_Y = 52.475 + 10;
    static constexpr double ACHIEVEMENT_ROW_PITCH = 114.95;
    // A list scrolls until its last this many rows are in view.
    static constexpr int VISIBLE_ROWS = 3;
    // The list's travel per unit of wheel delta.
    static constexpr double WHEEL_STEP = 10;
    // The player's figure on the achievement page stands in its holder at this scale.
    static constexpr double PREVIEW_SCALE = 1.4;
    static constexpr double REWARD_ICON_SCALE = 0.18;
    // Rewards from this many crystals on show the larger picture (frame 4, else 3) of "McRewardItem".
    static constexpr int LARGE_REWARD_CRYSTALS = 50;

    struct RankCategory {
        std::string_view name;   // the category and the frame label of the page
        std::string_view button; // its button on the page
        std::string_view type;   // what /loadRanking is sent
    };
    static constexpr std::array<RankCategory, 4> RANK_CATEGORIES = {{
        {"WeeklyKill", "BtnRankWeeklyKill", "weeklykill"},
        {"Lv", "BtnRankLv", "lv"},
        {"Kill", "BtnRankKill", "kill"},
        {"Death", "BtnRankDeath", "death"},
    }};
    struct AchievementCategory {
        std::string_view name;
        std::string_view button;
        // The achievement types listed, in this order; empty entries end the list.
        std::array<std::string_view, 5> types;
    };
    static constexpr std::array<AchievementCategory, 5> ACHIEVEMENT_CATEGORIES = {{
        {"Gold", "BtnAchievementGold", {"GOLD"}},
        {"Kill", "BtnAchievementKill", {"KILL"}},
        {"Death", "BtnAchievementDeath", {"DEATH"}},
        {"Status", "BtnAchievementStatus", {"LEVEL", "ATT", "DEF", "HP"}},
        {"Etc", "BtnAchievementEtc", {"ITEM_COUNT", "BUY_MEMBER", "MEMBER_COUNT", "REMOVE_MEMBER", "BUY_CRYSTAL"}},
    }};

    // The player's own ranks, each from 1 (the answer of /loadMyRanking).
    struct MyRanking {
        std::int64_t myWeeklyKillRank = 0;
        std::int64_t myLevelRank = 0;
        std::int64_t myKillRank = 0;
        std::int64_t myDeathRank = 0;
        // An object with the four whole numbers; none for anything else.
        static std::optional<MyRanking> parse(const nlohmann::json& answer);
    };

    RankAchievementPanel();
    ~RankAchievementPanel() override;

    // Builds the ranking page for nowRankCategory and fetches its list (and the own ranks until known).
    void showRank();
    // Builds the achievement page for nowAchievementCategory; the title choice is cleared.
    void showAchievement();
    // Appends one achievement row (type, 1-based index within the type, target, reward crystals) to list.
    void createAchievementItem(const std::shared_ptr<corvaneengine::Node>& list, std::string_view type, int index,
                               std::int64_t totalAmount, int crystal);
    // The base closing, then "closeButton" and "UIPanelUp".
    void disappear() override;
    // The base removal, the garbage-collection hint; the lobby's open panel no
    // longer, and every handler it left on the screen node unregistered.
    void remove() override;

    // The shown name of a title: the achievement's title text, or "No Title" for none.
    static std::string titleText(const std::optional<std::string>& titleType, int titleKey);
    // The player's present amount of an achievement type (the measure its targets are compared with).
    static std::int64_t currentAmount(std::string_view type);
    // Where a list of rows may scroll: from its built y up to rows - VISIBLE_ROWS pitches above it.
    static double endLimit(double startLimit, int rows, double pitch);
    static double clampListY(double y, double startLimit, double endLimit);

    corvaneengine::Store gameStore{GameStore::NAME};
    std::shared_ptr<corvaneengine::Symbol> contentsSymbol;
    std::shared_ptr<corvaneengine::Button> rankButton;
    std::shared_ptr<corvaneengine::Button> achievementButton;
    std::string nowRankCategory = "WeeklyKill";
    std::string nowAchievementCategory = "Gold";
    std::optional<MyRanking> myRankingInfo;
    // The wheel handler of the shown list on the screen node, or none.
    std::optional<corvaneengine::EventHandler> wheelHandler;
    // The highlighted achievement row, or none.
    std::shared_ptr<corvaneengine::Node> selectedAchievementItem;
    // The chosen title: achievement type in lower case and its index; none: nothing chosen.
    std::optional<std::string> selectedTitleType;
    int selectedTitleKey = 0;

    // The shown page's list: its node over the list clip, the row count and the scroll limits.
    std::shared_ptr<corvaneengine::Node> listNode;
    int listRows = 0;
    double listStartLimit = 0;
    double listEndLimit = 0;
    // A /saveTitle on its way: Save does nothing until it answers.
    bool isSavingTitle = false;

private:
    std::shared_ptr<corvaneengine::Symbol> page_() const;
    // Drops the shown page's nodes and handlers before the page clip is made anew.
    void clearPage_();
    void showPage_(const std::string& away, const std::string& label);
    void makeButton_(const std::shared_ptr<corvaneengine::Symbol>& art, double size, std::function<void()> onTap);
    void showRankPage_();
    void showOwnRanks_(const MyRanking& ranks);
    void loadMyRanking_();
    void loadRanking_();
    void showRankRows_(const nlohmann::json& rows);
    void showAchievementPage_();
    void saveTitle_();
    void cancelTitle_();
    // The list clip of the shown page as listNode, with its drag and wheel handlers.
    void makeList_(const std::shared_ptr<corvaneengine::Symbol>& listClip);
    void setScrollLimits_(int rows, double pitch);
    void moveListTo_(double y);
    void setMyTitleLabel_(const std::string& text);

    // Buttons of the shown page (and the tabs and close button, kept for the panel's life).
    std::vector<std::shared_ptr<corvaneengine::Node>> pageNodes_;
    std::vector<std::shared_ptr<corvaneengine::Node>> panelNodes_;
    // Counts page builds: an answer for an earlier build is not shown.
    int pageBuild_ = 0;
    corvaneengine::ScreenDrag listDrag_;
    double dragListY_ = 0;
    double dragTouchY_ = 0;
};
