#pragma once

#include "Recipe.hpp"

#include <optional>
#include <string>

namespace synth {

// Reads effect recipes (.sfx) and note lists (.music); the format is described
// in assets/sounds/RECIPES.md. A malformed text gives nothing and an error
// "FILE:LINE: reason".
class RecipeParser {
public:
    static std::optional<Effect> parseEffect(const std::string& text, const std::string& fileName, std::string* error);
    static std::optional<Music> parseMusic(const std::string& text, const std::string& fileName, std::string* error);
    // Frequency of a note name such as "C4", "F#2", "Bb3" (A4 = 440 Hz); 0 when it is none.
    static double noteHz(const std::string& name);
};

} // namespace synth
