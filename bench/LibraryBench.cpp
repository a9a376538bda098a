// The asset library's load at start-up: reading and decoding the compiled
// library, and making one instance of every clip in it.

#include "platform/Clip.hpp"
#include "platform/Library.hpp"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Both benchmarks find the compiled library through this one path; the first decodes the file anew
// in each iteration, the second loads it once untimed and times only the making of clips.
std::filesystem::path libraryFile()
{
    const char* assets = std::getenv("MARROWICK_ASSETS");
    // An unset variable gives null and an empty one fails the second test, so both fall back to
    // the build's assets directory.
    return std::filesystem::path(assets && *assets ? assets : MARROWICK_BUILD_ASSETS_DIR) / "marrowick.lib";
}

void BM_LoadLibrary(benchmark::State& state)
{
    std::string error;
    for (auto _ : state) {
        auto library = platform::Library::load(libraryFile(), error);
        if (!library) {
            state.SkipWithError(error.c_str());
            return;
        }
        // The library is released at the end of each iteration, so freeing it counts in the time
        // too.
        benchmark::DoNotOptimize(library);
    }
    state.SetLabel(std::to_string(std::filesystem::file_size(libraryFile()) / 1024) + " KiB");
}
BENCHMARK(BM_LoadLibrary)->Unit(benchmark::kMillisecond);

void BM_InstanceEveryClip(benchmark::State& state)
{
    std::string error;
    auto library = platform::Library::load(libraryFile(), error);
    if (!library) {
        state.SkipWithError(error.c_str());
        return;
    }
    // The names are fetched before the loop to keep the lookup out of the timing.
    auto names = library->clipNames();
    for (auto _ : state) {
        for (const auto& name : names) {
            benchmark::DoNotOptimize(library->createClip(name));
        }
    }
    state.SetLabel(std::to_string(names.size()) + " clips");
}
BENCHMARK(BM_InstanceEveryClip)->Unit(benchmark::kMillisecond);

} // namespace
