// An outside OAuth 2.0 client speaks to the account network: the script
// tests/outside/password_grant_client.py gets a token with the password
// grant's standard form post (through oauthlib where the interpreter has it)
// and reads the profile with a plain form post; a wrong password is refused.

#include "ScenarioServer.hpp"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include <sys/wait.h>

namespace {

// The interpreter that has oauthlib when one does, else the first python3 there is.
std::string python()
{
    // A probe counts only when the import exits with 0, so a python3 without oauthlib is passed
    // over. With oauthlib installed for the PATH's interpreter alone, the first probe fails and
    // "python3" is returned by the second.
    for (const char* candidate : {"/usr/bin/python3", "python3"}) {
        const std::string probe = std::string(candidate) + " -c 'import oauthlib' >/dev/null 2>&1";
        if (std::system(probe.c_str()) == 0) {
            return candidate;
        }
    }
    return "python3";
}

// A status of -1 stands for a client that did not exit by itself, so it can't be mistaken for an
// exit code, which is 0 to 255.
struct Output {
    int status = -1;
    std::string text;
};

Output runClient(const std::string& url, const std::string& username, const std::string& password,
                 const std::string& clientId)
{
    const std::string script = std::string(MARROWICK_SOURCE_DIR) + "/tests/outside/password_grant_client.py";
    // The quotes keep "correct horse" one argument for the shell, and 2>&1 puts the client's error
    // messages into the text the expectations print.
    const std::string command =
        python() + " " + script + " " + url + " '" + username + "' '" + password + "' '" + clientId + "' 2>&1";
    Output out;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    char buffer[256];
    while (pipe && fgets(buffer, sizeof buffer, pipe.get()) != nullptr) {
        out.text += buffer;
    }
    // release() takes the pipe from its deleter, because it may be closed only once and this
    // call's result carries the client's wait status.
    const int raw = pclose(pipe.release());
    out.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return out;
}

TEST(OutsideClientRun, AStandardPasswordGrantClientSignsInAndReadsTheProfile)
{
    // Checked first because python() falls back to a name even when no interpreter can be run.
    if (std::system("command -v python3 >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "no python3";
    }
    scenariotest::ScenarioServer server("outside-client");
    httplib::Client account(server.url("account"));
    const auto joined = account.Post("/api/join",
                                     httplib::detail::params_to_query_str({{"username", "outsider"},
                                                                           {"password", "correct horse"},
                                                                           {"email", "outsider@example.org"},
                                                                           {"nickname", "Outsider"},
                                                                           {"language", "en"},
                                                                           {"isAgreedTerms", "true"},
                                                                           {"isAgreedPrivacy", "true"}}),
                                     "application/x-www-form-urlencoded");
    ASSERT_TRUE(joined);
    // Without an id in the answer this is empty, and the check for the exact user below is left
    // out.
    const std::string userId = nlohmann::json::parse(joined->body)["savedData"].value("id", "");

    const std::string appId = server.app().settings().appId;
    const Output signedIn = runClient(server.url("account"), "outsider", "correct horse", appId);
    EXPECT_EQ(signedIn.status, 0) << signedIn.text;
    EXPECT_NE(signedIn.text.find("as user "), std::string::npos) << signedIn.text;
    if (!userId.empty()) {
        EXPECT_NE(signedIn.text.find("as user " + userId), std::string::npos) << signedIn.text;
    }
    // Exactly 1 is expected: a shell that can't find the interpreter gives 127, which must not
    // pass for a refused password.
    const Output refused = runClient(server.url("account"), "outsider", "wrong horse", appId);
    EXPECT_EQ(refused.status, 1) << refused.text;
}

} // namespace
