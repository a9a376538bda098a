#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "server/core/AccountCore.hpp"
#include "server/core/Clock.hpp"
#include "server/store/Store.hpp"

namespace server {

// What an operator does from the command line against the database:
//   news add --title T --body B [--language L] [--app ID]
//   banner put --platform P --src URL --href URL [--language L] [--app ID]
//   event-code add --code C [--gold N] [--crystal N] [--from TIME] [--until TIME] [--uses N]
// The app defaults to the configured app id. TIME is a UTC date YYYY-MM-DD or
// YYYY-MM-DDTHH:MM:SSZ; an event code counts from --from (inclusive) to
// --until (exclusive), each open when left out, and --uses limits the
// skeletons that may use it.
class OperatorCommands {
public:
    // The process exit status: 0 done, 2 bad command line.
    static int run(const std::vector<std::string>& args, AccountCore& account, Store& store, const Clock& clock,
                   const std::string& appId, std::ostream& out, std::ostream& err);
    // Milliseconds since the epoch of a UTC date or date and time as above; none when malformed.
    static std::optional<std::int64_t> parseUtcTime(const std::string& text);
    // args[0] names a command this class runs.
    static bool checkIsCommand(const std::vector<std::string>& args);
    static std::string usage();
};

} // namespace server
