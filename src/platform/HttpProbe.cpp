/*
 * Performs one synchronous GET through a curl handle that lives for the length of the call, drops
 * the body and hands back just the status code.
 */
#include "HttpProbe.hpp"

#include <curl/curl.h>

namespace platform {

namespace {

// curl takes a return value other than the full byte count as a write error, which would turn a
// good answer into 0.
std::size_t discard(char*, std::size_t size, std::size_t count, void*) { return size * count; }

} // namespace

int HttpProbe::getStatus(const std::string& url, std::int64_t timeoutMs)
{
    CURL* curl = curl_easy_init();
    if (curl == nullptr) {
        return 0;
    }
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(timeoutMs));
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // The asterisk matches every host, so proxy settings in the environment do not divert the
    // request.
    curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &discard);
    long status = 0;
    if (curl_easy_perform(curl) == CURLE_OK) {
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    }
    curl_easy_cleanup(curl);
    return static_cast<int>(status);
}

} // namespace platform
