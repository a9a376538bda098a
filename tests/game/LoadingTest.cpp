/*
 * Checks the loading figure by stepping the screen: the figure loops over its frames while its
 * named parts stay on their first, and overlapping calls give separate figures. Creating one also
 * puts it last among the screen's child nodes, which places it on top, and remove() takes away
 * that one alone.
 */
#include "GameUiFixture.hpp"

#include "marrowick/node/Loading.hpp"

#include "corvaneengine/node/Popup.hpp"

#include <algorithm>
#include <memory>

namespace {

using corvaneengine::CorvaneEngine;
using gametest::GameUiTest;

using LoadingTest = GameUiTest;

TEST_F(LoadingTest, TheFigureRunsWhileEveryPartHoldsItsFirstSkin)
{
    const auto loading = corvaneengine::Loading::create<Loading>();
    EXPECT_DOUBLE_EQ(loading->symbol->getX(), 640);
    EXPECT_DOUBLE_EQ(loading->symbol->getY(), 360);
    EXPECT_EQ(CorvaneEngine::screen->childNodes.back(), loading);
    const auto figure = loading->symbol->find(Loading::FIGURE);
    ASSERT_TRUE(figure);

    std::vector<int> figureFrames;
    // Six steps pass the loop of four and re-enter it, so both the wrap from 4 to 1 and a part
    // that wrongly runs along would show.
    for (int i = 0; i < 6; ++i) {
        step();
        figureFrames.push_back(figure->getFrame());
        for (const char* partName : Loading::PART_NAMES) {
            const auto part = figure->find(partName);
            ASSERT_TRUE(part) << partName;
            EXPECT_EQ(part->getFrame(), 1) << partName << " after frame " << i;
        }
    }
    EXPECT_EQ(figureFrames, (std::vector<int>{1, 2, 3, 4, 1, 2})) << "the first tick starts it on frame 1";
    EXPECT_FALSE(hasLogged("lacks"));
}

TEST_F(LoadingTest, OverlappingCallsShowTwoFiguresThatGoSeparately)
{
    const auto first = corvaneengine::Loading::create<Loading>();
    const auto popup = corvaneengine::Popup::create<corvaneengine::Popup>();
    const auto second = corvaneengine::Loading::create<Loading>();
    ASSERT_NE(first, second);
    auto& children = CorvaneEngine::screen->childNodes;
    EXPECT_EQ(children.back(), second) << "a later figure lies above the popup";

    first->remove();
    EXPECT_EQ(std::count(children.begin(), children.end(), first), 0);
    EXPECT_EQ(std::count(children.begin(), children.end(), second), 1);
    // The second figure must keep its own art and go on stepping after the first is removed, which
    // fails if the two share a symbol.
    ASSERT_TRUE(second->symbol);
    step();
    EXPECT_EQ(second->symbol->find(Loading::FIGURE)->find("Head")->getFrame(), 1);
    second->remove();
    EXPECT_EQ(std::count(children.begin(), children.end(), second), 0);
}

} // namespace
