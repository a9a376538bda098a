#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include <httplib.h>

#include "server/api/HttpServer.hpp"
#include "server/core/Logger.hpp"
#include "server/core/ServerSettings.hpp"

namespace server {

// One role's HTTP listener: a worker per connection (see WorkerPool), TCP
// no-delay, body size limit, timeouts and request deadlines, a health endpoint, and a log line for
// every answer that is not a success. Every refusal answers a body of JSON
// null; an internal fault answers status 500 with an empty body, so that no
// client takes it for a refusal. Nothing internal leaks either way.
class HttpListener {
public:
    HttpListener(std::string role, const ListenerSettings& listener, const ServerSettings& settings, Logger& logger,
                 std::function<bool()> isHealthy);
    ~HttpListener();
    HttpListener(const HttpListener&) = delete;
    HttpListener& operator=(const HttpListener&) = delete;

    httplib::Server& server() { return *server_; }
    // Binds the listener's host and port (port 0: a free one). False when it cannot.
    bool bind();
    // Serves on a thread of its own until stop.
    void start();
    // Stops accepting, lets the requests under way finish, joins the workers.
    void stop();
    int port() const { return port_; }
    const std::string& role() const { return role_; }

    // Answers 405 to the methods a path does not serve.
    static void refuseOtherMethods(httplib::Server& server, const std::string& pattern, bool isGetServed,
                                   bool isPostServed);

private:
    std::string role_;
    ListenerSettings listener_;
    Logger& logger_;
    std::unique_ptr<HttpServer> server_;
    std::thread thread_;
    std::atomic<bool> isFinished_ = false;
    int port_ = -1;
};

} // namespace server
