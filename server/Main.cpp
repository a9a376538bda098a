/*
 * Turns the command line into one of three runs: printing the settings, one operator command, or
 * serving until SIGINT or SIGTERM. Apart from --help and a bad option, which end at once, each run
 * loads the settings first, because the log level, the roles and the database come from them. A
 * command line or settings that cannot be used exit with 2, a failed start or store with 1.
 */
#include <csignal>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "server/OperatorCommands.hpp"
#include "server/ServerApp.hpp"
#include "server/core/SystemClock.hpp"
#include "server/store/StoreError.hpp"

namespace {

std::string usage()
{
    return "usage: marrowick-server [--settings FILE] [--print-settings] [command]\n"
           "Runs the roles the settings name (game, account, static) until SIGINT or SIGTERM.\n"
           "Settings come from FILE (default: $XDG_CONFIG_HOME/marrowick/server.json when present)\n"
           "and MARROWICK_SERVER_* environment variables. Commands:\n" +
           server::OperatorCommands::usage();
}

std::optional<std::filesystem::path> defaultSettingsFile(const server::ServerSettings::Environment& env)
{
    std::filesystem::path dir;
    // A variable that is set but empty counts as unset. With only HOME=/home/op the file looked
    // for is /home/op/.config/marrowick/server.json.
    if (auto xdg = env("XDG_CONFIG_HOME"); xdg && !xdg->empty()) {
        dir = *xdg;
    } else if (auto home = env("HOME"); home && !home->empty()) {
        dir = std::filesystem::path(*home) / ".config";
    } else {
        return std::nullopt;
    }
    const auto file = dir / "marrowick" / "server.json";
    std::error_code ignored;
    // The error_code overload does not throw, so a folder that cannot be read counts as having no
    // file.
    return std::filesystem::exists(file, ignored) ? std::optional(file) : std::nullopt;
}

} // namespace

int main(int argc, char** argv)
{
    std::optional<std::filesystem::path> settingsFile;
    bool isPrintAsked = false;
    std::vector<std::string> command;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--settings" && i + 1 < argc) {
            settingsFile = argv[++i];
        } else if (arg == "--print-settings") {
            isPrintAsked = true;
        } else if (arg == "--help" || arg == "-h") {
            std::cout << usage();
            return 0;
        } else if (!arg.starts_with("--") || !command.empty()) {
            command.push_back(arg);
        } else {
            std::cerr << usage();
            return 2;
        }
    }
    const auto environment = server::ServerSettings::processEnvironment();
    if (!settingsFile) {
        settingsFile = defaultSettingsFile(environment);
    }
    std::string error;
    auto settings = server::ServerSettings::load(settingsFile, environment, error);
    if (!settings) {
        std::cerr << "marrowick-server: " << error << "\n";
        return 2;
    }
    if (isPrintAsked) {
        std::cout << settings->describe().dump(2) << "\n";
        return 0;
    }
    if (!command.empty() && !server::OperatorCommands::checkIsCommand(command)) {
        std::cerr << usage();
        return 2;
    }

    // Signals are taken by sigwait below, so block them before any thread starts.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    // New threads inherit this mask. Without it a signal could end the process by its default
    // action before sigwait takes it.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    // Writing to a connection the peer has closed then returns an error instead of ending the
    // process.
    std::signal(SIGPIPE, SIG_IGN);

    server::SystemClock clock;
    // An unknown level name falls back to INFO, and the burst window is turned from seconds into
    // milliseconds.
    server::Logger logger(clock, server::Logger::parseLevel(settings->logLevel).value_or(server::Logger::Level::INFO),
                          {}, {settings->logBurstLines, settings->logBurstWindowSeconds * 1000});
    try {
        if (!command.empty()) {
            // The app is built for its store and account core but never started, so its listener
            // is not bound.
            settings->roles = {"account"};
            server::ServerApp app(*settings, clock, logger);
            return server::OperatorCommands::run(command, app.account(), app.store(), clock, settings->appId, std::cout,
                                                 std::cerr);
        }
        server::ServerApp app(*settings, clock, logger);
        logger.info("server.starting", {{"settings", settings->describe()}});
        if (!app.start(error)) {
            logger.error("server.startFailed", {{"cause", error}});
            return 1;
        }
        int signal = 0;
        sigwait(&signals, &signal);
        logger.info("server.stopping", {{"signal", signal}});
        app.stop();
    } catch (const server::StoreError& e) {
        logger.error("server.storeFailed", {{"cause", e.what()}});
        return 1;
    }
    return 0;
}
