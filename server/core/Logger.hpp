#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "server/core/Clock.hpp"

namespace server {

// How many lines of one event Logger::limited writes within a window.
struct LogBurst {
    int lines = 20;
    std::int64_t windowMs = 10000;
};

// Structured log: one JSON object per line with time, level and event name.
// Callers pass only what may be read by operators: never a body, a password,
// a token, a secure key or the cipher key.
class Logger {
public:
    enum class Level { DEBUG = 0, INFO = 1, WARN = 2, ERROR = 3 };
    using Sink = std::function<void(const std::string& line)>;

    // An empty sink writes to standard error.
    Logger(const Clock& clock, Level minimum, Sink sink = {}, LogBurst burst = {});

    void log(Level level, std::string_view event, nlohmann::json fields = nlohmann::json::object());
    void debug(std::string_view event, nlohmann::json fields = nlohmann::json::object());
    void info(std::string_view event, nlohmann::json fields = nlohmann::json::object());
    void warn(std::string_view event, nlohmann::json fields = nlohmann::json::object());
    void error(std::string_view event, nlohmann::json fields = nlohmann::json::object());
    // For what any client can cause at will (malformed requests, refused
    // callers), so that a flood of them cannot fill the disk: at most
    // LogBurst::lines lines of one event per window. The lines left out are
    // counted, and the count is written ("log.suppressed") before the next
    // line of that event in a later window.
    void limited(Level level, std::string_view event, nlohmann::json fields = nlohmann::json::object());
    bool checkIsEnabled(Level level) const { return level >= minimum_; }

    // "debug", "info", "warn" or "error"; null on anything else.
    static std::optional<Level> parseLevel(std::string_view name);

private:
    struct Window {
        std::int64_t startMs = 0;
        int lines = 0;
        std::int64_t suppressed = 0;
    };

    const Clock& clock_;
    Level minimum_;
    Sink sink_;
    LogBurst burst_;
    std::mutex mutex_;
    std::mutex burstMutex_;
    std::map<std::string, Window, std::less<>> windows_; // by event: a fixed set of names
};

} // namespace server
