/*
 * Puts buttons built from the fixture's art through state changes and simulated taps. Three things
 * are covered: which frames play in each state, which children take touches, and whether a button
 * over art found inside a panel still works once its face is a cached picture. Taps are counted by
 * a handler on the button, so a tap swallowed by a child shows as a missing count.
 */
#include "UiFixture.hpp"

#include "corvaneengine/CorvaneEngine.hpp"
#include "corvaneengine/Symbol.hpp"
#include "corvaneengine/node/Button.hpp"

#include "platform/TextField.hpp"

#include <gmock/gmock.h>

#include <memory>
#include <string>

using corvaneengine::Button;
using corvaneengine::CorvaneEngine;
using corvaneengine::Event;
using corvaneengine::makeFunc;
using corvaneengine::Node;
using corvaneengine::Symbol;
using enginetest::UiTest;

namespace {

class ButtonTest : public UiTest {
protected:
    // McTestArt as a button on the screen at (200, 100): its face covers x 200..300, y 100..140.
    std::shared_ptr<Button> addButton()
    {
        auto button = std::make_shared<Button>("McTestArt", std::nullopt, std::nullopt, 200, 100);
        CorvaneEngine::screen->append(button);
        return button;
    }
    // Looks the child up anew on each call, which matters after inactive() has changed what the
    // clip shows.
    static std::shared_ptr<platform::DisplayObject> child(const Node& node, const std::string& name)
    {
        return node.symbol->clip->childByName(name);
    }
};

TEST_F(ButtonTest, SectionsLoopOrHoldAndSetTheFlag)
{
    auto button = addButton();
    EXPECT_TRUE(button->checkIsActive());

    button->inactive();
    EXPECT_FALSE(button->checkIsActive());
    // Called only to let three frames pass. The frame must still be 3 afterwards.
    framesOver(*button, 3);
    EXPECT_EQ(frameOf(*button), 3) << "a one-frame section holds";
    EXPECT_FALSE(button->symbol->clip->isPlaying());

    button->active();
    EXPECT_TRUE(button->checkIsActive());
    for (int frame : framesOver(*button, 6)) {
        EXPECT_LE(frame, 2) << "Active loops within its own frames";
    }
    // active() has to start the clip again, since the inactive section had stopped it.
    EXPECT_TRUE(button->symbol->clip->isPlaying());

    // Art without sections keeps its frame; only the flag changes.
    auto plain = std::make_shared<Button>("McPlainArt");
    plain->inactive();
    EXPECT_FALSE(plain->checkIsActive());
    EXPECT_EQ(frameOf(*plain), 1);
}

TEST_F(ButtonTest, LabelsPassTouchesToTheButtonWhileInputsStayEditable)
{
    auto button = addButton();
    int taps = 0;
    button->on("tap", makeFunc<void(const Event&)>([&](const Event&) { ++taps; }));

    EXPECT_FALSE(child(*button, "Caption")->isTouchEnabled);
    // Count sits one clip deeper, so Badge must be cast to a container before it can be searched.
    const auto badge = std::dynamic_pointer_cast<platform::Container>(child(*button, "Badge"));
    ASSERT_TRUE(badge);
    EXPECT_FALSE(badge->childByName("Count")->isTouchEnabled) << "nested clips are walked too";
    EXPECT_TRUE(child(*button, "Entry")->isTouchEnabled);

    tapOn("McTestArt/Caption"); // over the face
    EXPECT_EQ(taps, 1);

    button->inactive(); // shows a label that was not there before
    // Disabling touch on labels once, when the button is made, would miss this one, so it must
    // happen again when the section changes.
    EXPECT_FALSE(child(*button, "InactiveNote")->isTouchEnabled);
    tapOn("McTestArt/Caption");
    EXPECT_EQ(taps, 2) << "an inactive button still reports taps";
    // The flag does not hold taps back. A handler that should ignore an inactive button has to ask
    // checkIsActive() itself.
    EXPECT_FALSE(button->checkIsActive());
}

TEST_F(ButtonTest, ArtFoundInAPanelIsCachedWithTouchKept)
{
    auto host = std::make_shared<Node>("McTestPanelHost");
    CorvaneEngine::screen->append(host);
    auto found = host->symbol->find("BtnInPanel");
    // The button takes over the symbol already inside the host rather than a copy, so it is on the
    // screen without being appended.
    auto button = std::make_shared<Button>(found, 100.0, 40.0);
    EXPECT_EQ(button->symbol, found);
    const auto face = button->symbol->clip->childAt(0);
    EXPECT_EQ(face->kind(), platform::DisplayObject::Kind::BITMAP) << "the face was drawn into the cache";
    // The caption can still be found by name after caching, so it stays a child of its own and is
    // not lost in the picture.
    EXPECT_FALSE(child(*button, "Caption")->isTouchEnabled);

    int taps = 0;
    button->on("tap", makeFunc<void(const Event&)>([&](const Event&) { ++taps; }));
    tapOn("McTestPanelHost/BtnInPanel");
    EXPECT_EQ(taps, 1);
}

} // namespace
