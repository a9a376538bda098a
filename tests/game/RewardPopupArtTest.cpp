// The reward popup over the built asset library: the art carries what the code
// acts on, at the frames it acts on them.

#include "marrowick/node/RewardPopup.hpp"

#include "corvaneengine/CorvaneEngine.hpp"
#include "corvaneengine/Text.hpp"

#include "platform/Clip.hpp"
#include "platform/Clock.hpp"
#include "platform/Library.hpp"
#include "platform/Log.hpp"
#include "platform/MemoryAudioService.hpp"
#include "platform/PersistentObjects.hpp"
#include "platform/Renderer.hpp"
#include "platform/Runtime.hpp"
#include "platform/SystemService.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using corvaneengine::CorvaneEngine;

// Shows one reward popup on a runtime with the built library and follows it from its opening to
// its removal. A log sink gathers each warning or error raised on the way, such as one about art
// that does not fit the code, and the test ends by requiring that there were none. Time passes
// through steps, one frame per tick, so the popup's frame constants can be used as waiting times.
class RewardPopupArtTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Installed before the library is loaded, so that problems while loading are gathered too.
        // It captures this, so it must not outlive the fixture.
        previousSink = platform::log::setSink(
            [this](platform::log::Level level, const std::string& component, const std::string& message) {
                if (level >= platform::log::Level::WARN) {
                    problems.push_back(component + ": " + message);
                }
            });
        std::string error;
        auto library =
            platform::Library::load(std::filesystem::path(MARROWICK_BINARY_DIR) / "assets/marrowick.lib", error);
        ASSERT_TRUE(library) << error;
        audio.addSilence(RewardPopup::JINGLE, 500);
        platform::Runtime::Services services;
        services.clock = &clock;
        services.renderer = &renderer;
        services.system = &system;
        services.persistent = &persistent;
        services.audio = &audio;
        services.library = library;
        runtime = std::make_unique<platform::Runtime>(services);
        CorvaneEngine::init();
    }

    void TearDown() override
    {
        if (runtime) {
            CorvaneEngine::resetForTests();
            runtime.reset();
        }
        // Outside the check on runtime, so the former sink comes back even when the library failed
        // to load.
        platform::log::setSink(previousSink);
    }

    void steps(int n)
    {
        for (int i = 0; i < n; ++i) {
            clock.advance(16);
            runtime->tick();
        }
    }

    // A press and release on the middle of the popup's OK button, delivered in the next frame.
    void tapOk(const RewardPopup& popup)
    {
        const auto button = popup.symbol->find("BtnOk");
        ASSERT_TRUE(button);
        const platform::Rect area = button->clip->localBounds();
        const platform::Point middle = button->clip->localToGlobal({area.x + area.width / 2, area.y + area.height / 2});
        runtime->pointerDown(middle.x, middle.y);
        runtime->pointerUp(middle.x, middle.y);
        steps(1);
    }

    platform::ManualClock clock;
    platform::NullRenderer renderer;
    platform::RecordingSystemService system;
    platform::MemoryPersistentObjects persistent;
    platform::MemoryAudioService audio;
    std::unique_ptr<platform::Runtime> runtime;
    std::vector<std::string> problems;
    platform::log::Sink previousSink;
};

TEST_F(RewardPopupArtTest, ShowsItsTextsAndClosesOnceOnOk)
{
    int oks = 0;
    const std::shared_ptr<RewardPopup> popup = RewardPopup::show(RewardPopup::LARGE_CRYSTAL_FRAME, "Coin collector",
                                                                 "60 crystals for reward", [&oks] { ++oks; });
    EXPECT_EQ(audio.plays.size(), 1u);
    // The OK button is waited for by its frame in the art, with four frames to spare; tapOk fails
    // if it is not there.
    steps(RewardPopup::OK_BUTTON_FRAME + 4);
    EXPECT_EQ(popup->symbol->find("Reward")->getFrame(), RewardPopup::LARGE_CRYSTAL_FRAME);
    EXPECT_EQ(popup->symbol->find("LabelTitle")->findText("LabelTitle")->getContent(), "Coin collector");
    EXPECT_EQ(popup->symbol->find("LabelReward")->findText("LabelReward")->getContent(), "60 crystals for reward");

    tapOk(*popup);
    EXPECT_TRUE(popup->isDisappearing);
    // The popup is still on screen, playing its way out, so the button can be hit again; the
    // callback must not run a second time.
    tapOk(*popup);
    EXPECT_EQ(oks, 1);
    // frameCount is read before the steps begin, which matters because symbol is null once they
    // are done. The full length of the timeline is enough for whatever part of it remains.
    steps(popup->symbol->frameCount);
    EXPECT_EQ(popup->symbol, nullptr) << "removed at the end of Disappear";
    // The message is evaluated only when the check fails, so front is not called on an empty list.
    EXPECT_TRUE(problems.empty()) << problems.front();
}

} // namespace
