/*
 * Runs one battle: the constructor revives the player's skeleton and its mercenaries, and the
 * skeleton's callback with the maximum HP builds the HUD, wires the keys and starts the enemy
 * timer. Kills add to the counters that the HUD shows and the result request sends. The first
 * death that is to be saved stops the spawning and sends those counters; the answer renews the
 * player's records and, if the battle still stands, opens the result popup. close() takes the
 * battle's nodes and handlers off the shared screen again.
 */
#include "marrowick/scene/Battle.hpp"

#include "marrowick/GameSound.hpp"
#include "marrowick/node/Alert.hpp"
#include "marrowick/node/BattleOptionPanel.hpp"
#include "marrowick/node/BattleResultPopup.hpp"
#include "marrowick/node/BigEnemy.hpp"
#include "marrowick/node/Enemy.hpp"
#include "marrowick/node/Loading.hpp"
#include "marrowick/node/Member.hpp"
#include "marrowick/node/Skeleton.hpp"
#include "marrowick/scene/Lobby.hpp"

#include "corvaneengine/CorvaneEngine.hpp"
#include "corvaneengine/EncryptionRequest.hpp"
#include "corvaneengine/Func.hpp"
#include "corvaneengine/Log.hpp"
#include "corvaneengine/Text.hpp"
#include "corvaneengine/node/Effect.hpp"
#include "corvaneengine/node/Popup.hpp"

#include "Marrowick.hpp"
#include "Settings.hpp"
#include "rules/Formulas.hpp"
#include "rules/Random.hpp"
#include "rules/SkillLevels.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <exception>
#include <optional>
#include <string>
#include <utility>

using corvaneengine::Button;
using corvaneengine::CorvaneEngine;
using corvaneengine::Event;
using corvaneengine::EventHandler;
using corvaneengine::Node;
using corvaneengine::UIButton;

namespace {

constexpr const char* LOG_COMPONENT = "Battle";
constexpr double GROUND_Y = 470.05;
// Enemies come in this far beyond the stage's centre, on either side.
constexpr double SPAWN_CENTRE_X = 640.35;
constexpr double SPAWN_DISTANCE = 800;
// The watched region of the anti-macro counter, bounds excluded: the bottom centre, where the
// lobby's revival button lies.
constexpr double MACRO_LEFT = 510;
constexpr double MACRO_RIGHT = 770;
constexpr double MACRO_TOP = 580;
constexpr double MACRO_BOTTOM = 680;

// Key codes of the keyboard controls.
enum KeyCode : std::uint32_t {
    KEY_SPACE = 32,
    KEY_LEFT = 37,
    KEY_RIGHT = 39,
    KEY_A = 65,
    KEY_D = 68,
    KEY_F = 70,
    KEY_S = 83,
    // Reported for a key press that an input method is handling, so the real key is unknown;
    // onKeyDown_() answers it with an alert.
    KEY_COMPOSITION = 229,
};

// The callers rely on a result from 0 to n - 1: r(2) serves as a coin flip and r(names.size()) as
// an index.
int r(int n) { return rules::Random::shared().next(n); }

void warn(const std::string& message) { corvaneengine::log::warn(LOG_COMPONENT, message); }

EventHandler handlerOf(std::function<void(const Event&)> handler)
{
    return corvaneengine::makeFunc<void(const Event&)>(std::move(handler));
}

// The text field fieldName inside the child holder of node's clip; null when the node is gone.
std::shared_ptr<corvaneengine::Text> heldText(const Node& node, const std::string& holder, const std::string& fieldName)
{
    // A node without a clip passes in silence, while a clip that lacks the holder is logged, as
    // the art and the code then disagree.
    if (!node.symbol) {
        return nullptr;
    }
    const auto child = node.symbol->find(holder);
    if (!child) {
        corvaneengine::log::error(LOG_COMPONENT,
                                  "\"" + node.symbol->name.value_or("null") + "\" lacks \"" + holder + "\"");
        return nullptr;
    }
    return child->findText(fieldName);
}

void setHeldText(const std::shared_ptr<Node>& node, const std::string& holder, const std::string& fieldName,
                 const std::string& text)
{
    if (node) {
        if (const auto field = heldText(*node, holder, fieldName)) {
            field->setContent(text);
        }
    }
}

// 0 and 1 stay singular: "0 Kill", "1 Kill", "2 Kills".
std::string killText(int killCount) { return std::to_string(killCount) + " Kill" + (killCount > 1 ? "s" : ""); }

// What a saved result answers: the player's record and the mercenary records after the battle.
struct SavedResult {
    rules::SkeletonRecord skeletonData;
    std::vector<rules::MemberRecord> memberDataSet;
};

// The answer read whole, or none (a refusal; the cause of a malformed one is logged). Records of
// another skeleton than the one that sent it are refused too.
std::optional<SavedResult> readSavedResult(const std::string& text, std::int64_t skeletonId)
{
    try {
        // The last argument turns parse exceptions off, so bad text comes back as a discarded
        // value; the catch below is for whatever else throws while the answer is read.
        const nlohmann::json answer = nlohmann::json::parse(text, nullptr, false);
        if (answer.is_discarded()) {
            warn("result answer is not JSON (" + std::to_string(text.size()) + " bytes)");
            return std::nullopt;
        }
        // A JSON null is a well-formed refusal, so it ends here without a log line.
        if (answer.is_null()) {
            return std::nullopt;
        }
        if (!answer.is_object() || !answer.contains("skeletonData") || !answer.contains("memberDataSet")) {
            warn("result answer is no object with skeletonData and memberDataSet");
            return std::nullopt;
        }
        std::string fault;
        std::optional<rules::SkeletonRecord> record = rules::SkeletonRecord::parseStrict(answer["skeletonData"], fault);
        if (!record) {
            warn("result answer's skeletonData refused: " + fault);
            return std::nullopt;
        }
        if (record->id != skeletonId) {
            warn("result answer holds the record of another skeleton");
            return std::nullopt;
        }
        const nlohmann::json& members = answer["memberDataSet"];
        if (!members.is_array()) {
            warn("result answer's memberDataSet is not an array");
            return std::nullopt;
        }
        SavedResult result{std::move(*record), {}};
        // One bad entry discards the whole answer, since a partly read list would leave some
        // mercenaries renewed and others not.
        for (std::size_t i = 0; i < members.size(); ++i) {
            std::optional<rules::MemberRecord> member = rules::MemberRecord::parseStrict(members[i], fault);
            if (!member) {
                warn("result answer's memberDataSet[" + std::to_string(i) + "] refused: " + fault);
                return std::nullopt;
            }
            result.memberDataSet.push_back(std::move(*member));
        }
        return result;
    } catch (const std::exception& e) {
        corvaneengine::log::error(LOG_COMPONENT, std::string("result answer not read: ") + e.what());
        return std::nullopt;
    }
}

// Each mercenary takes the answered record with its own id, wherever the answer lists it; one the
// answer leaves out keeps what it had.
void rebindMembers()
{
    if (!Marrowick::playerMembers) {
        return;
    }
    const auto& answered = Marrowick::playerMemberDataSet;
    // Walks a copy of the list, and the cast passes over nodes that are no Member.
    for (const auto& node : std::vector(*Marrowick::playerMembers)) {
        const auto member = std::dynamic_pointer_cast<Member>(node);
        if (!member) {
            continue;
        }
        const auto found = std::find_if(answered.begin(), answered.end(),
                                        [&](const rules::MemberRecord& m) { return m.id == member->memberData.id; });
        if (found != answered.end()) {
            member->memberData = *found;
        }
    }
}

} // namespace

// When createLobby is set it takes the place of the standard lobby, so whoever sets it decides
// what follows the battle.
void Battle::constructLobby()
{
    if (createLobby) {
        createLobby();
        return;
    }
    corvaneengine::Scene::create<Lobby>();
}

// The HUD is not built here but in the first callback given to revival(), because its gauge needs
// the maximum HP that the callback brings. Without a skeleton the scene still stands, with music
// and mercenaries, but gets no HUD, keys or enemies.
Battle::Battle()
{
    bgm = std::make_shared<corvaneengine::Sound>(r(2) == 0 ? "battle" : "battle2", true);
    // Set before play(), so that the track does not start at another volume than the player chose.
    bgm->setVolume(GameSound::bgmVolume(gameStore));
    bgm->play();

    // Null when there is no player node or it is no Skeleton; the button and key handlers test for
    // that before they use it.
    skeleton = std::dynamic_pointer_cast<Skeleton>(Marrowick::playerSkeleton);
    const rules::SkeletonRecord record = Marrowick::playerSkeletonData.value_or(rules::SkeletonRecord{});
    // Only the passives equipped in a slot work in battle.
    std::array<int, 6> passiveLevels{};
    // Each slot names a skill by type and key, and a passive's level goes to passiveLevels[key -
    // 1]: a slot holding Passive 4 fills passiveLevels[3]. Passives in no slot stay at 0. The key
    // is checked to be 1 to 6 before it becomes an index, so a strange stored value cannot reach
    // outside the array.
    for (int slot = 1; slot <= 3; ++slot) {
        const nlohmann::json type = gameStore.get(GameStore::skillSlotKey(slot, "Type"));
        const nlohmann::json key = gameStore.get(GameStore::skillSlotKey(slot, "Key"));
        if (type == "Passive" && key.is_number_integer() && key.get<int>() >= 1 && key.get<int>() <= 6) {
            passiveLevels[key.get<int>() - 1] =
                rules::SkillLevels::clampLevel(record.skillLevels.get("Passive", key.get<int>()));
        }
    }
    if (skeleton) {
        skeleton->revival(record.attackLevel, record.defenceLevel, record.hpLevel, passiveLevels[0], passiveLevels[1],
                          passiveLevels[2], passiveLevels[3], passiveLevels[4], passiveLevels[5],
                          guard([this](double maxHP) { buildHud_(maxHP); }),
                          guard([this](bool isNotToSaveResult) { onDeath_(isNotToSaveResult); }));
    } else {
        corvaneengine::log::error(LOG_COMPONENT, "a battle without the player's skeleton");
    }
    if (Marrowick::playerMembers) {
        for (const auto& node : std::vector(*Marrowick::playerMembers)) {
            if (const auto member = std::dynamic_pointer_cast<Member>(node)) {
                member->revivalMember();
            }
        }
    }
    GameSound::play("skeletonAssembly", gameStore);

    // Kept in a field because off() in close() has to be given the same handler object that on()
    // received.
    macroCheckTouchendHandler =
        handlerOf(guard([this](const Event& event) { onMacroCheckTouchend_(event.x, event.y); }));
    CorvaneEngine::screen->on("touchend", macroCheckTouchendHandler);
}

Battle::~Battle() = default;

// Lets go of references and zeroes the touch counter without calling remove() on any node; taking
// nodes off the screen is the work of close().
void Battle::init()
{
    enemies.clear();
    arrows.clear();
    hpBar.reset();
    hpGaugeBar.reset();
    bgm.reset();
    macroCheckTouchendCount = 0;
}

// Null and arrows already listed are passed over, so that close() removes each arrow once.
void Battle::keepArrow(const std::shared_ptr<Node>& arrow)
{
    if (arrow && std::find(arrows.begin(), arrows.end(), arrow) == arrows.end()) {
        arrows.push_back(arrow);
    }
}

void Battle::dropArrow(const Node& arrow)
{
    // Compares addresses, as the caller has a reference and the list holds shared pointers; an
    // arrow that is not listed changes nothing.
    std::erase_if(arrows, [&arrow](const auto& listed) { return listed.get() == &arrow; });
}

void Battle::dropEnemy(const Enemy& enemy)
{
    std::erase_if(enemies, [&enemy](const auto& listed) { return listed.get() == &enemy; });
}

// Lite mode is asked first, so an Android device in lite mode gets LITE_ENEMY_CAP and not
// ANDROID_ENEMY_CAP.
int Battle::enemyCap()
{
    if (CorvaneEngine::isLiteMode) {
        return LITE_ENEMY_CAP;
    }
    return CorvaneEngine::osName == "Android" ? ANDROID_ENEMY_CAP : ENEMY_CAP;
}

// Runs when revival() reports the maximum HP. The nodes go straight onto the shared screen, so
// each one added here also needs its place in removeHud_(), or it would stay above the lobby.
void Battle::buildHud_(double maxHP)
{
    const auto& screen = CorvaneEngine::screen;
    gold = std::make_shared<Node>("McIngameGetGold", 187, 61, 112.75, 47.05, UI_Z_INDEX, false);
    gold->appendTo(screen);
    setHeldText(gold, "LabelGold", "Gold", "0");

    hpBar = std::make_shared<Node>("McIngameHpBar", 553, 100, 610.8, 58.4, UI_Z_INDEX, false);
    hpBar->appendTo(screen);
    if (const auto label = heldText(*hpBar, "LabelIngameCurrentHp", "StatusAttPoint")) {
        label->setContent(maxHP);
    }
    hpGaugeBar = std::make_shared<corvaneengine::GaugeBar>(hpBar->symbol->find("BarIngameHpGauge"), maxHP);

    killNode = std::make_shared<Node>("McIngameKill", 40, 45, 640.3, 125.7, UI_Z_INDEX, false);
    killNode->appendTo(screen);
    setHeldText(killNode, "LabelIngameKill", "StatusAttPoint", killText(0));
    killCount = 0;
    deathCount = 0;

    optionButton = std::make_shared<UIButton>("BtnLobbyOption", 99, 88, 1220.2, 57.2, UI_Z_INDEX);
    optionButton->appendTo(screen);
    optionButton->on("tap", handlerOf(guard([this](const Event&) { openOptionPanel_(); })));

    moveLeftButton = std::make_shared<Button>("BtnIngameMoveLeft", 169, 164, 108.6, 622.25, UI_Z_INDEX);
    moveLeftButton->appendTo(screen);
    wireMoveButton_(*moveLeftButton, true);
    moveRightButton = std::make_shared<Button>("BtnIngameMoveRight", 169, 164, 276.35, 621.45, UI_Z_INDEX);
    moveRightButton->appendTo(screen);
    wireMoveButton_(*moveRightButton, false);

    attackButton = std::make_shared<UIButton>("BtnIngameAttack", 207, 184, 1170.9, 611.4, UI_Z_INDEX);
    attackButton->appendTo(screen);
    // Attack and roll listen for touchstart and not for tap, so they act when the finger goes down
    // instead of when it lifts.
    attackButton->on("touchstart", handlerOf(guard([this](const Event&) {
                         if (skeleton) {
                             skeleton->attack();
                         }
                     })));

    // The order of these calls matters: each adds one entry to useSkillHandlers, and the keys F, D
    // and S use entries 0, 1 and 2. An empty slot adds an entry that does nothing, so the slots
    // after it keep their index.
    skill1Button = createSkillButton(1, 1221.7, 418.15);
    skill2Button = createSkillButton(2, 1088.2, 434.85);
    skill3Button = createSkillButton(3, 977.3, 505.7);

    tumblingButton = std::make_shared<UIButton>("BtnIngameTumbling", 144, 128, 975.1, 640.2, UI_Z_INDEX);
    tumblingButton->appendTo(screen);
    tumblingButton->on("touchstart", handlerOf(guard([this](const Event&) {
                           if (skeleton) {
                               skeleton->tumbling();
                           }
                       })));

    // Keys and enemies come last, when the skill handlers and the labels they work with are in
    // place.
    wireKeys_();
    startSpawning_();
}

// A touch starts the run, and a second one within DOUBLE_TAP_MS also rolls. Were that limit 300,
// touches at 1000 and 1200 would roll at the second; the memory is then cleared, so a third at
// 1300 starts a new pair instead of rolling again. Both buttons go through here, each with its own
// memory, so a left touch followed by a right one is no double tap.
void Battle::wireMoveButton_(Button& button, bool isLeft)
{
    const auto run = [this, isLeft] {
        if (skeleton) {
            isLeft ? skeleton->runLeft() : skeleton->runRight();
        }
    };
    // The time of the last touch start that may begin a double tap, on the loop's monotonic clock.
    auto lastTouchMs = std::make_shared<std::optional<std::int64_t>>();
    button.on("touchstart", handlerOf(guard([this, run, lastTouchMs](const Event& event) {
                  const std::int64_t now = CorvaneEngine::getTimer();
                  if (*lastTouchMs && now - **lastTouchMs < DOUBLE_TAP_MS) {
                      if (skeleton) {
                          skeleton->tumbling();
                      }
                      lastTouchMs->reset();
                  } else {
                      *lastTouchMs = now;
                  }
                  // Run on after the roll.
                  run();
                  // The release is awaited on the whole screen, since the finger may have left the
                  // button by the time it lifts.
                  stopOnTouchEnd_(event.touchPointID);
              })));
    if (CorvaneEngine::isMobile) {
        // A finger sliding onto the button runs that way.
        button.on("touchmove", handlerOf(guard([run](const Event&) { run(); })));
    }
}

// Adds a touchend handler that serves one finger once. Releases of other fingers pass by, so
// lifting the finger on the attack button does not end a run. When the awaited finger lifts, the
// handler leaves the screen and touchEndHandlers_ and then stops the skeleton. The list exists for
// close(), which must take off the handlers still waiting.
void Battle::stopOnTouchEnd_(int touchPointID)
{
    auto handler = std::make_shared<std::function<void(const Event&)>>();
    // Weak, because a function that held a shared pointer to itself would never be freed.
    const std::weak_ptr<std::function<void(const Event&)>> weakHandler = handler;
    *handler = guard([this, weakHandler, touchPointID](const Event& event) {
        const auto self = weakHandler.lock(); // held through the call, which lets go of it
        if (!self || event.touchPointID != touchPointID) {
            return;
        }
        CorvaneEngine::screen->off("touchend", self);
        std::erase(touchEndHandlers_, self);
        if (skeleton) {
            skeleton->stop();
        }
    });
    touchEndHandlers_.push_back(handler);
    CorvaneEngine::screen->on("touchend", handler);
}

void Battle::wireKeys_()
{
    keydownHandler = handlerOf(guard([this](const Event& event) { onKeyDown_(event.keyCode); }));
    // Of the keys only the two arrows act on release, and each reports its own direction, so the
    // skeleton can tell which of them was let go.
    keyupHandler = handlerOf(guard([this](const Event& event) {
        if (!skeleton) {
            return;
        }
        if (event.keyCode == KEY_LEFT) {
            skeleton->stopLeft();
        } else if (event.keyCode == KEY_RIGHT) {
            skeleton->stopRight();
        }
    }));
    CorvaneEngine::screen->on("keydown", keydownHandler);
    CorvaneEngine::screen->on("keyup", keyupHandler);
}

void Battle::onKeyDown_(std::uint32_t keyCode)
{
    if (keyCode == KEY_COMPOSITION) {
        // A held key sends keydown again and again; the flag keeps a single alert open until the
        // alert's own callback clears it.
        if (!isKeyboardAlertOpen_) {
            isKeyboardAlertOpen_ = true;
            corvaneengine::Popup::create<Alert>(CorvaneEngine::msg("PLEASE_CHANGE_TO_ENGLISH_KEYBOARD"),
                                                guard([this] { isKeyboardAlertOpen_ = false; }));
        }
        return;
    }
    // The skill keys are handled before the skeleton check because the slot functions test for the
    // skeleton themselves; the controls in the second switch depend on the check between the two.
    switch (keyCode) {
    case KEY_F:
        useSkillSlot_(0);
        return;
    case KEY_D:
        useSkillSlot_(1);
        return;
    case KEY_S:
        useSkillSlot_(2);
        return;
    default:
        break;
    }
    if (!skeleton) {
        return;
    }
    switch (keyCode) {
    case KEY_LEFT:
        skeleton->runLeft();
        break;
    case KEY_RIGHT:
        skeleton->runRight();
        break;
    case KEY_A:
        skeleton->attack();
        break;
    case KEY_SPACE:
        skeleton->tumbling();
        break;
    default:
        break;
    }
}

void Battle::useSkillSlot_(std::size_t index)
{
    // removeHud_() empties the list, so a key that arrives after it finds no entry and does
    // nothing.
    if (index < useSkillHandlers.size() && useSkillHandlers[index]) {
        useSkillHandlers[index]();
    }
}

// Builds the button for slot index, 1 to 3, from the stored type and key, and adds exactly one
// entry to useSkillHandlers on either path. In a filled slot the button and the key run the same
// function and so share one cooldown: a skill used by key also shows its veil and seconds on the
// button.
std::shared_ptr<Button> Battle::createSkillButton(int index, double x, double y)
{
    auto slot = std::make_shared<Button>("BtnSkillSlot", 101, 101, x, y, UI_Z_INDEX);
    slot->appendTo(CorvaneEngine::screen);

    const nlohmann::json storedType = gameStore.get(GameStore::skillSlotKey(index, "Type"));
    const nlohmann::json storedKey = gameStore.get(GameStore::skillSlotKey(index, "Key"));
    const bool isStored = !storedType.is_null() && !storedKey.is_null();
    const std::string type = storedType.is_string() ? storedType.get<std::string>() : "";
    const int key = storedKey.is_number_integer() ? storedKey.get<int>() : 0;
    // A slot with nothing stored stays empty in silence, while a stored pair that names no skill
    // is logged first. Either way the button is inactive and its touch plays only a sound.
    if (!isStored || rules::SkillLevels::fieldName(type, key).empty()) {
        if (isStored) {
            warn("skill slot " + std::to_string(index) + " holds no skill; it stays empty");
        }
        slot->inactive();
        slot->on("touchstart",
                 handlerOf(guard([this](const Event&) { GameSound::play("clickUnselected", gameStore); })));
        useSkillHandlers.emplace_back([] {});
        return slot;
    }

    // Level and cooldown are read once and captured below, so a record renewed later does not
    // change this button.
    const int level = rules::SkillLevels::clampLevel(
        Marrowick::playerSkeletonData ? Marrowick::playerSkeletonData->skillLevels.get(type, key) : 0);
    const int coolTime = Marrowick::getSkillCoolTime(type, key, level);
    // The seconds left before the next use; counted down by the slot's own timer.
    auto wait = std::make_shared<int>(0);
    Button* const button = slot.get(); // the slot's timers and handlers end with it
    const auto showWait = [button, wait] {
        if (!button->symbol) {
            return;
        }
        const auto veil = button->symbol->find("ImgSkillInactive");
        const auto text = button->symbol->findText("CoolTime");
        if (*wait > 0) {
            if (veil) {
                veil->show();
            }
            text->setContent(*wait);
        } else {
            if (veil) {
                veil->hide();
            }
            text->setContent("");
        }
    };
    slot->active();
    // The wait is still 0, so this hides the veil and empties the seconds before the first use.
    showWait();

    auto icon = std::make_shared<Node>("BtnSkill" + type + std::to_string(key), 101.9, 101.9);
    slot->append(icon);
    // Prepended, so that the icon comes before the veil and the seconds among the clip's children.
    slot->symbol->prepend(*icon->symbol);

    // The timer ticks whether or not the skill is cooling down. With a wait of 3 the ticks give 2,
    // 1 and 0; at 0 the veil still shows, which marks the end of a cooldown, so showWait() hides
    // it and the effect and sound come once. Later ticks find the veil hidden and do nothing. A
    // use does not restart the timer, so the first second of a cooldown can be shorter than the
    // others.
    slot->interval(1, guard([this, button, wait, showWait](const std::function<void()>&) {
                       if (*wait > 0) {
                           --*wait;
                       }
                       if (*wait > 0) {
                           showWait();
                           return;
                       }
                       const auto veil = button->symbol->find("ImgSkillInactive");
                       if (veil && veil->checkIsShowing()) {
                           showWait();
                           button->append(std::make_shared<corvaneengine::Effect>("FxSkillActive", true));
                           GameSound::play("skillCooldownOver", gameStore);
                       }
                   }));

    std::function<void()> use = [] {};
    // A passive is not used by hand: its function stays empty, and a touch shows only the touch
    // effect.
    if (type != "Passive") {
        use = guard([this, type, key, level, coolTime, wait, showWait] {
            if (*wait > 0) {
                GameSound::play("skillOnCooldownYet", gameStore);
                return;
            }
            // The cooldown starts only when skill() reports success, so an attempt that the
            // skeleton turns down costs the player nothing.
            if (skeleton && skeleton->skill(type, key, level)) {
                *wait = coolTime;
                showWait();
            }
        });
    }
    useSkillHandlers.push_back(use);
    slot->on("touchstart", handlerOf(guard([button, use](const Event&) {
                 button->append(std::make_shared<corvaneengine::Effect>("FxSkillTouchButton", true));
                 use();
             })));
    return slot;
}

// The first enemies are two levels below the player but never below 1: a player of level 10 starts
// against level 8, one of level 2 against level 1.
void Battle::startSpawning_()
{
    const int level = Marrowick::playerSkeletonData ? Marrowick::playerSkeletonData->level : 1;
    enemyLevel_ = std::max(level - 2, 1);
    spawnsAtLevel_ = 0;
    // interval() hands back a function that ends the timer; it is kept for stopSpawning_().
    createEnemyTimer = timerNode_->interval(SPAWN_PERIOD, guard([this](const std::function<void()>&) { spawn_(); }));
}

void Battle::spawn_()
{
    // At the cap this turn is skipped and does not count towards the next rise in level.
    if (static_cast<int>(enemies.size()) >= enemyCap()) {
        return;
    }
    createEnemy(enemyLevel_);
    if (++spawnsAtLevel_ == SPAWNS_PER_LEVEL_STEP) {
        spawnsAtLevel_ = 0;
        // The rise grows with the number of enemies made, the one just created included: 1 level
        // while fewer than 100 were made, 10 from the 100th and 100 from the 200th. It comes once
        // in SPAWNS_PER_LEVEL_STEP enemies, not at each one.
        enemyLevel_ += enemyCount >= 200 ? 100 : enemyCount >= 100 ? 10 : 1;
    }
}

void Battle::stopSpawning_()
{
    // The field is emptied before the call, so stopping again, as close() does after a saved
    // death, has no effect.
    if (const auto stop = std::exchange(createEnemyTimer, nullptr)) {
        stop();
    }
}

void Battle::createEnemy(int enemyLevel)
{
    const int n = ++enemyCount;
    // The coin flip picks the side: x is -159.65 on the left or 1440.35 on the right.
    const double x = r(2) == 0 ? SPAWN_CENTRE_X - SPAWN_DISTANCE : SPAWN_CENTRE_X + SPAWN_DISTANCE;
    // r(50) gives 0 to 49, so y lies between 445.05 and 494.05 and the enemies do not all walk on
    // one line.
    const double y = GROUND_Y + r(50) - 25;
    const auto& names = Marrowick::skeletonNameInfos;
    const rules::NameEntry name =
        names.empty() ? rules::NameEntry{"Soldier", "en"} : names[r(static_cast<int>(names.size()))];
    const Enemy::DieHandler onDie = guard([this](Enemy& dead) { onKill_(dead); });
    std::shared_ptr<Enemy> enemy;
    // The test for 30 comes first and wins where both fit: number 90 is a BigEnemy although it is
    // a multiple of 9, while 9, 18 and 27 are plain enemies made with true as last argument.
    if (n % 30 == 0) {
        enemy = std::make_shared<BigEnemy>(x, y, name, enemyLevel, onDie);
    } else {
        enemy = std::make_shared<Enemy>(x, y, name, enemyLevel, onDie, n % 9 == 0);
    }
    enemy->appendTo(CorvaneEngine::screen);
    // Listed as well as shown: the list is what spawn_() counts against the cap and what close()
    // removes.
    enemies.push_back(std::move(enemy));
}

// Runs from the die handler given to each enemy. Leaving the list at once frees a place under the
// cap, so the next timer tick may already send a new enemy. The bonus percentages are read at each
// kill, so a change in them affects later rewards and not those already added.
void Battle::onKill_(Enemy& enemy)
{
    dropEnemy(enemy);
    ++killCount;
    setHeldText(killNode, "LabelIngameKill", "StatusAttPoint", killText(killCount));
    const double expPercent = skeleton ? skeleton->appendExpPercent : 0;
    const double goldPercent = skeleton ? skeleton->appendGoldPercent : 0;
    rewardExp += rules::Formulas::getRewardWithBonus(enemy.exp, expPercent);
    rewardGold += rules::Formulas::getRewardWithBonus(enemy.gold, goldPercent);
    setHeldText(gold, "LabelGold", "Gold", std::to_string(rewardGold));
}

// Each death is counted, but one reported with the flag set does not send the result.
void Battle::onDeath_(bool isNotToSaveResult)
{
    ++deathCount;
    if (!isNotToSaveResult) {
        saveResult_();
    }
}

// Sends the battle's totals to the game server. The flag goes up before the request and is not
// lowered here, so a further death in the same battle cannot send the same totals a second time.
// Spawning stops at once, while enemies already on the screen stay.
void Battle::saveResult_()
{
    if (isResultSent_) {
        return;
    }
    isResultSent_ = true;
    stopSpawning_();

    // What is sent is what the game server credits: kills after this moment show but count nowhere.
    const std::int64_t sentExp = rewardExp;
    const std::int64_t sentGold = rewardGold;
    const int sentKills = killCount;
    const int sentDeaths = deathCount;
    // Remembered now, so that the answer can be checked against the skeleton that sent the request
    // and not against whichever is current when it arrives.
    const std::int64_t skeletonId = Marrowick::playerSkeletonData ? Marrowick::playerSkeletonData->id : 0;
    const nlohmann::json params = {{"skeletonId", gameStore.get(GameStore::SKELETON_ID)},
                                   {"secureKey", gameStore.get(GameStore::SECURE_KEY)},
                                   {"rewardExp", sentExp},
                                   {"killCount", sentKills},
                                   {"deathCount", sentDeaths},
                                   {"rewardGold", sentGold}};

    // The figure may outlive the battle (a give-up while saving): held weakly, removed by the answer.
    const std::weak_ptr<Loading> loading = corvaneengine::Loading::create<Loading>();
    // If the figure is already gone the lock fails, and there is nothing left to remove.
    const auto removeLoading = [loading] {
        if (const auto figure = loading.lock()) {
            figure->remove();
        }
    };
    // What the player sees belongs to the battle and ends with it.
    const auto alertError = guard([] { corvaneengine::Popup::create<Alert>(CorvaneEngine::msg("UNKNOWN_ERROR")); });
    const auto showResult = guard([this](std::int64_t exp, bool isLevelUp, int kills, std::int64_t gold) {
        showResult_(exp, isLevelUp, kills, gold);
    });

    // The handlers of the request do not capture this: they work on copies and on the static
    // records in Marrowick, and touch the battle only through the guarded alertError and
    // showResult. That is what lets the answer be used after the battle has ended, so a new step
    // that needs the battle belongs in a guarded function.
    corvaneengine::EncryptionRequest(
        Settings::SERVER_URL + SAVE_RESULT_PATH, "POST", params,
        [removeLoading, alertError] {
            removeLoading();
            alertError();
        },
        // Once the game server answers a record it has credited the battle: the records, quests,
        // achievements and score follow the answer even when the battle was given up meanwhile.
        [removeLoading, alertError, showResult, skeletonId, sentExp, sentGold, sentKills,
         sentDeaths](const std::string& text) {
            removeLoading();
            // The answer is read whole before anything is stored, so a refused one leaves records,
            // quests and achievements as they were.
            std::optional<SavedResult> result = readSavedResult(text, skeletonId);
            if (!result) {
                alertError();
                return;
            }
            // Taken before the record is replaced below, because the quest amount and isLevelUp
            // compare the two: from level 7 to 9 the "LEVEL" quest gains 2. Without a record the
            // old level counts as 1.
            const int oldLevel = Marrowick::playerSkeletonData ? Marrowick::playerSkeletonData->level : 1;
            const int newLevel = result->skeletonData.level;
            Marrowick::increaseQuestAmount("LEVEL", newLevel - oldLevel);
            const bool isLevelUp = newLevel > oldLevel;
            Marrowick::playerSkeletonData = std::move(result->skeletonData);
            // Has to come before rebindMembers(), which looks the mercenaries up in this list.
            Marrowick::playerMemberDataSet = std::move(result->memberDataSet);
            rebindMembers();
            showResult(sentExp, isLevelUp, sentKills, sentGold);

            Marrowick::increaseQuestAmount("KILL", sentKills);
            Marrowick::increaseQuestAmount("DEATH", sentDeaths);
            Marrowick::increaseQuestAmount("GOLD", sentGold);
            Marrowick::increaseQuestAmount("ONE_GAME_GOLD", sentGold);
            // The quests above are fed with this battle's amounts, the achievements with the
            // figures of the answered record, so this must follow the renewal of
            // playerSkeletonData.
            const rules::SkeletonRecord& record = *Marrowick::playerSkeletonData;
            Marrowick::unlockAchievement("GOLD", record.totalGoldAmount);
            Marrowick::unlockAchievement("KILL", record.killCount);
            Marrowick::unlockAchievement("DEATH", record.deathCount);
            Marrowick::unlockAchievement("LEVEL", record.level);
            Marrowick::update3rdPartyLeaderboardScore(record.level);
        });
}

// Reached through a guard, so only while the battle stands. The popup is held weakly: it may close
// by itself, and close() removes it if it is still open.
void Battle::showResult_(std::int64_t sentExp, bool isLevelUp, int sentKills, std::int64_t sentGold)
{
    if (bgm) {
        bgm->stop();
        bgm.reset();
    }
    resultPopup_ = corvaneengine::Popup::create<BattleResultPopup>(sentExp, isLevelUp, sentKills, sentGold);
}

void Battle::onMacroCheckTouchend_(double x, double y)
{
    if (!(x > MACRO_LEFT && x < MACRO_RIGHT && y > MACRO_TOP && y < MACRO_BOTTOM)) {
        return;
    }
    // Counts first and reports only at multiples of MACRO_CHECK_REPORT_EVERY: were that 50,
    // touches 50 and 100 would send a request and those between would end here. The number sent is
    // the running total, not the touches since the last report.
    if (++macroCheckTouchendCount % MACRO_CHECK_REPORT_EVERY != 0) {
        return;
    }
    const nlohmann::json params = {{"skeletonId", gameStore.get(GameStore::SKELETON_ID)},
                                   {"secureKey", gameStore.get(GameStore::SECURE_KEY)},
                                   {"macroCheckTouchendCount", macroCheckTouchendCount}};
    // Nobody is told of the answer or of a failure, and nothing is retried.
    corvaneengine::EncryptionRequest(
        Settings::SERVER_URL + SAVE_MACRO_CHECK_PATH, "POST", params, [] {}, [](const std::string&) {});
}

void Battle::openOptionPanel_()
{
    auto panel = std::make_shared<BattleOptionPanel>();
    panel->appendTo(CorvaneEngine::screen);
    // The list does not keep panels alive, so entries of panels already gone are swept out at each
    // opening and it does not grow without end.
    std::erase_if(optionPanels_, [](const auto& listed) { return listed.expired(); });
    optionPanels_.push_back(panel);
}

void Battle::removeHud_()
{
    const std::shared_ptr<Node> hud[] = {gold,           hpBar,           killNode,      optionButton,
                                         moveLeftButton, moveRightButton, attackButton,  skill1Button,
                                         skill2Button,   skill3Button,    tumblingButton};
    for (const auto& node : hud) {
        // These are null when the battle closes before revival() has called back, as buildHud_()
        // is what makes them.
        if (node) {
            node->remove();
        }
    }
    gold.reset();
    hpBar.reset();
    // The gauge is no node of its own on the screen: it drives art inside hpBar, which was removed
    // above, so dropping the reference is enough.
    hpGaugeBar.reset();
    killNode.reset();
    optionButton.reset();
    moveLeftButton.reset();
    moveRightButton.reset();
    attackButton.reset();
    skill1Button.reset();
    skill2Button.reset();
    skill3Button.reset();
    tumblingButton.reset();
    useSkillHandlers.clear();
    killCount = 0;
}

// Ends the battle; calls after the first return at once. A result request under way is not
// cancelled, and its answer still renews the player's records, but no popup of this battle
// follows.
void Battle::close()
{
    if (std::exchange(isClosed_, true)) {
        return;
    }
    if (bgm) {
        bgm->stop();
        bgm.reset();
    }
    // Removing a node may call back into these lists: walk copies and start the lists anew.
    const auto closingEnemies = std::exchange(enemies, {});
    for (const auto& enemy : closingEnemies) {
        enemy->remove();
    }
    const auto closingArrows = std::exchange(arrows, {});
    for (const auto& arrow : closingArrows) {
        arrow->remove();
    }
    removeHud_();

    // The callers empty their field with std::exchange and pass the old handler on. It may be
    // null, as the key handlers exist only once the HUD was built.
    const auto offScreen = [](const char* eventName, EventHandler handler) {
        if (handler && CorvaneEngine::screen) {
            CorvaneEngine::screen->off(eventName, handler);
        }
    };
    offScreen("keydown", std::exchange(keydownHandler, nullptr));
    offScreen("keyup", std::exchange(keyupHandler, nullptr));
    offScreen("touchend", std::exchange(macroCheckTouchendHandler, nullptr));
    // Left over from fingers still down on a move button; without this their release would reach a
    // battle that has ended.
    for (auto& handler : std::exchange(touchEndHandlers_, {})) {
        offScreen("touchend", std::move(handler));
    }
    stopSpawning_();
    // The spawn timer was set on this node, so it is stopped first and the node removed after it.
    timerNode_->remove();

    // A panel confirming the give-up disappears above the lobby by itself; the others go now, so
    // that none can give up a battle that is over.
    for (const auto& listed : std::exchange(optionPanels_, {})) {
        if (const auto panel = listed.lock(); panel && !panel->isGivingUp) {
            panel->remove();
        }
    }
    // A popup that is already disappearing is left to finish by itself.
    if (const auto popup = resultPopup_.lock(); popup && !popup->isDisappearing) {
        popup->remove();
    }
}
