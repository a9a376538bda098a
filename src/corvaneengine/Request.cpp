/*
 * Builds one form request from a method, an address and JSON fields, and hands it to the runtime's
 * HTTP service. The constructor does the preparation: address first, then fields, then their
 * encoding, which goes into the query for GET and into the body otherwise. send reduces every
 * outcome to one of two handlers and keeps them alive in the completion lambda, so nothing refers
 * back to the Request object.
 */
#include "corvaneengine/Request.hpp"

#include "corvaneengine/NumberText.hpp"

#include "platform/HttpService.hpp"
#include "platform/Log.hpp"
#include "platform/Runtime.hpp"
#include "protocol/FormEncoding.hpp"
#include "protocol/FormFields.hpp"

#include <charconv>
#include <cmath>
#include <memory>

namespace corvaneengine {

namespace {

const char* const COMPONENT = "Request";

} // namespace

Request::Request(const std::string& url, const std::string& method, const nlohmann::json& params,
                 ErrorHandler errorHandler, Callback callback)
{
    platform::HttpRequest request;
    if (!platform::HttpService::parseMethod(method, request.method)) {
        request.method = platform::HttpMethod::GET;
    }
    request.url = addressOf(url, method, nowMs());
    protocol::FormFields fields = fieldsOf(params);
    // Compares the caller's text, not the parsed method, just as addressOf does. A GET carries its
    // time as this field, while any other text already got it in the address.
    if (method == "GET") {
        fields.set("now", std::to_string(nowMs()));
    }
    const std::string encoded = protocol::FormEncoding::encode(fields);
    if (request.method == platform::HttpMethod::GET) {
        if (!encoded.empty()) {
            // The address may already have a query, either from the caller or, when another method
            // text fell back to GET, from addressOf; the fields then join with "&".
            request.url += (request.url.find('?') == std::string::npos ? "?" : "&") + encoded;
        }
    } else {
        request.body = encoded;
        request.contentType = platform::HttpService::FORM_CONTENT_TYPE;
    }
    send(std::move(request), std::move(errorHandler), std::move(callback));
}

std::string Request::fieldText(const nlohmann::json& value)
{
    if (value.is_null()) {
        return "null";
    }
    if (value.is_string()) {
        return value.get<std::string>();
    }
    if (value.is_boolean()) {
        return value.get<bool>() ? "true" : "false";
    }
    // Integers must be caught before the general number case: as a double, 9007199254740993 would
    // lose its last digit.
    if (value.is_number_integer()) {
        return value.dump();
    }
    if (value.is_number()) {
        return numberText(value.get<double>());
    }
    return value.dump();
}

std::string Request::addressOf(const std::string& url, const std::string& method, std::int64_t nowMs)
{
    return method == "GET" ? url : url + "?" + std::to_string(nowMs);
}

std::int64_t Request::nowMs() { return platform::Runtime::current().unixClock().nowMs(); }

protocol::FormFields Request::fieldsOf(const nlohmann::json& params)
{
    protocol::FormFields fields;
    if (!params.is_object()) {
        if (!params.is_null()) {
            platform::log::error(COMPONENT, "request fields are not an object; none sent");
        }
        return fields;
    }
    for (const auto& [name, value] : params.items()) {
        fields.add(name, fieldText(value));
    }
    return fields;
}

void Request::send(platform::HttpRequest request, ErrorHandler errorHandler, Callback callback)
{
    auto& runtime = platform::Runtime::current();
    // Shared because fail is copied, into the posted task or the completion lambda; the copies all
    // use one handler, and an empty one is skipped.
    auto onError = std::make_shared<ErrorHandler>(std::move(errorHandler));
    auto fail = [onError] {
        if (*onError) {
            (*onError)();
        }
    };
    platform::HttpService* http = runtime.http();
    if (http == nullptr) {
        platform::log::error(COMPONENT, "no HTTP service; the request fails");
        runtime.post(fail); // never inside the constructor
        return;
    }
    http->send(std::move(request), [fail, callback = std::move(callback)](const platform::HttpResponse& response) {
        const bool isSuccess = response.checkIsAnswered() && response.status >= 200 && response.status <= 299;
        if (response.checkIsAnswered() && !isSuccess) {
            platform::log::warn(COMPONENT,
                                "answer with status " + std::to_string(response.status) + " taken as a failure");
        }
        // An empty body fails even with a success status: a 204 runs errorHandler without the
        // warning above, which is only for answered requests outside 200 to 299.
        if (!isSuccess || response.body.empty()) {
            fail();
            return;
        }
        if (callback) {
            callback(response.body);
        }
    });
}

} // namespace corvaneengine
