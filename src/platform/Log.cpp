#include "Log.hpp"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace platform::log {

namespace {

// Held while a message is written, so lines from several threads never mix;
// recursive so a sink may itself log.
std::recursive_mutex& sinkMutex()
{
    static std::recursive_mutex mutex;
    return mutex;
}

Sink& currentSink()
{
    static Sink sink;
    return sink;
}

std::atomic<Level> minimumLevel{Level::INFO};

const char* levelName(Level level)
{
    switch (level) {
    case Level::DEBUG:
        return "DEBUG";
    case Level::INFO:
        return "INFO";
    case Level::WARN:
        return "WARN";
    case Level::ERROR:
        return "ERROR";
    }
    return "?";
}

} // namespace

void write(Level level, const std::string& component, const std::string& message)
{
    if (level < minimumLevel.load(std::memory_order_relaxed)) {
        return;
    }
    std::lock_guard lock(sinkMutex());
    if (currentSink()) {
        Sink sink = currentSink(); // a copy: the sink may replace itself
        sink(level, component, message);
        return;
    }
    std::fprintf(stderr, "%s %s: %s\n", levelName(level), component.c_str(), message.c_str());
    std::fflush(stderr);
}

Sink setSink(Sink sink)
{
    std::lock_guard lock(sinkMutex());
    Sink previous = std::move(currentSink());
    currentSink() = std::move(sink);
    return previous;
}

void setMinimumLevel(Level level) { minimumLevel.store(level, std::memory_order_relaxed); }

} // namespace platform::log
