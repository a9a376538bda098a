#pragma once

#include <httplib.h>

#include "protocol/FormFields.hpp"
#include "server/api/PageRenderer.hpp"
#include "server/core/AccountCore.hpp"
#include "server/core/Logger.hpp"
#include "server/core/ServerSettings.hpp"

namespace server {

// The account network's routes: plain form POSTs answering JSON (the news
// check a bare number) and the pages a browser opens.
class AccountNetworkApi {
public:
    AccountNetworkApi(AccountCore& core, const ServerSettings& settings, Logger& logger);
    void install(httplib::Server& server);

private:
    // The form of a POST; null (and a 400 answer) when the body is not one.
    std::optional<protocol::FormFields> readForm(const httplib::Request& req, httplib::Response& res);

    void token(const httplib::Request& req, httplib::Response& res);
    void me(const httplib::Request& req, httplib::Response& res);
    void join(const httplib::Request& req, httplib::Response& res);
    void checkNews(const httplib::Request& req, httplib::Response& res);
    void lastNews(const httplib::Request& req, httplib::Response& res);
    void banner(const httplib::Request& req, httplib::Response& res);
    void newsPage(const httplib::Request& req, httplib::Response& res);
    void userPage(const httplib::Request& req, httplib::Response& res);

    AccountCore& core_;
    const ServerSettings& settings_;
    Logger& logger_;
    PageRenderer pages_;
};

} // namespace server
