/*
 * Writes events as single lines of JSON, to the sink or else to standard error. The level methods
 * forward to log, while limited first counts the event in a window of its own and calls log only
 * if there is room. One mutex guards the output and another the windows; limited lets go of the
 * second before it logs, so the two are not held together.
 */
#include "server/core/Logger.hpp"

#include <cstdio>

namespace server {

namespace {

const char* levelName(Logger::Level level)
{
    switch (level) {
    case Logger::Level::DEBUG:
        return "debug";
    case Logger::Level::INFO:
        return "info";
    case Logger::Level::WARN:
        return "warn";
    case Logger::Level::ERROR:
        return "error";
    }
    return "info";
}

} // namespace

Logger::Logger(const Clock& clock, Level minimum, Sink sink, LogBurst burst)
    : clock_(clock), minimum_(minimum), sink_(std::move(sink)), burst_(burst)
{}

void Logger::log(Level level, std::string_view event, nlohmann::json fields)
{
    if (!checkIsEnabled(level)) {
        return;
    }
    nlohmann::json line = nlohmann::json::object();
    line["timeMs"] = clock_.nowMs();
    line["level"] = levelName(level);
    line["event"] = event;
    // Fields that are not a JSON object are left out. They are copied last, so a field named
    // timeMs, level or event replaces the line's own value.
    if (fields.is_object()) {
        for (auto& [key, value] : fields.items()) {
            line[key] = std::move(value);
        }
    }
    // Replacement keeps a log line valid JSON whatever bytes a client sent.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // Taken after the line is built, so threads wait only for the writing and lines do not mix.
    // The sink runs under this lock and must not log through the same logger, which would lock the
    // mutex twice.
    std::lock_guard lock(mutex_);
    if (sink_) {
        sink_(text);
    } else {
        std::fprintf(stderr, "%s\n", text.c_str());
    }
}

void Logger::debug(std::string_view event, nlohmann::json fields) { log(Level::DEBUG, event, std::move(fields)); }
void Logger::info(std::string_view event, nlohmann::json fields) { log(Level::INFO, event, std::move(fields)); }
void Logger::warn(std::string_view event, nlohmann::json fields) { log(Level::WARN, event, std::move(fields)); }
void Logger::error(std::string_view event, nlohmann::json fields) { log(Level::ERROR, event, std::move(fields)); }

void Logger::limited(Level level, std::string_view event, nlohmann::json fields)
{
    // A disabled level neither opens a window nor uses up its lines.
    if (!checkIsEnabled(level)) {
        return;
    }
    const std::int64_t now = clock_.nowMs();
    std::int64_t suppressed = 0;
    {
        std::lock_guard lock(burstMutex_);
        auto it = windows_.find(event);
        if (it == windows_.end()) {
            it = windows_.emplace(std::string(event), Window{now, 0, 0}).first;
        }
        Window& window = it->second;
        // A clock set back also starts a new window; otherwise the old one would stay closed until
        // the clock had caught up. The count is saved before the reset wipes it. With the default
        // burst and a window from 5000, 25 calls write 20 lines and count 5, and a call at 15000
        // reports those 5.
        if (now - window.startMs >= burst_.windowMs || now < window.startMs) {
            suppressed = window.suppressed;
            window = {now, 0, 0};
        }
        if (window.lines >= burst_.lines) {
            ++window.suppressed;
            return;
        }
        ++window.lines;
    }
    if (suppressed > 0) {
        // Goes through log and not limited, so the report takes no line from the new window.
        log(level, "log.suppressed", {{"suppressedEvent", event}, {"lines", suppressed}});
    }
    log(level, event, std::move(fields));
}

std::optional<Logger::Level> Logger::parseLevel(std::string_view name)
{
    if (name == "debug") return Level::DEBUG;
    if (name == "info") return Level::INFO;
    if (name == "warn") return Level::WARN;
    if (name == "error") return Level::ERROR;
    return std::nullopt;
}

} // namespace server
