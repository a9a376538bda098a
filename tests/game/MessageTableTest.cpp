/*
 * Checks how the message table is parsed from JSON, filled with deployment settings and loaded
 * from disk, and which font belongs to a language. Parsing and loading return an optional table
 * and explain a failure through an error string, so tests look at both. Good input goes through
 * parseOk(), which reports that error, while the refusals compare parts of the message. Only the
 * loading test touches the file system, in a temporary folder.
 */
#include "MessageTable.hpp"

#include "corvaneengine/CorvaneEngine.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <type_traits>
#include <vector>

// The start-up hands the loaded table to the engine as it is.
static_assert(
    std::is_same_v<MessageTable::Table, std::remove_reference_t<decltype(corvaneengine::CorvaneEngine::msgs)>>);

namespace {

// The four values differ from one another, so a token filled from the wrong setting shows up in
// the comparison.
const MessageTable::Deployment DEPLOYMENT{
    .contactEmail = "help@example.test",
    .contactEmailZhTw = "tw-help@example.test",
    .veluneNetworkUrl = "https://velune.example.test",
    .webSiteUrl = "https://makers.example.test",
};

MessageTable::Table parseOk(const std::string& json)
{
    std::string error;
    auto table = MessageTable::parse(json, DEPLOYMENT, error);
    EXPECT_TRUE(table) << error;
    // A failed parse is reported and then replaced by an empty table, so the helper always returns
    // a value; at() on it throws if the test goes on to read a key.
    return table.value_or(MessageTable::Table{});
}

// Keeps the order in which the entry is walked, which is the very thing under test: an
// alphabetical container would give en, ja, ko, zh-TW.
std::vector<std::string> languagesOf(const MessageTable::Entry& entry)
{
    std::vector<std::string> languages;
    for (const auto& [language, text] : entry) {
        languages.push_back(language);
    }
    return languages;
}

} // namespace

TEST(MessageTable, EntriesHoldTheFourLanguagesInFixedOrderWhateverTheFileOrder)
{
    // "A" lists its languages backwards, and "B" has "fr" in second place, where it must not stay.
    const auto table = parseOk(R"({
        "A": {"zh-TW": "d", "ja": "c", "ko": "b", "en": "a"},
        "B": {"en": "a", "fr": "f", "ko": "b", "ja": "c", "zh-TW": "d"}
    })");
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(languagesOf(table.at("A")), (std::vector<std::string>{"en", "ko", "ja", "zh-TW"}));
    EXPECT_EQ(table.at("A").at("ja"), "c");
    // A language beyond the four is kept, after them, so the fallback still reads English first.
    EXPECT_EQ(languagesOf(table.at("B")), (std::vector<std::string>{"en", "ko", "ja", "zh-TW", "fr"}));
}

TEST(MessageTable, FillsDeploymentTokensInEveryLanguage)
{
    // CONTACT_EMAIL is the beginning of CONTACT_EMAIL_ZH_TW, so the Chinese text shows that a
    // token is matched by its whole name. It also holds two tokens in one text.
    const auto table = parseOk(R"({
        "MAIL": {"en": "Mail {{CONTACT_EMAIL}}", "ko": "{{CONTACT_EMAIL}}", "ja": "x",
                 "zh-TW": "寫信 {{CONTACT_EMAIL_ZH_TW}} 或 {{CONTACT_EMAIL}}"},
        "PAGE": {"en": "{{VELUNE_NETWORK_URL}}/a", "ko": "{{WEB_SITE_URL}}/b", "ja": "{x}", "zh-TW": "}} {"}
    })");
    EXPECT_EQ(table.at("MAIL").at("en"), "Mail help@example.test");
    EXPECT_EQ(table.at("MAIL").at("ko"), "help@example.test");
    EXPECT_EQ(table.at("MAIL").at("zh-TW"), "寫信 tw-help@example.test 或 help@example.test");
    EXPECT_EQ(table.at("PAGE").at("en"), "https://velune.example.test/a");
    EXPECT_EQ(table.at("PAGE").at("ko"), "https://makers.example.test/b");
    // Braces that open no token are ordinary text.
    EXPECT_EQ(table.at("PAGE").at("ja"), "{x}");
    EXPECT_EQ(table.at("PAGE").at("zh-TW"), "}} {");
}

TEST(MessageTable, RefusesBrokenTablesNamingTheFault)
{
    const std::string fourTexts = R"({"en": "a", "ko": "b", "ja": "c", "zh-TW": "d"})";
    struct Case {
        std::string json;
        std::string expectedInError;
    };
    // The expected strings are fragments. For a fault within an entry they start with the message
    // key, followed by the language in brackets where one text is to blame, so a translator can
    // find the place. The repeated key "A" has to be caught while reading, since a parsed JSON
    // object normally holds a name once.
    const std::vector<Case> cases = {
        {"{\"A\": ", "not valid JSON"},
        {"[1, 2]", "expected an object"},
        {R"({"A": "text"})", "A: expected an object"},
        {R"({"A": {"en": "a", "ko": "b", "zh-TW": "d"}})", "A: no \"ja\" text"},
        {R"({"A": {"en": "a", "ko": 2, "ja": "c", "zh-TW": "d"}})", "A (ko): the text is not a string"},
        {R"({"A": {"en": "a", "ko": "b", "ja": "c", "zh-TW": "d", "fr": null}})", "A (fr): the text is not a string"},
        {R"({"A": {"en": "{{CONTACT_MAIL}}", "ko": "b", "ja": "c", "zh-TW": "d"}})",
         "A (en): unknown setting {{CONTACT_MAIL}}"},
        {R"({"A": {"en": "a", "ko": "b", "ja": "{{WEB_SITE_URL", "zh-TW": "d"}})", "A (ja): unterminated"},
        {"{\"A\": " + fourTexts + ", \"B\": " + fourTexts + ", \"A\": " + fourTexts + "}",
         "A: the key appears more than once"},
        {"{\"lower_key\": " + fourTexts + "}", "\"lower_key\": a key is upper-case"},
        {"{\"\": " + fourTexts + "}", "a key is upper-case"},
    };
    for (const auto& c : cases) {
        // A fresh string for each case, so a message left by the previous one cannot satisfy the
        // search.
        std::string error;
        EXPECT_FALSE(MessageTable::parse(c.json, DEPLOYMENT, error)) << c.json;
        EXPECT_NE(error.find(c.expectedInError), std::string::npos) << c.json << "\n gave: " << error;
    }
}

// A check for repeats that looked at names of any depth would see "en" in "A" and again in "B" and
// refuse this ordinary table.
TEST(MessageTable, RepeatedLanguageKeysInsideAnEntryAreNotMistakenForRepeatedMessageKeys)
{
    const auto table = parseOk(R"({
        "A": {"en": "a", "ko": "b", "ja": "c", "zh-TW": "d"},
        "B": {"en": "a", "ko": "b", "ja": "c", "zh-TW": "d"}
    })");
    EXPECT_EQ(table.size(), 2u);
}

TEST(MessageTable, LoadReadsTheFileAndNamesItInErrors)
{
    const auto folder = std::filesystem::temp_directory_path() / "marrowick-message-table-test";
    std::filesystem::create_directories(folder);
    const auto good = folder / "good.json";
    const auto bad = folder / "bad.json";
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // load() reads it. The same holds for the next line.
    std::ofstream(good) << R"({"A": {"en": "{{CONTACT_EMAIL}}", "ko": "나", "ja": "ア", "zh-TW": "甲"}})";
    std::ofstream(bad) << R"({"A": {"en": "a"}})";

    std::string error;
    const auto table = MessageTable::load(good, DEPLOYMENT, error);
    ASSERT_TRUE(table) << error;
    EXPECT_EQ(table->at("A").at("en"), "help@example.test");
    EXPECT_EQ(table->at("A").at("ko"), "나");

    EXPECT_FALSE(MessageTable::load(bad, DEPLOYMENT, error));
    EXPECT_NE(error.find(bad.string()), std::string::npos) << error;
    // Three languages are missing from the bad file, and the error names "ko", the first of them
    // in the fixed order.
    EXPECT_NE(error.find("A: no \"ko\" text"), std::string::npos) << error;

    // A file that cannot be opened is told apart from one with faulty content.
    EXPECT_FALSE(MessageTable::load(folder / "absent.json", DEPLOYMENT, error));
    EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
    std::filesystem::remove_all(folder);
}

TEST(MessageTable, FontsByLanguage)
{
    using Font = MessageTable::FontChoice;
    // A font is a name with an optional factor. No factor and a factor of 1.0 are different
    // values, which matters for the name fonts below.
    const Font pen{"나눔손글씨 펜", std::nullopt};
    const Font japanese{"コーポレート・ロゴＢ", 0.6};
    // The trailing space belongs to the font's name and has to match.
    const Font chinese{"H-儷黑 ", 0.6};
    EXPECT_EQ(MessageTable::baseFontFor("en"), pen);
    EXPECT_EQ(MessageTable::baseFontFor("ko"), pen);
    EXPECT_EQ(MessageTable::baseFontFor("ja"), japanese);
    EXPECT_EQ(MessageTable::baseFontFor("zh-TW"), chinese);
    // The code is compared exactly: "JA" is not "ja", and neither "zh" nor "zh-CN" falls back to
    // "zh-TW". An unlisted language gets no base font.
    for (const char* other : {"fr", "zh-CN", "zh", "", "JA"}) {
        EXPECT_EQ(MessageTable::baseFontFor(other), std::nullopt) << other;
    }

    EXPECT_EQ(MessageTable::nameFontFor("ja"), japanese);
    EXPECT_EQ(MessageTable::nameFontFor("zh-TW"), chinese);
    // Unlike the base font, the name font has a fallback for an unlisted or empty language.
    // English and Korean use it too, so they get the pen font with factor 1.0 here and without a
    // factor above.
    for (const char* other : {"ko", "en", "fr", ""}) {
        EXPECT_EQ(MessageTable::nameFontFor(other), (Font{"나눔손글씨 펜", 1.0})) << other;
    }
}
