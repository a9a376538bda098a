#pragma once

#include <httplib.h>

#include "server/api/GameOperations.hpp"
#include "server/core/GameServices.hpp"

namespace server {

// The game server's routes, made from the table of GameOperations: every
// operation is a POST, its fields a plain form or the enciphered envelope as
// the table says. The router opens them and hands the call to the
// operation's handler; an operation without one answers JSON null.
class GameServerApi {
public:
    explicit GameServerApi(const GameServices& services) : services_(services) {}
    void install(httplib::Server& server);

private:
    void handle(const GameOperation& operation, const httplib::Request& req, httplib::Response& res);

    GameServices services_;
};

} // namespace server
