#pragma once

#include <filesystem>
#include <string>

namespace platform {

// Makes the fontconfig file shipped with the assets the one pango uses, so the
// families the art names map to installed fonts. Call before any text is laid out.
namespace Fonts {
bool loadConfig(const std::filesystem::path& fontsConf);

// The installed font a requested family resolves to under the current configuration.
struct Match {
    std::string family; // e.g. "Noto Sans CJK TC"
    std::string style;  // e.g. "Bold"
    std::string file;   // the font file; empty when nothing matched
    int faceIndex = 0;  // the face inside a collection file
};
Match resolve(const std::string& family, bool isBold = false);

// The language tag text in family is shaped with ("ko", "ja", "zh-tw", ...), so
// Han characters take that region's forms and fallback fonts are chosen for it;
// empty when the family is not tied to one. Remembered per family until the
// next loadConfig.
std::string languageOf(const std::string& family);
} // namespace Fonts

} // namespace platform
