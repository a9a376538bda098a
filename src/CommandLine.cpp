/*
 * Turns the argument list into an Options value in one pass from left to right, starting from the
 * defaults in Options. The first bad argument ends the pass with a null result and a reason in
 * error. Help and version requests are only recorded here; the caller prints and exits.
 */
#include "CommandLine.hpp"

#include <sstream>

namespace CommandLine {

bool parseSize(const std::string& text, int& width, int& height)
{
    std::istringstream in(text);
    char separator = 0;
    int w = 0;
    int h = 0;
    // The end must be reached while reading the height: "1280x720" passes, but "1280x720p" leaves
    // a character over and is refused.
    if (!(in >> w >> separator >> h) || (separator != 'x' && separator != 'X') || !in.eof()) {
        return false;
    }
    if (w < 64 || h < 64 || w > 16384 || h > 16384) {
        return false;
    }
    // Written only after every check, so a refused text leaves the caller's sizes as they were.
    width = w;
    height = h;
    return true;
}

std::optional<Options> parse(int argc, const char* const* argv, std::string& error)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::string value;
        bool hasValue = false;
        // Only arguments that begin with "--" are split, and at the first equals sign:
        // "--settings=a=b" gives the option "--settings" and the value "a=b".
        if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            hasValue = true;
        }
        // Serves both spellings of an option. With "--window 1600x720" it advances i, so the loop
        // does not read the size as an option of its own; with "--window=" the value counts as
        // given but empty, and parseSize then refuses it.
        auto takeValue = [&]() -> bool {
            if (hasValue) {
                return true;
            }
            if (i + 1 >= argc) {
                error = "option " + arg + " needs a value";
                return false;
            }
            value = argv[++i];
            return true;
        };
        if (arg == "--help" || arg == "-h") {
            options.isHelpAsked = true;
        } else if (arg == "--version") {
            options.isVersionAsked = true;
        } else if (arg == "--device") {
            if (!takeValue()) {
                return std::nullopt;
            }
            if (value != "desktop" && value != "android" && value != "ios") {
                error = "unknown device '" + value + "' (desktop, android or ios)";
                return std::nullopt;
            }
            options.device = value;
        } else if (arg == "--settings") {
            if (!takeValue()) {
                return std::nullopt;
            }
            options.settingsFile = value;
        } else if (arg == "--window") {
            if (!takeValue()) {
                return std::nullopt;
            }
            if (!parseSize(value, options.windowWidth, options.windowHeight)) {
                error = "bad window size '" + value + "' (WIDTHxHEIGHT, e.g. 1600x720)";
                return std::nullopt;
            }
        } else if (arg == "--fullscreen") {
            options.isFullscreen = true;
        } else {
            error = "unknown option '" + arg + "'";
            return std::nullopt;
        }
    }
    // Reached only when every argument was understood, so "--help" followed by an unknown option
    // still ends in an error.
    return options;
}

std::string usage(const std::string& programName)
{
    return "usage: " + programName +
           " [options]\n"
           "  --device desktop|android|ios  run as the desktop or the phone build (touch input,\n"
           "                                simulated native extension); default desktop\n"
           "  --settings FILE               deployment settings (default: the config folder's settings.json)\n"
           "  --window WIDTHxHEIGHT         initial window size (default 1280x720)\n"
           "  --fullscreen                  start in fullscreen\n"
           "  --version                     print the version and exit\n"
           "  --help                        print this help and exit\n";
}

} // namespace CommandLine
