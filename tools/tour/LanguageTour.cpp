// Every lobby panel and a battle at the enemy cap through the real program and
// a real server, in each of the four languages, for looking at: with
// MARROWICK_SHOTS_DIR set (and a display) each screen is saved to its folder
// "tour/LANGUAGE". Each run must finish, and every text the code puts in a
// field must be drawn in its language's font (the art's own words keep the
// art's font and people's names their own language's, so neither is checked)
// and fit a field that neither wraps nor grows.
// Too slow for the test suite; tools/tour/language-tour.sh runs it.

#include "scenario/DriverRun.hpp"
#include "scenario/ScenarioServer.hpp"

#include "MessageTable.hpp"

#include "rules/Achievements.hpp"
#include "rules/Formulas.hpp"
#include "server/store/SkeletonRow.hpp"
#include "server/store/SqliteConnection.hpp"
#include "server/store/StoreSession.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr const char* SECURE_KEY = "scenario-tour-key-0123456789abcdef";
// Enough HP that ten soldiers on the stage at once take a while to wear it down.
constexpr int STURDY_HP_LEVEL = 3000;

// Rivals for the rankings, one named in each language.
struct Rival {
    const char* name;
    const char* language;
    std::int64_t weeklyKills;
};
const Rival RIVALS[] = {
    {"Grimsby", "en", 900}, {"뼈다귀왕", "ko", 700}, {"骨の王様", "ja", 500}, {"骷髏大王", "zh-TW", 300}};

std::int64_t seedSkeleton(server::ServerApp& app)
{
    server::SkeletonRow row;
    rules::SkeletonRecord& record = row.record;
    record.secureKey = SECURE_KEY;
    record.name = "Marrow";
    record.language = "en";
    record.level = 24;
    record.exp = rules::Formulas::getExpByLevel(24) + 400;
    record.levelPoint = 6;
    record.gold = 250000;
    record.crystal = 900;
    record.attackLevel = 30;
    record.defenceLevel = 20;
    record.hpLevel = STURDY_HP_LEVEL;
    record.skin = {22, 22, 4, 3};
    for (const auto& [type, key, level] : {std::tuple{"Active", 1, 3}, std::tuple{"Active", 2, 2},
                                           std::tuple{"Buff", 1, 2}, std::tuple{"Passive", 1, 1}}) {
        record.skillLevels.set(type, key, level);
    }
    record.memberSlotCount = 2;
    record.killCount = 4200;
    record.deathCount = 37;
    record.thisWeekKillCount = 800;
    record.totalGoldAmount = 400000;
    record.titleType = "kill";
    record.titleKey = 2;
    row.osName = "Linux";
    row.deviceLanguage = "en";
    const std::vector<rules::SkinItemRecord> items = {
        {"head", 22, 2}, {"body", 22, 3}, {"weapon", 4, 1}, {"shield", 3, 1}, {"head", 5, 1}};
    const std::vector<rules::MemberRecord> none;
    // Every step the record has reached is rewarded already, so no reward popup comes between the screens.
    for (const auto& step : rules::Achievements::LIST) {
        if (rules::Achievements::checkIsReached(step, record, items, none)) {
            record.doneAchievements.push_back(step.id());
        }
    }
    std::int64_t id = 0;
    app.store().write([&](server::StoreSession& session) {
        id = session.skeletons().insert(row);
        for (const auto& item : items) {
            session.skeletons().insertSkinItem(id, item);
        }
        for (const auto& rival : RIVALS) {
            server::SkeletonRow other;
            other.record.secureKey = std::string("rival-key-") + rival.name;
            other.record.name = rival.name;
            other.record.language = rival.language;
            other.record.level = 10;
            other.record.killCount = rival.weeklyKills * 3;
            other.record.thisWeekKillCount = rival.weeklyKills;
            other.osName = "Linux";
            other.deviceLanguage = rival.language;
            session.skeletons().insert(other);
        }
    });
    scenariotest::insertMember(app, id, "하늘", "ko");
    return id;
}

// The device in language on the driver's day (its clock starts at the epoch), the intro seen.
void seedDevice(const fs::path& dataDir, std::int64_t id, const std::string& language)
{
    const std::time_t start = 0;
    std::tm local{};
    localtime_r(&start, &local);
    const nlohmann::json gameStore = {{"skeletonId", id},
                                      {"isViewedIntro", true},
                                      {"launchCount", 5},
                                      {"lastYear", local.tm_year + 1900},
                                      {"lastMonth", local.tm_mon + 1},
                                      {"lastDate", local.tm_mday},
                                      {"todayQuest1Type", "KILL"},
                                      {"todayQuest1Amount", 300},
                                      {"todayQuest1DoneAmount", 120},
                                      {"todayQuest2Type", "GOLD"},
                                      {"todayQuest2Amount", 50000},
                                      {"todayQuest2DoneAmount", 9000},
                                      {"todayQuest3Type", "DEATH"},
                                      {"todayQuest3Amount", 5},
                                      {"todayQuest3DoneAmount", 5},
                                      {"skill1Type", "Active"},
                                      {"skill1Key", 1},
                                      {"skill2Type", "Buff"},
                                      {"skill2Key", 1}};
    scenariotest::writeDevice(dataDir, gameStore, language, SECURE_KEY);
}

fs::path shotsFolder(const std::string& language)
{
    const char* dir = std::getenv("MARROWICK_SHOTS_DIR");
    if (dir == nullptr || *dir == '\0' || std::getenv("DISPLAY") == nullptr) {
        return {};
    }
    return fs::path(dir) / "tour" / language;
}

// Steps that write one screen's script: shots go to folder when it is given.
class Tour {
public:
    explicit Tour(fs::path shots) : shots_(std::move(shots)) {}

    Tour& step(const std::string& lines)
    {
        script_ << lines << "\n";
        return *this;
    }
    Tour& shot(const std::string& name)
    {
        if (!shots_.empty()) {
            script_ << "frames 2\nscreenshot " << (shots_ / (name + ".png")).string() << "\n";
        }
        return *this;
    }
    // A panel's texts, for the font check.
    Tour& texts(const std::string& path) { return step("texts " + path); }
    // An alert that opens by itself: seen, read, closed.
    Tour& alert(const std::string& name)
    {
        step("await McPopupAlertContents/BtnPopupOk 20000\nframes 30");
        shot(name).texts("McPopupAlertContents");
        return step("tap McPopupAlertContents/BtnPopupOk\nawait !McPopupAlertContents/BtnPopupOk\nframes 10");
    }
    std::string script() const { return script_.str(); }

private:
    fs::path shots_;
    std::ostringstream script_;
};

const std::string AFTER_REQUEST = "frames 2\nawait !McLoading 30000\nframes 30";

std::string lobbyTour(const fs::path& shots)
{
    Tour tour(shots);
    tour.step("await PlayerAppear 30000\nframes 90").shot("lobby").texts("McPlayerInfo");
    // The four growth panels, each with its explanation the first time, replacing each other in place.
    tour.step("tap BtnLobbyStatus").alert("status-tutorial").step(AFTER_REQUEST).shot("status").texts("McMenu");
    tour.step("tap BtnLobbyCostume").alert("costume-tutorial").step(AFTER_REQUEST).shot("costume").texts("McMenu");
    tour.step("tap BtnLobbySkill").alert("skill-tutorial").step(AFTER_REQUEST).shot("skill").texts("McMenu");
    tour.step("tap BtnLobbyMember").alert("member-tutorial").step(AFTER_REQUEST).shot("member").texts("McMenu");
    tour.step("tap McMenu/Contents/BtnMemberShop").alert("member-shop-tutorial").step(AFTER_REQUEST);
    tour.shot("member-shop").texts("McMenu");
    tour.step("tap McMenu/BtnMenuClose\nawait !McMenu 5000\nframes 10");
    tour.step("tap BtnLobbyQuest\nawait McQuest/BtnMenuClose 20000").step(AFTER_REQUEST).shot("quest");
    tour.texts("McQuest").step("tap McQuest/BtnMenuClose\nawait !McQuest 5000\nframes 10");
    tour.step("tap BtnLobbyRank\nawait McAchievement/BtnMenuClose 20000").step(AFTER_REQUEST).shot("rank");
    tour.texts("McAchievement");
    tour.step("tap McAchievement/Contents/BtnAchievements").step(AFTER_REQUEST).shot("achievements");
    tour.texts("McAchievement").step("tap McAchievement/BtnMenuClose\nawait !McAchievement 5000\nframes 10");
    tour.step("tap BtnLobbyOption\nawait McOption/Contents/BtnLanguage 20000\nframes 30").shot("options");
    tour.texts("McOption");
    tour.step("tap McOption/Contents/BtnLanguage\nawait McSelectPopup/Contents/BtnPopupOk 5000\nframes 30");
    tour.shot("language").texts("McSelectPopup");
    // The language choice and the sub-accounts each take the option panel's place.
    tour.step("tap McSelectPopup/BtnMenuClose\nawait !McSelectPopup 5000\nframes 20");
    tour.step("tap BtnLobbyOption\nawait McOption/Contents/BtnSubAccount 20000\nframes 30");
    tour.step("tap McOption/Contents/BtnSubAccount").step(AFTER_REQUEST);
    tour.step("await McSubAccount/BtnMenuClose 20000\nframes 30").shot("sub-accounts").texts("McSubAccount");
    tour.step("tap McSubAccount/BtnMenuClose\nawait !McSubAccount 5000\nframes 20");
    tour.step("tap BtnLobbyCashShop").step(AFTER_REQUEST);
    tour.step("await McCashShop/BtnMenuClose 20000\nframes 30").shot("shop").texts("McCashShop");
    tour.step("tap McCashShop/BtnMenuClose\nawait !McCashShop 5000\nframes 10");
    return tour.script();
}

const std::string START_BATTLE =
    "await PlayerAppear 30000\nframes 60\ntap BtnLobbyRevival\nawait BtnIngameAttack 20000";

// A battle held until ten soldiers stand on the stage, and its option panel.
std::string battleAtTheCap(const fs::path& shots)
{
    Tour tour(shots);
    // Ten spawns two seconds apart, each walking in from off the stage; the sturdy skeleton lets them come.
    tour.step(START_BATTLE).step("wait 40000").shot("battle-cap");
    tour.step("tap BtnLobbyOption\nawait McOption/Contents 5000\nframes 30").shot("battle-option");
    tour.texts("McOption");
    return tour.script();
}

// A battle of a weak skeleton to its end, and the result popup.
std::string battleToTheResult(const fs::path& shots)
{
    Tour tour(shots);
    tour.step(START_BATTLE).step("await McResult/McPopupContents/BtnPopupOk 180000\nframes 40").shot("result");
    tour.texts("McResult");
    tour.step("tap McResult/McPopupContents/BtnPopupOk\nawait PlayerAppear 30000\nframes 30");
    return tour.script();
}

// The "FONT NAME: FONT" lines of a run's log with the text before each and the "WIDTH" line after
// it when there is one.
struct LoggedText {
    std::string field;
    std::string text;
    std::string font;
    double textWidth = 0;
    double fieldWidth = -1; // none: the field wraps or sizes itself
};
std::vector<LoggedText> loggedTexts(const std::string& log)
{
    std::vector<LoggedText> texts;
    std::istringstream lines(log);
    std::string lastText;
    for (std::string line; std::getline(lines, line);) {
        const auto colon = line.find(": ", 5);
        if (colon == std::string::npos) {
            continue;
        }
        if (line.rfind("TEXT ", 0) == 0) {
            lastText = line.substr(colon + 2);
        } else if (line.rfind("FONT ", 0) == 0) {
            texts.push_back({line.substr(5, colon - 5), lastText, line.substr(colon + 2)});
        } else if (line.rfind("WIDTH ", 0) == 0 && !texts.empty()) {
            std::istringstream widths(line.substr(colon + 2));
            char slash = 0;
            widths >> texts.back().textWidth >> slash >> texts.back().fieldWidth;
        }
    }
    return texts;
}

// The words the art's own text fields hold: the game shows them as drawn, in the art's font.
std::set<std::string> artTexts()
{
    std::set<std::string> texts;
    std::string error;
    const auto library =
        platform::Library::load(std::filesystem::path(MARROWICK_BINARY_DIR) / "assets" / "marrowick.lib", error);
    if (!library) {
        ADD_FAILURE() << error;
        return texts;
    }
    for (const auto& name : library->clipNames()) {
        for (const auto& placement : library->findClip(name)->placements) {
            if (placement.kind == platform::PlacementDefinition::Kind::TEXT) {
                texts.insert(placement.text.text);
            }
        }
    }
    return texts;
}

class LanguageTour : public ::testing::TestWithParam<std::string> {
protected:
    scenariotest::DriverRun run(const std::string& name, const std::string& script)
    {
        const std::string options = std::string(shots_.empty() ? "--no-render " : "") + "--data-dir " +
                                    dataDir_.string() + " " + server_.driverOption();
        return scenariotest::runDriver(name_ + "-" + name, script, options);
    }

    void setHpLevel(int hpLevel)
    {
        server::SqliteConnection db(server_.app().settings().dataDir / "marrowick.sqlite3");
        db.execute("UPDATE skeletons SET hp_level = " + std::to_string(hpLevel) +
                   ", defence_level = 0 WHERE id = " + std::to_string(id_));
    }

    static std::string runName()
    {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& c : name) {
            c = c == '/' ? '-' : c;
        }
        return "tour-" + name;
    }

    std::string language_ = GetParam();
    std::string name_ = runName();
    scenariotest::ScenarioServer server_{name_};
    std::int64_t id_ = seedSkeleton(server_.app());
    fs::path dataDir_ = scenariotest::freshDataDir(name_);
    fs::path shots_ = shotsFolder(language_);
};

TEST_P(LanguageTour, EveryPanelAndTheBattleShowTheirTextsInTheLanguagesFont)
{
    seedDevice(dataDir_, id_, language_);
    if (!shots_.empty()) {
        fs::create_directories(shots_);
    }
    const auto lobby = run("lobby", lobbyTour(shots_) + battleAtTheCap(shots_));
    ASSERT_EQ(lobby.status, 0) << "see " << (lobby.out / "log.txt");
    setHpLevel(0);
    // The same launch again, so no alert of a later launch comes before the battle.
    seedDevice(dataDir_, id_, language_);
    const auto result = run("result", battleToTheResult(shots_));
    ASSERT_EQ(result.status, 0) << "see " << (result.out / "log.txt");

    const std::string font = MessageTable::baseFontFor(language_)->font;
    // Fields that show people's names, whoever's they are (recruits get random names of every language).
    const std::set<std::string> nameFields = {"PlayerName", "StatusName", "LabelName", "LabelMyName"};
    // The language choice names each language in its own font.
    const std::map<std::string, std::string> languageNames = {
        {"English", "en"}, {"한국어", "ko"}, {"日本語", "ja"}, {"繁體中文", "zh-TW"}};
    const auto art = artTexts();
    int checked = 0;
    for (const auto& log : {lobby.log, result.log}) {
        for (const auto& text : loggedTexts(log)) {
            if (text.text.empty() || art.count(text.text) != 0 || nameFields.count(text.field) != 0) {
                continue;
            }
            ++checked;
            const auto named = languageNames.find(text.text);
            const std::string expected =
                named == languageNames.end() ? font : MessageTable::baseFontFor(named->second)->font;
            EXPECT_EQ(text.font, expected) << text.field << ": \"" << text.text << "\"";
            EXPECT_LE(text.textWidth, text.fieldWidth < 0 ? text.textWidth : text.fieldWidth + 1)
                << text.field << ": \"" << text.text << "\" runs past its field";
        }
    }
    EXPECT_GT(checked, 100);
}

INSTANTIATE_TEST_SUITE_P(, LanguageTour, ::testing::Values("en", "ko", "ja", "zh-TW"),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             return info.param == "zh-TW" ? std::string("zhTW") : info.param;
                         });

} // namespace
