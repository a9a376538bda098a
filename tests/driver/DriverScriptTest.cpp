/*
 * Checks the two text inputs of the driver, its step scripts and its command line, by parsing
 * literals and comparing the resulting fields or the exact error text. Both parsers report failure
 * by an empty result together with a message in the error argument. The frame clock is checked
 * too, as a sum over one second.
 */
#include "DriverScript.hpp"
#include "CommandLine.hpp"

#include "platform/InputEvent.hpp"

#include <gtest/gtest.h>

TEST(DriverScript, ParsesEveryStep)
{
    std::string error;
    // Eighteen lines make seventeen steps, because the comment line yields none; the indexes below
    // therefore start with frames at 0.
    auto steps = parseDriverScript("# start\n"
                                   "frames 3\n"
                                   "wait 250\n"
                                   "tap 640 360\n"
                                   "press 10 20 2\n"
                                   "key LEFT\n"
                                   "keydown a\n"
                                   "type 안녕 world\n"
                                   "resize 1600 720\n"
                                   "deactivate\n"
                                   "screenshot shots/one.png\n"
                                   "tap McPopup/McPopupContents/BtnPopupOk 2\n"
                                   "await McTitle\n"
                                   "await McPopup/BtnPopupOk 500\n"
                                   "await !McLoading\n"
                                   "texts McResult/McPopupContents\n"
                                   "plays lobby\n"
                                   "open SubAccountPopup\n",
                                   "s", error);
    ASSERT_TRUE(steps) << error;
    // Fatal on purpose: the lines below index up to 16 and would read past the end of a shorter
    // list.
    ASSERT_EQ(steps->size(), 17u);
    EXPECT_EQ((*steps)[0].count, 3);
    // The same field carries a number of frames for one kind of step and milliseconds for another,
    // so its unit depends on the kind.
    EXPECT_EQ((*steps)[1].count, 250);
    EXPECT_EQ((*steps)[2].x, 640);
    // The third number of a tap or press is optional, and its absence is kept apart from any id,
    // including 0.
    EXPECT_FALSE((*steps)[2].touchPointId);
    EXPECT_EQ((*steps)[3].touchPointId, 2);
    EXPECT_EQ((*steps)[4].keyCode, platform::KeyCode::LEFT);
    // A letter key is stored by the code of its capital, whichever case the script uses.
    EXPECT_EQ((*steps)[5].keyCode, static_cast<std::uint32_t>('A'));
    // The text is the whole rest of the line, inner space and non-ASCII characters included, and
    // not just the next word.
    EXPECT_EQ((*steps)[6].text, "안녕 world");
    EXPECT_EQ((*steps)[7].count2, 720);
    EXPECT_EQ((*steps)[9].text, "shots/one.png");
    // An empty path is what tells a tap at coordinates from a tap on a named object, as in step
    // 10.
    EXPECT_TRUE((*steps)[2].path.empty());
    EXPECT_EQ((*steps)[10].kind, DriverStep::Kind::TAP);
    EXPECT_EQ((*steps)[10].path, "McPopup/McPopupContents/BtnPopupOk");
    EXPECT_EQ((*steps)[10].touchPointId, 2);
    EXPECT_EQ((*steps)[11].kind, DriverStep::Kind::AWAIT);
    EXPECT_EQ((*steps)[11].path, "McTitle");
    // Without a number, await takes the default time; step 12 shows a given one replacing it.
    EXPECT_EQ((*steps)[11].count, DEFAULT_AWAIT_MS);
    EXPECT_EQ((*steps)[12].count, 500);
    EXPECT_FALSE((*steps)[12].isAbsenceAwaited);
    EXPECT_TRUE((*steps)[13].isAbsenceAwaited);
    // The exclamation mark only sets the flag and must not stay in the path, or the name would
    // match nothing.
    EXPECT_EQ((*steps)[13].path, "McLoading");
    EXPECT_EQ((*steps)[14].kind, DriverStep::Kind::TEXTS);
    EXPECT_EQ((*steps)[14].path, "McResult/McPopupContents");
    EXPECT_EQ((*steps)[15].kind, DriverStep::Kind::PLAYS);
    EXPECT_EQ((*steps)[15].text, "lobby");
    EXPECT_EQ((*steps)[16].kind, DriverStep::Kind::OPEN);
    EXPECT_EQ((*steps)[16].text, "SubAccountPopup");
}

TEST(DriverScript, ReportsTheLineOfABadStep)
{
    // Messages begin with the script name passed to the parser and a line number counted from 1.
    // The first case has a good line before the bad one, which shows that lines are really
    // counted.
    struct Case {
        const char* source;
        const char* expected;
    };
    const Case cases[] = {
        {"frames 1\njump 3\n", "s:2: unknown step 'jump'"},
        {"frames -1\n", "s:1: frames needs a count of 0 or more"},
        {"tap 10\n", "s:1: tap needs stage coordinates X Y or a path of child names"},
        {"tap McPopup//BtnOk\n", "s:1: tap needs a path of child names joined by '/', such as McPopup/BtnPopupOk"},
        {"press BtnOk\n", "s:1: press needs stage coordinates X Y"},
        {"key NOPE\n", "s:1: unknown key 'NOPE'"},
        {"resize 10 10\n", "s:1: resize needs a width and height of at least 64"},
        {"frames 2 3\n", "s:1: unexpected '3' after frames"},
        {"screenshot\n", "s:1: screenshot needs a file name"},
        {"texts\n", "s:1: texts needs a path of child names joined by '/'"},
        {"plays\n", "s:1: plays needs a sound's name"},
        {"await\n", "s:1: await needs a path of child names joined by '/'"},
        {"await McTitle 0\n", "s:1: await needs a time above 0"},
        {"open\n", "s:1: open needs a panel"},
    };
    for (const Case& c : cases) {
        // A fresh string for each case, so a message left by the one before cannot pass for this
        // one's.
        std::string error;
        EXPECT_FALSE(parseDriverScript(c.source, "s", error)) << c.source;
        EXPECT_EQ(error, c.expected);
    }
}

TEST(DriverScript, SixtyFramesMakeOneSecond)
{
    std::int64_t total = 0;
    for (int i = 0; i < 60; ++i) {
        std::int64_t step = frameStepMs(i);
        // 1000 / 60 is not whole, so steps alternate between 16 and 17 ms; 40 steps of 17 and 20
        // of 16 give 680 + 320 = 1000, and no time is lost to rounding.
        EXPECT_TRUE(step == 16 || step == 17);
        total += step;
    }
    EXPECT_EQ(total, 1000);
}

TEST(DriverScript, QuietTakesNothingMore)
{
    std::string error;
    auto steps = parseDriverScript("quiet\n", "s", error);
    ASSERT_TRUE(steps) << error;
    EXPECT_EQ(steps->at(0).kind, DriverStep::Kind::QUIET);
    // A step without arguments still has to refuse extra words instead of ignoring them.
    EXPECT_FALSE(parseDriverScript("quiet now\n", "s", error));
    EXPECT_EQ(error, "s:1: unexpected 'now' after quiet");
}

TEST(CommandLine, AcceptsTheDocumentedOptionsAndRefusesOthers)
{
    std::string error;
    // The first entry is the program's name, as in main, and the count passed to parse includes
    // it. A value may follow as the next argument or after an equals sign; both forms are covered.
    const char* good[] = {"marrowick", "--device", "android", "--window=1600x720", "--fullscreen"};
    auto options = CommandLine::parse(5, good, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->device, "android");
    EXPECT_EQ(options->windowWidth, 1600);
    EXPECT_TRUE(options->isFullscreen);

    const char* unknown[] = {"marrowick", "--fly"};
    EXPECT_FALSE(CommandLine::parse(2, unknown, error));
    EXPECT_EQ(error, "unknown option '--fly'");
    const char* badDevice[] = {"marrowick", "--device", "toaster"};
    EXPECT_FALSE(CommandLine::parse(3, badDevice, error));
    const char* badSize[] = {"marrowick", "--window", "wide"};
    EXPECT_FALSE(CommandLine::parse(3, badSize, error));
    // The option stands last, so there is no next argument to take as its value, and the message
    // has to name the option.
    const char* noValue[] = {"marrowick", "--settings"};
    EXPECT_FALSE(CommandLine::parse(2, noValue, error));
    EXPECT_EQ(error, "option --settings needs a value");
}
