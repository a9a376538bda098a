#include "platform/Fonts.hpp"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <string>

namespace {

// The family fontconfig picks for a requested one under the current configuration.
std::string resolve(const std::string& family)
{
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    std::string found;
    FcChar8* name = nullptr;
    if (match && FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch) found = reinterpret_cast<char*>(name);
    int weight = 0;
    if (match && FcPatternGetInteger(match, FC_WEIGHT, 0, &weight) == FcResultMatch && weight >= FC_WEIGHT_BOLD) {
        found += " Bold";
    }
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return found;
}

} // namespace

TEST(FontsConfig, MapsTheArtsFamiliesToInstalledFonts)
{
    ASSERT_TRUE(platform::Fonts::loadConfig(MARROWICK_SOURCE_DIR "/assets/fonts.conf"));
    EXPECT_EQ(resolve("나눔손글씨 펜"), "Nanum Pen Script");
    EXPECT_EQ(resolve("コーポレート・ロゴＢ"), "Noto Sans CJK JP Bold");
    // The name the game uses ends with a blank; both spellings resolve.
    EXPECT_EQ(resolve("H-儷黑 "), "Noto Sans CJK TC");
    EXPECT_EQ(resolve("H-儷黑"), "Noto Sans CJK TC");
    // Everything else still resolves through the system's configuration.
    EXPECT_FALSE(resolve("sans-serif").empty());
    EXPECT_NE(resolve("sans-serif"), "Nanum Pen Script");
}

TEST(FontsConfig, AMissingFileIsRefused) { EXPECT_FALSE(platform::Fonts::loadConfig("/nonexistent/fonts.conf")); }
