#pragma once

#include "marrowick/node/MenuPanel.hpp"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace corvaneengine {
class GaugeBar;
class Node;
class Text;
class UIButton;
} // namespace corvaneengine

class IdleSkeleton;

// The status page of the growth panel: the player's figure, level, name,
// experience, attack, defence and HP with their costume bonuses, the status
// points with one button per status to spend them, a level bought for gold,
// and renaming for crystals (which builds a new lobby). Every change is a
// request; only an answer that parses as a skeleton record changes anything,
// and a request runs once at a time. An answer that arrives after the panel
// went still replaces the record, the quests and the achievement checks.
class StatusPanel : public MenuPanel {
public:
    // The status types of /statusLevelUp, in the order of the page's buttons.
    static constexpr const char* ATTACK_TYPE = "attackLevel";
    static constexpr const char* DEFENCE_TYPE = "defenceLevel";
    static constexpr const char* HP_TYPE = "hpLevel";
    // The colours of a positive and a negative costume bonus.
    static constexpr std::uint32_t BONUS_COLOR = 0x14C988;
    static constexpr std::uint32_t MALUS_COLOR = 0xFF0000;

    // removeHandler, optional, runs after every removal of the panel.
    explicit StatusPanel(std::function<void()> removeHandler = {});
    ~StatusPanel() override;

    // MenuPanel's removal, then the remove handler.
    void remove() override;

    // Shows a costume bonus: nothing for 0, "(+3)" in BONUS_COLOR, "(-2)" in MALUS_COLOR.
    static void setPoint(corvaneengine::Text& text, double bonus);

    // The experience bar's maximum and value at a level: the level's span and the experience
    // gained into it, held within 0 and the span.
    struct ExpProgress {
        std::int64_t span = 0;
        std::int64_t gained = 0;
        // The gained share in whole percent, halves up.
        int percent() const;
    };
    static ExpProgress expProgressOf(int level, std::int64_t exp);

    std::shared_ptr<IdleSkeleton> previewSkeleton;
    std::function<void()> removeHandler;

private:
    struct StatusButton {
        const char* type;      // the /statusLevelUp type
        const char* goalType;  // the quest and achievement type
        const char* artName;   // the button clip on the page
        const char* labelName; // the text holder inside it
        const char* fieldName; // its text field
        std::shared_ptr<corvaneengine::UIButton> button;
        std::shared_ptr<corvaneengine::Text> levelText;
    };

    void showTutorial_();
    void buildPreview_();
    void buildStatusButtons_();
    void buildLevelUpButton_();
    void buildRenameButton_();

    void showLevel_();
    void showExp_();
    void showStatus_(const StatusButton& status);
    void showPoint_();
    void showLevelUpPrice_();
    void activateStatusButtons_();

    void spendPoint_(StatusButton& status);
    void onPointSpent_(StatusButton& status);
    void buyLevel_();
    void onLevelBought_();
    void askRename_();
    void askName_();
    void rename_(const std::string& name);

    // Sends an enciphered game-server request with the caller's credentials and the loading
    // figure. takeRecord runs for an answer that is a skeleton record, after it replaced
    // playerSkeletonData, whether or not the panel is still there; onPanel then, only while it is.
    void send_(const std::string& path, nlohmann::json fields, std::function<void()> takeRecord,
               std::function<void()> onPanel);

    std::shared_ptr<corvaneengine::Text> text_(const char* name) const;

    std::shared_ptr<corvaneengine::Node> previewPosition_;
    std::shared_ptr<corvaneengine::Text> levelText_;
    std::shared_ptr<corvaneengine::Text> nameText_;
    std::shared_ptr<corvaneengine::Text> expText_;
    std::shared_ptr<corvaneengine::Text> expPercentText_;
    std::shared_ptr<corvaneengine::Text> pointText_;
    std::shared_ptr<corvaneengine::GaugeBar> expGauge_;
    std::shared_ptr<corvaneengine::UIButton> levelUpButton_;
    std::shared_ptr<corvaneengine::Text> levelUpPriceText_;
    std::shared_ptr<corvaneengine::UIButton> renameButton_;
    std::array<StatusButton, 3> statusButtons_;
    // A request of this panel runs: taps that would send another do nothing.
    bool isRequesting_ = false;
};
