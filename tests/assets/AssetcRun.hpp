/*
 * Gives the asset tests one call that writes sources to a temporary folder, runs the compiler
 * there through a shell and returns exit code, output and decoded library. The result must hold
 * all a test needs, as the folder is gone once the call returns. Lookups by name then return
 * pointers into that result.
 */
#pragma once

// Runs the asset compiler on sources written to a fresh temporary folder and
// reads back what it produced.

#include "platform/LibraryFormat.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace assets_test {

// MARROWICK_BINARY_DIR must be a string literal, as it is joined to the text after it.
inline const std::filesystem::path ASSETC = MARROWICK_BINARY_DIR "/tools/assetc/assetc";

struct AssetcRun {
    // Stays -1 when the command could not be started or did not end by a normal exit.
    int exitCode = -1;
    std::string output; // what the compiler printed
    platform::LibraryContents contents;
    bool isDecoded = false;
};

class TempFolder {
public:
    TempFolder()
    {
        // mkdtemp writes the final name over the X's, so it needs a string it may change.
        std::string pattern = (std::filesystem::temp_directory_path() / "assetc-test-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~TempFolder()
    {
        // With an error code, remove_all reports file errors without throwing out of the
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    // A copy would delete the folder while the other object still uses it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    void write(const std::string& name, const std::string& text) const
    {
        std::filesystem::create_directories((path / name).parent_path());
        // The unnamed stream closes at the end of this statement, so the text is complete before
        // the compiler starts.
        std::ofstream(path / name, std::ios::binary) << text;
    }

    std::filesystem::path path;
};

// Compiles every *.clip under a folder holding the given files (name -> text).
inline AssetcRun compile(const std::map<std::string, std::string>& files)
{
    TempFolder folder;
    for (const auto& [name, text] : files)
        folder.write(name, text);
    const auto library = folder.path / "out.lib";
    const std::string command =
        "cd '" + folder.path.string() + "' && '" + ASSETC.string() + "' -o '" + library.string() + "' src 2>&1";
    AssetcRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[512];
    std::size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        run.output.append(buffer, n);
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (std::filesystem::exists(library)) {
        std::ifstream in(library, std::ios::binary);
        std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        std::string error;
        run.isDecoded = platform::LibraryFormat::decode(bytes, run.contents, error);
    }
    return run;
}

// Compiles one source file, src/test.clip.
inline AssetcRun compileOne(const std::string& text) { return compile({{"src/test.clip", text}}); }

template <typename Definition, typename Name>
const Definition* findByName(const std::vector<Definition>& items, const std::string& name, Name nameOf)
{
    for (const auto& item : items) {
        if (nameOf(item) == name) return &item;
    }
    return nullptr;
}

// Null when no clip has the name. The pointer is good only while run lives, so keep the run in a
// variable.
inline const platform::ClipDefinition* findClip(const AssetcRun& run, const std::string& name)
{
    return findByName(run.contents.clips, name, [](const auto& c) { return c.linkageName; });
}

inline const platform::ShapeDefinition* findShape(const AssetcRun& run, const std::string& id)
{
    return findByName(run.contents.shapes, id, [](const auto& s) { return s.id; });
}

} // namespace assets_test
