/*
 * Holds the parts of the HTTP client that need no transport: turning an answer into a picture, and
 * naming methods and addresses. loadImage wraps the picture callback in an ordinary completion and
 * passes it to the virtual send. When the answer arrives, imageOf checks it from cheap to costly:
 * status, size in the header, then the full decode.
 */
#include "HttpService.hpp"

#include "Image.hpp"
#include "Log.hpp"

namespace platform {

void HttpService::loadImage(const std::string& url, ImageCompletion completion)
{
    HttpRequest request;
    request.url = url;
    // The lambda keeps its own copy of url, because it runs after this call has returned and the
    // caller's string may be gone.
    send(std::move(request), [url, completion = std::move(completion)](const HttpResponse& response) {
        completion(imageOf(response, url));
    });
}

std::shared_ptr<Image> HttpService::imageOf(const HttpResponse& response, const std::string& url)
{
    if (!response.checkIsAnswered() || response.status < 200 || response.status > 299) {
        return nullptr;
    }
    int width = 0;
    int height = 0;
    if (!Image::readSize(response.body, width, height)) {
        log::warn("http", "not a PNG or JPEG image: " + loggableAddress(url));
        return nullptr;
    }
    // Widened before multiplying, since 65536 x 65536 does not fit an int. The limit itself is
    // allowed: 4096 x 1024 passes.
    if (static_cast<std::int64_t>(width) * height > MAX_IMAGE_PIXELS) {
        log::warn("http", "refused a picture of " + std::to_string(width) + " x " + std::to_string(height) +
                              " pixels, more than " + std::to_string(MAX_IMAGE_PIXELS) + ": " + loggableAddress(url));
        return nullptr;
    }
    std::shared_ptr<Image> image = Image::decodeOfSize(response.body, width, height);
    if (!image) {
        log::warn("http", "a broken PNG or JPEG image, or one whose data outgrows its size: " + loggableAddress(url));
    }
    return image;
}

std::string HttpService::loggableAddress(const std::string& url)
{
    const std::size_t end = url.find_first_of("?#");
    std::string address = url.substr(0, end);
    return address.size() > 200 ? address.substr(0, 200) + "..." : address;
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

bool HttpService::parseMethod(std::string_view name, HttpMethod& method)
{
    // On a failed match, method keeps the value the caller gave it.
    for (HttpMethod candidate : {HttpMethod::GET, HttpMethod::POST, HttpMethod::PUT, HttpMethod::DEL}) {
        if (name == methodName(candidate)) {
            method = candidate;
            return true;
        }
    }
    return false;
}

} // namespace platform
