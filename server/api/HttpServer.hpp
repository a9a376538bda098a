#pragma once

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
    // After binding: listens with the backlog the system allows. The
    // library's own is five, and a burst of new connections beyond it loses
    // requests before any worker sees them.
    void widenBacklog();

private:
    bool process_and_close_socket(socket_t sock) override;
};

} // namespace server
