#pragma once

#include <filesystem>
#include <optional>
#include <string>

// The program's command-line options.
namespace CommandLine {

struct Options {
    std::string device = "desktop";     // desktop, android or ios (mobile simulation)
    std::filesystem::path settingsFile; // empty: the user's config folder
    int windowWidth = 1280;
    int windowHeight = 720;
    bool isFullscreen = false;
    bool isHelpAsked = false;
    bool isVersionAsked = false;
};

// Null on a bad command line, with the reason in error.
std::optional<Options> parse(int argc, const char* const* argv, std::string& error);
std::string usage(const std::string& programName);
// Parses "WIDTHxHEIGHT".
bool parseSize(const std::string& text, int& width, int& height);

} // namespace CommandLine
