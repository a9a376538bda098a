#include "corvaneengine/Store.hpp"

#include "corvaneengine/CorvaneEngine.hpp"
#include "corvaneengine/nativebridge/NativeBridge.hpp"

#include "platform/Log.hpp"
#include "platform/MemoryCredentials.hpp"
#include "platform/Runtime.hpp"

#include "protocol/Utf8.hpp"

#include <utility>

namespace corvaneengine {

namespace {

const char* const COMPONENT = "Store";

// The local persistent object is looked up on every access, so two stores of
// one name (and a store that outlives a test's runtime) never hold stale copies.
platform::PersistentObjects& persistent() { return platform::Runtime::current().persistent(); }

NativeBridge* bridge() { return CorvaneEngine::nativeBridge.get(); }

// Where no credential storage exists (or it takes nothing), secrets live for
// the run only: losing them at exit beats writing them down in the clear.
platform::MemoryCredentials& transientSecrets()
{
    static platform::MemoryCredentials secrets;
    return secrets;
}

platform::CredentialService& credentials()
{
    platform::CredentialService* service = platform::Runtime::current().credentials();
    if (service == nullptr) {
        static bool hasWarned = false;
        if (!hasWarned) {
            hasWarned = true;
            platform::log::warn(COMPONENT, "no credential storage; secrets are kept for this run only");
        }
        return transientSecrets();
    }
    return *service;
}

nlohmann::json objectOf(const std::string& storeName)
{
    nlohmann::json data = persistent().read(storeName);
    return data.is_object() ? data : nlohmann::json::object();
}

// Drops the plain copy of a credential; written at once, since it is a secret on disk.
void erasePlain(const std::string& storeName, const std::string& key)
{
    nlohmann::json data = objectOf(storeName);
    if (data.erase(key) > 0) {
        persistent().write(storeName, data);
        persistent().flush();
    }
}

// JSON text holds UTF-8 only: a value with other bytes anywhere would fail when it is written out.
bool checkIsUtf8Throughout(const nlohmann::json& value)
{
    if (value.is_string()) {
        return protocol::Utf8::isValid(value.get_ref<const std::string&>());
    }
    if (value.is_object()) {
        for (const auto& [name, member] : value.items()) {
            if (!protocol::Utf8::isValid(name) || !checkIsUtf8Throughout(member)) {
                return false;
            }
        }
    } else if (value.is_array()) {
        for (const nlohmann::json& element : value) {
            if (!checkIsUtf8Throughout(element)) {
                return false;
            }
        }
    }
    return true;
}

nlohmann::json parseCredential(const std::string& text)
{
    nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
    // A secret filed by hand or by another program: the text itself is the value.
    return value.is_discarded() ? nlohmann::json(text) : value;
}

} // namespace

Store::Store(std::string name) : storeName(std::move(name)) {}

void Store::forgetRunSecretsForTests() { transientSecrets().secrets.clear(); }

void Store::save(const std::string& key, const nlohmann::json& value)
{
    if (!protocol::Utf8::isValid(key)) {
        platform::log::error(COMPONENT, "\"" + storeName + "\": a key that is not UTF-8 text; nothing saved");
        return;
    }
    if (!checkIsUtf8Throughout(value)) {
        // The value itself stays out of the log: it may be a credential.
        platform::log::error(COMPONENT, "\"" + storeName + "\": the value for \"" + key +
                                            "\" holds text that is not UTF-8; not saved, the earlier value stays");
        return;
    }
    if (NativeBridge* native = bridge()) {
        native->saveString(storeName, key, nlohmann::json{{"value", value}}.dump());
        return;
    }
    if (key == SECURE_KEY) {
        saveCredential_(value);
        return;
    }
    nlohmann::json data = objectOf(storeName);
    data[key] = value;
    persistent().write(storeName, data);
}

nlohmann::json Store::get(const std::string& key) const
{
    if (NativeBridge* native = bridge()) {
        const std::optional<std::string> text = native->getString(storeName, key);
        if (!text) {
            return nullptr;
        }
        const nlohmann::json envelope = nlohmann::json::parse(*text, nullptr, false);
        if (!envelope.is_object()) {
            platform::log::warn(COMPONENT, "\"" + storeName + "\": the native text of \"" + key +
                                               "\" is not a value envelope; read as null");
            return nullptr;
        }
        const auto found = envelope.find("value");
        return found == envelope.end() ? nlohmann::json() : *found;
    }
    if (key == SECURE_KEY) {
        return getCredential_();
    }
    const nlohmann::json data = objectOf(storeName);
    const auto found = data.find(key);
    return found == data.end() ? nlohmann::json() : *found;
}

void Store::remove(const std::string& key)
{
    if (NativeBridge* native = bridge()) {
        native->removeString(storeName, key);
        return;
    }
    if (key == SECURE_KEY) {
        removeCredential_();
        return;
    }
    nlohmann::json data = objectOf(storeName);
    if (data.erase(key) > 0) {
        persistent().write(storeName, data);
    }
}

void Store::saveCredential_(const nlohmann::json& value)
{
    if (value.is_null()) {
        removeCredential_(); // reads as null either way, and leaves nothing behind
        return;
    }
    const std::string text = value.dump();
    platform::CredentialService& service = credentials();
    if (service.write(storeName, SECURE_KEY, text)) {
        if (&service != &transientSecrets()) {
            transientSecrets().remove(storeName, SECURE_KEY);
        }
    } else {
        platform::log::error(COMPONENT, "\"" + storeName + "\": the credential storage did not take the " +
                                            "secure key; it is kept for this run only");
        transientSecrets().write(storeName, SECURE_KEY, text);
    }
    erasePlain(storeName, SECURE_KEY);
}

nlohmann::json Store::getCredential_() const
{
    // A run secret exists only while the last save failed to reach the storage, so it is newer
    // than whatever the storage still holds.
    const platform::CredentialService::Lookup transient = transientSecrets().read(storeName, SECURE_KEY);
    if (transient.secret) {
        return parseCredential(*transient.secret);
    }
    const platform::CredentialService::Lookup found = credentials().read(storeName, SECURE_KEY);
    if (found.secret) {
        return parseCredential(*found.secret);
    }
    const nlohmann::json data = objectOf(storeName);
    const auto plain = data.find(SECURE_KEY);
    if (plain == data.end() || plain->is_null()) {
        return nullptr;
    }
    const nlohmann::json value = *plain;
    // An earlier version kept it in the clear: move it while the storage answers, else leave it be.
    if (found.isAnswered && credentials().write(storeName, SECURE_KEY, value.dump())) {
        erasePlain(storeName, SECURE_KEY);
        platform::log::info(COMPONENT, "\"" + storeName + "\": moved the secure key into protected storage");
    }
    return value;
}

void Store::removeCredential_()
{
    credentials().remove(storeName, SECURE_KEY);
    transientSecrets().remove(storeName, SECURE_KEY);
    erasePlain(storeName, SECURE_KEY);
}

} // namespace corvaneengine
