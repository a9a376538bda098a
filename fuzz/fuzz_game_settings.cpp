// The game's deployment settings file.
#include "FuzzFile.hpp"
#include "Settings.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto path = fuzz::writeInput(data, size);
    // Reports each variable as unset, so the machine's own environment does not reach the settings
    // through this lookup.
    auto noEnvironment = [](const std::string&) -> std::optional<std::string> { return std::nullopt; };
    Settings::load(path, false, noEnvironment);
    return 0;
}
