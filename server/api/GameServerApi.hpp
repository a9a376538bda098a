#pragma once

#include <httplib.h>

#include "protocol/FormFields.hpp"
#include "server/core/GameCore.hpp"
#include "server/core/Logger.hpp"
#include "server/core/ServerSettings.hpp"
#include "server/core/TokenVerifier.hpp"

namespace server {

// The game server's routes: every operation is a POST; all but three carry
// the enciphered envelope. Handlers read the fields, check the caller, call
// one core operation and answer JSON, null when refused.
class GameServerApi {
public:
    GameServerApi(GameCore& core, TokenVerifier& tokens, const ServerSettings& settings, Logger& logger);
    void install(httplib::Server& server);

    // Every operation the game calls, without the leading "/".
    static const std::vector<std::string>& operations();
    // The three read-only operations sent as plain forms.
    static bool checkIsPlainOperation(const std::string& operation);

private:
    void handle(const httplib::Request& req, httplib::Response& res);
    void getSkeletonData(const protocol::FormFields& fields, httplib::Response& res);
    void createSkeleton(const protocol::FormFields& fields, httplib::Response& res);
    void refuse(httplib::Response& res, const std::string& path, const std::string& reason);

    GameCore& core_;
    TokenVerifier& tokens_;
    const ServerSettings& settings_;
    Logger& logger_;
};

} // namespace server
