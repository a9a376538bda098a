#pragma once

// The layout of a compiled asset library: one MessagePack document holding
// every definition. The asset compiler writes it and the loader reads it
// through these functions only, so the two cannot drift apart.

#include "Definitions.hpp"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Everything a library file holds, in the order the compiler produced it.
struct LibraryContents {
    std::vector<ClipDefinition> clips;
    std::vector<ShapeDefinition> shapes;
    std::vector<BitmapDefinition> bitmaps;
    std::vector<SoundDefinition> sounds;
};

namespace LibraryFormat {
// The document's "format" field; anything else is not a library.
inline constexpr const char* FORMAT_NAME = "marrowick-library";
// Bumped whenever the layout changes in a way older readers would misread.
inline constexpr int FORMAT_VERSION = 1;

std::vector<std::uint8_t> encode(const LibraryContents& contents);
// Fills contents from a library file's bytes; on failure returns false and
// puts the cause in error (contents is then unspecified).
bool decode(const std::vector<std::uint8_t>& bytes, LibraryContents& contents, std::string& error);
} // namespace LibraryFormat

// JSON forms of the definitions. Defaults are left out when writing and
// restored when reading, so the file holds only what the art sets.
void to_json(nlohmann::json& j, const Point& p);
void from_json(const nlohmann::json& j, Point& p);
void to_json(nlohmann::json& j, const Rect& r);
void from_json(const nlohmann::json& j, Rect& r);
void to_json(nlohmann::json& j, const ColorTransform& c);
void from_json(const nlohmann::json& j, ColorTransform& c);
void to_json(nlohmann::json& j, const GradientStop& s);
void from_json(const nlohmann::json& j, GradientStop& s);
void to_json(nlohmann::json& j, const Paint& p);
void from_json(const nlohmann::json& j, Paint& p);
void to_json(nlohmann::json& j, const PathCommand& c);
void from_json(const nlohmann::json& j, PathCommand& c);
void to_json(nlohmann::json& j, const PathDefinition& p);
void from_json(const nlohmann::json& j, PathDefinition& p);
void to_json(nlohmann::json& j, const ShapeDefinition& s);
void from_json(const nlohmann::json& j, ShapeDefinition& s);
void to_json(nlohmann::json& j, const TextDefinition& t);
void from_json(const nlohmann::json& j, TextDefinition& t);
void to_json(nlohmann::json& j, const BitmapDefinition& b);
void from_json(const nlohmann::json& j, BitmapDefinition& b);
void to_json(nlohmann::json& j, const KeyframeDefinition& k);
void from_json(const nlohmann::json& j, KeyframeDefinition& k);
void to_json(nlohmann::json& j, const PlacementDefinition& p);
void from_json(const nlohmann::json& j, PlacementDefinition& p);
void to_json(nlohmann::json& j, const LabelDefinition& l);
void from_json(const nlohmann::json& j, LabelDefinition& l);
void to_json(nlohmann::json& j, const ClipDefinition& c);
void from_json(const nlohmann::json& j, ClipDefinition& c);
void to_json(nlohmann::json& j, const SoundDefinition& s);
void from_json(const nlohmann::json& j, SoundDefinition& s);

} // namespace platform
