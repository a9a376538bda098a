#pragma once

#include <functional>
#include <string>

namespace platform {

// One line per message on stderr ("LEVEL component: message"); tests can
// capture it. Never pass secrets.
namespace log {
enum class Level { DEBUG, INFO, WARN, ERROR };
void write(Level level, const std::string& component, const std::string& message);
inline void debug(const std::string& c, const std::string& m) { write(Level::DEBUG, c, m); }
inline void info(const std::string& c, const std::string& m) { write(Level::INFO, c, m); }
inline void warn(const std::string& c, const std::string& m) { write(Level::WARN, c, m); }
inline void error(const std::string& c, const std::string& m) { write(Level::ERROR, c, m); }
// Replaces the sink (null restores stderr); returns the previous one. Calls
// to the sink are serialised. Messages below the minimum level (INFO at
// first) are dropped.
using Sink = std::function<void(Level, const std::string&, const std::string&)>;
Sink setSink(Sink sink);
void setMinimumLevel(Level level);
} // namespace log

} // namespace platform
