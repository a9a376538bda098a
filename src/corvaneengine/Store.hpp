#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace corvaneengine {

// A named persistent key-value store. Values keep their JSON types; a key that
// holds nothing reads as null. Any number of Store objects may be opened on one
// name: they share the same data.
//
// With a native bridge every value goes through the native string storage as
// the JSON text {"value": value}, the store's name and the key naming it.
// Without one (the desktop) the store is the local persistent object of that
// name, which the platform writes at its own moments and at exit. The key
// "secureKey" is a credential: on the desktop it lives in the runtime's
// protected credential storage (as the value's JSON text), never in the local
// persistent object; a value an earlier version left there is still read, and
// moved into the credential storage when it is.
class Store {
public:
    // The credential key.
    static constexpr const char* SECURE_KEY = "secureKey";

    explicit Store(std::string name);

    // Stores value under key, replacing an earlier value. A key or a value holding text that
    // is not UTF-8 cannot be written as JSON: it is refused with a logged error and the
    // earlier value stays.
    void save(const std::string& key, const nlohmann::json& value);
    // The stored value, or null when key holds nothing.
    nlohmann::json get(const std::string& key) const;
    // Deletes key; an absent key is ignored.
    void remove(const std::string& key);

    const std::string storeName;

    // Test-only: forgets the secrets kept for the run where no credential storage took them.
    static void forgetRunSecretsForTests();

private:
    void saveCredential_(const nlohmann::json& value);
    nlohmann::json getCredential_() const;
    void removeCredential_();
};

} // namespace corvaneengine
