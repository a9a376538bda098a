/*
 * Collects the contents of source files in one unit, then checks the references between them and
 * builds the library. addSource is called once per file; finish follows, because a name may be
 * defined in a file added after its use. finish indexes the names, looks up what the placements
 * refer to and searches for clips that contain themselves. It gathers faults in a list instead of
 * stopping at the first, and only an empty list leads on to shape bounds, text offsets and output.
 */
#include "LibraryCompiler.hpp"

#include "ClipSourceParser.hpp"
#include "ShapeBounds.hpp"

#include <cmath>
#include <functional>
#include <unordered_map>

namespace assetc {

using platform::PlacementDefinition;

namespace {

std::string where(const SourceLocation& location) { return location.file + ":" + std::to_string(location.line); }

// Indexes items by name, reporting the second of two equal names.
template <typename Item, typename NameOf>
std::unordered_map<std::string, const Item*> indexUnique(const std::vector<Item>& items, NameOf nameOf,
                                                         const std::string& what, std::vector<SourceError>& errors)
{
    // Holds pointers into items, so that vector must not grow while the index is in use.
    std::unordered_map<std::string, const Item*> index;
    for (const auto& item : items) {
        // emplace leaves an existing entry alone, so lookups find the first item of a name and
        // later ones are reported against it.
        auto [it, isNew] = index.emplace(nameOf(item), &item);
        if (!isNew) {
            errors.emplace_back(item.location.file, item.location.line,
                                "duplicate " + what + " " + nameOf(item) + " (first at " + where(it->second->location) +
                                    ")");
        }
    }
    return index;
}

} // namespace

void LibraryCompiler::addSource(const std::string& file, std::string_view text)
{
    ClipSourceParser::parse(file, text, unit_);
}

std::vector<SourceError> LibraryCompiler::finish(platform::LibraryContents& out)
{
    std::vector<SourceError> errors;
    auto shapes = indexUnique(
        unit_.shapes, [](const SourceShape& s) { return s.definition.id; }, "shape id", errors);
    auto clips = indexUnique(
        unit_.clips, [](const SourceClip& c) { return c.definition.linkageName; }, "linkage name", errors);
    // Called only for its duplicate check; no reference to a sound is looked up here, so the index
    // is dropped.
    indexUnique(
        unit_.sounds, [](const SourceSound& s) { return s.definition.name; }, "sound", errors);

    for (const auto& clip : unit_.clips) {
        const auto& placements = clip.definition.placements;
        for (std::size_t i = 0; i < placements.size(); ++i) {
            const auto& p = placements[i];
            const int line = clip.childLines[i];
            if (p.kind == PlacementDefinition::Kind::SHAPE && !shapes.count(p.ref)) {
                errors.emplace_back(clip.location.file, line, "unknown shape " + p.ref);
            }
            if (p.kind != PlacementDefinition::Kind::CLIP) continue;
            auto target = clips.find(p.ref);
            if (target == clips.end()) {
                errors.emplace_back(clip.location.file, line, "unknown clip " + p.ref);
                // Without a target there is no frame count to hold show= against.
                continue;
            }
            const int frames = target->second->definition.frameCount;
            for (std::size_t k = 0; k < p.keyframes.size(); ++k) {
                // The last frame itself is allowed: for a clip of 10 frames, show=10 passes and
                // show=11 is reported at its own keyframe's line.
                if (p.keyframes[k].childFrame && *p.keyframes[k].childFrame > frames) {
                    errors.emplace_back(clip.location.file, clip.keyLines[i][k],
                                        "show=" + std::to_string(*p.keyframes[k].childFrame) + " past " + p.ref +
                                            "'s " + std::to_string(frames) + " frames");
                }
            }
        }
    }

    // A clip that holds itself, however deep, could never be built.
    enum class Mark { NONE, VISITING, DONE };
    // Looking up a name not yet seen creates it with the zero value, which is NONE, so NONE must
    // stay the first enumerator.
    std::unordered_map<std::string, Mark> marks;
    std::vector<std::string> trail;
    // Walks depth first. VISITING marks the clips on the current trail, so meeting one again
    // closes a cycle; a DONE clip is not walked again, however many clips hold it. std::function
    // is what lets the lambda call itself.
    std::function<void(const SourceClip&)> visit = [&](const SourceClip& clip) {
        const auto& name = clip.definition.linkageName;
        marks[name] = Mark::VISITING;
        trail.push_back(name);
        for (const auto& p : clip.definition.placements) {
            if (p.kind != PlacementDefinition::Kind::CLIP) continue;
            auto target = clips.find(p.ref);
            // Already reported as unknown in the loop above.
            if (target == clips.end()) continue;
            const Mark mark = marks[p.ref];
            if (mark == Mark::VISITING) {
                std::string cycle;
                bool isIn = false;
                // Leaves out the steps that lead to the cycle: with trail A, B, C and C holding B,
                // the message reads "B > C > B".
                for (const auto& step : trail) {
                    if (step == p.ref) isIn = true;
                    if (isIn) cycle += step + " > ";
                }
                const auto& start = *target->second;
                errors.emplace_back(start.location.file, start.location.line,
                                    "clip " + p.ref + " contains itself (" + cycle + p.ref + ")");
            } else if (mark == Mark::NONE) {
                visit(*target->second);
            }
        }
        trail.pop_back();
        marks[name] = Mark::DONE;
    };
    for (const auto& clip : unit_.clips) {
        if (marks[clip.definition.linkageName] == Mark::NONE) visit(clip);
    }

    // With faults the caller's out is left untouched.
    if (!errors.empty()) return errors;
    out = platform::LibraryContents{};
    // A text field's box starts at its own origin, so a box offset in the
    // source moves the field instead, through each keyframe's scale and turn.
    auto foldTextOrigins = [](platform::ClipDefinition& clip) {
        for (auto& p : clip.placements) {
            if (p.kind != PlacementDefinition::Kind::TEXT || (p.text.bounds.x == 0 && p.text.bounds.y == 0)) continue;
            for (auto& k : p.keyframes) {
                // Degrees to radians. The offset is scaled first and then turned: an offset of
                // (10, 0) with scaleX 2 and rotation 90 becomes (20, 0), which adds about 0 to x
                // and 20 to y.
                const double turn = k.rotation * 3.14159265358979323846 / 180;
                const double ox = p.text.bounds.x * k.scaleX;
                const double oy = p.text.bounds.y * k.scaleY;
                k.x += ox * std::cos(turn) - oy * std::sin(turn);
                k.y += ox * std::sin(turn) + oy * std::cos(turn);
            }
            // Cleared only after the loop, since each keyframe needs the offset; if it stayed, it
            // would count in both box and position.
            p.text.bounds.x = 0;
            p.text.bounds.y = 0;
        }
    };
    for (auto& shape : unit_.shapes) {
        shape.definition.bounds = ShapeBounds::of(shape.definition.paths);
        out.shapes.push_back(shape.definition);
    }
    for (const auto& clip : unit_.clips) {
        out.clips.push_back(clip.definition);
        // Works on the copy in out, so the clip in unit_ keeps its bounds as written.
        foldTextOrigins(out.clips.back());
    }
    for (const auto& sound : unit_.sounds)
        out.sounds.push_back(sound.definition);
    return errors;
}

} // namespace assetc
