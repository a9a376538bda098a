#include "platform/SystemService.hpp"

#include <gtest/gtest.h>

namespace platform::test {
namespace {

TEST(DesktopSystemServiceTest, LanguageComesFromTheLocale)
{
    struct Case {
        const char* locale;
        const char* language;
    };
    const Case cases[] = {
        {"ko_KR.UTF-8", "ko"},    {"ja_JP.eucJP", "ja"},
        {"zh_TW.UTF-8", "zh-TW"}, {"zh_HK", "zh-TW"},
        {"zh_CN.UTF-8", "zh"},    {"de_DE@euro", "de"},
        {"en_GB", "en"},          {"C", "en"},
        {"POSIX", "en"},          {"", "en"},
        {"C.UTF-8", "en"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DesktopSystemService::languageOfLocale(c.locale), c.language) << c.locale;
    }
    EXPECT_EQ(DesktopSystemService("LNX", "ja").language(), "ja") << "an override wins";
}

TEST(DesktopSystemServiceTest, ReportsItsVersionAndMemory)
{
    DesktopSystemService android("AND");
    EXPECT_EQ(android.versionString(), "AND 1,0,0");
    EXPECT_GT(android.memoryUse(), 0u);
    android.keepAwake(true);
    EXPECT_TRUE(android.isAwakeRequested());
    android.collectGarbage();
}

} // namespace
} // namespace platform::test
