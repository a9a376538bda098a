#pragma once

#include "HandlerFaults.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

class Image;

// The methods a request can use.
// DEL is DELETE on the wire (DELETE itself is a macro in some system headers).
enum class HttpMethod { GET, POST, PUT, DEL };

// One request: everything goes on the wire as given.
struct HttpRequest {
    HttpMethod method = HttpMethod::GET;
    std::string url;                                          // full address, query string included
    std::string body;                                         // sent with every method but GET
    std::string contentType;                                  // of the body; empty: none is sent
    std::vector<std::pair<std::string, std::string>> headers; // extra header lines, in order
};

// How one request ended.
struct HttpResponse {
    enum class Outcome {
        ANSWERED,       // an answer arrived; status and body hold it
        IO_ERROR,       // no answer: no connection, a time-out, a broken or oversized answer
        SECURITY_ERROR, // refused by the transport's security rules (TLS, certificates, protocol)
    };
    Outcome outcome = Outcome::IO_ERROR;
    int status = 0;     // the HTTP status of the final answer; 0 without one
    std::string body;   // the answer's body, bytes as received
    std::string detail; // why it failed, for the log only; never holds the body or the request
    bool checkIsAnswered() const { return outcome == Outcome::ANSWERED; }
};

// The HTTP client. Every call is made on the loop's thread, and every
// completion runs there later, never inside the call that started it; each
// request completes exactly once unless the service is shut down first.
class HttpService {
public:
    using Completion = std::function<void(const HttpResponse& response)>;
    // The decoded image, or null when it could not be fetched or decoded.
    using ImageCompletion = std::function<void(std::shared_ptr<Image> image)>;

    virtual ~HttpService() = default;

    virtual void send(HttpRequest request, Completion completion) = 0;
    // Fetches url with GET and decodes the body as PNG or JPEG (imageOf). This
    // one decodes in the completion, on the loop's thread; a service with
    // threads of its own decodes there instead.
    virtual void loadImage(const std::string& url, ImageCompletion completion);

    // The most pixels a picture from the web may have: a banner needs a few
    // megapixels at most, and a larger one would stall its decoding and take
    // four bytes a pixel.
    static constexpr std::int64_t MAX_IMAGE_PIXELS = 2048 * 2048;
    // The picture an answer to loadImage carries; null when no answer came,
    // its status is outside 200..299, or the body is no PNG or JPEG. A picture
    // whose header gives more than MAX_IMAGE_PIXELS is refused before
    // anything is decoded, and one whose data inflates far past what its
    // header's size needs fails while decoding (Image::decodeOfSize).
    // Refusals are logged with the address of url.
    static std::shared_ptr<Image> imageOf(const HttpResponse& response, const std::string& url);

    // "GET", "POST", "PUT", "DELETE".
    static std::string_view methodName(HttpMethod method);
    // Scheme, host and path only: queries and bodies may hold credentials.
    static std::string loggableAddress(const std::string& url);
    // Runs completion on the loop; one that throws is logged as this request's (HandlerFaults).
    template <class Handler, class Result>
    static void runCompletion(const HttpRequest& request, const Handler& completion, const Result& result);
    // The method of that name (exact, upper case); false for any other text.
    static bool parseMethod(std::string_view name, HttpMethod& method);
    static constexpr std::string_view FORM_CONTENT_TYPE = "application/x-www-form-urlencoded";
};

template <class Handler, class Result>
void HttpService::runCompletion(const HttpRequest& request, const Handler& completion, const Result& result)
{
    HandlerFaults::call([&] { completion(result); },
                        [&] {
                            return "completion of " + std::string(methodName(request.method)) + " " +
                                   loggableAddress(request.url);
                        });
}

} // namespace platform
