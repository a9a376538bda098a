#pragma once

#include "corvaneengine/Symbol.hpp"

#include <map>
#include <memory>
#include <string>

// The animation clips of one figure, by animation name; one of them shows at a time.
using AnimationClips = std::map<std::string, std::shared_ptr<corvaneengine::Symbol>>;

// Stops and hides every clip but the named one, then shows that one and plays it from frame 1.
inline void showAnimation(const AnimationClips& clips, const std::string& name)
{
    for (const auto& [clipName, clip] : clips) {
        if (clipName != name) {
            clip->stop();
            clip->hide();
        }
    }
    if (const auto found = clips.find(name); found != clips.end()) {
        found->second->show();
        found->second->play(1);
    }
}
