// A new player's first launch as the game runs it, on a fresh data folder
// against a game server of its own (a child process on free loopback ports,
// so its memory is not counted): the start-up with the full bitmap-cache
// warm-up until the intro shows, the intro's eleven scenes tapped through,
// the title scene naming a skeleton, the lobby, then ten minutes of battle on
// the manual clock with a skeleton that does not die. Then a returning
// player's launch in a new process of this program on the same data folder:
// the start-up to the lobby. For each stage: the wall time, the peak and the
// final resident memory, and the software renderer's share told apart (the
// resident mappings of its libraries, and what opening the GL context took).
// Run under xvfb-run with LIBGL_ALWAYS_SOFTWARE=1, as the tests do.
//
//   StartupBench [--battle-minutes N]   (default 10)

#include "Launcher.hpp"
#include "LocalServer.hpp"
#include "Main.hpp"
#include "Marrowick.hpp"
#include "ProcessMemory.hpp"
#include "Settings.hpp"
#include "StagePath.hpp"
#include "marrowick/scene/Battle.hpp"

#include "corvaneengine/_Symbol/BitmapCache.hpp"

#include "platform/Clock.hpp"
#include "platform/CurlHttpService.hpp"
#include "platform/FileCredentials.hpp"
#include "platform/Fonts.hpp"
#include "platform/GlRenderer.hpp"
#include "platform/Library.hpp"
#include "platform/Log.hpp"
#include "platform/MemoryAudioService.hpp"
#include "platform/PersistentObjects.hpp"
#include "platform/Runtime.hpp"
#include "platform/SdlHost.hpp"
#include "platform/SystemService.hpp"

#include <nlohmann/json.hpp>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using benchmemory::mib;
using Clock = std::chrono::steady_clock;

// Longer than the longest scene of the cartoon, so each scene is held when tapped.
constexpr int INTRO_HOLD_FRAMES = 200;
constexpr int INTRO_SCENES = 11;
// How long the bench waits for what a stage should bring, in wall time.
constexpr int AWAIT_MS = 60000;
const std::string PROMPT = "McPopupPromptContents";

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A loopback port nothing listens on now.
int freePort()
{
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        port = ntohs(address.sin_port);
    }
    ::close(socket);
    return port;
}

struct StageFigures {
    std::string name;
    double wallMs = 0;
    long peakKib = 0;
    long endKib = 0;
    long rendererKib = 0;
    // The texture storage the software renderer keeps for our art, in its heap (so under "own").
    long texturePeakKib = 0;
    long textureEndKib = 0;
};

void printStage(const StageFigures& stage)
{
    std::printf("%-28s %9.0f ms   peak %6.1f MB (own %6.1f)   end %6.1f MB (own %6.1f)   renderer libraries %5.1f MB\n",
                stage.name.c_str(), stage.wallMs, mib(stage.peakKib), mib(stage.peakKib - stage.rendererKib),
                mib(stage.endKib), mib(stage.endKib - stage.rendererKib), mib(stage.rendererKib));
    std::printf("    texture storage: peak %.1f MB, end %.1f MB (own without it at the end %.1f MB)\n",
                mib(stage.texturePeakKib), mib(stage.textureEndKib),
                mib(stage.endKib - stage.rendererKib - stage.textureEndKib));
    std::fflush(stdout);
}

// The recording service, but the game's hints to collect garbage trim the heap as on the desktop.
class BenchSystemService : public platform::RecordingSystemService {
public:
    void collectGarbage() override
    {
        ++garbageCollections;
        desktop_.collectGarbage();
    }

private:
    platform::DesktopSystemService desktop_;
};

// One launch of the game in this process, built as the program's entry point builds it but on
// the manual clock, with sounds advanced by the frames.
class Launch {
public:
    Launch(const fs::path& dataDir, const fs::path& settingsFile) : start_(Clock::now())
    {
        setenv("XDG_DATA_HOME", (dataDir / "data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (dataDir / "config").c_str(), 1);
        paths_ = Launcher::resolvePaths();
        messages_ = Launcher::loadGameData(settingsFile, paths_);
    }

    // The game server: marrowick-server as local play starts it, on the ports of the settings.
    bool startServer(const std::vector<std::pair<std::string, int>>& ports)
    {
        LocalServer::Options options = Launcher::localServerOptions(paths_);
        for (auto& [name, value] : options.environment) {
            for (const auto& [portName, port] : ports) {
                if (name == portName) {
                    value = std::to_string(port);
                }
            }
        }
        LocalServer::Outcome outcome = LocalServer::Outcome::FAILED;
        std::string error;
        server_ = LocalServer::start(options, outcome, error);
        if (outcome != LocalServer::Outcome::STARTED) {
            std::fprintf(stderr, "the game server did not start: %s\n", error.c_str());
            return false;
        }
        return true;
    }

    // Everything up to Main::main; false when something is missing.
    bool open()
    {
        start_ = Clock::now();
        if (!messages_) {
            return false;
        }
        platform::Fonts::loadConfig(paths_.assetsDir / "fonts.conf");
        std::string error;
        library_ = platform::Library::load(paths_.assetsDir / "marrowick.lib", error);
        if (!library_) {
            std::fprintf(stderr, "cannot load the asset library: %s\n", error.c_str());
            return false;
        }
        const long beforeGl = benchmemory::statusKib("VmRSS");
        host_ = std::make_unique<platform::SdlHost>(
            platform::SdlHost::Options{.windowWidth = 1280, .windowHeight = 720, .isHidden = true});
        if (!host_->isOpen()) {
            std::fprintf(stderr, "no OpenGL display (run under xvfb-run)\n");
            return false;
        }
        glOpenKib = benchmemory::statusKib("VmRSS") - beforeGl;
        system_.versionStringValue = "LNX 1,0,0";
        system_.languageValue = "en";
        persistent_ = std::make_unique<platform::FilePersistentObjects>(paths_.dataDir / "objects");
        audio_ = std::make_unique<platform::MemoryAudioService>(paths_.assetsDir / "sounds");
        credentials_ = std::make_unique<platform::FileCredentials>(paths_.dataDir / "credentials.json");
        runtime_ = std::make_unique<platform::Runtime>(platform::Runtime::Services{.clock = &clock_,
                                                                                   .renderer = &host_->renderer(),
                                                                                   .system = &system_,
                                                                                   .persistent = persistent_.get(),
                                                                                   .library = library_,
                                                                                   .audio = audio_.get(),
                                                                                   .http = &http_,
                                                                                   .credentials = credentials_.get()});
        Main::main(std::move(*messages_));
        return true;
    }

    ~Launch()
    {
        http_.shutdown();
        if (persistent_) {
            persistent_->flush();
        }
    }

    void frame()
    {
        clock_.advance(16);
        audio_->advance(16);
        runtime_->tick();
        texturePeakKib_ = std::max(texturePeakKib_, textureKib());
        // Nothing reads the records here; they would only grow.
        audio_->plays.clear();
        audio_->stops.clear();
        audio_->volumes.clear();
    }

    void frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            frame();
        }
    }

    // Frames until the path shows, leaving the server and the I/O thread their time between them.
    bool await(const std::string& path)
    {
        const auto end = Clock::now() + std::chrono::milliseconds(AWAIT_MS);
        std::string reason;
        while (!findStageTarget(runtime_->stage(), path, reason)) {
            if (Clock::now() >= end || system_.exitStatus >= 0) {
                std::fprintf(stderr, "%s did not show: %s\n", path.c_str(), reason.c_str());
                return false;
            }
            frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    bool tap(const std::string& path)
    {
        std::string reason;
        const auto target = findStageTarget(runtime_->stage(), path, reason);
        if (!target) {
            std::fprintf(stderr, "cannot tap %s: %s\n", path.c_str(), reason.c_str());
            return false;
        }
        tapAt(target->centre.x, target->centre.y);
        return true;
    }

    void tapAt(double x, double y)
    {
        runtime_->pointerDown(x, y);
        frame();
        runtime_->pointerUp(x, y);
        frame();
    }

    void type(const std::string& text) { runtime_->textInput(text); }

    // Closes a stage: its figures from the last mark on, and a new peak from here.
    StageFigures mark(const std::string& name)
    {
        StageFigures figures{name,
                             msSince(stageStart_),
                             benchmemory::statusKib("VmHWM"),
                             benchmemory::statusKib("VmRSS"),
                             benchmemory::rendererMappedKib(),
                             texturePeakKib_,
                             textureKib()};
        benchmemory::resetPeak();
        texturePeakKib_ = textureKib();
        stageStart_ = Clock::now();
        return figures;
    }

    // From the program's start (the asset library's load) on, not from the stage's.
    double msSinceOpen() const { return msSince(start_); }

    long textureKib() const
    {
        auto* gl = host_ ? dynamic_cast<platform::GlRenderer*>(&host_->renderer()) : nullptr;
        return gl ? static_cast<long>(gl->textureCache().texelCount() * 4 / 1024) : 0;
    }

    // What the renderer's texture cache holds now.
    void printTextures()
    {
        if (auto* gl = dynamic_cast<platform::GlRenderer*>(&host_->renderer())) {
            const auto& cache = gl->textureCache();
            std::printf("    textures: %zu pieces of art, %zu atlas pages, %.1f MB of texels\n", cache.size(),
                        cache.atlasPages(), cache.texelCount() * 4 / (1024.0 * 1024.0));
        }
    }

    long glOpenKib = 0;

private:
    long texturePeakKib_ = 0;
    Clock::time_point start_;
    Clock::time_point stageStart_ = Clock::now();
    Launcher::Paths paths_;
    std::optional<MessageTable::Table> messages_;
    std::unique_ptr<LocalServer> server_;
    std::shared_ptr<platform::Library> library_;
    std::unique_ptr<platform::SdlHost> host_;
    platform::ManualClock clock_;
    BenchSystemService system_;
    std::unique_ptr<platform::FilePersistentObjects> persistent_;
    std::unique_ptr<platform::MemoryAudioService> audio_;
    platform::CurlHttpService http_;
    std::unique_ptr<platform::FileCredentials> credentials_;
    std::unique_ptr<platform::Runtime> runtime_;
};

void printCache()
{
    const auto& cache = corvaneengine::BitmapCache::shared();
    std::printf("    bitmap cache: %zu pictures, %.1f MB of pixels, %llu pieces drawn\n", cache.size(),
                cache.pixelCount() * 4 / (1024.0 * 1024.0), static_cast<unsigned long long>(cache.drawCount()));
}

// The returning player's launch: start-up to the lobby, in a process of its own.
int returningLaunch(const fs::path& dataDir, const fs::path& settingsFile)
{
    Launch launch(dataDir, settingsFile);
    launch.mark("");
    if (!launch.open()) {
        return 1;
    }
    if (!launch.await("PlayerAppear")) {
        return 1;
    }
    StageFigures stage = launch.mark("returning start-up to lobby");
    stage.wallMs = launch.msSinceOpen();
    printStage(stage);
    printCache();
    launch.printTextures();
    return 0;
}

int firstLaunch(const char* program, int battleMinutes)
{
    const fs::path dataDir = fs::temp_directory_path() / ("marrowick-startup-bench-" + std::to_string(::getpid()));
    fs::remove_all(dataDir);
    fs::create_directories(dataDir);
    const int gamePort = freePort();
    const int accountPort = freePort();
    const int staticPort = freePort();
    const std::string host = "http://127.0.0.1:";
    const std::string staticUrl = host + std::to_string(staticPort);
    const fs::path settingsFile = dataDir / "settings.json";
    std::ofstream(settingsFile) << nlohmann::json{{"SERVER_URL", host + std::to_string(gamePort)},
                                                  {"VELUNE_NETWORK_URL", host + std::to_string(accountPort)},
                                                  {"VERSION_URL", staticUrl + "/version"},
                                                  {"SKELETON_NAMES_URL", staticUrl + "/skeleton-names.json"}}
                                       .dump();
    int status = 1;
    {
        Launch launch(dataDir, settingsFile);
        const auto serverStart = Clock::now();
        if (!launch.startServer({{"MARROWICK_SERVER_GAME_PORT", gamePort},
                                 {"MARROWICK_SERVER_ACCOUNT_PORT", accountPort},
                                 {"MARROWICK_SERVER_STATIC_PORT", staticPort}})) {
            return 1;
        }
        std::printf("game server ready after %.0f ms (a process of its own, not counted below)\n",
                    msSince(serverStart));
        std::printf("before the launch: resident %.1f MB\n", mib(benchmemory::statusKib("VmRSS")));
        launch.mark("");
        if (!launch.open() || !launch.await("McIntroCartoon")) {
            return 1;
        }
        StageFigures startup = launch.mark("start-up (warm-up) to intro");
        startup.wallMs = launch.msSinceOpen();
        printStage(startup);
        std::printf("    opening the GL context took %.1f MB\n", mib(launch.glOpenKib));
        printCache();
        launch.printTextures();

        for (int scene = 1; scene <= INTRO_SCENES; ++scene) {
            launch.frames(INTRO_HOLD_FRAMES);
            launch.tap("McIntroCartoon");
        }
        if (!launch.await("McTitle")) {
            return 1;
        }
        printStage(launch.mark("intro, 11 scenes"));
        printCache();
        launch.printTextures();

        launch.frames(30);
        launch.tapAt(640, 300);
        if (!launch.await(PROMPT + "/PopupInputText")) {
            return 1;
        }
        launch.frames(20);
        if (!launch.tap(PROMPT + "/PopupInputText")) {
            return 1;
        }
        launch.type("Bonesy");
        launch.frames(2);
        if (!launch.tap(PROMPT + "/BtnPopupOk") || !launch.await("PlayerAppear")) {
            return 1;
        }
        printStage(launch.mark("title, naming to lobby"));

        launch.frames(600);
        printStage(launch.mark("lobby, 10 s"));
        printCache();
        launch.printTextures();

        // A skeleton that outlives the ten minutes, as the enemies come up to the cap and stay.
        Marrowick::playerSkeletonData->hpLevel = 1000000;
        if (!launch.tap("BtnLobbyRevival") || !launch.await("BtnIngameAttack")) {
            return 1;
        }
        double first = 0;
        for (int minute = 1; minute <= battleMinutes; ++minute) {
            launch.frames(3750); // 16 ms frames
            const long rss = benchmemory::statusKib("VmRSS");
            first = minute == 1 ? mib(rss) : first;
            std::printf("    battle minute %2d: %3zu enemies, resident %6.1f MB (own %6.1f)\n", minute,
                        Battle::enemies.size(), mib(rss), mib(rss - benchmemory::rendererMappedKib()));
            std::fflush(stdout);
        }
        StageFigures battle = launch.mark("battle, " + std::to_string(battleMinutes) + " min");
        printStage(battle);
        std::printf("    growth from minute 1: %+.1f MB\n", mib(battle.endKib) - first);
        printCache();
        launch.printTextures();
        status = 0;

        // The returning launch while this one's server still runs.
        const std::string command =
            std::string(program) + " --returning " + dataDir.string() + " " + settingsFile.string();
        std::fflush(stdout);
        status = std::system(command.c_str()) == 0 ? 0 : 1;
    }
    fs::remove_all(dataDir);
    return status;
}

} // namespace

int main(int argc, char** argv)
{
    platform::log::setSink([](platform::log::Level level, const std::string& component, const std::string& text) {
        if (level >= platform::log::Level::WARN) {
            std::fprintf(stderr, "%s: %s\n", component.c_str(), text.c_str());
        }
    });
    if (argc == 4 && std::string(argv[1]) == "--returning") {
        return returningLaunch(argv[2], argv[3]);
    }
    int battleMinutes = 10;
    if (argc == 3 && std::string(argv[1]) == "--battle-minutes") {
        battleMinutes = std::max(0, std::atoi(argv[2]));
    } else if (argc != 1) {
        std::fprintf(stderr, "usage: StartupBench [--battle-minutes N]\n");
        return 2;
    }
    return firstLaunch(argv[0], battleMinutes);
}
