/*
 * Converts asset definitions to and from JSON values and packs the whole set into MessagePack
 * bytes. The JSON library finds the to_json and from_json pairs by overload, so encode and decode
 * name only the four top-level lists and the nested types follow by themselves: a clip reads its
 * placements, a placement its keyframes, a keyframe its color. Readers report bad data by
 * throwing, either through fail or from the JSON library's own checks, and decode turns each such
 * exception into an error text. Structural checks on clips run last, once everything has been
 * read.
 */
#include "LibraryFormat.hpp"

#include <stdexcept>

namespace platform {

using nlohmann::json;

namespace {

// Leaves the key out when the value equals the default, relying on the reader to start from the
// same default. Changing a default in a definition type therefore changes what existing files mean
// wherever they omit that key.
template <typename T>
void putUnlessDefault(json& j, const char* key, const T& value, const T& fallback)
{
    if (!(value == fallback)) {
        j[key] = value;
    }
}

// Leaves out untouched when the key is absent, so the caller must have set the default beforehand.
// A key that is present with the wrong type still throws.
template <typename T>
void getOr(const json& j, const char* key, T& out)
{
    auto it = j.find(key);
    if (it != j.end()) {
        it->get_to(out);
    }
}

// Throws instead of returning an error so that nested readers can give up at any depth; decode
// catches it.
[[noreturn]] void fail(const std::string& what) { throw std::runtime_error(what); }

// These names are part of the file format and must match the strings compared in the Paint reader.
const char* paintKindName(Paint::Kind kind)
{
    switch (kind) {
    case Paint::Kind::NONE:
        return "none";
    case Paint::Kind::SOLID:
        return "solid";
    case Paint::Kind::LINEAR:
        return "linear";
    case Paint::Kind::RADIAL:
        return "radial";
    }
    // Reached only by a value outside the enum. The switch has no default case, so a compiler that
    // checks enum switches can point out a newly added kind.
    return "none";
}

const char* placementKindName(PlacementDefinition::Kind kind)
{
    switch (kind) {
    case PlacementDefinition::Kind::SHAPE:
        return "shape";
    case PlacementDefinition::Kind::TEXT:
        return "text";
    case PlacementDefinition::Kind::CLIP:
        return "clip";
    case PlacementDefinition::Kind::BITMAP:
        return "bitmap";
    }
    return "shape";
}

const char* alignName(TextDefinition::Align align)
{
    switch (align) {
    case TextDefinition::Align::LEFT:
        return "left";
    case TextDefinition::Align::CENTER:
        return "center";
    case TextDefinition::Align::RIGHT:
        return "right";
    }
    return "left";
}

// A clip whose timeline contradicts itself would make every instance of it
// misbehave in ways far from the cause, so it is refused at load.
void checkClip(const ClipDefinition& clip)
{
    if (clip.linkageName.empty()) fail("a clip without a linkage name");
    if (clip.frameCount < 1) fail("clip " + clip.linkageName + " has no frames");
    for (const auto& label : clip.labels) {
        // Frames count from 1, so in a clip of 10 frames a label may sit on 1 through 10.
        if (label.frame < 1 || label.frame > clip.frameCount) {
            fail("clip " + clip.linkageName + ": label " + label.name + " outside the timeline");
        }
    }
    for (const auto& p : clip.placements) {
        // Both ends are inclusive, and a child that lives for a single frame has firstFrame equal
        // to lastFrame.
        if (p.firstFrame < 1 || p.lastFrame > clip.frameCount || p.firstFrame > p.lastFrame) {
            fail("clip " + clip.linkageName + ": child " + p.name + " spans frames outside the timeline");
        }
        // A child needs a keyframe on the very frame it appears, so that each frame of its span
        // has a keyframe at or before it. Emptiness is tested first because front() on an empty
        // vector is undefined.
        if (p.keyframes.empty() || p.keyframes.front().frame != p.firstFrame) {
            fail("clip " + clip.linkageName + ": child " + p.name + " lacks its first keyframe");
        }
        for (std::size_t i = 1; i < p.keyframes.size(); ++i) {
            // Frames must rise strictly and stay within the span. For a child on frames 3 to 7,
            // keyframes 3, 5, 7 pass, while 3, 5, 5 fail on the repeat and 3, 8 fail on the end.
            if (p.keyframes[i].frame <= p.keyframes[i - 1].frame || p.keyframes[i].frame > p.lastFrame) {
                fail("clip " + clip.linkageName + ": child " + p.name + " has keyframes out of order");
            }
        }
    }
}

} // namespace

void to_json(json& j, const Point& p) { j = json::array({p.x, p.y}); }
// Positional, like the other array forms here: the indexes must follow the order in which to_json
// lists the values. A short array makes at() throw.
void from_json(const json& j, Point& p)
{
    j.at(0).get_to(p.x);
    j.at(1).get_to(p.y);
}

void to_json(json& j, const Rect& r) { j = json::array({r.x, r.y, r.width, r.height}); }
void from_json(const json& j, Rect& r)
{
    j.at(0).get_to(r.x);
    j.at(1).get_to(r.y);
    j.at(2).get_to(r.width);
    j.at(3).get_to(r.height);
}

void to_json(json& j, const ColorTransform& c)
{
    j = json::array({c.redMultiplier, c.greenMultiplier, c.blueMultiplier, c.alphaMultiplier, c.redOffset,
                     c.greenOffset, c.blueOffset, c.alphaOffset});
}
// All eight values are required, the four multipliers before the four offsets. A transform is left
// out or written whole, never in part.
void from_json(const json& j, ColorTransform& c)
{
    j.at(0).get_to(c.redMultiplier);
    j.at(1).get_to(c.greenMultiplier);
    j.at(2).get_to(c.blueMultiplier);
    j.at(3).get_to(c.alphaMultiplier);
    j.at(4).get_to(c.redOffset);
    j.at(5).get_to(c.greenOffset);
    j.at(6).get_to(c.blueOffset);
    j.at(7).get_to(c.alphaOffset);
}

void to_json(json& j, const GradientStop& s) { j = json::array({s.offset, s.color}); }
void from_json(const json& j, GradientStop& s)
{
    j.at(0).get_to(s.offset);
    j.at(1).get_to(s.color);
}

// Writes just the fields that the kind uses, so a color left over in a gradient paint, for
// instance, does not reach the file.
void to_json(json& j, const Paint& p)
{
    j = json::object();
    j["kind"] = paintKindName(p.kind);
    switch (p.kind) {
    case Paint::Kind::NONE:
        break;
    case Paint::Kind::SOLID:
        j["color"] = p.color;
        break;
    case Paint::Kind::LINEAR:
        j["stops"] = p.stops;
        j["from"] = p.from;
        j["to"] = p.to;
        break;
    case Paint::Kind::RADIAL:
        j["stops"] = p.stops;
        j["center"] = p.center;
        j["radius"] = p.radius;
        break;
    }
}
void from_json(const json& j, Paint& p)
{
    // Reset first, so that fields of another kind do not survive in a reused object.
    p = Paint{};
    const auto kind = j.at("kind").get<std::string>();
    if (kind == "none") {
        p.kind = Paint::Kind::NONE;
    } else if (kind == "solid") {
        p.kind = Paint::Kind::SOLID;
        j.at("color").get_to(p.color);
    } else if (kind == "linear") {
        p.kind = Paint::Kind::LINEAR;
        j.at("stops").get_to(p.stops);
        j.at("from").get_to(p.from);
        j.at("to").get_to(p.to);
    } else if (kind == "radial") {
        p.kind = Paint::Kind::RADIAL;
        j.at("stops").get_to(p.stops);
        j.at("center").get_to(p.center);
        j.at("radius").get_to(p.radius);
    } else {
        // An unknown kind is refused rather than read as none, which would silently drop the
        // paint.
        fail("unknown paint kind " + kind);
    }
}

// Commands are flat arrays, a letter then the coordinates: ["M",x,y],
// ["L",x,y], ["C",x1,y1,x2,y2,x,y], ["Z"].
void to_json(json& j, const PathCommand& c)
{
    // The end point of a move or line is p1, but that of a cubic is p3, with p1 and p2 as its
    // control points.
    switch (c.kind) {
    case PathCommand::Kind::MOVE:
        j = json::array({"M", c.p1.x, c.p1.y});
        break;
    case PathCommand::Kind::LINE:
        j = json::array({"L", c.p1.x, c.p1.y});
        break;
    case PathCommand::Kind::CUBIC:
        j = json::array({"C", c.p1.x, c.p1.y, c.p2.x, c.p2.y, c.p3.x, c.p3.y});
        break;
    case PathCommand::Kind::CLOSE:
        j = json::array({"Z"});
        break;
    }
}
void from_json(const json& j, PathCommand& c)
{
    c = PathCommand{};
    const auto letter = j.at(0).get<std::string>();
    if (letter == "M" || letter == "L") {
        // Both letters carry one point, so they share the reading code and differ only in kind.
        c.kind = letter == "M" ? PathCommand::Kind::MOVE : PathCommand::Kind::LINE;
        j.at(1).get_to(c.p1.x);
        j.at(2).get_to(c.p1.y);
    } else if (letter == "C") {
        c.kind = PathCommand::Kind::CUBIC;
        j.at(1).get_to(c.p1.x);
        j.at(2).get_to(c.p1.y);
        j.at(3).get_to(c.p2.x);
        j.at(4).get_to(c.p2.y);
        j.at(5).get_to(c.p3.x);
        j.at(6).get_to(c.p3.y);
    } else if (letter == "Z") {
        c.kind = PathCommand::Kind::CLOSE;
    } else {
        fail("unknown path command " + letter);
    }
}

void to_json(json& j, const PathDefinition& p)
{
    j = json::object();
    j["commands"] = p.commands;
    if (p.fill.kind != Paint::Kind::NONE) j["fill"] = p.fill;
    // The width goes along with the stroke only. A width set on a path without a stroke is not
    // stored and reads back as the default.
    if (p.stroke.kind != Paint::Kind::NONE) {
        j["stroke"] = p.stroke;
        j["strokeWidth"] = p.strokeWidth;
    }
    putUnlessDefault(j, "evenOdd", p.isEvenOdd, false);
}
void from_json(const json& j, PathDefinition& p)
{
    // The optional keys below keep whatever is already in the object, so it must hold the defaults
    // before they are read.
    p = PathDefinition{};
    j.at("commands").get_to(p.commands);
    getOr(j, "fill", p.fill);
    getOr(j, "stroke", p.stroke);
    getOr(j, "strokeWidth", p.strokeWidth);
    getOr(j, "evenOdd", p.isEvenOdd);
}

void to_json(json& j, const ShapeDefinition& s) { j = json{{"id", s.id}, {"paths", s.paths}, {"bounds", s.bounds}}; }
void from_json(const json& j, ShapeDefinition& s)
{
    j.at("id").get_to(s.id);
    j.at("paths").get_to(s.paths);
    j.at("bounds").get_to(s.bounds);
}

void to_json(json& j, const TextDefinition& t)
{
    // A default-constructed definition supplies the fallbacks, so the defaults are stated in one
    // place, the type itself.
    const TextDefinition d;
    j = json::object();
    putUnlessDefault(j, "text", t.text, d.text);
    putUnlessDefault(j, "font", t.font, d.font);
    putUnlessDefault(j, "size", t.size, d.size);
    putUnlessDefault(j, "color", t.color, d.color);
    // Handled apart from the other fields because the generic helper would store the enum as a
    // number; the file holds its name.
    if (t.align != d.align) j["align"] = alignName(t.align);
    putUnlessDefault(j, "leading", t.leading, d.leading);
    putUnlessDefault(j, "bold", t.isBold, d.isBold);
    putUnlessDefault(j, "multiline", t.isMultiline, d.isMultiline);
    putUnlessDefault(j, "wordWrap", t.isWordWrap, d.isWordWrap);
    putUnlessDefault(j, "input", t.isInput, d.isInput);
    putUnlessDefault(j, "password", t.isPassword, d.isPassword);
    // Written even when it equals the default, though the reader accepts a text without it.
    j["bounds"] = t.bounds;
    putUnlessDefault(j, "outlineColor", t.outlineColor, d.outlineColor);
    putUnlessDefault(j, "outlineWidth", t.outlineWidth, d.outlineWidth);
}
void from_json(const json& j, TextDefinition& t)
{
    t = TextDefinition{};
    getOr(j, "text", t.text);
    getOr(j, "font", t.font);
    getOr(j, "size", t.size);
    getOr(j, "color", t.color);
    // A missing key keeps the default alignment, but an unknown name fails the whole load.
    if (auto it = j.find("align"); it != j.end()) {
        const auto align = it->get<std::string>();
        if (align == "left")
            t.align = TextDefinition::Align::LEFT;
        else if (align == "center")
            t.align = TextDefinition::Align::CENTER;
        else if (align == "right")
            t.align = TextDefinition::Align::RIGHT;
        else
            fail("unknown text alignment " + align);
    }
    getOr(j, "leading", t.leading);
    getOr(j, "bold", t.isBold);
    getOr(j, "multiline", t.isMultiline);
    getOr(j, "wordWrap", t.isWordWrap);
    getOr(j, "input", t.isInput);
    getOr(j, "password", t.isPassword);
    getOr(j, "bounds", t.bounds);
    getOr(j, "outlineColor", t.outlineColor);
    getOr(j, "outlineWidth", t.outlineWidth);
}

// Pixels travel as binary, four little-endian bytes each.
void to_json(json& j, const BitmapDefinition& b)
{
    std::vector<std::uint8_t> bytes;
    bytes.reserve(b.pixels.size() * 4);
    for (auto pixel : b.pixels) {
        // The lowest byte goes first: pixel 0x11223344 becomes 44 33 22 11. Shifting, rather than
        // copying memory, gives the same bytes on any host.
        for (int shift = 0; shift < 32; shift += 8) {
            bytes.push_back(static_cast<std::uint8_t>(pixel >> shift));
        }
    }
    j = json{{"id", b.id}, {"width", b.width}, {"height", b.height}, {"pixels", json::binary(std::move(bytes))}};
}
void from_json(const json& j, BitmapDefinition& b)
{
    j.at("id").get_to(b.id);
    j.at("width").get_to(b.width);
    j.at("height").get_to(b.height);
    // Throws if the value is not of the binary type, so an ordinary array of numbers is refused.
    const auto& bytes = j.at("pixels").get_binary();
    // Negative sizes are tested before the casts, which would turn them into huge unsigned
    // numbers. A bitmap of 2 by 3 must bring exactly 24 bytes, and this match is what keeps the
    // indexing below in range.
    if (b.width < 0 || b.height < 0 ||
        bytes.size() != static_cast<std::size_t>(b.width) * static_cast<std::size_t>(b.height) * 4) {
        fail("bitmap " + b.id + " has the wrong number of pixels");
    }
    b.pixels.resize(bytes.size() / 4);
    for (std::size_t i = 0; i < b.pixels.size(); ++i) {
        // Each byte is widened to 32 unsigned bits before shifting; otherwise it would be promoted
        // to int, and a high byte shifted by 24 could run into the sign bit. Bytes 44 33 22 11
        // give back 0x11223344.
        b.pixels[i] = std::uint32_t{bytes[i * 4]} | std::uint32_t{bytes[i * 4 + 1]} << 8 |
                      std::uint32_t{bytes[i * 4 + 2]} << 16 | std::uint32_t{bytes[i * 4 + 3]} << 24;
    }
}

void to_json(json& j, const KeyframeDefinition& k)
{
    const KeyframeDefinition d;
    // The frame number is the one key always present; a keyframe that sets nothing else stores
    // only this.
    j = json{{"frame", k.frame}};
    putUnlessDefault(j, "x", k.x, d.x);
    putUnlessDefault(j, "y", k.y, d.y);
    putUnlessDefault(j, "scaleX", k.scaleX, d.scaleX);
    putUnlessDefault(j, "scaleY", k.scaleY, d.scaleY);
    putUnlessDefault(j, "rotation", k.rotation, d.rotation);
    putUnlessDefault(j, "alpha", k.alpha, d.alpha);
    if (!(k.color == ColorTransform{})) j["color"] = k.color;
    putUnlessDefault(j, "tween", k.isTween, d.isTween);
    // Presence itself carries meaning here, so any set value is written, even 0, and an absent key
    // reads back as unset.
    if (k.childFrame) j["childFrame"] = *k.childFrame;
}
void from_json(const json& j, KeyframeDefinition& k)
{
    // Needed so that each omitted key means its default, not a value left from an earlier read.
    k = KeyframeDefinition{};
    j.at("frame").get_to(k.frame);
    getOr(j, "x", k.x);
    getOr(j, "y", k.y);
    getOr(j, "scaleX", k.scaleX);
    getOr(j, "scaleY", k.scaleY);
    getOr(j, "rotation", k.rotation);
    getOr(j, "alpha", k.alpha);
    getOr(j, "color", k.color);
    getOr(j, "tween", k.isTween);
    if (auto it = j.find("childFrame"); it != j.end()) k.childFrame = it->get<int>();
}

void to_json(json& j, const PlacementDefinition& p)
{
    j = json{{"kind", placementKindName(p.kind)}, {"depth", p.depth},         {"name", p.name},
             {"firstFrame", p.firstFrame},        {"lastFrame", p.lastFrame}, {"keyframes", p.keyframes}};
    // Text is stored inside the placement, while the other kinds name a library definition through
    // ref. The reader makes the same choice by kind, so exactly one of the two keys is expected.
    if (p.kind == PlacementDefinition::Kind::TEXT) {
        j["text"] = p.text;
    } else {
        j["ref"] = p.ref;
    }
    // Only the add mode is written; a missing key stands for the normal mode.
    if (p.blendMode == BlendMode::ADD) j["blend"] = "add";
}
void from_json(const json& j, PlacementDefinition& p)
{
    p = PlacementDefinition{};
    // Read before the rest because the kind decides whether text or ref is required further down.
    const auto kind = j.at("kind").get<std::string>();
    if (kind == "shape")
        p.kind = PlacementDefinition::Kind::SHAPE;
    else if (kind == "text")
        p.kind = PlacementDefinition::Kind::TEXT;
    else if (kind == "clip")
        p.kind = PlacementDefinition::Kind::CLIP;
    else if (kind == "bitmap")
        p.kind = PlacementDefinition::Kind::BITMAP;
    else
        fail("unknown child kind " + kind);
    j.at("depth").get_to(p.depth);
    j.at("name").get_to(p.name);
    j.at("firstFrame").get_to(p.firstFrame);
    j.at("lastFrame").get_to(p.lastFrame);
    j.at("keyframes").get_to(p.keyframes);
    if (p.kind == PlacementDefinition::Kind::TEXT) {
        j.at("text").get_to(p.text);
    } else {
        j.at("ref").get_to(p.ref);
    }
    if (auto it = j.find("blend"); it != j.end()) {
        const auto blend = it->get<std::string>();
        // An explicit "normal" is accepted although the writer omits it, and leaves the default in
        // place.
        if (blend == "add")
            p.blendMode = BlendMode::ADD;
        else if (blend != "normal")
            fail("unknown blend mode " + blend);
    }
}

void to_json(json& j, const LabelDefinition& l) { j = json::array({l.name, l.frame}); }
void from_json(const json& j, LabelDefinition& l)
{
    j.at(0).get_to(l.name);
    j.at(1).get_to(l.frame);
}

void to_json(json& j, const ClipDefinition& c)
{
    j = json{{"linkageName", c.linkageName},
             {"frameCount", c.frameCount},
             {"labels", c.labels},
             {"placements", c.placements}};
}
// All four keys are required, even where a list is empty. Whether the frames agree with one
// another is left to checkClip, which needs the complete clip.
void from_json(const json& j, ClipDefinition& c)
{
    j.at("linkageName").get_to(c.linkageName);
    j.at("frameCount").get_to(c.frameCount);
    j.at("labels").get_to(c.labels);
    j.at("placements").get_to(c.placements);
}

void to_json(json& j, const SoundDefinition& s) { j = json{{"name", s.name}, {"path", s.path}}; }
void from_json(const json& j, SoundDefinition& s)
{
    j.at("name").get_to(s.name);
    j.at("path").get_to(s.path);
}

namespace LibraryFormat {

// Does no validation of its own; clips are checked when the bytes are decoded.
std::vector<std::uint8_t> encode(const LibraryContents& contents)
{
    json document{{"format", FORMAT_NAME},     {"version", FORMAT_VERSION},   {"clips", contents.clips},
                  {"shapes", contents.shapes}, {"bitmaps", contents.bitmaps}, {"sounds", contents.sounds}};
    return json::to_msgpack(document);
}

bool decode(const std::vector<std::uint8_t>& bytes, LibraryContents& contents, std::string& error)
{
    try {
        const auto document = json::from_msgpack(bytes);
        // The object test comes first because value() throws on anything else. Bytes that are
        // valid MessagePack but lack the format name get this message, while malformed bytes throw
        // earlier and are reported as corrupt.
        if (!document.is_object() || document.value("format", std::string{}) != FORMAT_NAME) {
            error = "not an asset library";
            return false;
        }
        // Compared before any definition is read, so a different layout is reported as a version
        // mismatch and not as some missing key. A document without a version counts as 0. The
        // match must be exact: older versions are refused as well as newer ones.
        const int version = document.value("version", 0);
        if (version != FORMAT_VERSION) {
            error = "library version " + std::to_string(version) + ", expected " + std::to_string(FORMAT_VERSION);
            return false;
        }
        document.at("clips").get_to(contents.clips);
        document.at("shapes").get_to(contents.shapes);
        document.at("bitmaps").get_to(contents.bitmaps);
        document.at("sounds").get_to(contents.sounds);
        // The first clip that fails rejects the whole library.
        for (const auto& clip : contents.clips) {
            checkClip(clip);
        }
        return true;
    } catch (const std::exception& e) {
        error = std::string("corrupt library: ") + e.what();
        return false;
    }
}

} // namespace LibraryFormat

} // namespace platform
