/*
 * Builds the reward popup from its clip and carries it from opening to the OK tap. The picture and
 * title are set during construction, while the reward text and the OK action are stored, since the
 * timeline asks for them later through two frame handlers. Those handlers fill in the text and
 * wire the button, and the button's tap starts the closing and then runs the stored action.
 * Missing art is logged and that piece skipped, so the rest of the popup still works.
 */
#include "marrowick/node/RewardPopup.hpp"

#include "marrowick/GameSound.hpp"

#include "corvaneengine/CorvaneEngine.hpp"
#include "corvaneengine/Func.hpp"
#include "corvaneengine/Log.hpp"
#include "corvaneengine/Text.hpp"
#include "corvaneengine/node/Button.hpp"

#include <utility>

namespace {

constexpr const char* LOG_COMPONENT = "RewardPopup";

// The text field fieldName inside the child holder of the popup's clip, or null (logged) when the art lacks the holder.
std::shared_ptr<corvaneengine::Text> findHeldText(const corvaneengine::Symbol& clip, const std::string& holder,
                                                  const std::string& fieldName)
{
    const auto child = clip.find(holder);
    if (!child) {
        corvaneengine::log::error(LOG_COMPONENT,
                                  std::string("\"") + RewardPopup::SYMBOL + "\" lacks \"" + holder + "\"");
        return nullptr;
    }
    return child->findText(fieldName);
}

} // namespace

RewardPopup::RewardPopup(int rewardFrame, const std::string& title, std::string rewardText, std::function<void()> onOk)
    : corvaneengine::UI(SYMBOL, std::nullopt, std::nullopt, X, Y, UNORDERED_Z_INDEX),
      rewardText_(std::move(rewardText)),
      okAction_(std::move(onOk))
{
    if (const auto picture = symbol->find("Reward")) {
        picture->stop(rewardFrame);
    } else {
        corvaneengine::log::error(LOG_COMPONENT, std::string("\"") + SYMBOL + "\" lacks \"Reward\"");
    }
    if (const auto label = findHeldText(*symbol, "LabelTitle", "LabelTitle")) {
        label->setContent(title);
    }
    symbol->addFrameHandler(REWARD_TEXT_FRAME, guard([this] { showRewardText_(); }));
    symbol->addFrameHandler(OK_BUTTON_FRAME, guard([this] { wireOkButton_(); }));
}

// The popup has to be owned by a shared_ptr, as make_shared does here, because tapOk_ locks
// weak_from_this() to hold it during the action.
std::shared_ptr<RewardPopup> RewardPopup::show(int rewardFrame, const std::string& title, std::string rewardText,
                                               std::function<void()> onOk)
{
    auto popup = std::make_shared<RewardPopup>(rewardFrame, title, std::move(rewardText), std::move(onOk));
    popup->appendTo(corvaneengine::CorvaneEngine::screen);
    GameSound::play(JINGLE, popup->gameStore_);
    return popup;
}

// The limit belongs to the large picture: 49 crystals give frame 3, 50 give frame 4.
int RewardPopup::crystalRewardFrame(std::int64_t crystal)
{
    return crystal < 50 ? SMALL_CRYSTAL_FRAME : LARGE_CRYSTAL_FRAME;
}

void RewardPopup::showRewardText_()
{
    // The playhead runs this after construction, so the clip is tested again before it is used.
    if (!symbol) {
        return;
    }
    if (const auto label = findHeldText(*symbol, "LabelReward", "LabelReward")) {
        label->setContent(rewardText_);
    }
}

void RewardPopup::wireOkButton_()
{
    if (!symbol) {
        return;
    }
    const auto art = symbol->find("BtnOk");
    if (!art) {
        corvaneengine::log::error(LOG_COMPONENT, std::string("\"") + SYMBOL + "\" lacks \"BtnOk\" on frame " +
                                                     std::to_string(OK_BUTTON_FRAME));
        return;
    }
    // Art whose loop passes this frame again would otherwise gain one more handler on each pass.
    if (okButtonArt_ && okButtonArt_->clip == art->clip) {
        return;
    }
    // Remembered only once the art was found; if this frame lacked it, a later pass tries again.
    okButtonArt_ = art;
    const auto button = std::make_shared<corvaneengine::Button>(art);
    button->on("tap", corvaneengine::makeFunc<void(const corvaneengine::Event&)>(
                          guard([this](const corvaneengine::Event&) { tapOk_(); })));
}

void RewardPopup::tapOk_()
{
    if (isDisappearing) {
        return;
    }
    // The action may open other nodes while this one plays out; hold it for the call.
    const auto keep = weak_from_this().lock();
    disappear();
    // The exchange empties okAction_ before the call, so the action cannot run a second time even
    // if it leads back here. An empty action is skipped and the popup just closes.
    if (auto action = std::exchange(okAction_, nullptr)) {
        action();
    }
}
