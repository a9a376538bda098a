/*
 * Answers requests with a JSON account of what arrived, so that a test can compare the bytes sent
 * with the fields decoded from them. The constructor registers the handlers, start() binds a port
 * and listens on a second thread, and stop() ends the listening and joins that thread.
 */
#include "EnvelopeEchoServer.hpp"

#include "protocol/FormEncoding.hpp"
#include "protocol/RequestEnvelope.hpp"

#include <nlohmann/json.hpp>

#include <optional>

namespace loopbacktest {

namespace {

void echo(const httplib::Request& req, httplib::Response& res, const std::optional<protocol::FormFields>& fields,
          const std::string& reason)
{
    nlohmann::json pairs = nullptr;
    if (fields) {
        // Pairs in an array keep repeated names and their order, which an object would lose. No
        // fields at all gives an empty array; a failed decoding gives null.
        pairs = nlohmann::json::array();
        for (const auto& [name, value] : fields->fields()) {
            pairs.push_back({name, value});
        }
    }
    const nlohmann::json answer = {
        {"method", req.method}, {"target", req.target}, {"contentType", req.get_header_value("Content-Type")},
        {"body", req.body},     {"fields", pairs},      {"reason", reason}};
    // By default dump() throws on text that is not valid UTF-8, so such bytes in a request are
    // replaced instead.
    res.set_content(answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), "application/json");
}

std::string queryOf(const std::string& target)
{
    // "/form?a=1" gives "a=1"; without a question mark the result is empty.
    const std::size_t mark = target.find('?');
    return mark == std::string::npos ? std::string() : target.substr(mark + 1);
}

} // namespace

EnvelopeEchoServer::EnvelopeEchoServer(std::string key) : key_(std::move(key))
{
    server_.Post("/envelope", [this](const httplib::Request& req, httplib::Response& res) {
        auto opened = protocol::RequestEnvelope::open(key_, req.body);
        echo(req, res, opened.fields, opened.reason);
    });
    server_.Post("/form", [](const httplib::Request& req, httplib::Response& res) {
        echo(req, res, protocol::FormEncoding::decode(req.body), "");
    });
    server_.Get("/form", [](const httplib::Request& req, httplib::Response& res) {
        echo(req, res, protocol::FormEncoding::decode(queryOf(req.target)), "");
    });
    server_.Post("/empty", [](const httplib::Request&, httplib::Response& res) { res.status = 200; });
    server_.Post("/null",
                 [](const httplib::Request&, httplib::Response& res) { res.set_content("null", "application/json"); });
}

// Destroying a thread that is still joinable would end the program.
EnvelopeEchoServer::~EnvelopeEchoServer() { stop(); }

bool EnvelopeEchoServer::start()
{
    port_ = server_.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) {
        return false;
    }
    // Reset for a repeated start. The flag also ends the wait below if listening stops before the
    // server was seen running.
    isFinished_ = false;
    thread_ = std::thread([this] {
        server_.listen_after_bind();
        isFinished_ = true;
    });
    // stop() only acts on a running server, so do not return before it runs.
    while (!server_.is_running() && !isFinished_) {
        std::this_thread::yield();
    }
    return true;
}

void EnvelopeEchoServer::stop()
{
    // Makes a call before start(), or a second call, do nothing.
    if (thread_.joinable()) {
        server_.stop();
        thread_.join();
    }
}

std::string EnvelopeEchoServer::url(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

} // namespace loopbacktest
