#pragma once

#include "SourceUnit.hpp"

#include <string>
#include <string_view>

namespace assetc {

// Reads one clip source file (format in assets/FORMAT.md) into a unit.
// Everything a single file can get wrong is found here; references between
// files are checked by LibraryCompiler.
class ClipSourceParser {
public:
    // Throws SourceError at the first fault.
    static void parse(const std::string& file, std::string_view text, SourceUnit& into);
};

} // namespace assetc
