#include "server/api/HttpListener.hpp"

#include <algorithm>
#include <array>
#include <string_view>

#include "server/api/Answer.hpp"
#include "server/api/HttpServer.hpp"
#include "server/api/WorkerPool.hpp"

namespace server {

namespace {

// Paths are logged shortened; queries never (a careless client may put a password there).
std::string loggedPath(const std::string& path) { return path.size() > 200 ? path.substr(0, 200) + "..." : path; }

// The method as logged: what a request line that does not parse puts there
// may be any bytes of the connection, a password among them.
std::string loggedMethod(const std::string& method)
{
    static constexpr std::array<std::string_view, 9> VERBS = {"GET",   "HEAD",    "POST",  "PUT",    "DELETE",
                                                              "PATCH", "OPTIONS", "TRACE", "CONNECT"};
    return std::find(VERBS.begin(), VERBS.end(), method) != VERBS.end() ? method : "(other)";
}

} // namespace

HttpListener::HttpListener(std::string role, const ListenerSettings& listener, const ServerSettings& settings,
                           Logger& logger, std::function<bool()> isHealthy)
    : role_(std::move(role)), listener_(listener), logger_(logger), server_(std::make_unique<HttpServer>())
{
    auto& s = *server_;
    const auto threads = static_cast<std::size_t>(listener_.threads);
    s.new_task_queue = [threads] { return new WorkerPool(threads); };
    s.set_tcp_nodelay(true);
    s.set_keep_alive_max_count(static_cast<std::size_t>(settings.keepAliveMaxRequests));
    s.set_keep_alive_timeout(settings.keepAliveSeconds);
    s.set_read_timeout(settings.readTimeoutSeconds, 0);
    s.set_write_timeout(settings.readTimeoutSeconds, 0);
    s.set_payload_max_length(settings.maxBodyBytes);
    s.setRequestDeadlines(std::chrono::seconds(settings.headerTimeoutSeconds),
                          std::chrono::seconds(settings.bodyTimeoutSeconds));

    s.set_logger([this](const httplib::Request& req, const httplib::Response& res) {
        const auto level = res.status >= 500   ? Logger::Level::ERROR
                           : res.status >= 400 ? Logger::Level::WARN
                                               : Logger::Level::DEBUG;
        if (!logger_.checkIsEnabled(level)) {
            return;
        }
        nlohmann::json fields = {
            {"role", role_},        {"method", loggedMethod(req.method)}, {"path", loggedPath(req.path)},
            {"status", res.status}, {"bodyBytes", req.body.size()},       {"remoteAddr", req.remote_addr}};
        // Any client can cause answers of 4xx at will; errors of our own are all kept.
        if (level == Logger::Level::WARN) {
            logger_.limited(level, "http.answer", std::move(fields));
        } else {
            logger_.log(level, "http.answer", std::move(fields));
        }
    });
    s.set_exception_handler([this](const httplib::Request& req, httplib::Response& res, std::exception_ptr ep) {
        std::string what = "unknown";
        try {
            if (ep) {
                std::rethrow_exception(ep);
            }
        } catch (const std::exception& e) {
            what = e.what();
        } catch (...) {
        }
        logger_.error("http.internalError", {{"role", role_}, {"path", loggedPath(req.path)}, {"cause", what}});
        // Not null, which the game reads as a refusal (no skeleton, no purchase): an empty
        // answer, which every caller takes for a failure whatever it makes of the status.
        Answer::text(res, "", "text/plain", 500);
    });
    s.set_error_handler(httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& res) {
        if (!res.body.empty() || res.status >= 500) {
            return httplib::Server::HandlerResponse::Unhandled;
        }
        res.set_content("null", "application/json");
        return httplib::Server::HandlerResponse::Handled;
    }));
    s.Get("/health", [this, isHealthy](const httplib::Request&, httplib::Response& res) {
        const bool isOk = !isHealthy || isHealthy();
        Answer::json(res, {{"status", isOk ? "ok" : "unavailable"}, {"role", role_}}, isOk ? 200 : 503);
    });
}

HttpListener::~HttpListener() { stop(); }

bool HttpListener::bind()
{
    if (listener_.port == 0) {
        port_ = server_->bind_to_any_port(listener_.host);
    } else {
        port_ = server_->bind_to_port(listener_.host, listener_.port) ? listener_.port : -1;
    }
    if (port_ > 0) {
        server_->widenBacklog();
    }
    return port_ > 0;
}

void HttpListener::start()
{
    isFinished_ = false;
    thread_ = std::thread([this] {
        server_->listen_after_bind();
        isFinished_ = true;
    });
    // stop() only acts on a running server, so do not return before it runs.
    while (!server_->is_running() && !isFinished_) {
        std::this_thread::yield();
    }
}

void HttpListener::stop()
{
    if (server_) {
        server_->stop();
    }
    if (thread_.joinable()) {
        thread_.join();
    }
}

void HttpListener::refuseOtherMethods(httplib::Server& server, const std::string& pattern, bool isGetServed,
                                      bool isPostServed)
{
    const auto notAllowed = [](const httplib::Request&, httplib::Response& res) { Answer::refused(res, 405); };
    if (!isGetServed) {
        server.Get(pattern, notAllowed);
    }
    if (!isPostServed) {
        server.Post(pattern, notAllowed);
    }
    server.Put(pattern, notAllowed);
    server.Patch(pattern, notAllowed);
    server.Delete(pattern, notAllowed);
    server.Options(pattern, notAllowed);
}

} // namespace server
