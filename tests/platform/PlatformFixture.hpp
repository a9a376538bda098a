#pragma once

#include "platform/Library.hpp"
#include "platform/Runtime.hpp"
#include "platform/Shape.hpp"

#include "support/LibraryBuilders.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace platform::test {

using testsupport::keyframe;

// A square of side size at the origin, filled.
inline ShapeDefinition squareShape(const std::string& id, double size)
{
    return testsupport::box(id, size, size, 0xFF808080);
}

// "Page": 30 frames; "bg" over all of them, "panel" over 5..20 (tweened
// x 0 → 100 from 5 to 15), "inner" (a nested "Inner") over 1..10, told frame 2
// on its first keyframe and frame 3 on frame 8. "Inner": 3 frames, "dot" on 2..3.
// "Loop": 2 frames, nothing placed. "Pictures": a bitmap and a text field.
inline std::shared_ptr<Library> makeLibrary()
{
    using Kind = PlacementDefinition::Kind;
    ClipDefinition page;
    page.linkageName = "Page";
    page.frameCount = 30;
    page.labels = {{"open", 5}, {"closed", 25}};
    KeyframeDefinition tweenStart = keyframe(5, 0, 0);
    tweenStart.isTween = true;
    KeyframeDefinition tweenEnd = keyframe(15, 100, 50);
    tweenEnd.alpha = 0.5;
    KeyframeDefinition innerFirst = keyframe(1, 300, 0);
    innerFirst.childFrame = 2;
    KeyframeDefinition innerLater = keyframe(8, 300, 0);
    innerLater.childFrame = 3;
    page.placements = {
        testsupport::place(Kind::SHAPE, 1, "bg", "square", 0, 0, 1, 30),
        testsupport::place(Kind::SHAPE, 2, "panel", "square", 0, 0, 5, 20, {tweenStart, tweenEnd}),
        testsupport::place(Kind::CLIP, 3, "inner", "Inner", 0, 0, 1, 10, {innerFirst, innerLater}),
    };

    ClipDefinition inner;
    inner.linkageName = "Inner";
    inner.frameCount = 3;
    inner.placements = {testsupport::place(Kind::SHAPE, 1, "dot", "square", 0, 0, 2, 3)};

    ClipDefinition loop;
    loop.linkageName = "Loop";
    loop.frameCount = 2;

    ClipDefinition pictures;
    pictures.linkageName = "Pictures";
    PlacementDefinition text = testsupport::place(Kind::TEXT, 2, "label", "", 0, 0, 1, 1);
    text.text.text = "hello";
    text.text.isInput = true;
    text.text.bounds = {0, 0, 80, 20};
    pictures.placements = {testsupport::place(Kind::BITMAP, 1, "picture", "pixels", 0, 0, 1, 1), text};

    BitmapDefinition pixels;
    pixels.id = "pixels";
    pixels.width = 2;
    pixels.height = 1;
    pixels.pixels = {0xFFFF0000, 0xFF00FF00};

    return Library::fromDefinitions({page, inner, loop, pictures}, {squareShape("square", 10)}, {pixels});
}

// A runtime with a manual clock, the recording services and a renderer that draws nothing.
class RuntimeFixture : public ::testing::Test {
protected:
    RuntimeFixture() : runtime(Runtime::Services{&clock, &renderer, &system, &persistent, makeLibrary()}) {}

    std::shared_ptr<Clip> addToStage(const std::string& linkageName)
    {
        auto clip = runtime.library()->createClip(linkageName);
        runtime.stage().addChild(clip);
        return clip;
    }

    // One frame's worth of time, then a tick.
    void step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i) {
            clock.advance(1000 / Runtime::FRAME_RATE);
            runtime.tick();
        }
    }

    ManualClock clock;
    NullRenderer renderer;
    RecordingSystemService system;
    MemoryPersistentObjects persistent;
    Runtime runtime;
};

} // namespace platform::test
