#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace platform {

// Named JSON objects that survive the process ("local persistent objects").
class PersistentObjects {
public:
    virtual ~PersistentObjects() = default;
    // The object's data (an empty object when it was never written).
    virtual nlohmann::json read(const std::string& name) = 0;
    virtual void write(const std::string& name, const nlohmann::json& data) = 0;
    // Writes out what is pending; called soon after changes and at exit.
    virtual void flush() = 0;
    // Whether writes wait for flush().
    virtual bool hasPendingWrites() const { return false; }
};

class MemoryPersistentObjects : public PersistentObjects {
public:
    nlohmann::json read(const std::string& name) override;
    void write(const std::string& name, const nlohmann::json& data) override;
    void flush() override { ++flushes; }
    std::map<std::string, nlohmann::json> objects;
    int flushes = 0;
};

// One JSON file per object in a folder (NAME.json), written atomically
// (NAME.json.tmp, flush and sync, rename) by flush() and on destruction;
// write() only records the change. A file that does not parse as a JSON
// object is moved aside as NAME.json.corrupt-N (the first free N from 1) and
// reported in the log as a warning; the object then reads as empty. An object
// holding text that is not UTF-8 has no JSON form: flush() logs an error and
// leaves its file as it was. Reads are cached. Characters of a name outside [A-Za-z0-9._-] become '_' in its file name.
class FilePersistentObjects : public PersistentObjects {
public:
    explicit FilePersistentObjects(std::filesystem::path folder);
    ~FilePersistentObjects() override;
    nlohmann::json read(const std::string& name) override;
    void write(const std::string& name, const nlohmann::json& data) override;
    void flush() override;
    bool hasPendingWrites() const override { return !dirty_.empty(); }
    std::filesystem::path fileOf(const std::string& name) const;

private:
    std::filesystem::path folder_;
    std::map<std::string, nlohmann::json> cache_;
    std::vector<std::string> dirty_;
};

} // namespace platform
