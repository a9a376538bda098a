#pragma once

#include "Library.hpp"

#include <filesystem>
#include <memory>
#include <string>

namespace platform {

// Builds a Library from a compiled library file (see LibraryFormat).
class LibraryReader {
public:
    // Null with the cause in error when the file is missing, unreadable or
    // does not decode; the library's folder is the file's folder.
    static std::shared_ptr<Library> read(const std::filesystem::path& file, std::string& error);
};

} // namespace platform
