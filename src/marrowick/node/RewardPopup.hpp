#pragma once

#include "marrowick/GameStore.hpp"

#include "corvaneengine/Store.hpp"
#include "corvaneengine/node/UI.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// The reward popup "McGetReward", shared by achievement and quest rewards: a
// panel at (640, 360) on top of the screen showing the reward picture and the
// title at once, the reward text once its playhead enters frame 4, and from
// frame 7 the OK button, whose first tap makes the popup disappear and then
// runs the popup's OK action; later taps do nothing. It lives on by itself
// until OK is tapped (not tied to any panel). Make it with show().
class RewardPopup : public corvaneengine::UI {
public:
    static constexpr const char* SYMBOL = "McGetReward";
    static constexpr double X = 640;
    static constexpr double Y = 360;
    // The frames the popup's own timeline acts on.
    static constexpr int REWARD_TEXT_FRAME = 4;
    static constexpr int OK_BUTTON_FRAME = 7;
    // Frames of the child "Reward": gold under 5000, gold of 5000 or more,
    // crystals under 50, crystals 50 or more.
    static constexpr int SMALL_GOLD_FRAME = 1;
    static constexpr int LARGE_GOLD_FRAME = 2;
    static constexpr int SMALL_CRYSTAL_FRAME = 3;
    static constexpr int LARGE_CRYSTAL_FRAME = 4;
    // The sound that greets the popup.
    static constexpr const char* JINGLE = "achieveJingle";

    // rewardFrame is the frame of "Reward"; onOk (may be empty) runs after OK started the closing.
    RewardPopup(int rewardFrame, const std::string& title, std::string rewardText, std::function<void()> onOk);

    // Makes the popup, appends it to the screen node and plays the jingle at the stored sound volume.
    static std::shared_ptr<RewardPopup> show(int rewardFrame, const std::string& title, std::string rewardText,
                                             std::function<void()> onOk);

    // The "Reward" frame of a reward in crystals.
    static int crystalRewardFrame(std::int64_t crystal);

private:
    void showRewardText_();
    void wireOkButton_();
    void tapOk_();

    corvaneengine::Store gameStore_{GameStore::NAME};
    std::string rewardText_;
    std::function<void()> okAction_;
    // The OK button's art as last wired; kept so that its clip is told from a new one.
    std::shared_ptr<corvaneengine::Symbol> okButtonArt_;
};
