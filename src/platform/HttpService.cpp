#include "HttpService.hpp"

#include "Image.hpp"

namespace platform {

void HttpService::loadImage(const std::string& url, ImageCompletion completion)
{
    HttpRequest request;
    request.url = url;
    send(std::move(request), [completion = std::move(completion)](const HttpResponse& response) {
        const bool isOk = response.checkIsAnswered() && response.status >= 200 && response.status <= 299;
        completion(isOk ? Image::decode(response.body) : nullptr);
    });
}

std::string_view HttpService::methodName(HttpMethod method)
{
    switch (method) {
    case HttpMethod::GET:
        return "GET";
    case HttpMethod::POST:
        return "POST";
    case HttpMethod::PUT:
        return "PUT";
    case HttpMethod::DEL:
        return "DELETE";
    }
    return "GET";
}

std::string HttpService::loggableAddress(const std::string& url)
{
    const std::size_t end = url.find_first_of("?#");
    std::string address = url.substr(0, end);
    return address.size() > 200 ? address.substr(0, 200) + "..." : address;
}

bool HttpService::parseMethod(std::string_view name, HttpMethod& method)
{
    for (HttpMethod candidate : {HttpMethod::GET, HttpMethod::POST, HttpMethod::PUT, HttpMethod::DEL}) {
        if (name == methodName(candidate)) {
            method = candidate;
            return true;
        }
    }
    return false;
}

} // namespace platform
