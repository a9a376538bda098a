#pragma once

#include "HttpService.hpp"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace platform {

// The HTTP service over libcurl: every transfer runs on one I/O thread of its
// own (connections are kept and reused), and completions are handed to the
// loop with Runtime::post. HTTPS verifies the peer's certificate and host name;
// only http and https are spoken, and a redirect never leaves https.
class CurlHttpService : public HttpService {
public:
    struct Options {
        long connectTimeoutMs = 10000;              // connection set-up, TLS handshake included
        long totalTimeoutMs = 30000;                // the whole transfer, redirects included
        std::size_t maxBodyBytes = 8 * 1024 * 1024; // a larger answer fails as an I/O error
        long maxRedirects = 5;
        std::string caBundle; // PEM file of trusted roots; empty: the system's store
        std::string userAgent = "marrowick";
    };
    // Hands work to the loop's thread; called on the I/O thread.
    using Post = std::function<void(std::function<void()>)>;

    // With no post function, completions go to the Runtime that was current
    // when the request was sent.
    explicit CurlHttpService(Options options, Post post = {});
    CurlHttpService(); // default options
    // Shuts down.
    ~CurlHttpService() override;
    CurlHttpService(const CurlHttpService&) = delete;
    CurlHttpService& operator=(const CurlHttpService&) = delete;

    void send(HttpRequest request, Completion completion) override;
    // Decodes on the I/O thread, so the loop only receives the finished image.
    void loadImage(const std::string& url, ImageCompletion completion) override;

    // Abandons every transfer and joins the I/O thread; no completion runs
    // afterwards, not even one already handed to the loop, and later requests
    // are dropped. Call it before the Runtime that completions go to is gone.
    // Idempotent; loop thread only.
    void shutdown();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace platform
