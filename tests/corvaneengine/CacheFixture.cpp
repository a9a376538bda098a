/*
 * Builds a small library of coloured rectangles in memory and runs the engine over it, so that
 * caching tests can tell from a pixel's colour which skin was drawn. SetUp swaps the base
 * fixture's engine for one over this library and then notes the cache's counters, and draws() and
 * hits() report the growth since. Tests get symbols from fresh(), whose names keep one test's
 * cache entries apart from another's.
 */
#include "CacheFixture.hpp"

#include "platform/Definitions.hpp"

#include "support/LibraryBuilders.hpp"

#include <utility>
#include <vector>

namespace enginetest {

namespace {

using namespace platform;

using testsupport::box;
using testsupport::clip;
using testsupport::place;

// Lasts for frame 1 only unless told otherwise, so a shape in a longer clip must be given its last
// frame.
PlacementDefinition shapeAt(int depth, const std::string& ref, double x = 0, double y = 0, int firstFrame = 1,
                            int lastFrame = 1)
{
    return place(PlacementDefinition::Kind::SHAPE, depth, "", ref, x, y, firstFrame, lastFrame);
}

PlacementDefinition textAt(int depth, const std::string& name, bool isInput)
{
    auto placement = place(PlacementDefinition::Kind::TEXT, depth, name, "");
    placement.text.text = ""; // draws nothing, so pictures show only the shapes
    placement.text.isInput = isInput;
    placement.text.bounds = {0, 0, 80, 20};
    return placement;
}

} // namespace

std::shared_ptr<Library> makeCacheLibrary()
{
    std::vector<ShapeDefinition> shapes = {
        box("bg", 200, 100, GREY),
        box("icon", 40, 30, RED),
        box("buttonFace", 60, 20, BLUE),
        box("headA", 57, 80, RED),
        box("headB", 57, 80, BLUE),
        box("headC", 57, 80, GREEN),
        box("outline", 70, 90, GREY, -5, -5),
        box("partA1", 50, 40, RED),
        box("partA2", 20, 10, RED),
        box("partB1", 50, 40, BLUE),
        box("partB2", 20, 10, BLUE),
        box("back", 60, 50, GREY),
        box("tiny", 0.8, 10, RED),
        box("offsetArt", 40, 20, GREEN, -10, -5),
        box("gaugeTrough", 200, 20, GREEN),
        box("gaugeFill", 200, 20, RED),
    };

    auto button = clip("McCacheButton", 1, {}, {shapeAt(1, "buttonFace")});
    auto inner = place(PlacementDefinition::Kind::CLIP, 3, "Button", "McCacheButton", 20, 60);
    auto panel = clip(
        "McCachePanel", 1, {},
        {shapeAt(1, "bg"), shapeAt(2, "icon", 10, 12), inner, textAt(4, "Label", false), textAt(5, "Entry", true)});

    // Both skins use depth 1 but never share a frame, so exactly one of them shows at a time.
    auto head = clip("McHead", 2, {}, {shapeAt(1, "headA", 0, 0, 1, 1), shapeAt(1, "headB", 0, 0, 2, 2)});
    auto otherHead = clip("McOtherHead", 1, {}, {shapeAt(1, "headC")});
    auto skinned =
        clip("McSkinned", 2, {},
             {shapeAt(0, "outline", 0, 0, 1, 2), shapeAt(1, "headA", 0, 0, 1, 1), shapeAt(1, "headB", 0, 0, 2, 2)});

    auto partInner = place(PlacementDefinition::Kind::CLIP, 1, "Inner", "McCacheButton", 5, 5, 1, 2);
    auto caption = textAt(4, "Caption", false);
    // textAt takes no frame range, so the caption is stretched over both frames here.
    caption.lastFrame = 2;
    auto part = clip("McPart", 2, {},
                     {partInner, shapeAt(2, "partA1", 0, 0, 1, 1), shapeAt(3, "partA2", 10, 10, 1, 1),
                      shapeAt(2, "partB1", 0, 0, 2, 2), shapeAt(3, "partB2", 10, 10, 2, 2), caption});
    auto skinnedPart =
        clip("McSkinnedPart", 2, {},
             {shapeAt(0, "back", 0, 0, 1, 2), shapeAt(2, "partA1", 0, 0, 1, 1), shapeAt(2, "partB1", 0, 0, 2, 2)});

    // At 0.8 units the shape is narrower than one pixel, so a picture size rounded down would be 0
    // wide.
    auto tiny = clip("McTiny", 1, {}, {shapeAt(1, "tiny")});
    // Scaling works from the art's own origin, so its left edge at -10 lands on 30 - 2 * 10 = 10
    // and its top at -5 on 40 - 2 * 5 = 30. Doubled from 40 x 20, it covers x 10..90 and y 30..70.
    auto scaled = shapeAt(1, "offsetArt", 30, 40);
    scaled.keyframes.front().scaleX = scaled.keyframes.front().scaleY = 2;
    auto offset = clip("McOffset", 1, {}, {scaled});

    auto fill = shapeAt(2, "gaugeFill", 0, 0, 1, 100);
    // The 200-wide fill is 2 wide on frame 1 and reaches its full width at the keyframe on frame
    // 100.
    fill.keyframes.front().scaleX = 0.01;
    fill.keyframes.front().isTween = true;
    fill.keyframes.push_back(testsupport::keyframe(100));
    auto gauge = clip("McCacheGauge", 100, {}, {shapeAt(1, "gaugeTrough", 0, 0, 1, 100), fill});
    auto gaugeBar =
        clip("McCacheGaugeBar", 1, {},
             {shapeAt(1, "bg", -10, -40), place(PlacementDefinition::Kind::CLIP, 2, "Gauge", "McCacheGauge")});

    // McCacheButton and McCacheGauge are placed in other clips by name, so they must stay in this
    // list along with the clips that use them.
    return Library::fromDefinitions(
        {button, panel, head, otherHead, skinned, part, skinnedPart, tiny, offset, gauge, gaugeBar}, shapes);
}

void CacheTest::SetUp()
{
    EngineTest::SetUp();
    // The same engine as the base fixture's, over this library.
    stopEngine();
    startWith(makeCacheLibrary());
    // Read after the engine has started, so drawing done during the start does not count toward
    // the test.
    drawsAtStart_ = cache().drawCount();
    hitsAtStart_ = cache().hitCount();
}

std::shared_ptr<corvaneengine::Symbol> CacheTest::fresh(const std::string& linkageName, const std::string& tag)
{
    auto symbol = std::make_shared<corvaneengine::Symbol>(linkageName);
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    symbol->name = linkageName + "@" + test->test_suite_name() + "." + test->name() + tag;
    return symbol;
}

// The subtraction is unsigned, so the result holds only while the cache's counters never restart
// during a test.
std::uint64_t CacheTest::draws() const { return cache().drawCount() - drawsAtStart_; }
std::uint64_t CacheTest::hits() const { return cache().hitCount() - hitsAtStart_; }

std::shared_ptr<corvaneengine::CachedBitmap> pictureAt(const platform::Container& container, int index)
{
    // The cast gives null for a child of another kind, which lets a test tell a live shape from a
    // cached picture.
    return std::dynamic_pointer_cast<corvaneengine::CachedBitmap>(container.childAt(index));
}

std::uint32_t centrePixel(const platform::Image& image)
{
    // An empty image has no pixel to read, not even at (0, 0). Otherwise the halves round down: 57
    // x 80 reads pixel (28, 40).
    if (image.width() == 0 || image.height() == 0) {
        return 0;
    }
    return image.pixel(image.width() / 2, image.height() / 2);
}

} // namespace enginetest
