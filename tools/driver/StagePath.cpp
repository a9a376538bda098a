/*
 * Finds the display object that a path of names means and the point at which to tap it. The path
 * is split into names; a Search then tries the first name on every object below the stage and the
 * later ones only on direct children, from the top of the drawing order down. On the way it notes
 * how far the best attempt came and why a full match could not be tapped. findStageTarget reads
 * these notes only after the search has failed, to word the error.
 */
#include "StagePath.hpp"

#include "platform/Clip.hpp"
#include "platform/Container.hpp"
#include "platform/Stage.hpp"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace {

using platform::Container;
using platform::DisplayObject;

// Keeps empty pieces, so that a misplaced slash can be detected: "a//b" gives "a", "" and "b". An
// empty path gives one empty name, so the result has at least one element.
std::vector<std::string> namesOf(const std::string& path)
{
    std::vector<std::string> names;
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = path.find('/', start);
        names.push_back(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos) {
            return names;
        }
        start = slash + 1;
    }
}

bool fits(const DisplayObject& object, const std::string& name)
{
    if (object.name == name) {
        return true;
    }
    // Has to come before the static_cast below, which checks nothing itself.
    if (object.kind() != DisplayObject::Kind::CLIP) {
        return false;
    }
    const platform::ClipDefinition* definition = static_cast<const platform::Clip&>(object).definition();
    return definition != nullptr && definition->linkageName == name;
}

const Container* asContainer(const DisplayObject& object) { return dynamic_cast<const Container*>(&object); }

// The first count names as a path again: "A", "B", "C" with a count of 2 give "A/B". The count
// must not exceed the number of names.
std::string joined(const std::vector<std::string>& names, std::size_t count)
{
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        text += (i == 0 ? "" : "/") + names[i];
    }
    return text;
}

// Climbs to the root, because an object whose own flag is set is still not shown inside a hidden
// container.
bool checkIsShown(const DisplayObject& object)
{
    for (const DisplayObject* shown = &object; shown != nullptr; shown = shown->parent()) {
        if (!shown->isVisible) {
            return false;
        }
    }
    return true;
}

// Serves one search, since the notes for the error message only build up. It keeps references to
// the stage and the path, so both must outlive it.
class Search {
public:
    Search(const platform::Stage& stage, const std::string& path) : stage_(stage), path_(path), names_(namesOf(path)) {}

    // The topmost object below container that fits the whole path and can be tapped.
    std::optional<StageTarget> anywhereIn(const Container& container)
    {
        const auto& children = container.children();
        for (auto child = children.rbegin(); child != children.rend(); ++child) {
            // A child is tried before what lies inside it, and its whole subtree before the
            // sibling drawn beneath it. The container passed in is not tried itself, so a path
            // cannot begin with the stage.
            if (auto found = from(*child, 0)) {
                return found;
            }
            if (const Container* inner = asContainer(**child)) {
                if (auto found = anywhereIn(*inner)) {
                    return found;
                }
            }
        }
        return std::nullopt;
    }

    // How many names of the path the best attempt matched.
    std::size_t matched() const { return matched_; }
    // Why the first object that fitted the whole path cannot be tapped; empty when none fitted.
    const std::string& untappable() const { return untappable_; }

private:
    // object itself if it fits names_[index] and its children fit the rest.
    std::optional<StageTarget> from(const std::shared_ptr<DisplayObject>& object, std::size_t index)
    {
        if (!fits(*object, names_[index])) {
            return std::nullopt;
        }
        // A count of names, not an index, and the maximum over all attempts, so a later and worse
        // branch does not spoil the message.
        matched_ = std::max(matched_, index + 1);
        if (index + 1 == names_.size()) {
            return target(object);
        }
        const Container* container = asContainer(*object);
        if (container == nullptr) {
            return std::nullopt;
        }
        const auto& children = container->children();
        for (auto child = children.rbegin(); child != children.rend(); ++child) {
            // Siblings may share a name, so a child whose own children do not fit the rest does
            // not end the search.
            if (auto found = from(*child, index + 1)) {
                return found;
            }
        }
        return std::nullopt;
    }

    // Hidden objects and those that draw nothing are passed over, so that one shown further down can serve.
    std::optional<StageTarget> target(const std::shared_ptr<DisplayObject>& object)
    {
        if (!checkIsShown(*object)) {
            // Keeps the first reason found, which belongs to the match the search came to first.
            untappable_ = untappable_.empty() ? path_ + " is hidden" : untappable_;
            return std::nullopt;
        }
        const platform::Rect bounds = object->bounds(&stage_);
        if (bounds.isEmpty()) {
            untappable_ = untappable_.empty() ? path_ + " draws nothing to tap" : untappable_;
            return std::nullopt;
        }
        // In stage coordinates: bounds at 100, 40 with a size of 80 by 20 give the point 140, 50.
        return StageTarget{object, {bounds.x + bounds.width / 2, bounds.y + bounds.height / 2}};
    }

    const platform::Stage& stage_;
    const std::string& path_;
    std::vector<std::string> names_;
    std::size_t matched_ = 0;
    std::string untappable_;
};

} // namespace

// A slash at either end leaves an empty name, so "McPopup/" and "/McPopup" are both refused.
bool checkIsStagePath(const std::string& text)
{
    for (const std::string& name : namesOf(text)) {
        if (name.empty()) {
            return false;
        }
    }
    return true;
}

std::optional<StageTarget> findStageTarget(const platform::Stage& stage, const std::string& path, std::string& error)
{
    if (!checkIsStagePath(path)) {
        error = "\"" + path + "\" is not a path of child names";
        return std::nullopt;
    }
    const std::vector<std::string> names = namesOf(path);
    Search search(stage, path);
    if (auto found = search.anywhereIn(stage)) {
        return found;
    }
    const std::size_t matched = search.matched();
    // Has to be asked first: after a full match that cannot be tapped, matched equals the number
    // of names and names[matched] would lie past the end.
    if (!search.untappable().empty()) {
        error = search.untappable();
    } else if (matched == 0) {
        error = "nothing named \"" + names[0] + "\" on the stage";
    } else {
        // For A/B/C where only A/B was found, matched is 2 and the message says that there is no
        // child "C" in A/B.
        error = "no child \"" + names[matched] + "\" in " + joined(names, matched);
    }
    return std::nullopt;
}
