#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace corvaneengine {

// A named persistent key-value store. Values keep their JSON types; a key that
// holds nothing reads as null. Any number of Store objects may be opened on one
// name: they share the same data. Nothing is written to disk on demand; the
// platform writes the object at its own moments and at exit.
class Store {
public:
    explicit Store(std::string name);

    // Stores value under key, replacing an earlier value.
    void save(const std::string& key, const nlohmann::json& value);
    // The stored value, or null when key holds nothing.
    nlohmann::json get(const std::string& key) const;
    // Deletes key; an absent key is ignored.
    void remove(const std::string& key);

    const std::string storeName;
};

} // namespace corvaneengine
