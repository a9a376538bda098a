// The server's settings file.
#include "FuzzFile.hpp"
#include "server/core/ServerSettings.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto path = fuzz::writeInput(data, size);
    std::string error;
    // Reports each variable as unset, so the values come from the input file.
    auto noEnvironment = [](const std::string&) -> std::optional<std::string> { return std::nullopt; };
    // The two calls inside run only on settings that loaded; the reason for a refusal is dropped.
    if (auto settings = server::ServerSettings::load(path, noEnvironment, error)) {
        settings->describe();
        settings->resolvedDatabasePath();
    }
    return 0;
}
