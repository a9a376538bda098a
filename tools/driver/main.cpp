// Plays the game headless from a script with the manual clock, so a run is
// the same every time. Exits 0 when every step ran and nothing was logged as
// an error, 1 when a step failed or an error was logged, 2 on a bad command
// line or script.

#include "Main.hpp"
#include "CommandLine.hpp"
#include "DriverScript.hpp"
#include "Launcher.hpp"
#include "StagePath.hpp"
#include "marrowick/node/SubAccountPopup.hpp"

#include "platform/Clock.hpp"
#include "platform/Container.hpp"
#include "platform/CurlHttpService.hpp"
#include "platform/FileCredentials.hpp"
#include "platform/Fonts.hpp"
#include "platform/Library.hpp"
#include "platform/Log.hpp"
#include "platform/MemoryAudioService.hpp"
#include "platform/PersistentObjects.hpp"
#include "platform/Runtime.hpp"
#include "platform/SdlHost.hpp"
#include "platform/SimulatedNativeExtension.hpp"
#include "platform/Stage.hpp"
#include "platform/SystemService.hpp"
#include "platform/TextField.hpp"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

const char* USAGE = "usage: marrowick-driver [options] SCRIPT\n"
                    "  --device desktop|android|ios  the build to simulate (default desktop)\n"
                    "  --window WIDTHxHEIGHT         the hidden window's size (default 1280x720)\n"
                    "  --no-render                   draw nothing (screenshot steps then fail)\n"
                    "  --out DIR                     folder for screenshots (default .)\n"
                    "  --data-dir DIR                the game's data folder (default: a new temporary folder)\n"
                    "  --settings FILE               deployment settings (default: none, the local deployment)\n"
                    "  --allow-errors                do not fail the run when an error is logged\n";

// An empty path means that the option was not given. main then makes a temporary data folder,
// while a missing script is an error.
struct DriverOptions {
    std::string device = "desktop";
    int windowWidth = 1280;
    int windowHeight = 720;
    bool isRendering = true;
    bool isErrorAllowed = false;
    std::filesystem::path outDir = ".";
    std::filesystem::path dataDir;
    std::filesystem::path settingsFile;
    std::filesystem::path script;
};

// Options and the script may come in any order, and a repeated option replaces the earlier value.
// The error must be empty on entry, because some branches test it to see whether a message has
// been set.
std::optional<DriverOptions> parseOptions(int argc, char** argv, std::string& error)
{
    DriverOptions options;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Moves i on to the value, so that the loop does not read it again as an argument of its
        // own.
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= argc) {
                error = "option " + arg + " needs a value";
                return std::nullopt;
            }
            return std::string(argv[++i]);
        };
        if (arg == "--device") {
            auto v = value();
            if (!v || (*v != "desktop" && *v != "android" && *v != "ios")) {
                // Keeps the message about a missing value if value() has set one; otherwise the
                // value was there but is not a known device.
                error = error.empty() ? "unknown device" : error;
                return std::nullopt;
            }
            options.device = *v;
        } else if (arg == "--window") {
            auto v = value();
            if (!v || !CommandLine::parseSize(*v, options.windowWidth, options.windowHeight)) {
                error = error.empty() ? "bad window size" : error;
                return std::nullopt;
            }
        } else if (arg == "--no-render") {
            options.isRendering = false;
        } else if (arg == "--allow-errors") {
            options.isErrorAllowed = true;
        } else if (arg == "--settings") {
            auto v = value();
            if (!v) {
                return std::nullopt;
            }
            options.settingsFile = *v;
        } else if (arg == "--out" || arg == "--data-dir") {
            auto v = value();
            if (!v) {
                return std::nullopt;
            }
            (arg == "--out" ? options.outDir : options.dataDir) = *v;
        } else if (!arg.empty() && arg[0] == '-') {
            // A script whose name begins with a dash has to be given with a folder in front, such
            // as ./-name.
            error = "unknown option '" + arg + "'";
            return std::nullopt;
        } else if (options.script.empty()) {
            options.script = arg;
        } else {
            error = "only one script may be given";
            return std::nullopt;
        }
    }
    if (options.script.empty()) {
        error = "no script given";
        return std::nullopt;
    }
    return options;
}

// Every text field at or below object, depth first in drawing order.
void logTexts(const platform::DisplayObject& object)
{
    // Does not look at isVisible, so hidden fields inside the named object are logged too.
    if (object.kind() == platform::DisplayObject::Kind::TEXT) {
        const auto& field = static_cast<const platform::TextField&>(object);
        std::cerr << "TEXT " << object.name << ": " << field.text() << "\n";
        std::cerr << "FONT " << object.name << ": " << field.textFormat().font << "\n";
        // The text's width says whether it fits only where the field neither wraps its text nor
        // changes its own size.
        if (!field.isWordWrap && field.autoSize == platform::TextField::AutoSize::NONE) {
            std::cerr << "WIDTH " << object.name << ": " << field.textWidth() << " / " << field.width() << "\n";
        }
        return;
    }
    if (const auto* container = dynamic_cast<const platform::Container*>(&object)) {
        for (const auto& child : container->children()) {
            logTexts(*child);
        }
    }
}

// mkdtemp makes the folder and writes its real name over the six X's, so it needs a string it can
// change. An empty path reports a failure. main does not delete the folder at the end.
std::filesystem::path makeTemporaryFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "marrowick-driver-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        return {};
    }
    return pattern;
}

} // namespace

// Reads the options and the whole script before it loads anything of the game, so a mistyped step
// costs no start-up. It then builds the services, starts the game on them, plays the steps one by
// one and turns the outcome into the exit code.
int main(int argc, char** argv)
{
    std::string error;
    auto options = parseOptions(argc, argv, error);
    if (!options) {
        // The usage follows only a bad command line; a script that cannot be read or parsed gets
        // just its own message.
        std::cerr << "marrowick-driver: " << error << "\n\n" << USAGE;
        return 2;
    }
    std::ifstream scriptFile(options->script);
    if (!scriptFile) {
        std::cerr << "marrowick-driver: cannot read " << options->script << "\n";
        return 2;
    }
    std::stringstream source;
    source << scriptFile.rdbuf();
    auto steps = parseDriverScript(source.str(), options->script.string(), error);
    if (!steps) {
        std::cerr << error << "\n";
        return 2;
    }

    // Atomic, so that errors logged from other threads are counted as well.
    std::atomic<int> errorsLogged = 0;
    // Set before the game data is loaded, so that errors during loading are printed and counted
    // too.
    platform::log::setSink([&](platform::log::Level level, const std::string& component, const std::string& text) {
        // Indexed by the level's numeric value, so the order must stay that of the Level
        // enumeration.
        static const char* NAMES[] = {"DEBUG", "INFO", "WARN", "ERROR"};
        std::cerr << NAMES[static_cast<int>(level)] << " " << component << ": " << text << "\n";
        if (level == platform::log::Level::ERROR) {
            ++errorsLogged;
        }
    });

    if (options->dataDir.empty()) {
        options->dataDir = makeTemporaryFolder();
    }
    // The game's own folders follow the data folder, so a run touches nothing of the user's.
    setenv("XDG_DATA_HOME", (options->dataDir / "data").c_str(), 1);
    // The 1 replaces a value that the caller's environment already has. Both variables have to be
    // set before the paths are resolved below.
    setenv("XDG_CONFIG_HOME", (options->dataDir / "config").c_str(), 1);

    Launcher::Paths paths = Launcher::resolvePaths();
    auto messages = Launcher::loadGameData(options->settingsFile, paths);
    // From here on a failure gives 1, as the command line and the script have proved readable.
    if (!messages) {
        return 1;
    }
    // Local play: the game server runs beside the game unless one answers already.
    const auto localServer = Launcher::startLocalServer(paths);
    platform::Fonts::loadConfig(paths.assetsDir / "fonts.conf");
    auto library = platform::Library::load(paths.assetsDir / "marrowick.lib", error);
    if (!library) {
        platform::log::error("driver", "cannot load the asset library: " + error);
        return 1;
    }

    // True for android and ios alike. It decides the window's simulation, the touch mode and the
    // default touch point.
    bool isMobile = options->device != "desktop";
    // Stays null with --no-render, and the null renderer is used in its place. Both are declared
    // before the runtime, so they are destroyed after it.
    std::unique_ptr<platform::SdlHost> host;
    platform::NullRenderer nullRenderer;
    platform::Renderer* renderer = &nullRenderer;
    if (options->isRendering) {
        host = std::make_unique<platform::SdlHost>(platform::SdlHost::Options{.windowWidth = options->windowWidth,
                                                                              .windowHeight = options->windowHeight,
                                                                              .isHidden = true,
                                                                              .isMobileSimulation = isMobile});
        if (!host->isOpen()) {
            return 1;
        }
        renderer = &host->renderer();
    }

    // Moves only when runFrame advances it, so game time does not depend on how fast the machine
    // is.
    platform::ManualClock clock;
    platform::RecordingSystemService system;
    system.versionStringValue = Launcher::deviceCode(options->device) + " 1,0,0";
    system.languageValue = platform::DesktopSystemService().language();
    platform::FilePersistentObjects persistent(paths.dataDir / "objects");
    // Sounds advance with the manual clock instead of a device thread, so positions and
    // completions fall on the same frames in every run.
    platform::MemoryAudioService audio(paths.assetsDir / "sounds");
    // Real requests to the configured servers; shut down before the runtime goes.
    platform::CurlHttpService http(Launcher::httpOptions());
    // Inside the run's data folder, never the user's keyring.
    platform::FileCredentials credentials(paths.dataDir / "credentials.json");
    // The phone builds' native extension, simulated; none on the desktop.
    auto native = Launcher::makeSimulatedExtension(options->device, paths.dataDir);
    // Receives plain pointers to the objects above and must be declared after them: locals are
    // destroyed in reverse order, so the runtime goes while its services still exist. The
    // extension remains owned by native.
    platform::Runtime runtime({.clock = &clock,
                               .renderer = renderer,
                               .system = &system,
                               .persistent = &persistent,
                               .library = library,
                               .audio = &audio,
                               .http = &http,
                               .credentials = &credentials,
                               .native = native.get()});
    runtime.isTouchMode = isMobile;
    // A back key that nothing cancelled leaves the app, as on the phone.
    runtime.onBackKeyDefault = [&runtime] { runtime.isQuitRequested = true; };
    // The messages are moved out here and must not be used afterwards.
    Main::main(std::move(*messages));

    // The looping sounds started so far, by voice, for the quiet step.
    std::map<platform::VoiceId, std::string> loopVoices;
    // Copies loops out of the play records before runFrame clears them. Entries are keyed by
    // voice, so reading the same record twice changes nothing. Ended loops stay in the map; the
    // steps ask the audio service whether a voice still plays.
    auto rememberLoops = [&]() {
        for (const auto& play : audio.plays) {
            if (play.loops != 0 && play.voice != platform::NO_VOICE) {
                loopVoices[play.voice] = play.name;
            }
        }
    };
    // Counts through the whole script instead of starting again at each step, so the pattern of 16
    // and 17 ms goes on unbroken.
    std::int64_t frameIndex = 0;
    // Advances the clock and the sounds by the same step before the tick, so the game sees both at
    // the same moment. Every step that lets game time pass does so through this function.
    auto runFrame = [&]() {
        std::int64_t stepMs = frameStepMs(frameIndex++);
        clock.advance(stepMs);
        audio.advance(static_cast<double>(stepMs)); // completions reach this tick
        runtime.tick();
        // Nothing reads the records here but the loops' voices; they would only grow.
        rememberLoops();
        // Must come after rememberLoops, or a loop started in this tick would be lost to the quiet
        // and plays steps.
        audio.plays.clear();
        audio.stops.clear();
        audio.volumes.clear();
    };
    // Used whenever a step gives no ID, so a press and a later release without one act on the same
    // pointer.
    int defaultId = isMobile ? 1 : 0;
    // A break inside the switch leaves only the switch or an inner loop, so failures are noted
    // here and end the run below it.
    bool isFailed = false;
    for (const DriverStep& step : *steps) {
        using Kind = DriverStep::Kind;
        int id = step.touchPointId.value_or(defaultId);
        switch (step.kind) {
        case Kind::FRAMES:
            for (std::int64_t i = 0; i < step.count; ++i) {
                runFrame();
            }
            break;
        case Kind::WAIT: {
            std::int64_t end = clock.nowMs() + step.count;
            // Only whole frames run, so the wait may last longer than asked: 20 ms from the first
            // frame take two frames, 16 + 17 = 33 ms. A wait of 0 runs none.
            while (clock.nowMs() < end) {
                runFrame();
            }
            break;
        }
        case Kind::PRESS:
            // Hands over the event without running a frame, as do move and release. A script has
            // to add frames if game time is to pass before its next step.
            runtime.pointerDown(step.x, step.y, id);
            break;
        case Kind::MOVE:
            runtime.pointerMove(step.x, step.y, id);
            break;
        case Kind::RELEASE:
            runtime.pointerUp(step.x, step.y, id);
            break;
        case Kind::TAP: {
            platform::Point at{step.x, step.y};
            if (!step.path.empty()) {
                std::string reason;
                // Looked up when the step runs, so the path is matched against the stage as it is
                // now.
                auto target = findStageTarget(runtime.stage(), step.path, reason);
                if (!target) {
                    std::cerr << options->script.string() << ":" << step.line << ": tap " << step.path << ": " << reason
                              << "\n";
                    isFailed = true;
                    // Leaves the switch before any pointer event is sent.
                    break;
                }
                at = target->centre;
            }
            runtime.pointerDown(at.x, at.y, id);
            // The pointer stays down for one full frame, and a second frame follows the release,
            // so the next step finds its effects. Both events use the point found before the
            // press, even if the object has moved since.
            runFrame();
            runtime.pointerUp(at.x, at.y, id);
            runFrame();
            break;
        }
        case Kind::AWAIT: {
            // The limit is real time, while the frames run in the loop go on advancing the manual
            // clock.
            const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(step.count);
            std::string reason;
            // Equal values mean "not yet": nothing found while presence is awaited, or something
            // found while absence is. The test comes before the time limit, so a condition that
            // already holds passes without a frame. Each failed lookup renews the reason, so the
            // message gives the latest one.
            while (findStageTarget(runtime.stage(), step.path, reason).has_value() == step.isAbsenceAwaited) {
                // Also stops once the game has asked to exit.
                if (std::chrono::steady_clock::now() >= end || system.exitStatus >= 0) {
                    std::cerr << options->script.string() << ":" << step.line << ": await "
                              << (step.isAbsenceAwaited ? "!" : "") << step.path << ": "
                              << (step.isAbsenceAwaited ? "still shows" : reason) << " after " << step.count << " ms\n";
                    isFailed = true;
                    break;
                }
                runFrame();
                // Leaves the servers and the I/O thread their time between frames.
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
            break;
        }
        case Kind::KEY_DOWN:
            runtime.keyDown(step.keyCode);
            break;
        case Kind::KEY_UP:
            runtime.keyUp(step.keyCode);
            break;
        case Kind::KEY:
            // The key is held for one frame. Unlike a tap, no frame follows the release.
            runtime.keyDown(step.keyCode);
            runFrame();
            runtime.keyUp(step.keyCode);
            break;
        case Kind::TYPE:
            runtime.textInput(step.text);
            break;
        case Kind::RESIZE:
            // Without a window the step does nothing and does not fail.
            if (host) {
                host->resize(static_cast<int>(step.count), static_cast<int>(step.count2));
            }
            break;
        case Kind::DEACTIVATE:
            runtime.setActive(false);
            break;
        case Kind::ACTIVATE:
            runtime.setActive(true);
            break;
        case Kind::TEXTS: {
            std::string reason;
            // Uses the same lookup as a tap, so the named object must be shown and have bounds
            // that are not empty.
            auto target = findStageTarget(runtime.stage(), step.path, reason);
            if (!target) {
                std::cerr << options->script.string() << ":" << step.line << ": texts " << step.path << ": " << reason
                          << "\n";
                isFailed = true;
                break;
            }
            logTexts(*target->object);
            break;
        }
        case Kind::QUIET:
            // A sound started since the last frame, for example by a press, is still only in the
            // play records and has to be taken over first.
            rememberLoops();
            for (const auto& [voice, name] : loopVoices) {
                if (audio.isPlaying(voice)) {
                    std::cerr << options->script.string() << ":" << step.line << ": quiet: \"" << name
                              << "\" still plays\n";
                    // The loop goes on, so every looping sound that still plays is named before
                    // the run ends.
                    isFailed = true;
                }
            }
            break;
        case Kind::PLAYS: {
            rememberLoops();
            bool isPlaying = false;
            for (const auto& [voice, name] : loopVoices) {
                // One sound may have been started several times under different voices; a single
                // one that still plays is enough.
                isPlaying = isPlaying || (name == step.text && audio.isPlaying(voice));
            }
            if (!isPlaying) {
                std::cerr << options->script.string() << ":" << step.line << ": plays: \"" << step.text
                          << "\" does not play\n";
                isFailed = true;
            }
            break;
        }
        case Kind::OPEN:
            if (step.text == "SubAccountPopup") {
                corvaneengine::Popup::create<SubAccountPopup>();
            } else {
                // The parser accepts any word after open, so an unknown panel fails only when its
                // step is reached.
                std::cerr << options->script.string() << ":" << step.line << ": open: no panel " << step.text << "\n";
                isFailed = true;
            }
            break;
        case Kind::SCREENSHOT: {
            // Runs no frame itself, so the picture shows what was last drawn.
            auto image = renderer->readPixels();
            // An absolute file name replaces the output folder, by the rules of std::filesystem.
            auto file = options->outDir / step.text;
            std::error_code ignored;
            // An error here needs no message of its own: if the folder is missing, saving the file
            // fails and is reported.
            std::filesystem::create_directories(file.parent_path(), ignored);
            if (!image || !image->savePng(file)) {
                std::cerr << options->script.string() << ":" << step.line << ": cannot save a screenshot to " << file
                          << "\n";
                isFailed = true;
            }
            break;
        }
        }
        // The game asked to leave (its exit, or the back key's default): the run ends here.
        if (system.exitStatus >= 0) {
            runtime.isQuitRequested = true;
        }
        // Tested after a whole step, so a long frames step runs to its end even if the game asks
        // to quit in the middle. The remaining steps are skipped in both cases, but only isFailed
        // affects the exit code.
        if (runtime.isQuitRequested || isFailed) {
            break;
        }
    }
    // Comes before the error count is read, so errors logged while shutting down or flushing still
    // count.
    http.shutdown();
    persistent.flush();
    // --allow-errors forgives logged errors only; a failed step still gives 1.
    if (errorsLogged > 0 && !options->isErrorAllowed) {
        std::cerr << "marrowick-driver: " << errorsLogged << " error(s) logged\n";
        return 1;
    }
    return isFailed ? 1 : 0;
}
