#include "Fonts.hpp"

#include "Log.hpp"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

namespace platform::Fonts {

bool loadConfig(const std::filesystem::path& fontsConf) {
    if (!std::filesystem::is_regular_file(fontsConf)) {
        log::warn("fonts", "no font configuration at " + fontsConf.string() + "; using the system's");
        return false;
    }
    // The system's configuration first, so every other family still resolves;
    // fontconfig skips the file's own include of it when it is already loaded.
    FcConfig* config = FcInitLoadConfig();
    if (!config) {
        log::warn("fonts", "cannot load the system font configuration");
        return false;
    }
    const auto file = fontsConf.string();
    if (!FcConfigParseAndLoad(config, reinterpret_cast<const FcChar8*>(file.c_str()), FcTrue)) {
        log::warn("fonts", "cannot parse font configuration " + file);
        FcConfigDestroy(config);
        return false;
    }
    if (!FcConfigBuildFonts(config) || !FcConfigSetCurrent(config)) {
        log::warn("fonts", "cannot build the fonts of " + file);
        FcConfigDestroy(config);
        return false;
    }
    // A font map made before this call would keep the old configuration.
    PangoFontMap* fontMap = pango_cairo_font_map_get_default();
    if (PANGO_IS_FC_FONT_MAP(fontMap)) {
        pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(fontMap), config);
    }
    // The current configuration and the font map hold references of their own.
    FcConfigDestroy(config);
    log::info("fonts", "font configuration " + file + " loaded");
    return true;
}

} // namespace platform::Fonts
