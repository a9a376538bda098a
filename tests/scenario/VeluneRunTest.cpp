// The account-network pages and sign-in through the real program and a real
// server, from the title's link: an account joined through the pages, each
// refusal alerted once, signed in at once on a device without a skeleton
// (none linked yet); a fresh device that signs in to an account with a linked
// skeleton and lands in its lobby, which the next start resumes; a device that
// lost its key, whose link is refused. Every failing step alerts, leaves no
// loading figure and stores nothing. With MARROWICK_SHOTS_DIR set (and a
// display), the three pages are saved to its folder "velune" for review.

#include "DriverRun.hpp"
#include "ScenarioServer.hpp"

#include "server/core/SkeletonDefaults.hpp"
#include "server/store/StoreSession.hpp"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

fs::path shotsFolder()
{
    const char* dir = std::getenv("MARROWICK_SHOTS_DIR");
    if (dir == nullptr || *dir == '\0' || std::getenv("DISPLAY") == nullptr) {
        return {};
    }
    return fs::path(dir) / "velune";
}

std::string shot(const fs::path& folder, const std::string& name)
{
    return folder.empty() ? "" : "frames 2\nscreenshot " + (folder / name).string() + "\n";
}

// The alert texts a run logged with "texts McPopupAlertContents", in order.
std::vector<std::string> alertsOf(const std::string& log)
{
    std::vector<std::string> alerts;
    const std::string mark = "TEXT PopupMessage: ";
    for (std::size_t at = log.find(mark); at != std::string::npos; at = log.find(mark, at + 1)) {
        const std::size_t end = log.find('\n', at);
        alerts.push_back(log.substr(at + mark.size(), end - at - mark.size()));
    }
    return alerts;
}

// Waits for the alert, logs its text, closes it; after it no figure may be left.
std::string takeAlert()
{
    return "await McPopupAlertContents/BtnPopupOk\nframes 20\ntexts McPopupAlertContents\n"
           "await !McLoading 2000\ntap McPopupAlertContents/BtnPopupOk\nawait !McPopupAlertContents/BtnPopupOk\n"
           "frames 10\n";
}

// From the title of a device without a skeleton to the login page.
std::string toTheLoginPage()
{
    return "await !McLoading\nframes 30\ntap 640 300\nawait McPopupContents/BtnIdCheck\nframes 20\n"
           "tap McPopupContents/BtnIdCheck\nawait LoginContents/BtnLogin\nframes 20\n";
}

std::string typeInto(const std::string& field, const std::string& text)
{
    return "tap " + field + "\nframes 2\ntype " + text + "\nframes 2\n";
}

class VeluneRun : public ::testing::Test {
protected:
    // A device that has seen the intro and holds the given "gameStore" keys besides.
    fs::path device(const std::string& name, json gameStore = json::object())
    {
        const fs::path dir = scenariotest::freshDataDir("velune-" + name);
        fs::create_directories(dir / "data" / "marrowick" / "objects");
        gameStore["isViewedIntro"] = true;
        std::ofstream(dir / "data" / "marrowick" / "objects" / "gameStore.json") << gameStore.dump();
        return dir;
    }
    scenariotest::DriverRun run(const std::string& name, const fs::path& dataDir, const std::string& script)
    {
        const std::string options = std::string(shots_.empty() ? "--no-render" : "") + " " + server_.driverOption() +
                                    " --data-dir " + dataDir.string() +
                                    scenariotest::allowErrorsWhileArtIsMissing(
                                        {"McTitle", "McPlayerInfo", "BtnLobbyRevival", "McVeluneNetwork"});
        return scenariotest::runDriver("velune-" + name, script, options);
    }
    // An account joined and its network user id, straight on the account network.
    std::string joinAccount(const std::string& username, const std::string& password)
    {
        httplib::Client account(server_.url("account"));
        const auto form = [](const httplib::Params& params) { return httplib::detail::params_to_query_str(params); };
        const auto joined = account.Post("/api/join",
                                         form({{"username", username},
                                               {"password", password},
                                               {"email", username + "@example.org"},
                                               {"nickname", "Nick"},
                                               {"language", "en"},
                                               {"isAgreedTerms", "true"},
                                               {"isAgreedPrivacy", "true"}}),
                                         "application/x-www-form-urlencoded");
        EXPECT_TRUE(joined && json::parse(joined->body, nullptr, false).contains("savedData"));
        const auto token = account.Post("/oauth/token",
                                        form({{"grant_type", "password"},
                                              {"username", username},
                                              {"password", password},
                                              {"client_id", server_.app().settings().appId}}),
                                        "application/x-www-form-urlencoded");
        const std::string accessToken = json::parse(token->body, nullptr, false).value("access_token", "");
        const auto me =
            account.Post("/oauth/me", form({{"access_token", accessToken}}), "application/x-www-form-urlencoded");
        return json::parse(me->body, nullptr, false).value("id", "");
    }

    scenariotest::ScenarioServer server_{"velune"};
    fs::path shots_ = shotsFolder();
};

TEST_F(VeluneRun, AnAccountJoinedThroughThePagesAlertsEachRefusalOnceAndSignsInAtOnce)
{
    const fs::path dataDir = device("join");
    const std::string join = "JoinContents/BtnJoin\n";
    std::string script = toTheLoginPage() + shot(shots_, "login.png");
    script += typeInto("LoginContents/PasswordInputText", "hidden") + shot(shots_, "login-typed.png") +
              "tap LoginContents/BtnJoin\nawait AgreementContents/BtnNext\nframes 20\n" +
              shot(shots_, "agreement.png") + "tap AgreementContents/BtnNext\n" + takeAlert() +
              "tap AgreementContents/BtnAgreementCheckBox1\nframes 2\ntap AgreementContents/BtnNext\n" + takeAlert() +
              "tap AgreementContents/BtnAgreementCheckBox2\nframes 2\n" + shot(shots_, "agreement-ticked.png") +
              "tap AgreementContents/BtnNext\nawait JoinContents/BtnJoin\nframes 20\n" + shot(shots_, "join.png") +
              // Every field empty, then each filled in turn: one refusal each.
              "tap " + join + takeAlert() + typeInto("JoinContents/IdInputText", "ab") + "tap " + join + takeAlert() +
              typeInto("JoinContents/IdInputText", "reaper") + "tap " + join + takeAlert() +
              typeInto("JoinContents/PasswordInputText", "short") + "tap " + join + takeAlert() +
              typeInto("JoinContents/PasswordInputText", "_horse!") + "tap " + join + takeAlert() +
              typeInto("JoinContents/EmailInputText", "bone-at-home") + "tap " + join + takeAlert() +
              typeInto("JoinContents/EmailInputText", "@example.org") + "tap " + join + takeAlert() +
              typeInto("JoinContents/NicknameInputText", "Reaper") + shot(shots_, "join-typed.png") +
              // Two taps at once send one request: the account is made once and signed in.
              "tap " + join + "tap " + join + takeAlert() + "await !McVeluneNetwork 5000\n";
    const auto result = run("join", dataDir, script);
    ASSERT_EQ(result.status, 0) << "see " << (result.out / "log.txt");

    const std::vector<std::string> expected = {
        "Please agree to the terms.",
        "Please agree to the privacy policy.",
        "Please enter the ID.",
        "An ID should be at least 4 characters and no more than 20 characters.",
        "Please enter your password.",
        "A password should be at least 8 characters and no more than 64 characters.",
        "Please enter your email address.",
        "The format of the email address is invalid.",
        "Please enter your nickname.",
        // Signed in at once; no skeleton is linked to the new account.
        "The skeleton doesn't exist. Please create a skeleton first and link it from the options",
    };
    EXPECT_EQ(alertsOf(result.log), expected) << result.log;

    // The account exists with what was typed; the device stores nothing of it.
    httplib::Client account(server_.url("account"));
    const auto token =
        account.Post("/oauth/token",
                     httplib::detail::params_to_query_str({{"grant_type", "password"},
                                                           {"username", "abreaper"},
                                                           {"password", "short_horse!"},
                                                           {"client_id", server_.app().settings().appId}}),
                     "application/x-www-form-urlencoded");
    ASSERT_TRUE(token);
    EXPECT_TRUE(json::parse(token->body, nullptr, false).contains("access_token")) << token->body;
    const json store = scenariotest::gameStoreOf(dataDir);
    EXPECT_FALSE(store.contains("skeletonId")) << store;
    EXPECT_FALSE(store.contains("veluneUserId")) << store;
    EXPECT_EQ(store.dump().find("short_horse"), std::string::npos);
}

TEST_F(VeluneRun, AFreshDeviceSignsInToTheLinkedSkeletonAndTheNextStartResumesIt)
{
    const std::string userId = joinAccount("linked01", "correct horse");
    ASSERT_FALSE(userId.empty());
    std::int64_t skeletonId = 0;
    server_.app().store().write([&](server::StoreSession& session) {
        server::SkeletonRow row = server::SkeletonDefaults::newSkeleton(server_.app().settings());
        row.record.name = "Linked Bone";
        row.record.language = "en";
        row.record.secureKey = std::string(64, 'a');
        row.record.veluneUserId = userId;
        skeletonId = session.skeletons().insert(row);
    });

    const fs::path dataDir = device("fresh");
    const std::string script =
        toTheLoginPage() + typeInto("LoginContents/IdInputText", "linked01") +
        typeInto("LoginContents/PasswordInputText", "wrong horse") + "tap LoginContents/BtnLogin\n" + takeAlert() +
        "tap McPopupContents/BtnIdCheck\nawait LoginContents/BtnLogin\nframes 20\n" +
        typeInto("LoginContents/IdInputText", "linked01") +
        typeInto("LoginContents/PasswordInputText", "correct horse") +
        "tap LoginContents/BtnLogin\nawait PlayerAppear 20000\nframes 30\n" + shot(shots_, "linked-lobby.png");
    const auto first = run("fresh", dataDir, script);
    ASSERT_EQ(first.status, 0) << "see " << (first.out / "log.txt");
    EXPECT_EQ(alertsOf(first.log),
              std::vector<std::string>{"Authentication failed. Please check your ID and password."});
    const json store = scenariotest::gameStoreOf(dataDir);
    EXPECT_EQ(store.value("skeletonId", json()), skeletonId) << store;
    EXPECT_EQ(store.value("veluneUserId", json()), userId) << store;
    EXPECT_EQ(store.dump().find("horse"), std::string::npos) << "no password is kept";

    const auto second = run("fresh-again", dataDir, "await PlayerAppear 20000\nframes 10\n");
    EXPECT_EQ(second.status, 0) << "see " << (second.out / "log.txt");
    EXPECT_EQ(second.log.find("McVeluneNetwork"), std::string::npos);
}

TEST_F(VeluneRun, ADeviceWithoutItsKeyIsRefusedTheLinkAndKeepsWhatItHad)
{
    joinAccount("linked02", "correct horse");
    // An identifier without its credential: the title opens, and the link names a skeleton without proof.
    const fs::path dataDir = device("keyless", {{"skeletonId", 1}});
    const std::string script = toTheLoginPage() + typeInto("LoginContents/IdInputText", "linked02") +
                               typeInto("LoginContents/PasswordInputText", "correct horse") +
                               "tap LoginContents/BtnLogin\n" + takeAlert();
    const auto result = run("keyless", dataDir, script);
    ASSERT_EQ(result.status, 0) << "see " << (result.out / "log.txt");
    EXPECT_EQ(alertsOf(result.log), std::vector<std::string>{"A tempoarary error has occurred."}) << result.log;
    const json store = scenariotest::gameStoreOf(dataDir);
    EXPECT_EQ(store.value("skeletonId", json()), 1);
    EXPECT_FALSE(store.contains("veluneUserId"));
}

} // namespace
