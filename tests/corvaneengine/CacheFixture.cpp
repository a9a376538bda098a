#include "CacheFixture.hpp"

#include "platform/Definitions.hpp"

#include <utility>
#include <vector>

namespace enginetest {

namespace {

using namespace platform;

ShapeDefinition box(const std::string& id, double x, double y, double width, double height, Argb color)
{
    ShapeDefinition shape;
    shape.id = id;
    PathDefinition path;
    path.commands = {
        {PathCommand::Kind::MOVE, {x, y}, {}, {}},
        {PathCommand::Kind::LINE, {x + width, y}, {}, {}},
        {PathCommand::Kind::LINE, {x + width, y + height}, {}, {}},
        {PathCommand::Kind::LINE, {x, y + height}, {}, {}},
        {PathCommand::Kind::CLOSE, {}, {}, {}},
    };
    path.fill.kind = Paint::Kind::SOLID;
    path.fill.color = color;
    shape.paths.push_back(std::move(path));
    shape.bounds = {x, y, width, height};
    return shape;
}

PlacementDefinition place(PlacementDefinition::Kind kind, int depth, const std::string& ref, int firstFrame = 1,
                          int lastFrame = 1, double x = 0, double y = 0)
{
    PlacementDefinition placement;
    placement.kind = kind;
    placement.depth = depth;
    placement.ref = ref;
    placement.firstFrame = firstFrame;
    placement.lastFrame = lastFrame;
    KeyframeDefinition key;
    key.frame = firstFrame;
    key.x = x;
    key.y = y;
    placement.keyframes = {key};
    return placement;
}

PlacementDefinition shapeAt(int depth, const std::string& ref, double x = 0, double y = 0, int firstFrame = 1,
                            int lastFrame = 1)
{
    return place(PlacementDefinition::Kind::SHAPE, depth, ref, firstFrame, lastFrame, x, y);
}

PlacementDefinition textAt(int depth, const std::string& name, bool isInput)
{
    auto placement = place(PlacementDefinition::Kind::TEXT, depth, "");
    placement.name = name;
    placement.text.text = ""; // draws nothing, so pictures show only the shapes
    placement.text.isInput = isInput;
    placement.text.bounds = {0, 0, 80, 20};
    return placement;
}

ClipDefinition clip(const std::string& name, int frameCount, std::vector<PlacementDefinition> placements)
{
    ClipDefinition definition;
    definition.linkageName = name;
    definition.frameCount = frameCount;
    definition.placements = std::move(placements);
    return definition;
}

} // namespace

std::shared_ptr<Library> makeCacheLibrary()
{
    std::vector<ShapeDefinition> shapes = {
        box("bg", 0, 0, 200, 100, GREY),        box("icon", 0, 0, 40, 30, RED),
        box("buttonFace", 0, 0, 60, 20, BLUE),  box("headA", 0, 0, 57, 80, RED),
        box("headB", 0, 0, 57, 80, BLUE),       box("headC", 0, 0, 57, 80, GREEN),
        box("outline", -5, -5, 70, 90, GREY),   box("partA1", 0, 0, 50, 40, RED),
        box("partA2", 0, 0, 20, 10, RED),       box("partB1", 0, 0, 50, 40, BLUE),
        box("partB2", 0, 0, 20, 10, BLUE),      box("back", 0, 0, 60, 50, GREY),
        box("tiny", 0, 0, 0.8, 10, RED),        box("offsetArt", -10, -5, 40, 20, GREEN),
    };

    auto button = clip("McCacheButton", 1, {shapeAt(1, "buttonFace")});
    auto inner = place(PlacementDefinition::Kind::CLIP, 3, "McCacheButton", 1, 1, 20, 60);
    inner.name = "Button";
    auto panel = clip("McCachePanel", 1,
                      {shapeAt(1, "bg"), shapeAt(2, "icon", 10, 12), inner, textAt(4, "Label", false),
                       textAt(5, "Entry", true)});

    auto head = clip("McHead", 2, {shapeAt(1, "headA", 0, 0, 1, 1), shapeAt(1, "headB", 0, 0, 2, 2)});
    auto otherHead = clip("McOtherHead", 1, {shapeAt(1, "headC")});
    auto skinned = clip("McSkinned", 2,
                        {shapeAt(0, "outline", 0, 0, 1, 2), shapeAt(1, "headA", 0, 0, 1, 1),
                         shapeAt(1, "headB", 0, 0, 2, 2)});

    auto partInner = place(PlacementDefinition::Kind::CLIP, 1, "McCacheButton", 1, 2, 5, 5);
    partInner.name = "Inner";
    auto caption = textAt(4, "Caption", false);
    caption.lastFrame = 2;
    auto part = clip("McPart", 2,
                     {partInner, shapeAt(2, "partA1", 0, 0, 1, 1), shapeAt(3, "partA2", 10, 10, 1, 1),
                      shapeAt(2, "partB1", 0, 0, 2, 2), shapeAt(3, "partB2", 10, 10, 2, 2), caption});
    auto skinnedPart = clip("McSkinnedPart", 2,
                            {shapeAt(0, "back", 0, 0, 1, 2), shapeAt(2, "partA1", 0, 0, 1, 1),
                             shapeAt(2, "partB1", 0, 0, 2, 2)});

    auto tiny = clip("McTiny", 1, {shapeAt(1, "tiny")});
    auto scaled = shapeAt(1, "offsetArt", 30, 40);
    scaled.keyframes.front().scaleX = scaled.keyframes.front().scaleY = 2;
    auto offset = clip("McOffset", 1, {scaled});

    return Library::fromDefinitions({button, panel, head, otherHead, skinned, part, skinnedPart, tiny, offset},
                                    shapes);
}

void CacheTest::SetUp()
{
    EngineTest::SetUp();
    // The same engine as the base fixture's, over this library.
    stopEngine();
    platform::Runtime::Services services;
    services.clock = &clock;
    services.renderer = &renderer;
    services.system = &system;
    services.persistent = &persistent;
    services.library = makeCacheLibrary();
    runtime = std::make_unique<platform::Runtime>(services);
    corvaneengine::CorvaneEngine::init();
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

std::uint64_t CacheTest::draws() const { return cache().drawCount() - drawsAtStart_; }
std::uint64_t CacheTest::hits() const { return cache().hitCount() - hitsAtStart_; }

std::shared_ptr<corvaneengine::CachedBitmap> pictureAt(const platform::Container& container, int index)
{
    return std::dynamic_pointer_cast<corvaneengine::CachedBitmap>(container.childAt(index));
}

std::uint32_t centrePixel(const platform::Image& image)
{
    if (image.width() == 0 || image.height() == 0) {
        return 0;
    }
    return image.pixel(image.width() / 2, image.height() / 2);
}

} // namespace enginetest
