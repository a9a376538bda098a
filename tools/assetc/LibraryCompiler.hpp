#pragma once

#include "SourceError.hpp"
#include "SourceUnit.hpp"

#include "platform/LibraryFormat.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace assetc {

// Gathers source files and turns them into one library: unique names,
// resolved references, shape bounds.
class LibraryCompiler {
public:
    // Throws SourceError at the file's first fault.
    void addSource(const std::string& file, std::string_view text);
    // Every fault between files (duplicates, unknown references, a clip that
    // contains itself); when there is none, out holds the library.
    std::vector<SourceError> finish(platform::LibraryContents& out);

private:
    SourceUnit unit_;
};

} // namespace assetc
