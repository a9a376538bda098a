#pragma once

#include "GameUiFixture.hpp"
#include "MessageTable.hpp"

#include "platform/Clock.hpp"
#include "platform/Definitions.hpp"
#include "platform/Geometry.hpp"
#include "platform/Log.hpp"
#include "platform/MemoryAudioService.hpp"
#include "platform/MemoryCredentials.hpp"
#include "platform/MemoryHttpService.hpp"
#include "platform/NativeExtension.hpp"
#include "platform/PersistentObjects.hpp"
#include "platform/Renderer.hpp"
#include "platform/Runtime.hpp"
#include "platform/SystemService.hpp"
#include "protocol/FormFields.hpp"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace gametest {

// The clips the start-up, the title scene and the lobby look up, small and
// shaped where the code looks: "McBgInner", "McBgLight", "McGooglePlayLogin"
// (UI sections, "McGooglePlayInfo" with "Welcome" and "GooglePlayId"),
// "McTitle" (UI sections), "McPlayerInfo" ("PlayerLv", "PlayerName"), the
// press animation "BtnGlobalAnimation", the twelve "BtnLobby..." arts centred
// on their origins (the revival's "LabelLobbyRevival/Revival", the news badge
// "McNewsAlert"), and figures for the player ("Player" + each animation,
// seventeen parts, the skin parts 23 frames long) and the enemies
// ("Enemy" + each animation, "McEnemyInfo").
std::vector<platform::ClipDefinition> makeStartupClips();

// In-memory persistent objects that also keep every state "gameStore" was written in, in order.
class RecordingPersistentObjects : public platform::MemoryPersistentObjects {
public:
    void write(const std::string& name, const nlohmann::json& data) override
    {
        if (name == "gameStore") {
            gameStoreWrites.push_back(data);
        }
        MemoryPersistentObjects::write(name, data);
    }
    std::vector<nlohmann::json> gameStoreWrites;
};

// The game's start through the real Main, the title scene and the lobby on a
// manual clock with the fixture library (the game's widgets and
// makeStartupClips), the message table of the assets, in-memory services and
// an HTTP service that the test answers. Launches share the persistent
// objects, the credentials and the native extension, as starts of one device
// do. Dates are UTC.
class StartupTest : public GameUiTest {
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;
    std::vector<platform::ClipDefinition> extraClips() const override { return makeStartupClips(); }

    // One start of the app: a fresh runtime and engine over the same device, the game's
    // statics as a new process has them, then Main::main. "AND ..." or "IOS ..." for a phone,
    // whose extension is `native`.
    void launch(const std::string& versionString = "LNX 1,0,0");
    // Ends the running app's runtime and engine.
    void stopRuntime();
    // Answers the version file (16) and the name list (two names), so the start goes on.
    void passStaticFiles();
    // A player who has seen the intro and holds a skeleton: the keys the start-up reads.
    void storeSignedInDevice(std::int64_t skeletonId = 7, const std::string& secureKey = "key-7");

    // Whether a path of child names shows something that can be tapped.
    bool isShowing(const std::string& path) const;
    // A key pressed and let go, a frame each.
    void keyDown(std::uint32_t keyCode);

    // Requests count from the running launch on: those of earlier launches are never answered.
    // The last request whose address begins with urlPrefix; fails the test when there is none.
    std::size_t requestTo(const std::string& urlPrefix) const;
    // How many requests went to addresses beginning with urlPrefix.
    int countRequestsTo(const std::string& urlPrefix) const;
    bool hasPendingRequestTo(const std::string& urlPrefix) const;
    // Completes the last request to urlPrefix, then runs a frame so that its handler runs.
    void answer(const std::string& urlPrefix, const std::string& body, int status = 200);
    void fail(const std::string& urlPrefix);
    // The fields a request carried: the envelope opened with the deployment's key, or the
    // plain form of the body (or of the query, for GET).
    protocol::FormFields fieldsOf(std::size_t index) const;
    // The text of the text field a path of child names shows; empty when none shows.
    std::string shownText(const std::string& path) const;
    // The message of the dialog on top, or empty when no dialog shows.
    std::string dialogMessage() const;
    // Taps OK (or Cancel) of the dialog on top and lets it close.
    void confirmDialog();
    void cancelDialog();

    nlohmann::json stored(const std::string& key) const;
    // Sets the device's calendar to noon UTC of that day.
    void setToday(int year, int month, int day);

    // A load bundle of the game server for a skeleton of that id and name, no mercenaries.
    static nlohmann::json bundleJson(std::int64_t id = 7, const std::string& name = "Bonesy", int level = 3);
    // A skeleton record of the game server.
    static nlohmann::json skeletonJson(std::int64_t id, const std::string& name, int level);

    platform::ManualClock calendar;
    RecordingPersistentObjects device;
    platform::MemoryCredentials credentials;
    platform::MemoryHttpService web;
    MessageTable::Table messages;

private:
    std::shared_ptr<platform::Library> library_;
    std::size_t firstRequestOfLaunch_ = 0;
};

} // namespace gametest
