#pragma once

#include "marrowick/GameStore.hpp"

#include "corvaneengine/Sound.hpp"
#include "corvaneengine/Store.hpp"
#include "corvaneengine/node/Button.hpp"
#include "corvaneengine/node/GaugeBar.hpp"
#include "corvaneengine/node/Popup.hpp"

#include <cstdint>
#include <memory>
#include <string>

// The result of a battle, "McResult": the level, the experience within it and
// a level-up mark from the player's record (already the one the game server
// answered), and the battle's experience, kills and gold. Its OK constructs the
// lobby once and, the first time on a device out of lite mode, suggests lite
// mode. Make it with corvaneengine::Popup::create<BattleResultPopup>(...).
class BattleResultPopup : public corvaneengine::Popup {
public:
    static constexpr const char* SYMBOL = "McResult";

    BattleResultPopup(std::int64_t rewardExp, bool isLevelUp, int killCount, std::int64_t rewardGold);

    // The base closing, then "UIPanelUp", then the "youDied" sound stops.
    void disappear() override;

    // What the popup shows of a record: "Lv 3", "EXP 350/600", the gauge's value and maximum, "17%".
    struct Progress {
        std::string levelText;
        std::string expText;
        std::int64_t gaugeValue = 0;
        std::int64_t gaugeMax = 0;
        std::string percentText;
    };
    // A level below 1 counts as 1; the gauge and the percentage stay within the level.
    static Progress progressOf(int level, std::int64_t exp);

    corvaneengine::Store gameStore{GameStore::NAME};
    // "youDied", playing from the construction until the popup disappears.
    std::shared_ptr<corvaneengine::Sound> sound;

private:
    void tapOk_();

    std::shared_ptr<corvaneengine::GaugeBar> expGauge_;
    std::shared_ptr<corvaneengine::Button> okButton_;
};
