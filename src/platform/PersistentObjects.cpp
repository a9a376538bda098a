/*
 * Stores named JSON objects in memory or as files. In the file store the cache is what readers
 * see: read() fills it from disk on first use, write() changes it and lists the name as dirty, and
 * flush() saves the listed names. A save that fails on disk stays listed for the next flush, and
 * the destructor makes a last attempt.
 */
#include "PersistentObjects.hpp"

#include "Log.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#include <unistd.h>

namespace platform {

nlohmann::json MemoryPersistentObjects::read(const std::string& name)
{
    auto it = objects.find(name);
    return it == objects.end() ? nlohmann::json::object() : it->second;
}

void MemoryPersistentObjects::write(const std::string& name, const nlohmann::json& data) { objects[name] = data; }

FilePersistentObjects::FilePersistentObjects(std::filesystem::path folder) : folder_(std::move(folder)) {}

FilePersistentObjects::~FilePersistentObjects() { flush(); }

// "my save/1" becomes "my_save_1.json" and ".." becomes "_...json". The loop works on bytes, so a
// two-byte UTF-8 letter turns into two underscores.
std::filesystem::path FilePersistentObjects::fileOf(const std::string& name) const
{
    std::string safe = name;
    for (char& ch : safe) {
        bool isPlain = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '.' ||
                       ch == '_' || ch == '-';
        if (!isPlain) {
            ch = '_';
        }
    }
    if (safe.empty() || safe.front() == '.') {
        safe.insert(safe.begin(), '_'); // no hidden files, no "." or ".."
    }
    return folder_ / (safe + ".json");
}

nlohmann::json FilePersistentObjects::read(const std::string& name)
{
    // The cache comes first because it may hold a write that has not reached the file yet.
    if (auto it = cache_.find(name); it != cache_.end()) {
        return it->second;
    }
    std::filesystem::path file = fileOf(name);
    nlohmann::json data = nlohmann::json::object();
    std::error_code error;
    if (std::filesystem::exists(file, error)) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        // The false argument turns parse exceptions off: malformed or empty text gives a discarded
        // value, tested below.
        nlohmann::json parsed = nlohmann::json::parse(text.str(), nullptr, false);
        // Valid JSON that is not an object, such as [1], counts as corrupt too.
        if (!in.bad() && !parsed.is_discarded() && parsed.is_object()) {
            data = std::move(parsed);
        } else {
            // Keep the bad file for inspection instead of overwriting it later.
            std::filesystem::path aside;
            // If ".corrupt-1" exists, ".corrupt-2" is tried, so files kept earlier are not
            // overwritten.
            for (int n = 1;; ++n) {
                aside = file;
                aside += ".corrupt-" + std::to_string(n);
                if (!std::filesystem::exists(aside, error)) {
                    break;
                }
            }
            std::filesystem::rename(file, aside, error);
            if (error) {
                log::warn("persistent", "\"" + name + "\" is corrupt and could not be moved aside to " +
                                            aside.string() + ": " + error.message());
            } else {
                log::warn("persistent",
                          "\"" + name + "\" is corrupt; kept as " + aside.string() + " and started empty");
            }
        }
    }
    // An empty result is cached too, so a missing or corrupt file is looked at once and later
    // changes on disk go unseen.
    cache_[name] = data;
    return data;
}

void FilePersistentObjects::write(const std::string& name, const nlohmann::json& data)
{
    cache_[name] = data;
    // One entry per name is enough: flush() takes the latest data from the cache, however many
    // writes came before.
    if (std::find(dirty_.begin(), dirty_.end(), name) == dirty_.end()) {
        dirty_.push_back(name);
    }
}

void FilePersistentObjects::flush()
{
    if (dirty_.empty()) {
        return;
    }
    std::error_code error;
    // An error here is not checked, as opening the temporary file then fails and is reported
    // below.
    std::filesystem::create_directories(folder_, error);
    std::vector<std::string> failed;
    for (const std::string& name : dirty_) {
        std::filesystem::path file = fileOf(name);
        std::filesystem::path temporary = file;
        // The temporary file sits beside the target, so the rename stays on one file system and
        // swaps in the whole file; an interrupted write leaves the old one intact.
        temporary += ".tmp";
        std::string text;
        try {
            text = cache_[name].dump();
        } catch (const nlohmann::json::type_error&) {
            // Text that is not UTF-8 has no JSON form; retrying would fail the same way, so the
            // file keeps what it held.
            log::error("persistent", "\"" + name + "\" holds text that is not UTF-8; not written");
            // Skips the failed list, so the name is no longer pending until it is written again.
            continue;
        }
        std::FILE* out = std::fopen(temporary.c_str(), "wb");
        // The order matters: fwrite fills the stdio buffer, fflush passes it to the system and
        // fsync pushes it to the disk. Renaming before that could put an incomplete file in place
        // after a crash.
        bool isWritten = out != nullptr && std::fwrite(text.data(), 1, text.size(), out) == text.size() &&
                         std::fflush(out) == 0 && ::fsync(::fileno(out)) == 0;
        // Saved now because fclose() and later calls may change errno.
        int cause = errno;
        // Closes the file even after a failed write, so the handle does not leak; an error on
        // closing also counts as a failed write.
        if (out != nullptr && std::fclose(out) != 0) {
            isWritten = false;
            cause = errno;
        }
        if (isWritten && std::rename(temporary.c_str(), file.c_str()) != 0) {
            isWritten = false;
            cause = errno;
        }
        if (!isWritten) {
            log::error("persistent",
                       "could not write \"" + name + "\" to " + file.string() + ": " + std::strerror(cause));
            std::filesystem::remove(temporary, error);
            failed.push_back(name); // stays pending for the next flush
        }
    }
    // Assigned after the loop, which is still iterating over dirty_ until then.
    dirty_ = std::move(failed);
}

} // namespace platform
