/*
 * Asks fontconfig which font a family resolves to and which CJK language that font is meant for.
 * loadConfig installs a configuration as the current one and gives it to Pango; resolve and
 * languageOf both go through match, which searches whatever is current. languageOf remembers its
 * answers by requested family, and loadConfig clears them because a new configuration may match
 * other fonts.
 */
#include "Fonts.hpp"

#include "Log.hpp"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <map>
#include <mutex>

namespace platform::Fonts {

namespace {

// Guards the map alone; it is not held during font matching.
std::mutex languagesMutex;
std::map<std::string, std::string> languages; // by requested family

bool endsWith(const std::string& text, const std::string& suffix)
{
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool hasLanguage(FcPattern* font, const char* language)
{
    FcLangSet* set = nullptr;
    if (FcPatternGetLangSet(font, FC_LANG, 0, &set) != FcResultMatch) {
        return false;
    }
    // Only an exact match counts: a font for zh-cn is reported as a different territory when asked
    // for zh-tw, and so is refused. The set belongs to the pattern and is not freed here.
    return FcLangSetHasLang(set, reinterpret_cast<const FcChar8*>(language)) == FcLangEqual;
}

// Region-specific CJK families say their region in the name (Noto, Source Han
// and their kin); other fonts by the one CJK language they cover.
std::string languageOfMatch(const std::string& family, FcPattern* font)
{
    // The leading space makes the region a separate word: "Noto Sans CJK JP" gives ja and "Source
    // Han Sans K" gives ko. The name is tried first because such a family may cover several of the
    // languages.
    const std::pair<const char*, const char*> suffixes[] = {
        {" JP", "ja"}, {" TC", "zh-tw"}, {" HK", "zh-hk"}, {" SC", "zh-cn"}, {" KR", "ko"}, {" K", "ko"},
    };
    for (const auto& [suffix, language] : suffixes) {
        if (endsWith(family, suffix)) {
            return language;
        }
    }
    if (font == nullptr) {
        return {};
    }
    // A font that covers two or more of these, say ko and ja, gives an empty string, since
    // coverage alone cannot tell which one it is for.
    const bool isKo = hasLanguage(font, "ko");
    const bool isJa = hasLanguage(font, "ja");
    const bool isZhTw = hasLanguage(font, "zh-tw");
    if (isKo && !isJa && !isZhTw) {
        return "ko";
    }
    if (isJa && !isKo && !isZhTw) {
        return "ja";
    }
    if (isZhTw && !isKo && !isJa) {
        return "zh-tw";
    }
    return {};
}

// The best match for family, or null; the caller destroys it.
FcPattern* match(const std::string& family, bool isBold)
{
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, isBold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    // Fontconfig expects both substitutions before a match: the first applies the configuration's
    // rules, such as aliases, the second fills in the properties still unset.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    // This is the closest font, not necessarily one of the requested family.
    FcPattern* found = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    return found;
}

std::string stringOf(FcPattern* font, const char* object)
{
    FcChar8* value = nullptr;
    if (font == nullptr || FcPatternGetString(font, object, 0, &value) != FcResultMatch) {
        return {};
    }
    // The text belongs to the pattern, so it is copied here and outlives the pattern's
    // destruction.
    return reinterpret_cast<const char*>(value);
}

} // namespace

bool loadConfig(const std::filesystem::path& fontsConf)
{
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
    // Until FcConfigSetCurrent succeeds the former configuration stays in use, so a failure up to
    // here only has to drop the new one.
    if (!FcConfigBuildFonts(config) || !FcConfigSetCurrent(config)) {
        log::warn("fonts", "cannot build the fonts of " + file);
        FcConfigDestroy(config);
        return false;
    }
    // A font map made before this call would keep the old configuration.
    PangoFontMap* fontMap = pango_cairo_font_map_get_default();
    // Pango's default map is not based on fontconfig on every platform, so the type is checked
    // before the cast.
    if (PANGO_IS_FC_FONT_MAP(fontMap)) {
        pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(fontMap), config);
    }
    // The current configuration and the font map hold references of their own.
    FcConfigDestroy(config);
    {
        std::lock_guard lock(languagesMutex);
        languages.clear();
    }
    log::info("fonts", "font configuration " + file + " loaded");
    return true;
}

Match resolve(const std::string& family, bool isBold)
{
    Match result;
    FcPattern* font = match(family, isBold);
    if (font == nullptr) {
        return result;
    }
    result.family = stringOf(font, FC_FAMILY);
    result.style = stringOf(font, FC_STYLE);
    result.file = stringOf(font, FC_FILE);
    // Without an index in the pattern, faceIndex keeps its default.
    FcPatternGetInteger(font, FC_INDEX, 0, &result.faceIndex);
    FcPatternDestroy(font);
    return result;
}

std::string languageOf(const std::string& family)
{
    {
        // The lock is released before the match, so two threads may work out the same family at
        // once; the later one just stores its answer over the first.
        std::lock_guard lock(languagesMutex);
        if (auto it = languages.find(family); it != languages.end()) {
            return it->second;
        }
    }
    FcPattern* font = match(family, false);
    // The name of the font found is judged, not the one requested: an alias that resolves to "Noto
    // Sans CJK KR" gives ko. An empty answer is remembered too.
    std::string language = languageOfMatch(stringOf(font, FC_FAMILY), font);
    if (font != nullptr) {
        FcPatternDestroy(font);
    }
    std::lock_guard lock(languagesMutex);
    languages[family] = language;
    return language;
}

} // namespace platform::Fonts
