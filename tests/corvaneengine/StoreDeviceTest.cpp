/*
 * Checks that Store gives values back with their types, and where it puts them on a phone and on
 * the desktop. On the phone everything goes through the native bridge as text wrapped in a "value"
 * object; on the desktop ordinary keys go to persistent objects and "secureKey" goes to the
 * credential service. The tests look past Store into the storage beneath it. What has to be there
 * when the app launches, such as files, earlier data or the choice of services, is set up before
 * start().
 */
#include "DeviceFixture.hpp"

#include "corvaneengine/Store.hpp"
#include "corvaneengine/nativebridge/NativeBridge.hpp"

#include "platform/SimulatedNativeExtension.hpp"

#include <fstream>
#include <sstream>

using corvaneengine::CorvaneEngine;
using corvaneengine::Store;
using enginetest::DeviceTest;

namespace {

std::string contentsOf(const std::filesystem::path& file)
{
    // Binary mode keeps line ends as they are, so contents compare byte for byte.
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The kind a script would see: JSON keeps no difference between signed and unsigned numbers.
std::string kindOf(const nlohmann::json& value) { return value.is_number() ? "number" : value.type_name(); }

// Chosen for values that are easily confused: 0, false, null and "" must stay apart, and the last
// is a text that itself looks like an envelope.
const nlohmann::json VALUES[] = {0, false, true, nullptr, "", "text", 1.5, -7, "{\"value\":1}"};

// Values holding text of another encoding (a pasted clipboard's), which JSON cannot carry.
const std::string NOT_UTF8 = "caf\xE9";
// The bad bytes appear as the value itself, deep inside a nested list and as an object key, so a
// check of top-level strings alone would not be enough.
const nlohmann::json NOT_UTF8_VALUES[] = {NOT_UTF8, {{"names", {"ok", NOT_UTF8}}}, {{NOT_UTF8, 1}}};

// Through the bridge, on the simulated phone's string storage.
class StoreOnPhoneTest : public DeviceTest {
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        platform::SimulatedNativeExtension::Options options;
        options.signingKey = "test-key";
        // The phone's storage lives in this file, which is how a second phone with the same
        // options finds the data of the first.
        options.stateFile = folder / "phone.json";
        phone = std::make_unique<platform::SimulatedNativeExtension>(options);
        // Has to be set before start(), which is when the engine gets its nativeBridge.
        native = phone.get();
        start("AND 32,0,0");
        ASSERT_NE(CorvaneEngine::nativeBridge, nullptr);
    }
    void TearDown() override
    {
        // The app shuts down first because it still refers to the phone through the plain pointer
        // in native.
        DeviceTest::TearDown();
        phone.reset();
    }
    nlohmann::json nativeText(const std::string& storeName, const std::string& key)
    {
        // Asks the phone directly, so the test sees the stored text and not what Store makes of
        // it.
        return phone->call("getString", {storeName, key});
    }
    std::unique_ptr<platform::SimulatedNativeExtension> phone;
};

TEST_F(StoreOnPhoneTest, ValuesKeepTheirTypesInTheValueEnvelope)
{
    Store store("gameStore");
    // A key that was never saved reads as null, the same as one saved as null.
    EXPECT_TRUE(store.get("never").is_null());
    for (const auto& value : VALUES) {
        store.save("key", value);
        const std::string envelope = nlohmann::json{{"value", value}}.dump();
        EXPECT_EQ(nativeText("gameStore", "key"), envelope) << value.dump();
        const nlohmann::json back = store.get("key");
        EXPECT_EQ(back, value) << value.dump();
        // Equality is not enough here, as the JSON library compares numbers across its number
        // types; the kind confirms that a script would see the same type.
        EXPECT_EQ(kindOf(back), kindOf(value)) << value.dump();
    }
    // The loop's last value is still stored. Its text was wrapped again and its quotes escaped, so
    // reading takes off one layer only and gives back the text, not the number 1.
    EXPECT_EQ(nativeText("gameStore", "key"), "{\"value\":\"{\\\"value\\\":1}\"}");
    store.save("n", 3);
    EXPECT_EQ(nativeText("gameStore", "n"), "{\"value\":3}");
}

TEST_F(StoreOnPhoneTest, StoresOfOneNameShareTheirDataAndItOutlivesTheApp)
{
    Store first("gameStore");
    Store second("gameStore");
    first.save("gold", 10);
    EXPECT_EQ(second.get("gold"), 10);
    EXPECT_TRUE(Store("__SETTING").get("gold").is_null()) << "the store name keeps the keys apart";
    second.remove("gold");
    // Removing a key that is already gone must do no harm.
    second.remove("gold");
    EXPECT_TRUE(first.get("gold").is_null());

    // The credential goes like any other key: the phone's storage protects it.
    first.save("secureKey", "k-1");
    first.save("launchCount", 4);
    EXPECT_EQ(nativeText("gameStore", "secureKey"), "{\"value\":\"k-1\"}");
    EXPECT_EQ(credentials.writes, 0);
    EXPECT_TRUE(memoryPersistent.objects.empty()) << "nothing reaches the local persistent objects on a phone";

    stop();
    // The new phone is built before the assignment destroys the old one, so the old options can
    // still be read. Nothing else is handed over, so the data must already be in the state file.
    phone = std::make_unique<platform::SimulatedNativeExtension>(phone->options);
    // The old pointer went with the old phone, so it is renewed before the app starts again.
    native = phone.get();
    start("AND 32,0,0");
    EXPECT_EQ(Store("gameStore").get("launchCount"), 4);
    EXPECT_EQ(Store("gameStore").get("secureKey"), "k-1");
}

TEST_F(StoreOnPhoneTest, ATextThatIsNoEnvelopeReadsAsNull)
{
    // One text for each way to fail: not JSON at all, an array, a bare number, and an object
    // without "value".
    for (const char* text : {"not json", "[1]", "3", "{\"other\":1}"}) {
        phone->call("saveString", {"gameStore", "odd", text});
        EXPECT_TRUE(Store("gameStore").get("odd").is_null()) << text;
    }
}

TEST_F(StoreOnPhoneTest, AValueThatIsNotUtf8IsRefusedAndTheEarlierOneStays)
{
    Store store("gameStore");
    store.save("lastLoginUserId", "bone");
    for (const auto& value : NOT_UTF8_VALUES) {
        // Emptied each round, so the message looked for below must come from this value and not
        // from an earlier one.
        logLines.clear();
        EXPECT_NO_THROW(store.save("lastLoginUserId", value));
        EXPECT_EQ(store.get("lastLoginUserId"), "bone");
        EXPECT_TRUE(hasLogged("not UTF-8"));
    }
    // Here the key is what cannot be carried, which must be refused as quietly as a bad value.
    EXPECT_NO_THROW(store.save(NOT_UTF8, 1));
    EXPECT_EQ(nativeText("gameStore", "lastLoginUserId"), "{\"value\":\"bone\"}");
}

// The desktop: local persistent objects, the secure key in the credential service.
using StoreOnDesktopTest = DeviceTest;

TEST_F(StoreOnDesktopTest, AValueThatIsNotUtf8IsRefusedAndTheFileStaysWhole)
{
    useFiles();
    start("LNX 1,0,0");
    Store store("gameStore");
    store.save("lastLoginUserId", "bone");
    store.save("secureKey", "k-1");
    for (const auto& value : NOT_UTF8_VALUES) {
        logLines.clear();
        EXPECT_NO_THROW(store.save("lastLoginUserId", value));
        // The secure key takes another route, to the credential service, so its refusal is checked
        // separately.
        EXPECT_NO_THROW(store.save("secureKey", value));
        EXPECT_EQ(store.get("lastLoginUserId"), "bone");
        EXPECT_EQ(store.get("secureKey"), "k-1");
        EXPECT_TRUE(hasLogged("not UTF-8"));
    }
    EXPECT_NO_THROW(store.save(NOT_UTF8, 1));
    // Only the first save, "k-1", got through; the refused values never reached the service.
    EXPECT_EQ(credentials.writes, 1);
    // The loop writes the object out a moment later.
    EXPECT_NO_THROW(step());
    // Waits out the flush delay so that the write really takes place; a bad value let into the
    // object would fail here and not in save().
    EXPECT_NO_THROW(step(platform::Runtime::PERSISTENT_FLUSH_DELAY_MS));
    EXPECT_FALSE(filePersistent->hasPendingWrites());
    // The whole object is compared, so this also shows that secureKey is not in the file.
    EXPECT_EQ(nlohmann::json::parse(contentsOf(folder / "objects" / "gameStore.json")),
              (nlohmann::json{{"lastLoginUserId", "bone"}}));
}

TEST_F(StoreOnDesktopTest, TheSecureKeyGoesToProtectedStorageOnly)
{
    start("LNX 1,0,0");
    Store store("gameStore");
    store.save("secureKey", "abc");
    store.save("skeletonId", "17");
    // The secret is kept as JSON text, hence the inner quotes. This is what lets numbers, booleans
    // and null come back with their types in the loop below.
    EXPECT_EQ(credentials.secrets.at({"gameStore", "secureKey"}), "\"abc\"");
    EXPECT_FALSE(memoryPersistent.objects.at("gameStore").contains("secureKey"));
    EXPECT_EQ(Store("gameStore").get("secureKey"), "abc");
    // The credential is filed under the store name as well as the key, so another store does not
    // see it.
    EXPECT_TRUE(Store("otherStore").get("secureKey").is_null());

    for (const auto& value : VALUES) {
        store.save("secureKey", value);
        EXPECT_EQ(store.get("secureKey"), value) << value.dump();
        EXPECT_EQ(kindOf(store.get("secureKey")), kindOf(value)) << value.dump();
    }

    store.save("secureKey", "abc");
    store.remove("secureKey");
    EXPECT_TRUE(store.get("secureKey").is_null());
    EXPECT_EQ(credentials.secrets.count({"gameStore", "secureKey"}), 0u);
}

TEST_F(StoreOnDesktopTest, AnEarlierVersionsPlainKeyIsReadAndMoved)
{
    // Put in place before the start, as if left by a previous run: a secure key still lying in
    // plain storage beside an ordinary one.
    memoryPersistent.objects["gameStore"] = {{"secureKey", "old"}, {"skeletonId", "9"}};
    start("LNX 1,0,0");
    // This read is also what moves the key: the expectations after it find it in the credential
    // service and gone from the plain object.
    EXPECT_EQ(Store("gameStore").get("secureKey"), "old");
    EXPECT_EQ(credentials.secrets.at({"gameStore", "secureKey"}), "\"old\"");
    EXPECT_EQ(memoryPersistent.objects.at("gameStore"), (nlohmann::json{{"skeletonId", "9"}}));
    EXPECT_GE(memoryPersistent.flushes, 1) << "the plain copy leaves the disk at once";
    // The plain copy is gone by now, so this second read must come from the credential service.
    EXPECT_EQ(Store("gameStore").get("secureKey"), "old");
}

TEST_F(StoreOnDesktopTest, WhileTheCredentialServiceIsDownNothingIsLostOrWrittenPlain)
{
    credentials.isAvailable = false;
    memoryPersistent.objects["gameStore"] = {{"secureKey", "old"}};
    start("LNX 1,0,0");
    Store store("gameStore");
    EXPECT_EQ(store.get("secureKey"), "old") << "the earlier version's key is still read";
    // The plain copy is the only one while the service is down, so it may be removed only after
    // the move has succeeded.
    EXPECT_TRUE(memoryPersistent.objects.at("gameStore").contains("secureKey")) << "and not dropped";

    // The next save takes it out of plain storage even so; it lasts the run.
    store.save("secureKey", "new");
    // The old plain copy is out of date now; left there, it could be read back in place of the new
    // key.
    EXPECT_FALSE(memoryPersistent.objects.at("gameStore").contains("secureKey"));
    EXPECT_EQ(store.get("secureKey"), "new");
    EXPECT_TRUE(hasLogged("kept for this run only"));

    // Once the service answers again, the key saved next reaches it.
    credentials.isAvailable = true;
    store.save("secureKey", "newer");
    // The service holds the latest key, not the "new" one that was kept while it was down.
    EXPECT_EQ(credentials.secrets.at({"gameStore", "secureKey"}), "\"newer\"");
    EXPECT_EQ(store.get("secureKey"), "newer");
}

TEST_F(StoreOnDesktopTest, AKeyTheServiceMissedIsNotShadowedByItsOlderOne)
{
    start("LNX 1,0,0");
    Store store("gameStore");
    store.save("secureKey", "old");
    credentials.isAvailable = false;
    // The service misses this save, so it still holds "old" while "new" is kept only for the run.
    store.save("secureKey", "new");
    credentials.isAvailable = true; // answers reads again, still holding the older key
    // The key kept for the run has to win over an answer from the service, or the user's newer key
    // would be lost.
    EXPECT_EQ(store.get("secureKey"), "new");
    store.remove("secureKey");
    // Removing must deal with both copies: dropping just the kept one would bring "old" back.
    EXPECT_TRUE(store.get("secureKey").is_null());
}

TEST_F(StoreOnDesktopTest, WithoutACredentialServiceTheKeyLastsTheRunOnly)
{
    hasCredentials = false;
    start("LNX 1,0,0");
    Store("gameStore").save("secureKey", "abc");
    // Read through a new Store object, so the key is kept somewhere that outlives the object that
    // saved it.
    EXPECT_EQ(Store("gameStore").get("secureKey"), "abc");
    EXPECT_FALSE(memoryPersistent.read("gameStore").contains("secureKey"));
    EXPECT_TRUE(hasLogged("no credential storage"));
    stop();
    start("LNX 1,0,0");
    // The restart drops the kept key, and as it was never written anywhere, it reads as null.
    EXPECT_TRUE(Store("gameStore").get("secureKey").is_null());
}

TEST_F(StoreOnDesktopTest, ACorruptStoreFileIsKeptAsideAndReported)
{
    useFiles();
    std::filesystem::create_directories(folder / "objects");
    // The temporary stream closes at the end of the statement, so the broken text is on disk
    // before the app starts.
    std::ofstream(folder / "objects" / "gameStore.json") << "{\"gold\": 1, broken";
    start("LNX 1,0,0");
    Store store("gameStore");
    EXPECT_TRUE(store.get("gold").is_null());
    // The damaged file is renamed, not overwritten, so its contents can still be recovered by
    // hand; the next line checks that they are unchanged.
    EXPECT_TRUE(std::filesystem::exists(folder / "objects" / "gameStore.json.corrupt-1"));
    EXPECT_EQ(contentsOf(folder / "objects" / "gameStore.json.corrupt-1"), "{\"gold\": 1, broken");
    EXPECT_TRUE(hasLogged("corrupt"));

    store.save("gold", 2);
    filePersistent->flush();
    // The store works on from an empty object: the new file holds gold alone, with nothing taken
    // over from the broken text.
    EXPECT_EQ(nlohmann::json::parse(contentsOf(folder / "objects" / "gameStore.json")), (nlohmann::json{{"gold", 2}}));
}

TEST_F(StoreOnDesktopTest, TheSecureKeyAppearsInNoLogAndNoPlainFile)
{
    const std::string secret = "5ecre7-a1b2c3d4e5f6a7b8c9d0e1f2a3b4c5d6e7f8a9b0c1d2e3f4a5b6c7d8e9f0";
    useFiles();
    std::filesystem::create_directories(folder / "objects");
    // An earlier version's plain copy, moved on the first read.
    std::ofstream(folder / "objects" / "gameStore.json") << nlohmann::json{{"secureKey", secret}}.dump();
    start("LNX 1,0,0");
    Store store("gameStore");
    EXPECT_EQ(store.get("secureKey"), secret);
    // Saved again after the move, so both ways into the credential service, moving and saving, are
    // covered by the search below.
    store.save("secureKey", secret);
    store.save("skeletonId", "12");
    EXPECT_EQ(store.get("secureKey"), secret);
    stop();
    // Writes out whatever is still pending, so the file examined below is the final one.
    filePersistent->flush();

    // Without any lines the loop below would pass without having checked anything.
    ASSERT_FALSE(logLines.empty()) << "the move was logged";
    for (const auto& line : logLines) {
        EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }
    const std::string plain = contentsOf(folder / "objects" / "gameStore.json");
    // Shows that the file was written and found; an empty text would also lack the secret.
    EXPECT_NE(plain.find("skeletonId"), std::string::npos);
    EXPECT_EQ(plain.find(secret), std::string::npos) << plain;
    // The secret is stored in full where it belongs, as JSON text, so its absence elsewhere does
    // not come from having been lost.
    EXPECT_EQ(credentials.secrets.at({"gameStore", "secureKey"}), nlohmann::json(secret).dump());
}

} // namespace
