#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// A JSON object in a file only its owner may read or write (mode 0600, its
// folder created 0700). Written atomically: a temporary file of mode 0600,
// flushed and synced, then renamed over the old one.
class PrivateFile {
public:
    // component names the owner in log messages.
    PrivateFile(std::filesystem::path file, std::string component);

    // The object in the file; an empty object when there is no file. A file
    // that is not a JSON object is moved aside as FILE.corrupt-N and
    // reported as a warning, and the object reads as empty. A file that
    // others could read is narrowed to 0600 first (with a warning).
    nlohmann::json read();
    // False when the file could not be written (logged with its cause).
    bool write(const nlohmann::json& data);
    const std::filesystem::path& path() const { return file_; }

    // Moves a bad file aside as FILE.corrupt-N (the first free N from 1); the new name, or empty on failure.
    static std::filesystem::path moveAside(const std::filesystem::path& file);

private:
    std::filesystem::path file_;
    std::string component_;
};

} // namespace platform
