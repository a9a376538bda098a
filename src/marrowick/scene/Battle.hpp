#pragma once

#include "marrowick/GameStore.hpp"

#include "corvaneengine/Node.hpp"
#include "corvaneengine/Scene.hpp"
#include "corvaneengine/Sound.hpp"
#include "corvaneengine/Store.hpp"
#include "corvaneengine/node/Button.hpp"
#include "corvaneengine/node/GaugeBar.hpp"
#include "corvaneengine/node/UIButton.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class BattleOptionPanel;
class BattleResultPopup;
class Enemy;
class Skeleton;

// One fight of the player's skeleton and mercenaries against an endless stream
// of enemies. Construction plays the music and revives the fighters; the HUD,
// the controls and spawning start when the skeleton's revival ends; the final
// death sends the totals to the game server and shows the result. There is no
// pause. Everything the battle starts (timers, handlers on the screen node,
// request answers) ends with its close, which the next scene's construction
// calls; the records of a result the game server has credited apply even
// then. Its statics are what the fighters read.
class Battle : public corvaneengine::Scene {
public:
    // The z-index of every HUD node.
    static constexpr double UI_Z_INDEX = 9998;
    // Seconds between two spawns, and spawns per level step.
    static constexpr double SPAWN_PERIOD = 2;
    static constexpr int SPAWNS_PER_LEVEL_STEP = 5;
    // Living enemies at most: in lite mode, on Android, elsewhere.
    static constexpr int LITE_ENEMY_CAP = 6;
    static constexpr int ANDROID_ENEMY_CAP = 8;
    static constexpr int ENEMY_CAP = 10;
    // Two touch starts on one move button closer than this (ms) make a roll.
    static constexpr std::int64_t DOUBLE_TAP_MS = 300;
    // Every this many touch ends in the watched region the count is reported.
    static constexpr int MACRO_CHECK_REPORT_EVERY = 10;
    static constexpr const char* SAVE_RESULT_PATH = "/saveBattleResult";
    static constexpr const char* SAVE_MACRO_CHECK_PATH = "/saveMacroCheckTouchendCount";

    // The living enemies in spawn order; an enemy leaves at its death.
    static inline std::vector<std::shared_ptr<Enemy>> enemies;
    // Arrows in flight, the player's and the enemies'; each leaves when it is removed.
    static inline std::vector<std::shared_ptr<corvaneengine::Node>> arrows;
    // The HUD's HP bar and its gauge: set exactly while a battle's HUD exists.
    static inline std::shared_ptr<corvaneengine::Node> hpBar;
    static inline std::shared_ptr<corvaneengine::GaugeBar> hpGaugeBar;
    // The battle music while it plays.
    static inline std::shared_ptr<corvaneengine::Sound> bgm;
    // Touch ends counted in the watched region, carried from battle to battle for the run.
    static inline int macroCheckTouchendCount = 0;

    // Constructs the lobby scene, which closes the battle: the way out of a result and of a
    // give-up. Unset, constructLobby builds the game's Lobby; tests put a stand-in here.
    static inline std::function<void()> createLobby;
    static void constructLobby();
    Battle();
    ~Battle() override;

    // Sets the statics to their state before any battle (the count of touch ends included).
    static void init();
    // An arrow that has started its flight; it stays listed until it is removed.
    static void keepArrow(const std::shared_ptr<corvaneengine::Node>& arrow);
    static void dropArrow(const corvaneengine::Node& arrow);
    // Takes an enemy out of the list of the living; the body stays on the screen.
    static void dropEnemy(const Enemy& enemy);
    // The most living enemies this device gets: 6 in lite mode, else 8 on Android, else 10.
    static int enemyCap();

    // Makes the next enemy of the battle at that level: every 30th big, every other 9th an archer,
    // beyond the left or right edge of the stage.
    void createEnemy(int enemyLevel);
    // Builds skill slot index (1..3) at (x, y) from the stored slot, appends its use function to
    // useSkillHandlers and returns the slot.
    std::shared_ptr<corvaneengine::Button> createSkillButton(int index, double x, double y);
    // Ends the battle: music, enemies, arrows, HUD, handlers on the screen node, spawning, and the
    // battle's panels. The player's skeleton and the mercenaries stay for the lobby.
    void close() override;

    // The player's skeleton; null when none was made (nothing then fights).
    std::shared_ptr<Skeleton> skeleton;
    // This battle's totals; the kills and deaths start again when the HUD is built.
    std::int64_t rewardExp = 0;
    std::int64_t rewardGold = 0;
    int killCount = 0;
    int deathCount = 0;
    // Enemies made in this battle so far.
    int enemyCount = 0;

    // The HUD, in the order it is built; each null until then and again after close.
    std::shared_ptr<corvaneengine::Node> gold;
    std::shared_ptr<corvaneengine::Node> killNode;
    std::shared_ptr<corvaneengine::UIButton> optionButton;
    std::shared_ptr<corvaneengine::Button> moveLeftButton;
    std::shared_ptr<corvaneengine::Button> moveRightButton;
    std::shared_ptr<corvaneengine::UIButton> attackButton;
    std::shared_ptr<corvaneengine::Button> skill1Button;
    std::shared_ptr<corvaneengine::Button> skill2Button;
    std::shared_ptr<corvaneengine::Button> skill3Button;
    std::shared_ptr<corvaneengine::UIButton> tumblingButton;
    // The use functions of the skill slots, in slot order.
    std::vector<std::function<void()>> useSkillHandlers;
    // What the battle registered on the screen node; null when not registered.
    corvaneengine::EventHandler keydownHandler;
    corvaneengine::EventHandler keyupHandler;
    corvaneengine::EventHandler macroCheckTouchendHandler;
    // Stops the spawn timer; none while it does not run.
    std::function<void()> createEnemyTimer;
    corvaneengine::Store gameStore{GameStore::NAME};

private:
    void buildHud_(double maxHP);
    void wireMoveButton_(corvaneengine::Button& button, bool isLeft);
    void stopOnTouchEnd_(int touchPointID);
    void wireKeys_();
    void onKeyDown_(std::uint32_t keyCode);
    void useSkillSlot_(std::size_t index);
    void startSpawning_();
    void spawn_();
    void stopSpawning_();
    void onKill_(Enemy& enemy);
    void onDeath_(bool isNotToSaveResult);
    void saveResult_();
    void showResult_(std::int64_t sentExp, bool isLevelUp, int sentKills, std::int64_t sentGold);
    void onMacroCheckTouchend_(double x, double y);
    void openOptionPanel_();
    void removeHud_();

    // Carries the battle's own timers (the spawn timer); never shown, removed at close.
    std::shared_ptr<corvaneengine::Node> timerNode_ = std::make_shared<corvaneengine::Node>();
    // The level of the next spawns and the spawns at it so far.
    int enemyLevel_ = 1;
    int spawnsAtLevel_ = 0;
    // The one save of the battle has been sent.
    bool isResultSent_ = false;
    bool isClosed_ = false;
    // An input-method alert is open; the next waits for its OK.
    bool isKeyboardAlertOpen_ = false;
    // The touch-end handlers of the move buttons that wait for their touch's end.
    std::vector<corvaneengine::EventHandler> touchEndHandlers_;
    // Panels and the popup the battle opened; they leave with it.
    std::vector<std::weak_ptr<BattleOptionPanel>> optionPanels_;
    std::weak_ptr<BattleResultPopup> resultPopup_;
};
