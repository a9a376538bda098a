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
private:
    bool process_and_close_socket(socket_t sock) override;
};

} // namespace server
