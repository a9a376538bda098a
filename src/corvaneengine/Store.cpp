#include "corvaneengine/Store.hpp"

#include <platform/Runtime.hpp>

#include <utility>

namespace corvaneengine {

namespace {

// The local persistent object is looked up on every access, so two stores of
// one name (and a store that outlives a test's runtime) never hold stale copies.
platform::PersistentObjects& persistent()
{
    return platform::Runtime::current().persistent();
}

} // namespace

Store::Store(std::string name) : storeName(std::move(name)) {}

void Store::save(const std::string& key, const nlohmann::json& value)
{
    nlohmann::json data = persistent().read(storeName);
    if (!data.is_object()) {
        data = nlohmann::json::object();
    }
    data[key] = value;
    persistent().write(storeName, data);
}

nlohmann::json Store::get(const std::string& key) const
{
    const nlohmann::json data = persistent().read(storeName);
    if (!data.is_object()) {
        return nullptr;
    }
    const auto found = data.find(key);
    return found == data.end() ? nlohmann::json() : *found;
}

void Store::remove(const std::string& key)
{
    nlohmann::json data = persistent().read(storeName);
    if (!data.is_object() || !data.contains(key)) {
        return;
    }
    data.erase(key);
    persistent().write(storeName, data);
}

} // namespace corvaneengine
