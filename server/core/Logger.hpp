#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "server/core/Clock.hpp"

namespace server {

// Structured log: one JSON object per line with time, level and event name.
// Callers pass only what may be read by operators: never a body, a password,
// a token, a secure key or the cipher key.
class Logger {
public:
    enum class Level { DEBUG = 0, INFO = 1, WARN = 2, ERROR = 3 };
    using Sink = std::function<void(const std::string& line)>;

    // An empty sink writes to standard error.
    Logger(const Clock& clock, Level minimum, Sink sink = {});

    void log(Level level, std::string_view event, nlohmann::json fields = nlohmann::json::object());
    void debug(std::string_view event, nlohmann::json fields = nlohmann::json::object());
    void info(std::string_view event, nlohmann::json fields = nlohmann::json::object());
    void warn(std::string_view event, nlohmann::json fields = nlohmann::json::object());
    void error(std::string_view event, nlohmann::json fields = nlohmann::json::object());
    bool checkIsEnabled(Level level) const { return level >= minimum_; }

    // "debug", "info", "warn" or "error"; null on anything else.
    static std::optional<Level> parseLevel(std::string_view name);

private:
    const Clock& clock_;
    Level minimum_;
    Sink sink_;
    std::mutex mutex_;
};

} // namespace server
