#pragma once

#include <httplib.h>

#include <atomic>
#include <string>
#include <thread>

namespace loopbacktest {

// A loopback server that shows a test what arrived, as the game server would read it:
//   POST /envelope  opens the envelope with the key and answers
//                   {"method", "target", "contentType", "body", "fields": [[name, value], ...] or null, "reason"}
//   POST /form      the same with the body form-decoded instead
//   GET  /form      the same with the query string form-decoded
//   POST /empty     status 200 and an empty body
//   POST /null      the JSON text null
class EnvelopeEchoServer {
public:
    explicit EnvelopeEchoServer(std::string key);
    ~EnvelopeEchoServer();
    EnvelopeEchoServer(const EnvelopeEchoServer&) = delete;
    EnvelopeEchoServer& operator=(const EnvelopeEchoServer&) = delete;

    // Binds a free loopback port and serves on a thread of its own; false when it cannot bind.
    bool start();
    void stop();
    // The full address of path on this server.
    std::string url(const std::string& path) const;

private:
    std::string key_;
    httplib::Server server_;
    std::thread thread_;
    std::atomic<bool> isFinished_ = false;
    int port_ = -1;
};

} // namespace loopbacktest
