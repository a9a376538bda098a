#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "server/core/AccountCore.hpp"

namespace server {

// What an operator does from the command line against the database:
//   news add --title T --body B [--language L] [--app ID]
//   banner put --platform P --src URL --href URL [--language L] [--app ID]
// The app defaults to the configured app id.
class OperatorCommands {
public:
    // The process exit status: 0 done, 2 bad command line.
    static int run(const std::vector<std::string>& args, AccountCore& account, const std::string& appId,
                   std::ostream& out, std::ostream& err);
    // args[0] names a command this class runs.
    static bool checkIsCommand(const std::vector<std::string>& args);
    static std::string usage();
};

} // namespace server
