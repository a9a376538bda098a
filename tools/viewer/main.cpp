// Shows clips of the compiled asset library: playing in a window, or drawn
// to PNG files (one frame, a sheet of frames, or every frame of a part clip)
// for reviewing art without starting the game.

#include "platform/Clip.hpp"
#include "platform/Clock.hpp"
#include "platform/Fonts.hpp"
#include "platform/Image.hpp"
#include "platform/Library.hpp"
#include "platform/Log.hpp"
#include "platform/PersistentObjects.hpp"
#include "platform/Runtime.hpp"
#include "platform/SdlHost.hpp"
#include "platform/Shape.hpp"
#include "platform/SystemService.hpp"
#include "platform/TextField.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

const char* USAGE = "usage: marrowick-viewer [options] CLIP[@X,Y[,SX[,SY[,R]]]] [CLIP[@...] ...]\n"
                    "Shows clips of the asset library. The first clip is the one whose frames are\n"
                    "chosen; further clips are drawn over it (in order) for layout checks. After\n"
                    "the position come the clip's scale (SY defaults to SX; negative mirrors) and\n"
                    "its rotation in degrees, as the code places effects and figures.\n"
                    "\n"
                    "  --lib FILE          the library (default: this build's assets/marrowick.lib)\n"
                    "  --fonts FILE        fontconfig file (default: fonts.conf beside the library)\n"
                    "  --label NAME        start at this label of the first clip\n"
                    "  --frame N           show frame N of the first clip (played up to it from the\n"
                    "                      start, so nested clips run as in the game); default: the\n"
                    "                      label's frame, or 1\n"
                    "  --part NAME=F       stop every descendant clip called NAME on frame F (skins,\n"
                    "                      gauges, pages); repeatable\n"
                    "  --text NAME=TEXT    set every text field called NAME; repeatable\n"
                    "  --under CLIP@...    a clip drawn beneath the others (backgrounds, figures),\n"
                    "                      playing along from its frame 1; repeatable\n"
                    "  --scale S           drawing scale (default 1)\n"
                    "  --bg COLOR          background #RRGGBB or #RRGGBBAA (default #2c2631)\n"
                    "  --stage             draw on the 1280 x 720 stage: @X,Y are stage positions\n"
                    "                      (default: the clip is fitted around its own bounds)\n"
                    "  --png FILE          write a PNG instead of opening a window\n"
                    "  --sheet A-B[/STEP]  with --png: frames A..B of the first clip side by side\n"
                    "  --row CLIP[:PART]   with --png: every frame of PART (a child clip found\n"
                    "                      anywhere inside CLIP, shown alone) or of CLIP itself,\n"
                    "                      stopped on each frame, side by side; for skin rows\n"
                    "  --columns N         wrap sheets and rows after N cells (default: one row)\n"
                    "  --no-numbers        leave the frame numbers off sheet and row cells\n"
                    "  --list              print the library's clip and sound names\n"
                    "  --info              print the first clip's frames, labels and children\n"
                    "\n"
                    "Window keys: Space pauses or plays, Left/Right step one frame (pausing),\n"
                    "Up/Down go to the previous/next label, R restarts, Escape quits.\n"
                    "A window needs a display; under CI use xvfb-run -a with LIBGL_ALWAYS_SOFTWARE=1.\n"
                    "PNG output draws with the game's vector painter and needs no display.\n"
                    "\n"
                    "examples:\n"
                    "  marrowick-viewer --label Repeat McResult\n"
                    "  marrowick-viewer --png idle.png --part Head=5 --scale 0.5 PlayerIdle\n"
                    "  marrowick-viewer --png fx.png --sheet 1-30/3 --columns 5 FxActiveSkill6FireBall\n"
                    "  marrowick-viewer --png heads.png --row PlayerIdle:Head\n"
                    "  marrowick-viewer --png hud.png --stage McBgInner@574.15,452.05 McIngameHpBar@610.8,58.4\n"
                    "  marrowick-viewer --png hit.png --stage --frame 4 --under McBgInner@574.15,452.05\n"
                    "      --under EnemyIdle@700,470.05,-0.5,0.5 FxHitDamages@700,420,-1.2,1.2,-40\n";

struct Item {
    std::string name;
    bool hasPosition = false;
    double x = 0;
    double y = 0;
    double scaleX = 1;
    double scaleY = 1;
    double rotation = 0;
};

struct Options {
    std::filesystem::path library = MARROWICK_VIEWER_LIBRARY;
    std::filesystem::path fonts;
    std::vector<Item> items;
    std::vector<Item> underItems;
    std::string label;
    std::optional<int> frame;
    std::vector<std::pair<std::string, int>> parts;
    std::vector<std::pair<std::string, std::string>> texts;
    double scale = 1;
    platform::Argb background = 0xFF2C2631;
    bool isStage = false;
    std::filesystem::path png;
    int sheetFirst = 0; // 0: no sheet
    int sheetLast = 0;
    int sheetStep = 1;
    std::string rowClip;
    std::string rowPart;
    int columns = 0;
    bool isNumbered = true;
    bool isListing = false;
    bool isInfo = false;
};

bool parseNumber(const std::string& text, double& out)
{
    std::istringstream in(text);
    in >> out;
    return !in.fail() && in.eof();
}

bool parseInt(const std::string& text, int& out)
{
    double v = 0;
    if (!parseNumber(text, v) || v != std::floor(v)) return false;
    out = static_cast<int>(v);
    return true;
}

bool parseColor(const std::string& text, platform::Argb& out)
{
    if (text.size() != 7 && text.size() != 9) return false;
    if (text[0] != '#') return false;
    unsigned long v = 0;
    try {
        size_t used = 0;
        v = std::stoul(text.substr(1), &used, 16);
        if (used != text.size() - 1) return false;
    } catch (...) {
        return false;
    }
    if (text.size() == 7)
        out = 0xFF000000u | static_cast<platform::Argb>(v);
    else
        out = static_cast<platform::Argb>(((v & 0xFF) << 24) | (v >> 8));
    return true;
}

bool parseItem(const std::string& text, Item& item)
{
    auto at = text.find('@');
    item.name = text.substr(0, at);
    if (at == std::string::npos) return !item.name.empty();
    std::vector<double> values;
    std::stringstream in(text.substr(at + 1));
    for (std::string part; std::getline(in, part, ',');) {
        double v = 0;
        if (!parseNumber(part, v)) return false;
        values.push_back(v);
    }
    if (values.size() < 2 || values.size() > 5) return false;
    item.hasPosition = true;
    item.x = values[0];
    item.y = values[1];
    if (values.size() > 2) item.scaleX = item.scaleY = values[2];
    if (values.size() > 3) item.scaleY = values[3];
    if (values.size() > 4) item.rotation = values[4];
    return !item.name.empty();
}

std::optional<Options> parseOptions(int argc, char** argv, std::string& error)
{
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::string v;
        auto value = [&]() {
            if (i + 1 >= argc) {
                error = "option " + arg + " needs a value";
                return false;
            }
            v = argv[++i];
            return true;
        };
        auto pair = [&](std::string& key, std::string& rest) {
            auto eq = v.find('=');
            if (eq == std::string::npos || eq == 0) {
                error = arg + " takes NAME=VALUE";
                return false;
            }
            key = v.substr(0, eq);
            rest = v.substr(eq + 1);
            return true;
        };
        if (arg == "-h" || arg == "--help") {
            std::cout << USAGE;
            std::exit(0);
        } else if (arg == "--lib" || arg == "--fonts" || arg == "--png" || arg == "--label") {
            if (!value()) return std::nullopt;
            if (arg == "--lib")
                o.library = v;
            else if (arg == "--fonts")
                o.fonts = v;
            else if (arg == "--png")
                o.png = v;
            else
                o.label = v;
        } else if (arg == "--frame") {
            int n = 0;
            if (!value() || !parseInt(v, n) || n < 1) {
                error = error.empty() ? "--frame takes a frame number from 1" : error;
                return std::nullopt;
            }
            o.frame = n;
        } else if (arg == "--part" || arg == "--text") {
            std::string key, rest;
            if (!value() || !pair(key, rest)) return std::nullopt;
            if (arg == "--text") {
                o.texts.emplace_back(key, rest);
            } else {
                int n = 0;
                if (!parseInt(rest, n) || n < 1) {
                    error = "--part takes NAME=FRAME with a frame from 1";
                    return std::nullopt;
                }
                o.parts.emplace_back(key, n);
            }
        } else if (arg == "--scale") {
            if (!value() || !parseNumber(v, o.scale) || !(o.scale > 0) || o.scale > 16) {
                error = error.empty() ? "--scale takes a number above 0 (at most 16)" : error;
                return std::nullopt;
            }
        } else if (arg == "--bg") {
            if (!value() || !parseColor(v, o.background)) {
                error = error.empty() ? "--bg takes #RRGGBB or #RRGGBBAA" : error;
                return std::nullopt;
            }
        } else if (arg == "--sheet") {
            if (!value()) return std::nullopt;
            auto dash = v.find('-');
            auto slash = v.find('/');
            std::string last = v.substr(
                dash == std::string::npos ? 0 : dash + 1,
                slash == std::string::npos ? std::string::npos : slash - (dash == std::string::npos ? 0 : dash + 1));
            if (dash == std::string::npos || !parseInt(v.substr(0, dash), o.sheetFirst) ||
                !parseInt(last, o.sheetLast) ||
                (slash != std::string::npos && !parseInt(v.substr(slash + 1), o.sheetStep)) || o.sheetFirst < 1 ||
                o.sheetLast < o.sheetFirst || o.sheetStep < 1) {
                error = "--sheet takes A-B or A-B/STEP with 1 <= A <= B";
                return std::nullopt;
            }
        } else if (arg == "--row") {
            if (!value()) return std::nullopt;
            auto colon = v.find(':');
            o.rowClip = v.substr(0, colon);
            o.rowPart = colon == std::string::npos ? "" : v.substr(colon + 1);
            if (o.rowClip.empty() || (colon != std::string::npos && o.rowPart.empty())) {
                error = "--row takes CLIP or CLIP:PART";
                return std::nullopt;
            }
        } else if (arg == "--columns") {
            if (!value() || !parseInt(v, o.columns) || o.columns < 1) {
                error = error.empty() ? "--columns takes a number from 1" : error;
                return std::nullopt;
            }
        } else if (arg == "--under") {
            Item item;
            if (!value() || !parseItem(v, item)) {
                error = error.empty() ? "bad clip '" + v + "' for --under (CLIP or CLIP@X,Y...)" : error;
                return std::nullopt;
            }
            o.underItems.push_back(item);
        } else if (arg == "--stage") {
            o.isStage = true;
        } else if (arg == "--no-numbers") {
            o.isNumbered = false;
        } else if (arg == "--list") {
            o.isListing = true;
        } else if (arg == "--info") {
            o.isInfo = true;
        } else if (!arg.empty() && arg[0] == '-') {
            error = "unknown option '" + arg + "'";
            return std::nullopt;
        } else {
            Item item;
            if (!parseItem(arg, item)) {
                error = "bad clip '" + arg + "' (CLIP or CLIP@X,Y)";
                return std::nullopt;
            }
            o.items.push_back(item);
        }
    }
    if (o.items.empty() && o.rowClip.empty() && !o.isListing) {
        error = "no clip given";
        return std::nullopt;
    }
    if ((o.sheetFirst > 0 || !o.rowClip.empty()) && o.png.empty()) {
        error = "--sheet and --row write PNG files: give --png";
        return std::nullopt;
    }
    if (!o.underItems.empty() && !o.rowClip.empty()) {
        error = "--row shows one clip alone: leave out --under";
        return std::nullopt;
    }
    if (o.sheetFirst > 0 && !o.rowClip.empty()) {
        error = "--sheet and --row exclude each other";
        return std::nullopt;
    }
    if (o.fonts.empty()) o.fonts = o.library.parent_path() / "fonts.conf";
    return o;
}

void collectByName(platform::DisplayObject& object, const std::string& name,
                   std::vector<std::shared_ptr<platform::DisplayObject>>& out)
{
    auto* container = dynamic_cast<platform::Container*>(&object);
    if (!container) return;
    for (const auto& child : container->children()) {
        if (child->name == name) out.push_back(child);
        collectByName(*child, name, out);
    }
}

// Stops the chosen parts and writes the chosen texts; run after every tick,
// since timeline children made later need them too.
void applyChoices(platform::DisplayObject& root, const Options& o)
{
    for (const auto& [name, frame] : o.parts) {
        std::vector<std::shared_ptr<platform::DisplayObject>> found;
        collectByName(root, name, found);
        for (auto& object : found)
            if (auto clip = std::dynamic_pointer_cast<platform::Clip>(object))
                if (clip->currentFrame() != frame || clip->isPlaying()) clip->gotoAndStop(frame);
    }
    for (const auto& [name, text] : o.texts) {
        std::vector<std::shared_ptr<platform::DisplayObject>> found;
        collectByName(root, name, found);
        for (auto& object : found)
            if (auto field = std::dynamic_pointer_cast<platform::TextField>(object))
                if (field->text() != text) field->setText(text);
    }
}

// The linkage name of a child clip called part anywhere in clip's definition tree.
std::string findPartLinkage(const platform::Library& library, const std::string& clip, const std::string& part,
                            int depth = 0)
{
    auto definition = library.findClip(clip);
    if (!definition || depth > 16) return {};
    for (const auto& p : definition->placements)
        if (p.kind == platform::PlacementDefinition::Kind::CLIP && p.name == part) return p.ref;
    for (const auto& p : definition->placements)
        if (p.kind == platform::PlacementDefinition::Kind::CLIP) {
            auto found = findPartLinkage(library, p.ref, part, depth + 1);
            if (!found.empty()) return found;
        }
    return {};
}

void printInfo(const platform::Library& library, const std::string& name)
{
    auto d = library.findClip(name);
    if (!d) return;
    std::cout << name << ": " << d->frameCount << " frame(s)\n";
    for (const auto& label : d->labels)
        std::cout << "  label " << label.name << " " << label.frame << "\n";
    static const char* KINDS[] = {"shape", "text", "clip", "bitmap"};
    for (const auto& p : d->placements) {
        if (p.name.empty()) continue;
        std::cout << "  " << KINDS[static_cast<int>(p.kind)] << " " << p.name;
        if (!p.ref.empty() && p.kind == platform::PlacementDefinition::Kind::CLIP) std::cout << " use=" << p.ref;
        std::cout << " frames " << p.firstFrame << "-" << p.lastFrame;
        if (p.kind == platform::PlacementDefinition::Kind::TEXT)
            std::cout << " \"" << p.text.text << "\" size " << p.text.size;
        std::cout << "\n";
    }
}

// One scene of the viewer: the clips placed in a holder on a runtime's stage.
class Scene {
public:
    Scene(const Options& options, std::shared_ptr<const platform::Library> library, platform::Renderer* renderer)
        : options_(options),
          runtime_({.clock = &clock_,
                    .renderer = renderer,
                    .system = &system_,
                    .persistent = &persistent_,
                    .library = library}),
          library_(std::move(library))
    {}

    platform::Runtime& runtime() { return runtime_; }
    const std::shared_ptr<platform::Container>& holder() const { return holder_; }
    const std::shared_ptr<platform::Clip>& first() const { return first_; }

    // Makes the clips anew; false when one is missing.
    bool build(const std::vector<Item>& items, std::shared_ptr<platform::DisplayObject> backdrop = nullptr)
    {
        runtime_.stage().root()->removeAllChildren();
        if (backdrop) runtime_.stage().root()->addChild(backdrop);
        holder_ = std::make_shared<platform::Container>();
        runtime_.stage().root()->addChild(holder_);
        first_.reset();
        for (const auto* list : {&options_.underItems, &items}) {
            for (const auto& item : *list) {
                auto clip = library_->createClip(item.name);
                if (!clip) {
                    std::cerr << "marrowick-viewer: no clip '" << item.name << "' in the library\n";
                    return false;
                }
                clip->setX(item.x);
                clip->setY(item.y);
                clip->setScaleX(item.scaleX);
                clip->setScaleY(item.scaleY);
                clip->setRotation(item.rotation);
                holder_->addChild(clip);
                if (!first_ && list == &items) first_ = clip;
            }
        }
        applyChoices(*holder_, options_);
        return true;
    }

    void tick()
    {
        clock_.advance(1000 / platform::Runtime::FRAME_RATE);
        runtime_.tick();
        applyChoices(*holder_, options_);
    }

    // Plays the first clip on until it stands on frame (at most two rounds of its timeline).
    void advanceTo(int frame)
    {
        for (int guard = 0; first_->currentFrame() != frame && guard < 2 * first_->totalFrames() + 2; ++guard)
            tick();
    }

private:
    const Options& options_;
    platform::ManualClock clock_;
    platform::RecordingSystemService system_;
    platform::MemoryPersistentObjects persistent_;
    platform::Runtime runtime_;
    std::shared_ptr<const platform::Library> library_;
    std::shared_ptr<platform::Container> holder_;
    std::shared_ptr<platform::Clip> first_;
};

int startFrame(const platform::Clip& clip, const Options& o)
{
    if (o.frame) return std::clamp(*o.frame, 1, clip.totalFrames());
    if (!o.label.empty()) {
        int f = clip.labelFrame(o.label);
        if (f < 0) std::cerr << "marrowick-viewer: no label '" << o.label << "', starting at frame 1\n";
        return f < 0 ? 1 : f;
    }
    return 1;
}

void fill(platform::Image& image, platform::Argb color)
{
    // Premultiplied, as the image keeps its pixels.
    std::uint32_t a = color >> 24;
    auto mul = [a](std::uint32_t v) { return (v * a + 127) / 255; };
    std::uint32_t p =
        (a << 24) | (mul((color >> 16) & 0xFF) << 16) | (mul((color >> 8) & 0xFF) << 8) | mul(color & 0xFF);
    std::fill(image.pixels(), image.pixels() + static_cast<size_t>(image.width()) * image.height(), p);
}

int writePng(const Options& o, const std::shared_ptr<const platform::Library>& library)
{
    platform::NullRenderer nullRenderer;
    Scene scene(o, library, &nullRenderer);

    // What the cells show: the first clip played to each frame, or a part stopped on each frame.
    bool isRow = !o.rowClip.empty();
    std::vector<Item> items = o.items;
    if (isRow) {
        std::string linkage = o.rowClip;
        if (!o.rowPart.empty()) {
            linkage = findPartLinkage(*library, o.rowClip, o.rowPart);
            if (linkage.empty()) {
                std::cerr << "marrowick-viewer: no child clip '" << o.rowPart << "' inside '" << o.rowClip << "'\n";
                return 1;
            }
        }
        items = {Item{linkage}};
    }
    if (!scene.build(items)) return 1;
    std::vector<int> frames;
    if (isRow) {
        for (int f = 1; f <= scene.first()->totalFrames(); ++f)
            frames.push_back(f);
    } else if (o.sheetFirst > 0) {
        for (int f = o.sheetFirst; f <= std::min(o.sheetLast, scene.first()->totalFrames()); f += o.sheetStep)
            frames.push_back(f);
    } else {
        frames.push_back(startFrame(*scene.first(), o));
    }
    if (frames.empty()) {
        std::cerr << "marrowick-viewer: the sheet lies past the clip's " << scene.first()->totalFrames() << " frames\n";
        return 1;
    }

    auto ready = [&](int frame) {
        if (isRow) {
            scene.first()->gotoAndStop(frame);
            applyChoices(*scene.holder(), o);
        } else {
            scene.advanceTo(frame);
        }
    };
    auto begin = [&]() {
        scene.build(items);
        if (!isRow) {
            int start = o.sheetFirst > 0 ? 1 : startFrame(*scene.first(), o);
            if (!o.label.empty() && !o.frame && o.sheetFirst == 0) scene.first()->gotoAndPlay(start);
        }
    };

    // First pass: the area every cell needs.
    platform::Rect area;
    if (o.isStage) {
        area = {0, 0, static_cast<double>(platform::Runtime::STAGE_WIDTH),
                static_cast<double>(platform::Runtime::STAGE_HEIGHT)};
    } else {
        begin();
        for (int f : frames) {
            ready(f);
            area = area.united(scene.holder()->localBounds());
        }
        if (area.isEmpty()) area = {-50, -50, 100, 100};
    }
    bool isSheet = frames.size() > 1 || isRow || o.sheetFirst > 0;
    const int pad = o.isStage ? 0 : 12;
    const int numberBand = isSheet && o.isNumbered ? 26 : 0;
    int cellW = static_cast<int>(std::ceil(area.width * o.scale)) + 2 * pad;
    int cellH = static_cast<int>(std::ceil(area.height * o.scale)) + 2 * pad + numberBand;
    int count = static_cast<int>(frames.size());
    int columns = o.columns > 0 ? std::min(o.columns, count) : count;
    int rows = (count + columns - 1) / columns;
    long pixels = static_cast<long>(cellW) * columns * cellH * rows;
    if (pixels > 16000L * 16000L) {
        std::cerr << "marrowick-viewer: the picture would be " << cellW * columns << " x " << cellH * rows
                  << " pixels; lower --scale or use --columns\n";
        return 1;
    }
    platform::Image image(cellW * columns, cellH * rows);
    fill(image, o.background);

    // Second pass: draw, from a fresh start so the frames come out as in the first.
    begin();
    for (int i = 0; i < count; ++i) {
        ready(frames[i]);
        double cx = (i % columns) * cellW;
        double cy = (i / columns) * cellH;
        image.draw(*scene.holder(), o.scale, 0, 0, o.scale, cx + pad - area.x * o.scale,
                   cy + pad + numberBand - area.y * o.scale);
        if (numberBand > 0) {
            platform::TextDefinition def;
            def.text = std::to_string(frames[i]);
            def.size = 20;
            def.color = 0xFFB8AD96;
            def.bounds = {0, 0, static_cast<double>(cellW) - 8, 24};
            platform::TextField number(def);
            number.setText(def.text);
            image.draw(number, 1, 0, 0, 1, cx + 6, cy + 2);
        }
    }
    if (!image.savePng(o.png)) {
        std::cerr << "marrowick-viewer: cannot write " << o.png << "\n";
        return 1;
    }
    std::cout << o.png.string() << ": " << image.width() << " x " << image.height() << ", " << count << " frame(s)\n";
    return 0;
}

int openWindow(const Options& o, const std::shared_ptr<const platform::Library>& library)
{
    platform::SdlHost host(platform::SdlHost::Options{.title = "Marrowick viewer: " + o.items.front().name});
    if (!host.isOpen()) return 1;
    Scene scene(o, library, &host.renderer());
    std::vector<Item> items = o.items;
    if (!o.isStage) {
        // Centred on the stage at the chosen scale, about its registration point.
        for (auto& item : items)
            if (!item.hasPosition) {
                item.x = platform::Runtime::STAGE_WIDTH / 2.0;
                item.y = platform::Runtime::STAGE_HEIGHT / 2.0;
            }
    }
    auto backdrop =
        platform::Shape::rectangle(0, 0, platform::Runtime::STAGE_WIDTH, platform::Runtime::STAGE_HEIGHT, o.background);
    auto restart = [&]() {
        if (!scene.build(items, backdrop)) return false;
        if (!o.isStage) {
            // Scale about the stage centre so a positioned composition keeps its layout.
            scene.holder()->setScaleX(o.scale);
            scene.holder()->setScaleY(o.scale);
            scene.holder()->setX(platform::Runtime::STAGE_WIDTH / 2.0 * (1 - o.scale));
            scene.holder()->setY(platform::Runtime::STAGE_HEIGHT / 2.0 * (1 - o.scale));
        }
        scene.first()->gotoAndPlay(startFrame(*scene.first(), o));
        if (o.frame) scene.first()->stop();
        return true;
    };
    if (!restart()) return 1;
    auto& runtime = scene.runtime();
    auto report = [&]() {
        const auto& clip = *scene.first();
        std::cout << "frame " << clip.currentFrame() << "/" << clip.totalFrames();
        if (!clip.currentLabel().empty()) std::cout << " (" << clip.currentLabel() << ")";
        std::cout << (clip.isPlaying() ? "" : " paused") << std::endl;
    };
    runtime.stage().addEventListener(platform::EventType::KEY_DOWN, [&](platform::InputEvent& e) {
        auto& clip = *scene.first();
        int total = clip.totalFrames();
        const auto& labels = clip.labels();
        switch (e.keyCode) {
        case platform::KeyCode::SPACE:
            clip.isPlaying() ? clip.stop() : clip.play();
            break;
        case platform::KeyCode::RIGHT:
            clip.gotoAndStop(clip.currentFrame() % total + 1);
            break;
        case platform::KeyCode::LEFT:
            clip.gotoAndStop((clip.currentFrame() + total - 2) % total + 1);
            break;
        case platform::KeyCode::DOWN:
        case platform::KeyCode::UP: {
            if (labels.empty()) break;
            size_t index = 0;
            for (size_t i = 0; i < labels.size(); ++i)
                if (labels[i].frame <= clip.currentFrame()) index = i;
            index = e.keyCode == platform::KeyCode::DOWN ? (index + 1) % labels.size()
                                                         : (index + labels.size() - 1) % labels.size();
            clip.gotoAndPlay(labels[index].frame);
            break;
        }
        case 'R':
            restart();
            break;
        case platform::KeyCode::ESCAPE:
            runtime.isQuitRequested = true;
            return;
        default:
            return;
        }
        applyChoices(*scene.holder(), o);
        report();
    });
    runtime.addFrameListener([&]() { applyChoices(*scene.holder(), o); });
    platform::WallClock wall;
    std::int64_t last = wall.nowMs();
    while (host.pumpEvents(runtime) && !runtime.isQuitRequested) {
        std::int64_t now = wall.nowMs();
        if (now - last >= 1000 / platform::Runtime::FRAME_RATE) {
            last = now;
            scene.tick();
            host.present();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    std::string error;
    auto options = parseOptions(argc, argv, error);
    if (!options) {
        std::cerr << "marrowick-viewer: " << error << "\n\n" << USAGE;
        return 2;
    }
    platform::log::setSink([](platform::log::Level level, const std::string& component, const std::string& text) {
        if (level >= platform::log::Level::WARN) std::cerr << component << ": " << text << "\n";
    });
    platform::Fonts::loadConfig(options->fonts);
    auto library = platform::Library::load(options->library, error);
    if (!library) {
        std::cerr << "marrowick-viewer: cannot load " << options->library << ": " << error << "\n";
        return 1;
    }
    if (options->isListing) {
        for (const auto& name : library->clipNames())
            std::cout << "clip " << name << "\n";
        for (const auto& name : library->soundNames())
            std::cout << "sound " << name << "\n";
        return 0;
    }
    if (options->isInfo) {
        for (const auto& item : options->items)
            printInfo(*library, item.name);
        return 0;
    }
    return options->png.empty() ? openWindow(*options, library) : writePng(*options, library);
}
