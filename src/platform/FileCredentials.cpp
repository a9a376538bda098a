/*
 * Keeps the secrets as one JSON object, read through PrivateFile on first use and then served from
 * data_. Changes are made on a copy that replaces data_ only after the file was written, so a
 * failed write leaves memory as it was.
 */
#include "FileCredentials.hpp"

#include "Log.hpp"

namespace platform {

namespace {
const char* const COMPONENT = "credentials";
}

FileCredentials::FileCredentials(std::filesystem::path file) : file_(std::move(file), COMPONENT) {}

nlohmann::json& FileCredentials::data()
{
    if (!data_) {
        data_ = file_.read();
    }
    return *data_;
}

void FileCredentials::warnOnce()
{
    if (!hasWarned_) {
        hasWarned_ = true;
        log::warn(COMPONENT,
                  "secrets are kept in " + file_.path().string() + ", unencrypted but readable only by this user");
    }
}

CredentialService::Lookup FileCredentials::read(const std::string& storeName, const std::string& key)
{
    const nlohmann::json& all = data();
    auto store = all.find(storeName);
    if (store == all.end() || !store->is_object()) {
        // A missing store or key counts as answered without a secret, which callers can tell from
        // storage that does not answer.
        return {true, std::nullopt};
    }
    auto secret = store->find(key);
    if (secret == store->end() || !secret->is_string()) {
        return {true, std::nullopt};
    }
    warnOnce();
    return {true, secret->get<std::string>()};
}

bool FileCredentials::write(const std::string& storeName, const std::string& key, const std::string& secret)
{
    warnOnce();
    nlohmann::json changed = data();
    // Indexing a new store name inserts null, so this creates the store as well as replacing a
    // value of the wrong type.
    if (!changed[storeName].is_object()) {
        changed[storeName] = nlohmann::json::object();
    }
    changed[storeName][key] = secret;
    if (!file_.write(changed)) {
        return false;
    }
    data_ = std::move(changed);
    return true;
}

bool FileCredentials::remove(const std::string& storeName, const std::string& key)
{
    nlohmann::json& all = data();
    auto store = all.find(storeName);
    if (store == all.end() || !store->is_object() || !store->contains(key)) {
        // Nothing to remove is a success, and the file is not rewritten.
        return true;
    }
    nlohmann::json changed = all;
    changed[storeName].erase(key);
    // Removing the last key drops the store too, so no empty objects stay in the file.
    if (changed[storeName].empty()) {
        changed.erase(storeName);
    }
    if (!file_.write(changed)) {
        return false;
    }
    data_ = std::move(changed);
    return true;
}

} // namespace platform
