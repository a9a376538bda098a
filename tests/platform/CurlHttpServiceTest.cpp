#include "PlatformFixture.hpp"

#include "platform/CurlHttpService.hpp"
#include "platform/Image.hpp"

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <fstream>
#include <future>
#include <mutex>
#include <sstream>
#include <thread>

namespace platform::test {
namespace {

// A server on a free loopback port, answering on its own thread until stopped.
class LoopbackServer {
public:
    explicit LoopbackServer(std::unique_ptr<httplib::Server> server = std::make_unique<httplib::Server>())
        : server_(std::move(server))
    {}
    ~LoopbackServer() { stop(); }

    httplib::Server& routes() { return *server_; }
    // Listens from here on (the port accepts connections as soon as this returns).
    void start()
    {
        port_ = server_->bind_to_any_port("127.0.0.1");
        ASSERT_GT(port_, 0);
        thread_ = std::thread([this] { server_->listen_after_bind(); });
    }
    void stop()
    {
        if (thread_.joinable()) {
            server_->stop();
            thread_.join();
        }
    }
    std::string url(const std::string& path, const std::string& scheme = "http") const
    {
        return scheme + "://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
};

// A port nothing listens on: bound once to find a free one, then closed.
int closedPort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

// Receives the work the service hands to the loop, so the test thread can
// wait for a completion without a runtime.
class Inbox {
public:
    CurlHttpService::Post post()
    {
        return [this](std::function<void()> work) {
            std::lock_guard lock(mutex_);
            work_.push_back(std::move(work));
            arrived_.notify_all();
        };
    }
    // Runs the next completion handed over; false when none comes within the bound.
    bool runNext()
    {
        std::unique_lock lock(mutex_);
        if (!arrived_.wait_for(lock, std::chrono::seconds(20), [this] { return !work_.empty(); })) {
            return false;
        }
        auto work = std::move(work_.front());
        work_.pop_front();
        lock.unlock();
        work();
        return true;
    }
    void runAll()
    {
        std::deque<std::function<void()>> batch;
        {
            std::lock_guard lock(mutex_);
            batch.swap(work_);
        }
        for (auto& work : batch) {
            work();
        }
    }

private:
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::deque<std::function<void()>> work_;
};

class CurlHttpServiceTest : public ::testing::Test {
protected:
    HttpResponse sendAndWait(CurlHttpService& http, HttpRequest request)
    {
        HttpResponse result;
        bool isDone = false;
        http.send(std::move(request), [&](const HttpResponse& response) {
            result = response;
            isDone = true;
        });
        EXPECT_TRUE(inbox.runNext()) << "no completion";
        EXPECT_TRUE(isDone);
        return result;
    }
    CurlHttpService::Options options()
    {
        CurlHttpService::Options o;
        o.connectTimeoutMs = 5000;
        o.totalTimeoutMs = 10000;
        return o;
    }

    Inbox inbox;
    LoopbackServer server;
};

TEST_F(CurlHttpServiceTest, FormBodiesReachTheServerWithTheirMethodAndTheAnswerComesBack)
{
    const auto echo = [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(req.method + "|" + req.get_header_value("Content-Type") + "|" + req.body + "|" +
                            req.get_param_value("now"),
                        "text/plain");
    };
    server.routes().Post("/op", echo);
    server.routes().Put("/op", echo);
    server.routes().Delete("/op", echo);
    server.routes().Get("/op", echo);
    server.start();
    CurlHttpService http(options(), inbox.post());
    const std::string body = "name=%ED%95%B4%EA%B3%A8&x=a%26b%3Dc&__ENCRYPT=%00A";
    for (HttpMethod method : {HttpMethod::POST, HttpMethod::PUT, HttpMethod::DEL}) {
        SCOPED_TRACE(std::string(HttpService::methodName(method)));
        const HttpResponse response =
            sendAndWait(http, {method, server.url("/op?1717"), body, std::string(HttpService::FORM_CONTENT_TYPE), {}});
        ASSERT_EQ(response.outcome, HttpResponse::Outcome::ANSWERED) << response.detail;
        EXPECT_EQ(response.status, 200);
        EXPECT_EQ(response.body,
                  std::string(HttpService::methodName(method)) + "|application/x-www-form-urlencoded|" + body + "|");
    }
    const HttpResponse got = sendAndWait(http, {HttpMethod::GET, server.url("/op?now=42"), "", "", {}});
    EXPECT_EQ(got.body, "GET||" + std::string("|42"));
}

TEST_F(CurlHttpServiceTest, AnswersKeepTheirStatusAndAnEmptyBodyStaysEmpty)
{
    server.routes().Post("/empty", [](const httplib::Request&, httplib::Response& res) { res.status = 200; });
    server.routes().Post("/refused", [](const httplib::Request&, httplib::Response& res) {
        res.status = 400;
        res.set_content("null", "application/json");
    });
    server.start();
    CurlHttpService http(options(), inbox.post());
    const HttpResponse empty = sendAndWait(http, {HttpMethod::POST, server.url("/empty"), "a=1", "", {}});
    EXPECT_EQ(empty.outcome, HttpResponse::Outcome::ANSWERED);
    EXPECT_EQ(empty.status, 200);
    EXPECT_EQ(empty.body, "");
    const HttpResponse refused = sendAndWait(http, {HttpMethod::POST, server.url("/refused"), "", "", {}});
    EXPECT_EQ(refused.status, 400);
    EXPECT_EQ(refused.body, "null");
}

TEST_F(CurlHttpServiceTest, AClosedPortIsAnIoError)
{
    CurlHttpService http(options(), inbox.post());
    const std::string url = "http://127.0.0.1:" + std::to_string(closedPort()) + "/op";
    const HttpResponse response = sendAndWait(http, {HttpMethod::POST, url, "a=1", "", {}});
    EXPECT_EQ(response.outcome, HttpResponse::Outcome::IO_ERROR);
    EXPECT_EQ(response.status, 0);
    EXPECT_FALSE(response.detail.empty());
}

TEST_F(CurlHttpServiceTest, AnAnswerOverTheCapIsRefusedWithOrWithoutALength)
{
    const std::string big(64 * 1024, 'x');
    server.routes().Get("/sized",
                        [&](const httplib::Request&, httplib::Response& res) { res.set_content(big, "text/plain"); });
    server.routes().Get("/chunked", [&](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("text/plain", [&](size_t offset, httplib::DataSink& sink) {
            if (offset < big.size()) {
                sink.write(big.data() + offset, std::min<size_t>(4096, big.size() - offset));
            } else {
                sink.done();
            }
            return true;
        });
    });
    server.start();
    CurlHttpService::Options capped = options();
    capped.maxBodyBytes = 16 * 1024;
    CurlHttpService http(capped, inbox.post());
    for (const char* path : {"/sized", "/chunked"}) {
        SCOPED_TRACE(path);
        const HttpResponse response = sendAndWait(http, {HttpMethod::GET, server.url(path), "", "", {}});
        EXPECT_EQ(response.outcome, HttpResponse::Outcome::IO_ERROR);
        EXPECT_TRUE(response.body.empty());
        EXPECT_NE(response.detail.find("larger"), std::string::npos) << response.detail;
    }
    capped.maxBodyBytes = big.size();
    CurlHttpService roomy(capped, inbox.post());
    EXPECT_EQ(sendAndWait(roomy, {HttpMethod::GET, server.url("/chunked"), "", "", {}}).body.size(), big.size());
}

TEST_F(CurlHttpServiceTest, AnAnswerThatTakesTooLongIsAnIoError)
{
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    server.routes().Get("/slow", [released](const httplib::Request&, httplib::Response& res) {
        released.wait();
        res.set_content("late", "text/plain");
    });
    server.start();
    CurlHttpService::Options quick = options();
    quick.totalTimeoutMs = 300;
    CurlHttpService http(quick, inbox.post());
    const HttpResponse response = sendAndWait(http, {HttpMethod::GET, server.url("/slow"), "", "", {}});
    release.set_value();
    EXPECT_EQ(response.outcome, HttpResponse::Outcome::IO_ERROR);
}

TEST_F(CurlHttpServiceTest, ShutdownDropsEveryPendingCompletion)
{
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::promise<void> reached;
    server.routes().Get("/slow", [&, released](const httplib::Request&, httplib::Response& res) {
        reached.set_value();
        released.wait();
        res.set_content("late", "text/plain");
    });
    server.routes().Get("/fast",
                        [](const httplib::Request&, httplib::Response& res) { res.set_content("done", "text/plain"); });
    server.start();
    int completions = 0;
    {
        CurlHttpService http(options(), inbox.post());
        http.send({HttpMethod::GET, server.url("/fast"), "", "", {}}, [&](const HttpResponse&) { ++completions; });
        ASSERT_TRUE(inbox.runNext()); // the first one completes as usual
        http.send({HttpMethod::GET, server.url("/fast"), "", "", {}}, [&](const HttpResponse&) { ++completions; });
        http.send({HttpMethod::GET, server.url("/slow"), "", "", {}}, [&](const HttpResponse&) { ++completions; });
        reached.get_future().wait();
        http.shutdown();
        http.send({HttpMethod::GET, server.url("/fast"), "", "", {}}, [&](const HttpResponse&) { ++completions; });
    }
    release.set_value();
    inbox.runAll(); // whatever was handed over before the shutdown does nothing now
    EXPECT_EQ(completions, 1);
}

TEST_F(CurlHttpServiceTest, WithoutAPostFunctionCompletionsGoToTheRuntime)
{
    server.routes().Post("/op",
                         [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
    server.start();
    ManualClock clock;
    RecordingSystemService system;
    MemoryPersistentObjects persistent;
    Runtime runtime(Runtime::Services{&clock, nullptr, &system, &persistent, nullptr});
    CurlHttpService http(options(), {});
    std::string body;
    http.send({HttpMethod::POST, server.url("/op"), "", "", {}}, [&](const HttpResponse& r) { body = r.body; });
    // The runtime's queue is the only way in: tick until the answer has been delivered.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (body.empty() && std::chrono::steady_clock::now() < deadline) {
        runtime.tick();
        std::this_thread::yield();
    }
    EXPECT_EQ(body, "ok");
    http.shutdown();
}

TEST_F(CurlHttpServiceTest, ImagesAreDecodedAndFailuresGiveNull)
{
    Image picture(4, 3);
    const auto file =
        std::filesystem::temp_directory_path() / ("marrowick-curl-" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(picture.savePng(file));
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::filesystem::remove(file);
    const std::string png = bytes.str();
    server.routes().Get("/face.png",
                        [&](const httplib::Request&, httplib::Response& res) { res.set_content(png, "image/png"); });
    server.routes().Get(
        "/text", [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
    server.start();
    CurlHttpService http(options(), inbox.post());
    for (const auto& [path, width] : {std::pair{"/face.png", 4}, {"/text", 0}, {"/missing.png", 0}}) {
        SCOPED_TRACE(path);
        std::shared_ptr<Image> image;
        bool isDone = false;
        http.loadImage(server.url(path), [&](std::shared_ptr<Image> i) {
            image = std::move(i);
            isDone = true;
        });
        ASSERT_TRUE(inbox.runNext());
        EXPECT_TRUE(isDone);
        EXPECT_EQ(image ? image->width() : 0, width);
    }
}

// A self-signed certificate for 127.0.0.1 (or another name) and its key.
struct Certificate {
    X509* cert = nullptr;
    EVP_PKEY* key = nullptr;
    std::string pem;

    explicit Certificate(const std::string& subjectAltName)
    {
        key = EVP_EC_gen("P-256");
        cert = X509_new();
        X509_set_version(cert, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        X509_gmtime_adj(X509_getm_notBefore(cert), -60);
        X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("loopback"), -1, -1,
                                   0);
        X509_set_issuer_name(cert, name);
        X509V3_CTX context;
        X509V3_set_ctx_nodb(&context);
        X509V3_set_ctx(&context, cert, cert, nullptr, nullptr, 0);
        for (const auto& [nid, value] : {std::pair{NID_subject_alt_name, subjectAltName},
                                         {NID_basic_constraints, std::string("critical,CA:TRUE")}}) {
            X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str());
            X509_add_ext(cert, extension, -1);
            X509_EXTENSION_free(extension);
        }
        X509_sign(cert, key, EVP_sha256());
        BIO* out = BIO_new(BIO_s_mem());
        PEM_write_bio_X509(out, cert);
        char* data = nullptr;
        const long length = BIO_get_mem_data(out, &data);
        pem.assign(data, static_cast<std::size_t>(length));
        BIO_free(out);
    }
    ~Certificate()
    {
        X509_free(cert);
        EVP_PKEY_free(key);
    }
};

class CurlTlsTest : public CurlHttpServiceTest {
protected:
    std::string trust(const Certificate& certificate)
    {
        caFile = std::filesystem::temp_directory_path() / ("marrowick-ca-" + std::to_string(::getpid()) + ".pem");
        std::ofstream(caFile) << certificate.pem;
        return caFile.string();
    }
    void TearDown() override
    {
        if (!caFile.empty()) {
            std::filesystem::remove(caFile);
        }
    }
    std::filesystem::path caFile;
};

TEST_F(CurlTlsTest, CertificatesAreVerifiedForPeerAndHost)
{
    struct Case {
        const char* name;
        std::string subjectAltName;
        bool isTrusted;
        HttpResponse::Outcome expected;
    };
    const Case cases[] = {
        {"trusted and for this host", "IP:127.0.0.1", true, HttpResponse::Outcome::ANSWERED},
        {"not trusted", "IP:127.0.0.1", false, HttpResponse::Outcome::SECURITY_ERROR},
        {"trusted but for another host", "DNS:other.test", true, HttpResponse::Outcome::SECURITY_ERROR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Certificate certificate(c.subjectAltName);
        LoopbackServer tls(std::make_unique<httplib::SSLServer>(certificate.cert, certificate.key));
        tls.routes().Post(
            "/op", [](const httplib::Request&, httplib::Response& res) { res.set_content("secure", "text/plain"); });
        tls.start();
        CurlHttpService::Options o = options();
        o.caBundle = c.isTrusted ? trust(certificate) : trust(Certificate("IP:127.0.0.1"));
        auto http = std::make_unique<CurlHttpService>(o, inbox.post());
        const HttpResponse response = sendAndWait(*http, {HttpMethod::POST, tls.url("/op", "https"), "a=1", "", {}});
        EXPECT_EQ(response.outcome, c.expected) << response.detail;
        if (c.expected == HttpResponse::Outcome::ANSWERED) {
            EXPECT_EQ(response.body, "secure");
        }
        http.reset(); // closes its kept connection, so the server need not wait it out
        tls.stop();
    }
}

TEST_F(CurlTlsTest, HttpsToAPlainServerIsASecurityError)
{
    server.routes().Post("/op", [](const httplib::Request&, httplib::Response& res) { res.set_content("x", "a/b"); });
    server.start();
    CurlHttpService http(options(), inbox.post());
    const HttpResponse response = sendAndWait(http, {HttpMethod::POST, server.url("/op", "https"), "", "", {}});
    EXPECT_EQ(response.outcome, HttpResponse::Outcome::SECURITY_ERROR) << response.detail;
}

} // namespace
} // namespace platform::test
