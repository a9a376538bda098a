// Clip sources as the asset compiler reads them, through to a finished library.
#include "LibraryCompiler.hpp"
#include "SourceError.hpp"
#include "platform/LibraryFormat.hpp"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view text(reinterpret_cast<const char*>(data), size);
    assetc::LibraryCompiler compiler;
    try {
        compiler.addSource("fuzz.clip", text);
    } catch (const assetc::SourceError&) {
        return 0;
    }
    platform::LibraryContents contents;
    if (compiler.finish(contents).empty()) {
        platform::LibraryFormat::encode(contents);
    }
    return 0;
}
