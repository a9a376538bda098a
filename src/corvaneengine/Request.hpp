#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <string>

namespace platform {
struct HttpRequest;
}

namespace protocol {
class FormFields;
}

namespace corvaneengine {

// One web request with plain form fields. Constructing it sends it; the
// object may be dropped at once, the request goes on. Exactly one of the two
// handlers runs, later, on the loop's thread: callback with the answer's text
// when a non-empty answer arrives with a success status, errorHandler
// otherwise (no answer, an empty one, an error status). No detail of a
// failure reaches the caller, and nothing is retried. The handlers run even
// when their caller is gone: a handler that touches a node is that node's
// guard (Node::guard), which does nothing once the node was removed.
class Request {
public:
    using ErrorHandler = std::function<void()>;
    using Callback = std::function<void(const std::string& text)>;

    // url is the full address. method is "GET", "POST", "PUT" or "DELETE";
    // another text is sent as GET. params is an object of field values
    // (strings, numbers, Booleans, null) or null for no fields.
    Request(const std::string& url, const std::string& method, const nlohmann::json& params, ErrorHandler errorHandler,
            Callback callback);
    virtual ~Request() = default;

    // The text a field value travels as: strings as they are, numbers in
    // decimal (3, 1.5), Booleans "true"/"false", null "null", anything else
    // its JSON text.
    static std::string fieldText(const nlohmann::json& value);
    // The address to send to: url unchanged for "GET", otherwise url + "?" +
    // nowMs, so that no cache between us and the server answers in its place.
    static std::string addressOf(const std::string& url, const std::string& method, std::int64_t nowMs);

protected:
    Request() = default;

    // Now in milliseconds since the Unix epoch, from the runtime's Unix clock.
    static std::int64_t nowMs();
    // The fields of params in its iteration order; none for null or a non-object.
    static protocol::FormFields fieldsOf(const nlohmann::json& params);
    // Hands request to the runtime's HTTP service; the handlers run as the class comment says.
    static void send(platform::HttpRequest request, ErrorHandler errorHandler, Callback callback);
};

} // namespace corvaneengine
