#include "server/api/HttpServer.hpp"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>

namespace server {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int STOP_CHECK_MS = 50; // how soon an idle connection notices that the server stops
constexpr std::size_t DRAIN_BYTES = 64 * 1024;
constexpr int DRAIN_MS = 1000;

int millisecondsOf(time_t seconds, time_t microseconds)
{
    return static_cast<int>(seconds * 1000 + microseconds / 1000);
}

// The socket is ready for events (or closed) within timeoutMs.
bool waitFor(socket_t sock, short events, int timeoutMs)
{
    pollfd entry{sock, events, 0};
    int ready = 0;
    do {
        ready = ::poll(&entry, 1, timeoutMs);
    } while (ready < 0 && errno == EINTR);
    return ready > 0;
}

void addressOf(socket_t sock, bool isPeer, std::string& ip, int& port)
{
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    auto* raw = reinterpret_cast<sockaddr*>(&address);
    if ((isPeer ? ::getpeername(sock, raw, &length) : ::getsockname(sock, raw, &length)) != 0) {
        return;
    }
    std::array<char, NI_MAXHOST> host{};
    if (::getnameinfo(raw, length, host.data(), host.size(), nullptr, 0, NI_NUMERICHOST) == 0) {
        ip = host.data();
    }
    if (address.ss_family == AF_INET) {
        port = ntohs(reinterpret_cast<const sockaddr_in*>(&address)->sin_port);
    } else if (address.ss_family == AF_INET6) {
        port = ntohs(reinterpret_cast<const sockaddr_in6*>(&address)->sin6_port);
    }
}

// One connection's socket as the library reads and writes it: buffered
// reads that count the bytes handed out, writes with a timeout.
class ConnectionStream : public httplib::Stream {
public:
    ConnectionStream(socket_t sock, int readTimeoutMs, int writeTimeoutMs)
        : sock_(sock), readTimeoutMs_(readTimeoutMs), writeTimeoutMs_(writeTimeoutMs)
    {}

    bool is_readable() const override { return offset_ < size_ || waitForBytes(); }
    bool is_writable() const override { return waitFor(sock_, POLLOUT, writeTimeoutMs_); }

    ssize_t read(char* ptr, size_t size) override
    {
        if (offset_ == size_) {
            if (!waitForBytes()) {
                return -1;
            }
            ssize_t received = 0;
            do {
                received = ::recv(sock_, buffer_.data(), buffer_.size(), 0);
            } while (received < 0 && errno == EINTR);
            if (received <= 0) {
                return received;
            }
            offset_ = 0;
            size_ = static_cast<std::size_t>(received);
        }
        const std::size_t count = std::min(size, size_ - offset_);
        std::memcpy(ptr, buffer_.data() + offset_, count);
        offset_ += count;
        consumed_ += count;
        return static_cast<ssize_t>(count);
    }

    ssize_t write(const char* ptr, size_t size) override
    {
        if (!is_writable()) {
            return -1;
        }
        ssize_t sent = 0;
        do {
            sent = ::send(sock_, ptr, size, MSG_NOSIGNAL);
        } while (sent < 0 && errno == EINTR);
        return sent;
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override { addressOf(sock_, true, ip, port); }
    void get_local_ip_and_port(std::string& ip, int& port) const override { addressOf(sock_, false, ip, port); }
    socket_t socket() const override { return sock_; }

    // The bytes handed to the library so far.
    std::uint64_t consumed() const { return consumed_; }

    // Reads that would end after the deadline fail, however steadily the
    // bytes trickle in: the read timeout alone lets a client that sends one
    // byte within each timeout hold the connection's worker for ever.
    void setDeadline(Clock::time_point deadline) { deadline_ = deadline; }

    // A next request begins within timeoutMs; false as soon as the server stops.
    bool waitForRequest(int timeoutMs, const std::atomic<socket_t>& listening) const
    {
        if (offset_ < size_) {
            return true;
        }
        const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
        while (listening != INVALID_SOCKET) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0) {
                return false;
            }
            if (waitFor(sock_, POLLIN, static_cast<int>(std::min<long long>(left, STOP_CHECK_MS)))) {
                return true;
            }
        }
        return false;
    }

private:
    bool waitForBytes() const
    {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - Clock::now()).count();
        return left > 0 && waitFor(sock_, POLLIN, static_cast<int>(std::min<long long>(left, readTimeoutMs_)));
    }

    socket_t sock_;
    int readTimeoutMs_;
    int writeTimeoutMs_;
    std::array<char, 4096> buffer_{};
    std::size_t offset_ = 0;
    std::size_t size_ = 0;
    std::uint64_t consumed_ = 0;
    Clock::time_point deadline_ = Clock::time_point::max();
};

// Ends the answer with a FIN and reads away what the client still sends, for
// a while, before closing: closing with unread bytes would reset the
// connection, and the client could lose the answer.
void closeAfterDraining(socket_t sock)
{
    ::shutdown(sock, SHUT_WR);
    std::array<char, 4096> scratch{};
    std::size_t drained = 0;
    const auto deadline = Clock::now() + std::chrono::milliseconds(DRAIN_MS);
    while (drained < DRAIN_BYTES) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0 || !waitFor(sock, POLLIN, static_cast<int>(left))) {
            break;
        }
        const ssize_t received = ::recv(sock, scratch.data(), scratch.size(), 0);
        if (received <= 0 && !(received < 0 && errno == EINTR)) {
            break;
        }
        drained += static_cast<std::size_t>(std::max<ssize_t>(received, 0));
    }
    ::close(sock);
}

} // namespace

void HttpServer::setRequestDeadlines(std::chrono::milliseconds header, std::chrono::milliseconds body)
{
    headerDeadline_ = header;
    bodyDeadline_ = body;
}

void HttpServer::widenBacklog()
{
    // Listening again on a listening socket only changes its backlog.
    if (svr_sock_ != INVALID_SOCKET) {
        ::listen(svr_sock_, SOMAXCONN);
    }
}

bool HttpServer::process_and_close_socket(socket_t sock)
{
    ConnectionStream stream(sock, millisecondsOf(read_timeout_sec_, read_timeout_usec_),
                            millisecondsOf(write_timeout_sec_, write_timeout_usec_));
    const int keepAliveMs = static_cast<int>(keep_alive_timeout_sec_ * 1000);
    bool isAnswered = false;
    bool isBodyUnread = false;
    for (std::size_t left = keep_alive_max_count_; left > 0 && stream.waitForRequest(keepAliveMs, svr_sock_); --left) {
        bool isParsed = false;
        bool isChunked = false;
        std::uint64_t bodyStart = 0;
        std::uint64_t bodyLength = 0;
        bool isClosedByClient = false;
        // Both deadlines count from the first byte of their part, not from a read.
        stream.setDeadline(Clock::now() + headerDeadline_);
        isAnswered = process_request(stream, left == 1, isClosedByClient, [&](httplib::Request& req) {
            stream.setDeadline(Clock::now() + bodyDeadline_);
            isParsed = true;
            bodyStart = stream.consumed();
            bodyLength = req.get_header_value<std::uint64_t>("Content-Length");
            isChunked = req.has_header("Transfer-Encoding");
        });
        // A chunked body's end is not known here: such a connection is not kept.
        isBodyUnread = !isParsed || isChunked || stream.consumed() - bodyStart < bodyLength;
        if (!isAnswered || isClosedByClient || isBodyUnread) {
            break;
        }
    }
    if (isBodyUnread) {
        closeAfterDraining(sock);
    } else {
        ::shutdown(sock, SHUT_RDWR);
        ::close(sock);
    }
    return isAnswered;
}

} // namespace server
