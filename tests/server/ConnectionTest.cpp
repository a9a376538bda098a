#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "ServerFixture.hpp"

namespace servertest {
namespace {

using Clock = std::chrono::steady_clock;

// One raw client connection, closed with the object.
class RawConnection {
public:
    explicit RawConnection(int port) : fd_(socket(AF_INET, SOCK_STREAM, 0))
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
        isOpen_ = fd_ >= 0 && connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~RawConnection()
    {
        if (fd_ >= 0) close(fd_);
    }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool isOpen() const { return isOpen_; }
    bool send(const std::string& bytes) const
    {
        return ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
    }
    // One answer's head and its body of Content-Length bytes, within timeoutMs; empty when none came.
    std::string answer(int timeoutMs)
    {
        const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
        while (Clock::now() < deadline) {
            const auto headEnd = buffer_.find("\r\n\r\n");
            if (headEnd != std::string::npos) {
                const auto at = buffer_.find("Content-Length: ");
                const std::size_t length = at < headEnd ? std::stoul(buffer_.substr(at + 16)) : 0;
                if (buffer_.size() >= headEnd + 4 + length) {
                    std::string whole = buffer_.substr(0, headEnd + 4 + length);
                    buffer_.erase(0, whole.size());
                    return whole;
                }
            }
            if (!receive(50)) {
                break;
            }
        }
        return "";
    }
    // Whether the server has closed its side (what it sent before is kept).
    bool checkIsClosedByServer(int waitMs)
    {
        pollfd entry{fd_, POLLIN, 0};
        if (poll(&entry, 1, waitMs) <= 0) {
            return false;
        }
        return !receive(0);
    }

private:
    // False once the connection has ended.
    bool receive(int waitMs)
    {
        pollfd entry{fd_, POLLIN, 0};
        if (poll(&entry, 1, waitMs) <= 0) {
            return true;
        }
        char chunk[4096];
        const ssize_t n = recv(fd_, chunk, sizeof chunk, 0);
        if (n <= 0) {
            return false;
        }
        buffer_.append(chunk, static_cast<std::size_t>(n));
        return true;
    }

    int fd_;
    bool isOpen_ = false;
    std::string buffer_;
};

const std::string HEALTH = "GET /health HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";

class ConnectionTest : public ServerFixture {
protected:
    void adjust(server::ServerSettings& s) override
    {
        s.game.threads = 1024;
        s.staticStorage.threads = 2; // fewer workers than slow clients
        s.keepAliveSeconds = 60;     // the idle connections outlast the test
        s.headerTimeoutSeconds = 1;
        s.bodyTimeoutSeconds = 1;
    }

    // A new client's /health on role, answered within the client's timeouts.
    void expectAnswered(const std::string& role)
    {
        auto cli = client(role);
        cli.set_connection_timeout(10);
        cli.set_read_timeout(10);
        const auto res = cli.Get("/health");
        ASSERT_TRUE(res) << role << ": " << httplib::to_string(res.error());
        EXPECT_EQ(res->status, 200);
    }
};

TEST_F(ConnectionTest, IdleKeepAliveConnectionsLeaveRoomForAnActiveClientAndStayServed)
{
    constexpr int IDLE = 300;
    std::vector<std::unique_ptr<RawConnection>> idle;
    for (int i = 0; i < IDLE; ++i) {
        idle.push_back(std::make_unique<RawConnection>(app_->port("game")));
        ASSERT_TRUE(idle.back()->isOpen()) << i;
        ASSERT_TRUE(idle.back()->send(HEALTH)) << i;
    }
    for (int i = 0; i < IDLE; ++i) {
        ASSERT_NE(idle[i]->answer(10000).find("200 OK"), std::string::npos) << i;
    }
    // Every one of them now waits for its next request, holding its worker.
    expectAnswered("game");
    for (int i = 0; i < IDLE; ++i) {
        ASSERT_TRUE(idle[i]->send(HEALTH)) << i;
        EXPECT_NE(idle[i]->answer(10000).find("200 OK"), std::string::npos) << "idle connection " << i;
    }
}

TEST_F(ConnectionTest, SlowClientsAreCutAtTheirDeadlineWhileOthersAreServed)
{
    // A byte every 200 ms: every read comes within the read timeout, the whole never within its deadline.
    const struct {
        const char* name;
        std::string opening;
    } cases[] = {
        {"slow headers", "GET /health HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: "},
        {"slow body", "POST /getSkeletonData HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: "
                      "application/x-www-form-urlencoded\r\nContent-Length: 1000\r\n\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        constexpr int SLOW = 4; // twice the static role's workers
        std::vector<std::unique_ptr<RawConnection>> slow;
        for (int i = 0; i < SLOW; ++i) {
            slow.push_back(std::make_unique<RawConnection>(app_->port("static")));
            ASSERT_TRUE(slow.back()->isOpen());
            ASSERT_TRUE(slow.back()->send(c.opening));
        }
        std::vector<bool> isCut(SLOW, false);
        std::thread other([this] { expectAnswered("static"); });
        for (int tick = 0; tick < 75; ++tick) {
            for (int i = 0; i < SLOW; ++i) {
                if (!isCut[i]) {
                    slow[i]->send("a");
                    isCut[i] = slow[i]->checkIsClosedByServer(0);
                }
            }
            if (std::find(isCut.begin(), isCut.end(), false) == isCut.end()) {
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        other.join();
        // Generous: a 1 s deadline, a second of draining, and two slow clients queued behind the first two.
        for (int i = 0; i < SLOW; ++i) {
            EXPECT_TRUE(isCut[i]) << "slow client " << i << " still connected after 15 s";
        }
        expectAnswered("static");
    }
}

} // namespace
} // namespace servertest
