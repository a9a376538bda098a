/*
 * Rewrites a single file per process, input- plus the process id, in the folder the environment
 * names or the temporary folder.
 */
#include "FuzzFile.hpp"

#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fuzz {

std::filesystem::path writeInput(const std::uint8_t* data, std::size_t size)
{
    // Worked out on the first call; later calls reuse the path.
    static const std::filesystem::path path = [] {
        const char* folder = std::getenv("MARROWICK_FUZZ_INPUT_DIR");
        std::filesystem::path base = folder != nullptr ? folder : std::filesystem::temp_directory_path().c_str();
        return base / ("input-" + std::to_string(getpid()));
    }();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
}

} // namespace fuzz
