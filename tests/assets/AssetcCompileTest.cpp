/*
 * Compiles small asset sources and checks the decoded result: timelines, text, blend modes,
 * generated ids, references between files, path geometry, bounds and paints. The tests hand source
 * text to compileOne or compile, require exit code 0, then look shapes and clips up by name and
 * compare their fields. For path geometry, commandsOf compiles one path as shape S, and describe
 * turns commands into a short string to compare with the expected text. The geometry tests walk
 * tables of cases and add the path data to their failure messages, so the failing row can be told.
 */
#include "AssetcRun.hpp"

#include <cmath>

using namespace assets_test;
using platform::PathCommand;
using platform::PlacementDefinition;

namespace {

// Wraps path data in a complete shape named S, the name commandsOf looks up. The data goes between
// double quotes unescaped, so it must not contain one itself.
std::string shapeSource(const std::string& pathData, const std::string& paint = "fill=#fff")
{
    return "shape S\n  path \"" + pathData + "\" " + paint + "\nend\n";
}

// The commands of the one path of shape S compiled from pathData.
std::vector<PathCommand> commandsOf(const std::string& pathData)
{
    auto run = compileOne(shapeSource(pathData));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const auto* shape = findShape(run, "S");
    // ASSERT macros need a function that returns void, so this helper records the failure itself
    // and returns an empty list, which then fails the caller's comparison too.
    if (!shape || shape->paths.size() != 1) {
        ADD_FAILURE() << "no shape S";
        return {};
    }
    return shape->paths[0].commands;
}

// Commands written compactly: M/L with one point, C with three, Z alone.
std::string describe(const std::vector<PathCommand>& commands)
{
    std::string out;
    auto num = [](double v) {
        // Three decimals hide floating-point noise from the curve arithmetic, so 19.9999999 is
        // written as 20.
        double rounded = std::round(v * 1000) / 1000;
        if (rounded == 0) rounded = 0; // no "-0"
        std::string s = std::to_string(rounded);
        // to_string writes six decimals. Stripping zeros stops at the last other character, so
        // "1.500000" becomes "1.5", and "10.000000" becomes "10." and then "10" without losing the
        // zero before the point.
        s.erase(s.find_last_not_of('0') + 1);
        if (s.back() == '.') s.pop_back();
        return s;
    };
    auto point = [&](platform::Point p) { return num(p.x) + "," + num(p.y); };
    for (const auto& c : commands) {
        // Separates commands with one space and leaves none at the start, as the expected strings
        // are compared exactly.
        if (!out.empty()) out += ' ';
        switch (c.kind) {
        case PathCommand::Kind::MOVE:
            out += "M" + point(c.p1);
            break;
        case PathCommand::Kind::LINE:
            out += "L" + point(c.p1);
            break;
        case PathCommand::Kind::CUBIC:
            out += "C" + point(c.p1) + " " + point(c.p2) + " " + point(c.p3);
            break;
        case PathCommand::Kind::CLOSE:
            out += "Z";
            break;
        }
    }
    return out;
}

} // namespace

// One clip exercises most of the timeline syntax: labels, spans, keys, nested clips, text and a
// reused shape. Key lines belong to the child above them, so their position in the source matters.
TEST(AssetcCompile, TimelineKeepsLabelsSpansAndKeyframes)
{
    auto run = compileOne(R"(# a comment line
shape Art
  path "M0 0 H1 V1 Z" fill=#fff
end
clip McInner frames=3
end
clip McSample frames=40   # trailing comment
  label Disappear 30
  label Appear 1
  label Repeat 10
  shape Back
    path "M0 0 H10 V10 Z" fill=#102030
  shape Mover x=5 y=6 scale=2 tween
    path "M0 0 H10 V10 Z" fill=#fff
  key 10 x=100 rotation=45
  key 20 alpha=0.5 mul=1,0.5,0.5,1 add=10,0,0,-20 tween
  key 40
  clip Inner use=McInner span=10-29 show=2
  key 12 show=3
  text Caption span=5 text="Under \"construction\"" font="コーポレート・ロゴＢ" size=32 color=#e8e0c880 align=right bounds=-100,0,200,40 leading=3 bold multiline wrap input
  shape use=Art span=1-2
end
)");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_TRUE(run.isDecoded);
    const auto* clip = findClip(run, "McSample");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->frameCount, 40);
    // Labels come out ordered by frame, 1, 10 and 30, although the source lists 30 first.
    ASSERT_EQ(clip->labels.size(), 3u);
    EXPECT_EQ(clip->labels[0].name, "Appear");
    EXPECT_EQ(clip->labels[1].name, "Repeat");
    EXPECT_EQ(clip->labels[1].frame, 10);
    EXPECT_EQ(clip->labels[2].name, "Disappear");
    EXPECT_EQ(clip->labels[2].frame, 30);

    // Five children are expected because key lines add keyframes, not placements. Depth counts
    // from 0 in source order.
    ASSERT_EQ(clip->placements.size(), 5u);
    for (std::size_t i = 0; i < clip->placements.size(); ++i)
        EXPECT_EQ(clip->placements[i].depth, static_cast<int>(i));

    const auto& mover = clip->placements[1];
    EXPECT_EQ(mover.name, "Mover");
    EXPECT_EQ(mover.kind, PlacementDefinition::Kind::SHAPE);
    // A child without a span covers the whole clip, here frames 1 to 40.
    EXPECT_EQ(mover.firstFrame, 1);
    EXPECT_EQ(mover.lastFrame, 40);
    // The child's own line supplies the keyframe at its first frame; the keys at 10, 20 and 40 add
    // the other three.
    ASSERT_EQ(mover.keyframes.size(), 4u);
    const auto& k1 = mover.keyframes[0];
    EXPECT_EQ(k1.frame, 1);
    EXPECT_TRUE(k1.isTween);
    EXPECT_EQ(k1.x, 5);
    // A single scale value sets both axes.
    EXPECT_EQ(k1.scaleX, 2);
    EXPECT_EQ(k1.scaleY, 2);
    // Later keys inherit what they do not set, except the tween flag.
    const auto& k10 = mover.keyframes[1];
    EXPECT_EQ(k10.frame, 10);
    EXPECT_FALSE(k10.isTween);
    EXPECT_EQ(k10.x, 100);
    EXPECT_EQ(k10.y, 6);
    EXPECT_EQ(k10.scaleX, 2);
    EXPECT_EQ(k10.rotation, 45);
    const auto& k20 = mover.keyframes[2];
    EXPECT_TRUE(k20.isTween);
    EXPECT_EQ(k20.alpha, 0.5);
    // mul and add list red, green, blue and alpha in that order, so add=10,0,0,-20 gives a red
    // offset of 10 and an alpha offset of -20.
    EXPECT_EQ(k20.color.greenMultiplier, 0.5);
    EXPECT_EQ(k20.color.redOffset, 10);
    EXPECT_EQ(k20.color.alphaOffset, -20);
    EXPECT_EQ(k20.rotation, 45);
    // Key 40 sets nothing, so it repeats the alpha and colour of key 20 but does not tween.
    const auto& k40 = mover.keyframes[3];
    EXPECT_FALSE(k40.isTween);
    EXPECT_EQ(k40.alpha, 0.5);
    EXPECT_EQ(k40.color, k20.color);

    const auto& inner = clip->placements[2];
    EXPECT_EQ(inner.kind, PlacementDefinition::Kind::CLIP);
    EXPECT_EQ(inner.ref, "McInner");
    // Both ends of a span are included, and the first keyframe sits at its start with show=2 as
    // the child's frame; key 12 then changes it to 3.
    EXPECT_EQ(inner.firstFrame, 10);
    EXPECT_EQ(inner.lastFrame, 29);
    ASSERT_EQ(inner.keyframes.size(), 2u);
    EXPECT_EQ(inner.keyframes[0].childFrame, 2);
    EXPECT_EQ(inner.keyframes[1].childFrame, 3);

    const auto& caption = clip->placements[3];
    EXPECT_EQ(caption.kind, PlacementDefinition::Kind::TEXT);
    // A span with one number lasts that single frame.
    EXPECT_EQ(caption.firstFrame, 5);
    EXPECT_EQ(caption.lastFrame, 5);
    EXPECT_EQ(caption.text.text, "Under \"construction\"");
    EXPECT_EQ(caption.text.font, "コーポレート・ロゴＢ");
    EXPECT_EQ(caption.text.size, 32);
    // The source writes colours as red, green, blue, alpha, while the stored value puts alpha on
    // top: #e8e0c880 becomes 0x80E8E0C8.
    EXPECT_EQ(caption.text.color, 0x80E8E0C8u);
    EXPECT_EQ(caption.text.align, platform::TextDefinition::Align::RIGHT);
    // The box's offset moves the field, so its box starts at its origin.
    EXPECT_EQ(caption.text.bounds.x, 0);
    EXPECT_EQ(caption.keyframes[0].x, -100);
    EXPECT_EQ(caption.text.bounds.width, 200);
    EXPECT_EQ(caption.text.leading, 3);
    EXPECT_TRUE(caption.text.isBold && caption.text.isMultiline && caption.text.isWordWrap && caption.text.isInput);

    // An unnamed child drawn by a shape defined on its own.
    const auto& reuse = clip->placements[4];
    EXPECT_EQ(reuse.name, "");
    EXPECT_EQ(reuse.ref, "Art");
    EXPECT_EQ(reuse.firstFrame, 1);
    EXPECT_EQ(reuse.lastFrame, 2);
}

// Covers shapes and clips with an additive blend, and text with a full outline, an outline without
// a width and no outline at all.
TEST(AssetcCompile, BlendModesAndTextOutlinesReachTheLibrary)
{
    auto run = compileOne(R"(shape Art
  path "M0 0 H1 V1 Z" fill=#fff
end
clip McInner
end
clip McGlow frames=4
  shape Glow use=Art blend=add
  key 4 alpha=0
  clip Sparks use=McInner blend=add
  shape Smoke use=Art blend=normal
  shape Rock use=Art
  text Number text="128" outline=#1a1410 outlineWidth=4.5
  text Label text="Lv.1" outline=#102030
  text Plain text="x"
end
)");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_TRUE(run.isDecoded);
    const auto* clip = findClip(run, "McGlow");
    ASSERT_NE(clip, nullptr);
    ASSERT_EQ(clip->placements.size(), 7u);
    using platform::BlendMode;
    EXPECT_EQ(clip->placements[0].blendMode, BlendMode::ADD);
    EXPECT_EQ(clip->placements[0].keyframes.size(), 2u) << "the blend is the child's, not a keyframe's";
    EXPECT_EQ(clip->placements[1].blendMode, BlendMode::ADD);
    // Smoke states blend=normal and Rock states nothing; both must end up the same.
    EXPECT_EQ(clip->placements[2].blendMode, BlendMode::NORMAL);
    EXPECT_EQ(clip->placements[3].blendMode, BlendMode::NORMAL);

    const auto& number = clip->placements[4].text;
    // A six-digit colour is opaque, so its alpha byte becomes FF.
    EXPECT_EQ(number.outlineColor, 0xFF1A1410u);
    EXPECT_EQ(number.outlineWidth, 4.5);
    const auto& label = clip->placements[5].text;
    EXPECT_EQ(label.outlineColor, 0xFF102030u);
    EXPECT_EQ(label.outlineWidth, 3) << "an outline without a width is 3 pixels";
    // Width 0 is how a text without an outline is told from the one that takes the default of 3.
    EXPECT_EQ(clip->placements[6].text.outlineWidth, 0);
}

// Two children share the name Part and a third has none, so ids built from names alone would
// collide or be empty.
TEST(AssetcCompile, InlineShapesGetUniqueIdsAndDefaultsHold)
{
    auto run = compileOne(R"(
shape Back
  path "M0 0 H1 V1 Z" fill=#000
end
clip McA frames=4
  shape Part span=1-2
    path "M0 0 H1 V1 Z" fill=#fff
  shape Part span=3-4
    path "M0 0 H2 V2 Z" fill=#fff
  shape
    path "M0 0 H3 V3 Z" fill=#fff
  text Field
  key 1 x=7
end
)");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto* clip = findClip(run, "McA");
    ASSERT_NE(clip, nullptr);
    ASSERT_EQ(clip->placements.size(), 4u);
    // An inline shape's id joins the clip, the child's name and its first frame, which keeps the
    // two Part children apart by @1 and @3.
    EXPECT_EQ(clip->placements[0].ref, "McA/Part@1");
    EXPECT_EQ(clip->placements[1].ref, "McA/Part@3");
    // An unnamed child uses its position from 0 in place of a name: the third child is #2.
    EXPECT_EQ(clip->placements[2].ref, "McA/#2@1");
    // Each generated reference must lead to a shape that really is in the library; the text child
    // has none to look up.
    for (const auto& p : clip->placements) {
        if (p.kind == PlacementDefinition::Kind::SHAPE) {
            EXPECT_NE(findShape(run, p.ref), nullptr) << p.ref;
        }
    }
    // Back and the three inline shapes; the text child adds none.
    EXPECT_EQ(run.contents.shapes.size(), 4u);
    // A key restating the first frame sets the child's first keyframe.
    const auto& field = clip->placements[3];
    // The list must hold one keyframe, not two for the same frame, and that one carries x=7.
    ASSERT_EQ(field.keyframes.size(), 1u);
    EXPECT_EQ(field.keyframes[0].x, 7);
    // Size and box width are compared with a default-constructed definition, so changing those
    // defaults does not break the test, while the font is pinned by name.
    const platform::TextDefinition defaults;
    EXPECT_EQ(field.text.font, "나눔손글씨 펜");
    EXPECT_EQ(field.text.size, defaults.size);
    EXPECT_EQ(field.text.bounds.width, defaults.bounds.width);
}

// McUser uses a shape and a clip defined in other files, one in another folder and one listed
// after it, so names have to resolve over the whole set of sources. The .txt file holds no valid
// statement and must not make the run fail.
TEST(AssetcCompile, ReferencesResolveAcrossFiles)
{
    auto run = compile({{"src/a/shapes.clip", "shape Shared\n  path \"M0 0 L1 1\" stroke=#000\nend\n"},
                        {"src/b/user.clip", "clip McUser\n  shape use=Shared\n  clip use=McOther\nend\n"},
                        {"src/c.clip", "clip McOther\nend\nsound hit sfx/hit.wav\n"},
                        {"src/ignored.txt", "not a source"}});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(findClip(run, "McUser"), nullptr);
    EXPECT_NE(findClip(run, "McOther"), nullptr);
    ASSERT_EQ(run.contents.sounds.size(), 1u);
    EXPECT_EQ(run.contents.sounds[0].name, "hit");
    // The sound path is kept as written, without the folder of the source that names it.
    EXPECT_EQ(run.contents.sounds[0].path, "sfx/hit.wav");
}

// Whatever form the source uses, the result holds only absolute moves, lines, cubics and closes.
TEST(AssetcCompile, PathsBecomeAbsoluteLinesAndCubics)
{
    struct Case {
        const char* data;
        const char* expected;
    };
    // The curve rows can be worked by hand. S mirrors the last control point about the current
    // point: (10,10) about (10,0) gives (10,-10). A quadratic's cubic controls lie two thirds of
    // the way from each end to its control point: for (0,0), (15,30), (30,0) these are (10,20) and
    // (20,20). T first mirrors (15,30) about (30,0) to (45,-30), which leads to (40,-20) and
    // (50,-20).
    const Case cases[] = {
        // relative forms, H/V, implicit linetos after M and m
        {"M10 10 l5 0 h5 v5 H0 V0 z", "M10,10 L15,10 L20,10 L20,15 L0,15 L0,0 Z"},
        {"m10 10 5 5 l1 1 2 2", "M10,10 L15,15 L16,16 L18,18"},
        {"M0 0 L10 0 10 10", "M0,0 L10,0 L10,10"},
        // compact numbers: "1.5.5" is two numbers, "-2e1" an exponent
        {"M1.5.5-2e1,3", "M1.5,0.5 L-20,3"},
        // cubic and smooth cubic, absolute and relative
        {"M0 0 C0 10 10 10 10 0 S20 -10 20 0", "M0,0 C0,10 10,10 10,0 C10,-10 20,-10 20,0"},
        {"M0 0 c0 10 10 10 10 0 s10 -10 10 0", "M0,0 C0,10 10,10 10,0 C10,-10 20,-10 20,0"},
        // S after something other than a cubic takes the current point as control
        {"M0 0 L5 5 S10 10 20 0", "M0,0 L5,5 C5,5 10,10 20,0"},
        // quadratics raised to cubics, T reflecting the last control
        {"M0 0 Q15 30 30 0 T60 0", "M0,0 C10,20 20,20 30,0 C40,-20 50,-20 60,0"},
        {"M0 0 q15 30 30 0 t30 0", "M0,0 C10,20 20,20 30,0 C40,-20 50,-20 60,0"},
        // drawing on after Z starts a new subpath at the old start
        {"M10 10 L20 10 Z l0 5", "M10,10 L20,10 Z M10,10 L10,15"},
        {"M10 10 L20 10 z m5 5 h1", "M10,10 L20,10 Z M15,15 L16,15"},
        // zero-radius arcs are lines; arcs to the current point vanish
        {"M0 0 A0 5 0 0 1 10 0 A5 5 0 0 1 10 0", "M0,0 L10,0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(describe(commandsOf(c.data)), c.expected) << c.data;
    }
}

// Arcs are checked by geometry rather than by exact control points: the number of cubics, their
// midpoints on the ellipse and the final end point. Each row gives the path, then the centre and
// radii of the expected ellipse, the cubic count and the end.
TEST(AssetcCompile, ArcsBecomeCubicsOnTheEllipse)
{
    struct Case {
        const char* data;
        double cx, cy, rx, ry;
        std::size_t cubics;
        double endX, endY;
    };
    // The counts match one cubic per quarter turn: two for a half, three for three quarters, one
    // for a quarter. In the third row a chord of 20 needs a radius of at least 10, so radius 1 is
    // scaled up to 10.
    const Case cases[] = {
        // half circle, sweep flag picks the upper (y < 0) side
        {"M0 0 A10 10 0 0 1 20 0", 10, 0, 10, 10, 2, 20, 0},
        // relative arc with flags packed against the numbers
        {"M0 0 a10 10 0 0120 0", 10, 0, 10, 10, 2, 20, 0},
        // radius too small for the chord: scaled up to a half circle
        {"M0 0 A1 1 0 0 0 20 0", 10, 0, 10, 10, 2, 20, 0},
        // large arc of three quarters of an ellipse
        {"M20 0 A20 10 0 1 1 0 -10", 0, 0, 20, 10, 3, 0, -10},
        // a small arc stays one cubic
        {"M10 0 A10 10 0 0 1 0 10", 0, 0, 10, 10, 1, 0, 10},
    };
    for (const auto& c : cases) {
        auto commands = commandsOf(c.data);
        // The extra command is the opening move. This has to stop the test on a mismatch, because
        // the code below indexes into the list.
        ASSERT_EQ(commands.size(), c.cubics + 1) << c.data;
        // A cubic stores only its controls and end, so the start is carried over from the command
        // before it.
        platform::Point from = commands[0].p1;
        for (std::size_t i = 1; i < commands.size(); ++i) {
            const auto& cubic = commands[i];
            ASSERT_EQ(cubic.kind, PathCommand::Kind::CUBIC) << c.data;
            // The curve's midpoint stays on the ellipse within a tiny fraction of the radius.
            const double mx = (from.x + 3 * cubic.p1.x + 3 * cubic.p2.x + cubic.p3.x) / 8;
            const double my = (from.y + 3 * cubic.p1.y + 3 * cubic.p2.y + cubic.p3.y) / 8;
            // Moving to the centre and dividing by the radii turns the ellipse into a unit circle,
            // where a point on the curve lies at distance 1.
            const double ex = (mx - c.cx) / c.rx, ey = (my - c.cy) / c.ry;
            EXPECT_NEAR(std::sqrt(ex * ex + ey * ey), 1.0, 1e-3) << c.data << " segment " << i;
            from = cubic.p3;
        }
        // After the loop this is the end of the last cubic, which must match the source's end
        // point almost to the last bit, with no drift from the arc arithmetic.
        EXPECT_DOUBLE_EQ(from.x, c.endX) << c.data;
        EXPECT_DOUBLE_EQ(from.y, c.endY) << c.data;
    }
    // The sweep flag decides the side: the first case bulges to negative y.
    auto upper = commandsOf("M0 0 A10 10 0 0 1 20 0");
    // A half circle is two cubics, so the first one ends at its far point, (10,-10) here and
    // (10,10) with the other sweep.
    EXPECT_NEAR(upper[1].p3.y, -10, 1e-9);
    auto lower = commandsOf("M0 0 A10 10 0 0 0 20 0");
    EXPECT_NEAR(lower[1].p3.y, 10, 1e-9);
}

// Bounds must enclose what is drawn: the real extent of a curve, not its control points, and half
// the stroke width on every side.
TEST(AssetcCompile, BoundsCoverCurvesAndStrokes)
{
    struct Case {
        const char* paths;
        double x, y, width, height;
    };
    // With width 3 the 10 by 20 box grows by 1.5 on each side, to 13 by 23 from -1.5. In the last
    // row the stroked line covers x 19 to 21 and y -1 to 11; joined with the 10 by 10 square that
    // gives 21 by 12 from (0,-1).
    const Case cases[] = {
        {R"(path "M0 0 H10 V20 H0 Z" fill=#fff)", 0, 0, 10, 20},
        {R"(path "M0 0 H10 V20 H0 Z" fill=#fff stroke=#000 width=3)", -1.5, -1.5, 13, 23},
        // the curve's extreme lies between its points: y = -30 at t = 0.5
        {R"(path "M0 0 C0 -40 100 -40 100 0" fill=#fff)", 0, -30, 100, 30},
        // a circle from two arcs
        {R"(path "M-10 0 a10 10 0 1 0 20 0 a10 10 0 1 0 -20 0 Z" fill=#fff)", -10, -10, 20, 20},
        // a lone moveto draws nothing; the union of paths with and without stroke
        {"path \"M-50 -50 M0 0 H10 V10 Z\" fill=#fff\n  path \"M20 0 L20 10\" stroke=#000 width=2", 0, -1, 21, 12},
    };
    for (const auto& c : cases) {
        // Built here rather than with shapeSource because a row may hold several paths, each with
        // its own paint.
        auto run = compileOne(std::string("shape S\n  ") + c.paths + "\nend\n");
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const auto* shape = findShape(run, "S");
        ASSERT_NE(shape, nullptr);
        EXPECT_NEAR(shape->bounds.x, c.x, 1e-9) << c.paths;
        EXPECT_NEAR(shape->bounds.y, c.y, 1e-9) << c.paths;
        EXPECT_NEAR(shape->bounds.width, c.width, 1e-9) << c.paths;
        EXPECT_NEAR(shape->bounds.height, c.height, 1e-9) << c.paths;
    }
}

// Three paths cover solid, linear and radial paints, the even-odd flag and the three-, six- and
// eight-digit colour forms.
TEST(AssetcCompile, PaintsAndFillRule)
{
    auto run = compileOne(R"(shape S
  path "M0 0 H1 V1 Z" fill=#f80 evenodd
  path "M0 0 H1 V1 Z" fill=#11223344 stroke=linear(0 0 100 0, 0 #000, 0.5 #fff, 1 #ff000080) width=4
  path "M0 0 H1 V1 Z" fill=radial(5 6 7, 0 #ffffff, 1 #00000000)
end
)");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto* shape = findShape(run, "S");
    ASSERT_NE(shape, nullptr);
    ASSERT_EQ(shape->paths.size(), 3u);
    EXPECT_TRUE(shape->paths[0].isEvenOdd);
    EXPECT_EQ(shape->paths[0].fill.kind, platform::Paint::Kind::SOLID);
    // Each digit of a three-digit colour is doubled, so #f80 is ff8800, and the missing alpha is
    // opaque.
    EXPECT_EQ(shape->paths[0].fill.color, 0xFFFF8800u);
    // A path that names no stroke gets the kind NONE.
    EXPECT_EQ(shape->paths[0].stroke.kind, platform::Paint::Kind::NONE);
    EXPECT_FALSE(shape->paths[1].isEvenOdd);
    EXPECT_EQ(shape->paths[1].fill.color, 0x44112233u);
    const auto& stroke = shape->paths[1].stroke;
    EXPECT_EQ(stroke.kind, platform::Paint::Kind::LINEAR);
    EXPECT_EQ(shape->paths[1].strokeWidth, 4);
    // The four numbers before the first comma are the start and end points, (0,0) and (100,0); the
    // stops follow as offset and colour.
    EXPECT_EQ(stroke.to.x, 100);
    ASSERT_EQ(stroke.stops.size(), 3u);
    EXPECT_EQ(stroke.stops[1].offset, 0.5);
    EXPECT_EQ(stroke.stops[2].color, 0x80FF0000u);
    const auto& radial = shape->paths[2].fill;
    EXPECT_EQ(radial.kind, platform::Paint::Kind::RADIAL);
    // For a radial paint the leading numbers are the centre x, centre y and radius.
    EXPECT_EQ(radial.center.x, 5);
    EXPECT_EQ(radial.center.y, 6);
    EXPECT_EQ(radial.radius, 7);
    // An explicit alpha of 00 is kept as fully transparent and not taken for a missing one.
    EXPECT_EQ(radial.stops[1].color, 0x00000000u);
}
