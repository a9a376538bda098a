// The account-network sign-in chain: the three requests with their fields and
// figures, the link of the device's skeleton from a lobby (only the asking
// skeleton's linked record builds the new lobby), the load of the linked
// skeleton on a device without one, refusals at each step that change
// nothing, one chain at a time, and no password or token sent in clear to
// another host. Also the join page's validation messages.

#include "StartupFixture.hpp"

#include "Marrowick.hpp"
#include "Settings.hpp"
#include "marrowick/GameStore.hpp"
#include "marrowick/VeluneSignIn.hpp"
#include "marrowick/node/Loading.hpp"
#include "marrowick/node/VeluneJoinPopup.hpp"
#include "marrowick/scene/Home.hpp"
#include "marrowick/scene/Lobby.hpp"

#include "corvaneengine/CorvaneEngine.hpp"

#include <string>

namespace {

using corvaneengine::CorvaneEngine;
using nlohmann::json;

// Each test drives the chain by hand: a launch helper picks the starting scene, a login call
// starts the chain, and the test answers or fails the requests one by one. What the third request
// is depends on the start: a device at its lobby links its skeleton, a device at the title loads
// one.
class VeluneSignInTest : public gametest::StartupTest {
protected:
    // Puts the network address back even when an assertion ended the test early. The setting is
    // static, so a changed address would otherwise reach the tests that follow.
    void TearDown() override
    {
        Settings::VELUNE_NETWORK_URL = savedNetworkUrl_;
        StartupTest::TearDown();
    }
    // A device that holds skeleton 7, at its lobby.
    void launchToLobby()
    {
        // The stored id and key must be there before the launch, since the request answered below
        // asks for that skeleton.
        storeSignedInDevice(7, "key-7");
        launch();
        passStaticFiles();
        answer(Settings::SERVER_URL + "/getSkeletonData", bundleJson(7, "Bonesy", 3).dump());
        ASSERT_NE(dynamic_cast<Lobby*>(CorvaneEngine::nowScene), nullptr);
        steps(40);
        // The tests read the chain's outcome from dialogMessage(), so dialogs that the lobby opens
        // by itself are confirmed first, until none is left.
        while (!dialogMessage().empty()) {
            confirmDialog();
        }
    }
    // A device that has seen the intro and holds no skeleton, at its title.
    void launchToTitle()
    {
        launch();
        // The flag is written between two launches, so the second one starts with the intro
        // already seen and comes to the title.
        storeValue(GameStore::IS_VIEWED_INTRO, true);
        launch();
        passStaticFiles();
        ASSERT_NE(dynamic_cast<Home*>(CorvaneEngine::nowScene), nullptr);
        steps(5);
    }
    // Signs in and answers the two account-network steps.
    void signIn()
    {
        // After one step the token request is out. Answering it brings the profile request, and
        // answering that leaves the link or load request waiting, which the calling test answers
        // itself.
        Marrowick::veluneLogin("reaper01", "correct horse");
        step();
        answer(tokenUrl, R"({"access_token":"tok-1","token_type":"bearer"})");
        answer(profileUrl, R"({"id":"42"})");
    }
    // Counts the loading figures on screen: 1 while a step waits for its answer, 0 once the chain
    // has ended.
    static std::size_t figures() { return onScreen<Loading>().size(); }

    // These addresses are put together when the fixture is constructed, before the test body runs.
    // They go on naming the first host after a test changes VELUNE_NETWORK_URL.
    const std::string tokenUrl = Settings::VELUNE_NETWORK_URL + VeluneSignIn::TOKEN_PATH;
    const std::string profileUrl = Settings::VELUNE_NETWORK_URL + VeluneSignIn::PROFILE_PATH;
    const std::string linkUrl = Settings::SERVER_URL + VeluneSignIn::LINK_PATH;
    const std::string loadUrl = Settings::SERVER_URL + VeluneSignIn::LOAD_PATH;

private:
    // Read at construction, so it holds the address from before any change by the test body.
    std::string savedNetworkUrl_ = Settings::VELUNE_NETWORK_URL;
};

// Follows one chain from a lobby, looking at each request before answering it. The token from the
// first answer and the id from the second must both turn up in the third request, next to the
// device's own id and key.
TEST_F(VeluneSignInTest, EachStepSendsItsFieldsUnderItsOwnFigure)
{
    launchToLobby();
    // Counted after the launch, so that only a load sent by the chain itself could move the number
    // compared at the end.
    const int loads = countRequestsTo(loadUrl);
    Marrowick::veluneLogin("reaper01", "correct horse");
    step();
    // Exactly one at each of the three steps: a figure left over from the step before would make
    // it 2.
    EXPECT_EQ(figures(), 1u);
    const protocol::FormFields token = fieldsOf(requestTo(tokenUrl));
    EXPECT_EQ(token.get("grant_type"), "password");
    EXPECT_EQ(token.get("username"), "reaper01");
    EXPECT_EQ(token.get("password"), "correct horse");
    EXPECT_EQ(token.get("client_id"), Settings::VELUNE_APP_ID);
    EXPECT_EQ(token.get("language"), CorvaneEngine::language);

    answer(tokenUrl, R"({"access_token":"tok-1"})");
    EXPECT_EQ(figures(), 1u) << "the first figure went, the profile's came";
    const protocol::FormFields profile = fieldsOf(requestTo(profileUrl));
    EXPECT_EQ(profile.get("access_token"), "tok-1");
    // The password belongs to the token request alone; from here on the token stands for the user.
    EXPECT_FALSE(profile.has("password"));

    answer(profileUrl, R"({"id":"42"})");
    EXPECT_EQ(figures(), 1u);
    const protocol::FormFields link = fieldsOf(requestTo(linkUrl));
    EXPECT_EQ(link.get("skeletonId"), "7");
    EXPECT_EQ(link.get("secureKey"), "key-7");
    EXPECT_EQ(link.get("veluneUserId"), "42");
    EXPECT_EQ(link.get("access_token"), "tok-1");
    EXPECT_EQ(countRequestsTo(loadUrl), loads) << "a device with a skeleton links it";
}

// The refusals run one after another on the same lobby, so each must also leave the chain free to
// start again. The accepted answer comes last and shows that the eight refusals did no lasting
// harm.
TEST_F(VeluneSignInTest, OnlyTheAskingSkeletonsLinkedRecordBuildsANewLobby)
{
    launchToLobby();
    // The three records differ from one another in one point each: other has the account id 42 but
    // skeleton id 8, and unlinked has the right id 7 but no account id. Only linked has both.
    json linked = skeletonJson(7, "Bonesy", 3);
    linked["veluneUserId"] = "42";
    json other = skeletonJson(8, "Other", 3);
    other["veluneUserId"] = "42";
    json unlinked = skeletonJson(7, "Bonesy", 3);
    const struct {
        const char* what;
        std::optional<std::string> answer; // none: the request fails
        const char* message;
    } refusals[] = {
        {"already linked", R"({"isExisted":true})", "ALEADY_SKELETON_EXISTED"},
        {"a refusal", "null", "UNKNOWN_ERROR"},
        {"a failure", std::nullopt, "UNKNOWN_ERROR"},
        {"not JSON", "<html>", "UNKNOWN_ERROR"},
        {"neither", R"({"isExisted":false})", "UNKNOWN_ERROR"},
        {"a broken record", R"({"skeletonData":{"id":7}})", "UNKNOWN_ERROR"},
        {"another skeleton", json({{"skeletonData", other}}).dump(), "UNKNOWN_ERROR"},
        {"a record not linked", json({{"skeletonData", unlinked}}).dump(), "UNKNOWN_ERROR"},
    };
    for (const auto& c : refusals) {
        SCOPED_TRACE(c.what);
        const auto* lobby = CorvaneEngine::nowScene;
        signIn();
        // An empty optional stands for a request that fails outright, which is a different path
        // from an answer with the text null.
        if (c.answer) {
            answer(linkUrl, *c.answer);
        } else {
            fail(linkUrl);
        }
        EXPECT_EQ(dialogMessage(), CorvaneEngine::msg(c.message));
        EXPECT_EQ(figures(), 0u);
        // The same pointer means that no new lobby was built, not merely that the scene is still a
        // lobby.
        EXPECT_EQ(CorvaneEngine::nowScene, lobby) << "the lobby stays as it was";
        ASSERT_TRUE(Marrowick::playerSkeletonData);
        EXPECT_EQ(Marrowick::playerSkeletonData->veluneUserId, std::nullopt);
        EXPECT_TRUE(stored(GameStore::VELUNE_USER_ID).is_null());
        // Clears the message, so the next case cannot pass on the dialog of this one.
        confirmDialog();
    }

    const auto* before = CorvaneEngine::nowScene;
    signIn();
    // Skeleton 7 asked and the record has id 7 with veluneUserId 42, so both conditions hold and a
    // new Lobby object takes the place of the old one.
    answer(linkUrl, json({{"skeletonData", linked}}).dump());
    EXPECT_NE(CorvaneEngine::nowScene, before);
    EXPECT_NE(dynamic_cast<Lobby*>(CorvaneEngine::nowScene), nullptr);
    EXPECT_EQ(dialogMessage(), CorvaneEngine::msg("CONNECTED_TO_VELUNE_NETWORK_ACCOUNT"));
    EXPECT_EQ(figures(), 0u);
    ASSERT_TRUE(Marrowick::playerSkeletonData);
    EXPECT_EQ(Marrowick::playerSkeletonData->veluneUserId, "42");
    // The account id is now in the record in memory only. The load on a fresh device, in the next
    // test, does store it.
    EXPECT_TRUE(stored(GameStore::VELUNE_USER_ID).is_null()) << "the link writes nothing to the store";
    EXPECT_EQ(stored(GameStore::SKELETON_ID), 7);
}

// One launch serves all the answers: no linked skeleton, three broken answers, then a good bundle.
// Until the last one the device must stay without a stored skeleton id, so that each new sign-in
// asks for a load again.
TEST_F(VeluneSignInTest, AFreshDeviceLoadsTheLinkedSkeletonAndKeepsItsCredentials)
{
    launchToTitle();
    signIn();
    const protocol::FormFields load = fieldsOf(requestTo(loadUrl));
    EXPECT_EQ(load.get("veluneUserId"), "42");
    EXPECT_EQ(load.get("access_token"), "tok-1");
    // The device has no skeleton to name, so the account id and the token are all that identify
    // the request's owner.
    EXPECT_FALSE(load.has("skeletonId"));
    EXPECT_EQ(countRequestsTo(linkUrl), 0);

    // No skeleton linked to the account: told so, on the title, nothing stored.
    answer(loadUrl, R"({"skeletonData":null,"skinItemDataSet":[],"memberDataSet":[]})");
    // A null skeletonData inside a well-formed bundle is a regular answer with a message of its
    // own, unlike the broken answers below, which give UNKNOWN_ERROR.
    EXPECT_EQ(dialogMessage(), CorvaneEngine::msg("NOT_EXISTS_SKELETON"));
    EXPECT_NE(dynamic_cast<Home*>(CorvaneEngine::nowScene), nullptr);
    EXPECT_TRUE(stored(GameStore::SKELETON_ID).is_null());
    confirmDialog();

    // A bare null, an array instead of an object, and a record that has an id but lacks its other
    // fields. The id 9 in the last must not be stored on its own.
    for (const char* broken : {"null", "[]", R"({"skeletonData":{"id":9}})"}) {
        SCOPED_TRACE(broken);
        signIn();
        answer(loadUrl, broken);
        EXPECT_EQ(dialogMessage(), CorvaneEngine::msg("UNKNOWN_ERROR"));
        EXPECT_EQ(figures(), 0u);
        EXPECT_TRUE(stored(GameStore::SKELETON_ID).is_null());
        confirmDialog();
    }

    signIn();
    answer(loadUrl, bundleJson(9, "Linked", 12).dump());
    EXPECT_NE(dynamic_cast<Lobby*>(CorvaneEngine::nowScene), nullptr);
    EXPECT_EQ(figures(), 0u);
    // All three values are stored: the skeleton's id and key, with which the device can identify
    // itself from now on, and the account id 42.
    EXPECT_EQ(stored(GameStore::SKELETON_ID), 9);
    EXPECT_EQ(stored(GameStore::SECURE_KEY), "key-9");
    EXPECT_EQ(stored(GameStore::VELUNE_USER_ID), "42");
    ASSERT_TRUE(Marrowick::playerSkeletonData);
    EXPECT_EQ(Marrowick::playerSkeletonData->name, "Linked");
    EXPECT_EQ(Marrowick::playerSkinItemDataSet.size(), 1u);
}

// Runs bad answers through the first two steps. Whichever step refuses, the user sees the same
// OAUTH_ERROR, and no case may get as far as the link request.
TEST_F(VeluneSignInTest, TheNetworkStepsRefuseAnythingButTheirTextFields)
{
    launchToLobby();
    const struct {
        const char* what;
        std::optional<std::string> tokenAnswer;   // none: the request fails
        // In the first five cases the chain ends at the token, so this value is not used. In the
        // sixth an empty optional means that the profile request fails.
        std::optional<std::string> profileAnswer; // asked only when the token step passes
    } cases[] = {
        {"the token step fails", std::nullopt, std::nullopt},
        {"no token", "{}", std::nullopt},
        {"a number for a token", R"({"access_token":5})", std::nullopt},
        {"an empty token", R"({"access_token":""})", std::nullopt},
        {"null", "null", std::nullopt},
        {"the profile step fails", R"({"access_token":"t"})", std::nullopt},
        {"no id", R"({"access_token":"t"})", "{}"},
        {"a null id", R"({"access_token":"t"})", R"({"id":null})"},
        {"an object for an id", R"({"access_token":"t"})", R"({"id":{}})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Requests add up over the cases, so the count from before tells whether this case sent
        // one. The first five cases leave it unchanged; the sixth, with token t, is the first to
        // raise it.
        const int profiles = countRequestsTo(profileUrl);
        Marrowick::veluneLogin("reaper01", "wrong");
        step();
        if (c.tokenAnswer) {
            answer(tokenUrl, *c.tokenAnswer);
        } else {
            fail(tokenUrl);
        }
        if (countRequestsTo(profileUrl) > profiles) {
            if (c.profileAnswer) {
                answer(profileUrl, *c.profileAnswer);
            } else {
                fail(profileUrl);
            }
        }
        EXPECT_EQ(dialogMessage(), CorvaneEngine::msg("OAUTH_ERROR"));
        EXPECT_EQ(figures(), 0u);
        EXPECT_EQ(countRequestsTo(linkUrl), 0) << "\"null\" never goes onward";
        // The chain must be marked as ended after a refusal, or the login of the next case would
        // be ignored.
        EXPECT_FALSE(VeluneSignIn::checkIsRunning());
        confirmDialog();
    }
}

// Two rules that stop a login before it sends: a chain is already running, or the network's
// address is plain http on another host.
TEST_F(VeluneSignInTest, OneChainAtATimeAndNoSecretInClearToAnotherHost)
{
    launchToLobby();
    Marrowick::veluneLogin("reaper01", "correct horse");
    // The second call comes before the first request is answered, so one token request is expected
    // and not two.
    Marrowick::veluneLogin("reaper01", "correct horse");
    step();
    EXPECT_EQ(countRequestsTo(tokenUrl), 1);
    // Ends the first chain. If it were still running, the login below would send nothing for that
    // reason alone and would show nothing about the address.
    fail(tokenUrl);
    confirmDialog();

    const int tokens = countRequestsTo(tokenUrl);
    Settings::VELUNE_NETWORK_URL = "http://account.example";
    Marrowick::veluneLogin("reaper01", "correct horse");
    step();
    EXPECT_EQ(countRequestsTo("http://account.example"), 0);
    // tokenUrl still names the first host, so an unchanged count shows that the login did not turn
    // to the old address either.
    EXPECT_EQ(countRequestsTo(tokenUrl), tokens);
    EXPECT_EQ(dialogMessage(), CorvaneEngine::msg("OAUTH_ERROR"));
    EXPECT_EQ(figures(), 0u);
    EXPECT_FALSE(VeluneSignIn::checkIsRunning());
}

// The records here have their keys sorted by name, as nlohmann::json keeps them, while the
// expected order is that of the form. Several cases therefore hold two errors, with the expected
// one second by name.
TEST_F(VeluneSignInTest, JoinRefusalsNameTheFirstFieldInOrderWithItsLimits)
{
    launchToTitle();
    // Checks one text in full, with min before max. The table below compares msg() with msg(),
    // which would also agree if two keys gave the same text.
    ASSERT_EQ(CorvaneEngine::msg("NOT_VALID_USERNAME_SIZE", 4, 12),
              "An ID should be at least 4 characters and no more than 12 characters.");
    // Builds one field's error: error("size", limits) gives type size with validParams min 4 and
    // max 12, while error("notEmpty") has no validParams at all.
    const auto error = [](const char* type, json params = json()) {
        json e = {{"type", type}};
        if (!params.is_null()) {
            e["validParams"] = params;
        }
        return e;
    };
    const json limits = {{"min", 4}, {"max", 12}};
    // By name, nickname comes before password and isAgreedPrivacy before isAgreedTerms, yet
    // password and the terms must win. An email error of type existed gives UNKNOWN_ERROR even
    // though the nickname error after it could be named.
    const struct {
        json validErrors;
        std::string expected;
    } cases[] = {
        {{{"username", error("notEmpty")}}, CorvaneEngine::msg("NOT_VALID_USERNAME_NOT_EMPTY")},
        {{{"username", error("size", limits)}}, CorvaneEngine::msg("NOT_VALID_USERNAME_SIZE", 4, 12)},
        {{{"username", error("existed")}, {"password", error("notEmpty")}},
         CorvaneEngine::msg("NOT_VALID_USERNAME_EXISTED")},
        {{{"nickname", error("notEmpty")}, {"password", error("size", limits)}},
         CorvaneEngine::msg("NOT_VALID_PASSWORD_SIZE", 4, 12)},
        {{{"nickname", error("size", limits)}, {"email", error("email")}},
         CorvaneEngine::msg("NOT_VALID_EMAIL_FORMAT")},
        {{{"nickname", error("size", {{"min", 2}, {"max", 16}})}},
         CorvaneEngine::msg("NOT_VALID_NICKNAME_SIZE", 2, 16)},
        {{{"isAgreedPrivacy", error("equal")}, {"isAgreedTerms", error("equal")}},
         CorvaneEngine::msg("NOT_VALID_AGREED_TERMS")},
        {{{"isAgreedPrivacy", error("equal")}}, CorvaneEngine::msg("NOT_VALID_AGREED_PRIVACY")},
        // A type a field does not have, a field outside the list, or no record at all.
        {{{"email", error("existed")}, {"nickname", error("notEmpty")}}, CorvaneEngine::msg("UNKNOWN_ERROR")},
        {{{"username", "notEmpty"}}, CorvaneEngine::msg("UNKNOWN_ERROR")},
        {{{"language", error("notEmpty")}}, CorvaneEngine::msg("UNKNOWN_ERROR")},
        {json::array(), CorvaneEngine::msg("UNKNOWN_ERROR")},
    };
    for (const auto& c : cases) {
        // validationMessage is static, so no popup has to be opened; the launch above is there for
        // the message texts.
        EXPECT_EQ(VeluneJoinPopup::validationMessage(c.validErrors), c.expected) << c.validErrors.dump();
    }
}

} // namespace
