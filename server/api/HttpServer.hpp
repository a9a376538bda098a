#pragma once

#include <chrono>

#include <httplib.h>

namespace server {

// The HTTP library's server with a connection loop of our own, so that one
// request gets one answer. A connection is closed after any answer given
// without its request's body read (a request line or headers that do not
// parse, a body the route never read): the bytes that follow cannot be told
// from a next request, and taking them as one would answer twice and log
// what may be a password. One read buffer lasts the whole connection, so
// that requests sent back to back are not lost between them.
class HttpServer : public httplib::Server {
public:
    // How long a request's line and headers, and then its body, may take to
    // arrive; a client slower than that is answered 400 and cut.
    void setRequestDeadlines(std::chrono::milliseconds header, std::chrono::milliseconds body);
    // After binding: listens with the backlog the system allows. The
    // library's own is five, and a burst of new connections beyond it loses
    // requests before any worker sees them.
    void widenBacklog();

private:
    bool process_and_close_socket(socket_t sock) override;

    std::chrono::milliseconds headerDeadline_{10000};
    std::chrono::milliseconds bodyDeadline_{10000};
};

} // namespace server
