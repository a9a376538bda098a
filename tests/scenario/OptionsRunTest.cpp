// The lobby's options through the real program and a real server: the
// language choice redraws every text in the chosen language and its font,
// event codes that give, that were used and that do not exist, and the intro
// replayed from the options with the lobby's music back after it. With
// MARROWICK_SHOTS_DIR set (and a display), the options page and the language
// popup are saved to its folder "options" for review.

#include "DriverRun.hpp"
#include "ScenarioServer.hpp"

#include "server/core/EventCodeCore.hpp"
#include "server/core/SystemClock.hpp"
#include "server/store/StoreSession.hpp"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int INTRO_SCENES = 11;
// Longer than the longest scene of the cartoon, so each is held when tapped.
constexpr int INTRO_HOLD_FRAMES = 200;
const std::string PROMPT = "McPopupPromptContents";
const std::string ALERT = "McPopupAlertContents";

// The shown texts of a run's log with the font of each, in the order the "texts" steps logged them.
std::vector<std::pair<std::string, std::string>> textsWithFonts(const std::string& log)
{
    std::vector<std::pair<std::string, std::string>> out;
    std::istringstream lines(log);
    std::string text;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("TEXT ", 0) == 0) {
            text = line.substr(line.find(": ") + 2);
        } else if (line.rfind("FONT ", 0) == 0) {
            out.emplace_back(text, line.substr(line.find(": ") + 2));
        }
    }
    return out;
}

std::optional<std::string> fontOf(const std::vector<std::pair<std::string, std::string>>& texts,
                                  const std::string& text)
{
    for (const auto& [shown, font] : texts) {
        if (shown == text) {
            return font;
        }
    }
    return std::nullopt;
}

class OptionsRun : public ::testing::Test {
protected:
    static fs::path shotsFolder()
    {
        const char* dir = std::getenv("MARROWICK_SHOTS_DIR");
        if (dir == nullptr || *dir == '\0' || std::getenv("DISPLAY") == nullptr) {
            return {};
        }
        return fs::path(dir) / "options";
    }
    std::string shot(const std::string& name) const
    {
        return shots_.empty() ? "" : "frames 2\nscreenshot " + (shots_ / name).string() + "\n";
    }

    // A start of the desktop against the test's server, keeping the device in the test's folder.
    scenariotest::DriverRun start(const std::string& name, const std::string& script)
    {
        const std::string options =
            std::string(shots_.empty() ? "--no-render " : "") + server_.driverOption() + " --data-dir " +
            dataDir_.string() +
            scenariotest::allowErrorsWhileArtIsMissing(
                {"McTitle", "McPlayerInfo", "BtnLobbyRevival", "McOption", "McSelectPopup", "McSelectPopupItem"});
        return scenariotest::runDriver("options-" + name, script, options);
    }

    // A player who has seen the intro names a skeleton and opens the options in the lobby.
    static std::string toTheOptions()
    {
        return "await !McLoading\nframes 30\ntap 640 300\nawait " + PROMPT + "/PopupInputText\nframes 20\ntap " +
               PROMPT + "/PopupInputText\ntype Optioner\nframes 2\ntap " + PROMPT +
               "/BtnPopupOk\nawait PlayerAppear\nframes 60\n" + openTheOptions();
    }
    static std::string openTheOptions() { return "tap BtnLobbyOption\nawait McOption/Contents/BtnCode\nframes 30\n"; }

    void SetUp() override
    {
        fs::create_directories(dataDir_ / "data" / "marrowick" / "objects");
        std::ofstream(dataDir_ / "data" / "marrowick" / "objects" / "gameStore.json") << R"({"isViewedIntro":true})";
    }

    std::optional<rules::SkeletonRecord> recordOnTheServer()
    {
        const nlohmann::json store = scenariotest::gameStoreOf(dataDir_);
        if (!store.is_object() || !store.value("skeletonId", nlohmann::json()).is_number_integer()) {
            return std::nullopt;
        }
        std::optional<rules::SkeletonRecord> record;
        server_.app().store().read([&](server::StoreSession& session) {
            if (const auto row = session.skeletons().find(store["skeletonId"].get<std::int64_t>())) {
                record = row->record;
            }
        });
        return record;
    }

    scenariotest::ScenarioServer server_{"options-" +
                                         std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())};
    fs::path dataDir_ = scenariotest::freshDataDir(
        "options-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::path shots_ = shotsFolder();
};

TEST_F(OptionsRun, ChangingTheLanguageRedrawsTheLobbyAndItsOptionsInTheChosenLanguageAndFont)
{
    // 日本語 is the second item (English first) at its place in the popup, which stands at (640, 390).
    const std::string japanese = "tap 824.55 194.05\nframes 10\n";
    const auto run = start(
        "language", toTheOptions() + shot("options.png") + "texts McOption\ntexts BtnLobbyRevival\n" +
                        "tap McOption/Contents/BtnLanguage\nawait McSelectPopup/Contents/BtnPopupOk\nframes 30\n" +
                        japanese + shot("language.png") + "tap McSelectPopup/Contents/BtnPopupOk\n" +
                        "await !McSelectPopup\nframes 90\n" + openTheOptions() + shot("options-ja.png") +
                        "texts McOption\ntexts BtnLobbyRevival\n");
    ASSERT_EQ(run.status, 0) << "see " << (run.out / "log.txt");
    const auto texts = textsWithFonts(run.log);
    // Before: English in the art's font; after: Japanese in the Japanese font, lobby and options alike.
    std::ifstream messagesFile(fs::path(MARROWICK_SOURCE_DIR) / "assets" / "messages.json");
    const nlohmann::json messages = nlohmann::json::parse(messagesFile);
    for (const char* key : {"OPTION_EVENT_CODE_BUTTON", "OPTION_INTRO_BUTTON", "OPTION_LANGUAGE_BUTTON", "REVIVAL",
                            "OPTION_CONTACT_BUTTON"}) {
        SCOPED_TRACE(key);
        const std::string english = messages[key]["en"];
        const std::string japaneseText = messages[key]["ja"];
        EXPECT_EQ(fontOf(texts, english), std::optional<std::string>("나눔손글씨 펜")) << run.log;
        EXPECT_EQ(fontOf(texts, japaneseText), std::optional<std::string>("コーポレート・ロゴＢ")) << run.log;
    }
    const nlohmann::json setting = nlohmann::json::parse(
        std::ifstream(dataDir_ / "data" / "marrowick" / "objects" / "__SETTING.json"), nullptr, false);
    EXPECT_EQ(setting.value("language", nlohmann::json()), "ja") << setting;
}

TEST_F(OptionsRun, AGoodCodeGivesOnceAUsedOneIsRefusedAndAnUnknownOneIsNamed)
{
    server::SystemClock clock;
    server::EventCodeRow code;
    code.code = "BONES2026";
    code.gold = 700;
    code.crystal = 15;
    ASSERT_EQ(server::EventCodeCore(server_.app().store(), clock).define(code),
              server::EventCodeCore::Definition::ADDED);

    const auto enter = [](const std::string& typed) {
        return "tap McOption/Contents/BtnCode\nawait " + PROMPT + "/PopupInputText\nframes 20\ntap " + PROMPT +
               "/PopupInputText\ntype " + typed + "\nframes 2\ntap " + PROMPT + "/BtnPopupOk\nawait " + ALERT +
               "/BtnPopupOk\nframes 30\ntexts " + ALERT + "\ntap " + ALERT + "/BtnPopupOk\nawait !" + ALERT +
               "/BtnPopupOk\nframes 10\n";
    };
    const auto run = start("codes", toTheOptions() + enter("BONES2026") + enter("BONES2026") + enter("bones2026"));
    ASSERT_EQ(run.status, 0) << "see " << (run.out / "log.txt");

    std::vector<std::string> alerts;
    for (const auto& [text, font] : textsWithFonts(run.log)) {
        if (text.rfind("The event code", 0) == 0 || text.rfind("A tempoarary error", 0) == 0) {
            alerts.push_back(text.substr(0, 30));
        }
    }
    EXPECT_EQ(alerts, (std::vector<std::string>{"The event code was used.", "A tempoarary error has occurre",
                                                "The event code does not exist."}))
        << run.log;
    const auto record = recordOnTheServer();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->gold, server_.app().settings().startingGold + 700);
    EXPECT_EQ(record->crystal, server_.app().settings().startingCrystal + 15);
}

TEST_F(OptionsRun, TheIntroReplaysFromTheOptionsAndTheLobbyMusicComesBackAfterIt)
{
    std::ostringstream script;
    script << toTheOptions() << "plays lobby\ntap McOption/Contents/BtnIntroMovie\nawait McIntroCartoon\nframes 5\n"
           << "plays introMusic\n";
    for (int scene = 1; scene <= INTRO_SCENES; ++scene) {
        script << "frames " << INTRO_HOLD_FRAMES << "\ntap McIntroCartoon\n";
    }
    script << "await !McIntroCartoon\nframes 10\nplays lobby\nawait McOption/Contents/BtnCode\n";
    const auto run = start("intro", script.str());
    ASSERT_EQ(run.status, 0) << "see " << (run.out / "log.txt");
}

} // namespace
