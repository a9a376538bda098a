#pragma once

#include <filesystem>

namespace platform {

// Makes the fontconfig file shipped with the assets the one pango uses, so the
// families the art names map to installed fonts. Call before any text is laid out.
namespace Fonts {
bool loadConfig(const std::filesystem::path& fontsConf);
}

} // namespace platform
