/*
 * Runs HTTP requests and image loads on one I/O thread around a curl multi handle. send and
 * loadImage wrap their arguments in a Transfer, enqueue queues it under the mutex and wakes the
 * thread, and run starts it, drives it and passes its result to finish, which posts the
 * completion. A Transfer has one owner at a time: the queue, then the active list, until it is
 * finished and destroyed. shutdown stops and joins the thread and turns completions still waiting
 * in the loop into no-ops.
 */
#include "CurlHttpService.hpp"

#include "Image.hpp"
#include "Log.hpp"
#include "Runtime.hpp"

#include <curl/curl.h>

#include <atomic>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

namespace {

const char* const COMPONENT = "http";

// curl's global setup has to come before its other calls; the once flag lets several services be
// constructed, even from different threads.
void initCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Separates failures of TLS or of the protocol rule from plain network trouble.
// CURLE_UNSUPPORTED_PROTOCOL belongs here because curl reports it when a redirect leads to a
// scheme that start does not allow, such as from https to http.
bool checkIsSecurityFailure(CURLcode code)
{
    switch (code) {
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_USE_SSL_FAILED:
    case CURLE_SSL_ENGINE_INITFAILED:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_SHUTDOWN_FAILED:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_CLIENTCERT:
        return true;
    default:
        return false;
    }
}

// A line break inside a name or value would end the header early and turn the rest into a header
// of its own.
bool checkIsHeaderSafe(const std::string& text) { return text.find_first_of("\r\n") == std::string::npos; }

bool startsWithHttps(const std::string& url) { return url.size() >= 8 && curl_strnequal(url.c_str(), "https://", 8); }

} // namespace

struct CurlHttpService::Impl {
    // One request on its way through the service. curl keeps raw pointers to it and to its
    // errorText, so it must not move in memory while its handle lives; that is why the lists hold
    // unique_ptrs. send fills completion and loadImage fills imageCompletion, and finish tells the
    // two apart by the latter.
    struct Transfer {
        HttpRequest request;
        Completion completion;           // a plain request
        ImageCompletion imageCompletion; // an image, decoded here before it is handed over
        Post post;
        std::size_t maxBodyBytes = 0;
        std::string body;
        bool isTooLarge = false;
        CURL* easy = nullptr;
        curl_slist* headers = nullptr;
        char errorText[CURL_ERROR_SIZE] = {};

        // The easy handle goes first because it still points at the header list. By then it must
        // have left the multi handle.
        ~Transfer()
        {
            if (easy != nullptr) {
                curl_easy_cleanup(easy);
            }
            curl_slist_free_all(headers);
        }
    };

    Options options;
    Post post;
    // Shared with every completion handed to the loop: once false, they do nothing.
    std::shared_ptr<std::atomic<bool>> isOpen = std::make_shared<std::atomic<bool>>(true);
    // Driven by the I/O thread; other threads only call curl_multi_wakeup on it, which curl
    // permits from any thread.
    CURLM* multi = nullptr;
    std::thread thread;
    std::mutex mutex;
    std::deque<std::unique_ptr<Transfer>> incoming; // guarded by mutex
    bool isStopping = false;                        // guarded by mutex
    std::vector<std::unique_ptr<Transfer>> active;  // I/O thread only

    // Collects the body up to the cap. With a cap of 10 and 8 bytes held, a chunk of 2 fits, while
    // a chunk of 3 makes 11: the flag is set and the 0 makes curl fail with a write error, which
    // responseOf then words as an oversized answer.
    static size_t onData(char* data, size_t size, size_t count, void* user)
    {
        auto* transfer = static_cast<Transfer*>(user);
        const size_t bytes = size * count;
        if (transfer->body.size() + bytes > transfer->maxBodyBytes) {
            transfer->isTooLarge = true;
            return 0; // aborts the transfer
        }
        transfer->body.append(data, bytes);
        return bytes;
    }

    // Runs on the caller's thread. A request that arrives without a runtime to post to, or after
    // shutdown, is dropped and its completion is not called.
    void enqueue(std::unique_ptr<Transfer> transfer)
    {
        if (!transfer->post) {
            Runtime* runtime = Runtime::exists() ? &Runtime::current() : nullptr;
            if (runtime == nullptr) {
                log::warn(COMPONENT, "no runtime to complete a request on; dropped");
                return;
            }
            transfer->post = [runtime](std::function<void()> work) { runtime->post(std::move(work)); };
        }
        {
            std::lock_guard lock(mutex);
            if (isStopping) {
                return;
            }
            incoming.push_back(std::move(transfer));
        }
        // Cuts the wait in run short, which could otherwise last a second. A wakeup sent while the
        // thread is not waiting is remembered and ends its next wait at once.
        curl_multi_wakeup(multi);
    }

    // Sets up the easy handle and adds it to the multi handle, on the I/O thread. On false the
    // caller still has to finish the transfer, as no message will come for it.
    bool start(Transfer& t)
    {
        t.easy = curl_easy_init();
        if (t.easy == nullptr) {
            return false;
        }
        CURL* e = t.easy;
        const HttpRequest& r = t.request;
        // Lets run find the Transfer again from the bare handle in a curl message.
        curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
        curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, options.maxRedirects > 0 ? 1L : 0L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, options.maxRedirects);
        // A request begun over https may only be redirected to https; one begun over http may go
        // to either.
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, startsWithHttps(r.url) ? "https" : "http,https");
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        // 2 demands that the certificate also names the host, beyond being validly signed.
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!options.caBundle.empty()) {
            curl_easy_setopt(e, CURLOPT_CAINFO, options.caBundle.c_str());
        }
        // Keeps curl from using signals for timeouts, which does not go well with several threads.
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, options.connectTimeoutMs);
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, options.totalTimeoutMs);
        // Rejects early when the server announces a larger size; onData still counts, since an
        // answer may carry no length or grow when decompressed.
        curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.maxBodyBytes));
        curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, ""); // the cap applies to the decoded bytes
        curl_easy_setopt(e, CURLOPT_USERAGENT, options.userAgent.c_str());
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Impl::onData);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorText);

        if (r.method == HttpMethod::GET) {
            curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
        } else {
            curl_easy_setopt(e, CURLOPT_POST, 1L);
            // The size has to be set before the copy: curl then copies exactly that many bytes,
            // where it would otherwise stop at the first zero byte.
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
            curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, r.body.c_str());
            if (r.method != HttpMethod::POST) {
                // Changes only the verb, so these methods still send their body the way POST does.
                // curl copies the string, so the temporary may die here.
                curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, std::string(methodName(r.method)).c_str());
            }
        }
        // The server answers at once; waiting for "100 Continue" only costs a round trip.
        t.headers = curl_slist_append(t.headers, "Expect:");
        if (r.method != HttpMethod::GET && !r.contentType.empty() && checkIsHeaderSafe(r.contentType)) {
            t.headers = curl_slist_append(t.headers, ("Content-Type: " + r.contentType).c_str());
        }
        for (const auto& [name, value] : r.headers) {
            // Only the bad header is skipped and the request still goes out. The warning names
            // neither the header nor its value.
            if (name.empty() || !checkIsHeaderSafe(name) || !checkIsHeaderSafe(value) ||
                name.find(':') != std::string::npos) {
                log::warn(COMPONENT, "a malformed header was left out of a request");
                continue;
            }
            t.headers = curl_slist_append(t.headers, (name + ": " + value).c_str());
        }
        // curl keeps the pointer rather than a copy, so the list has to live as long as the easy
        // handle.
        curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
        return curl_multi_add_handle(multi, e) == CURLM_OK;
    }

    // ANSWERED means the exchange completed, whatever the status: a 404 or 500 is ANSWERED too.
    // The body is moved out, so this is called once for a transfer.
    HttpResponse responseOf(Transfer& t, CURLcode code)
    {
        HttpResponse response;
        if (code == CURLE_OK) {
            long status = 0;
            curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
            response.outcome = HttpResponse::Outcome::ANSWERED;
            response.status = static_cast<int>(status);
            response.body = std::move(t.body);
            return response;
        }
        response.outcome =
            checkIsSecurityFailure(code) ? HttpResponse::Outcome::SECURITY_ERROR : HttpResponse::Outcome::IO_ERROR;
        if (t.isTooLarge || code == CURLE_FILESIZE_EXCEEDED) {
            response.detail = "answer larger than " + std::to_string(t.maxBodyBytes) + " bytes";
        } else {
            // The buffer stays empty when the failure came before curl could write to it, as when
            // start got no handle; curl's general text for the code then serves.
            response.detail = t.errorText[0] != '\0' ? std::string(t.errorText) : curl_easy_strerror(code);
        }
        log::warn(COMPONENT, std::string(methodName(t.request.method)) + " " +
                                 HttpService::loggableAddress(t.request.url) + " failed: " + response.detail);
        return response;
    }

    // Turns the result into work for the loop and empties the transfer on the way. It runs on the
    // I/O thread, so decoding an image does not hold up the loop.
    void finish(Transfer& t, CURLcode code)
    {
        HttpResponse response = responseOf(t, code);
        // The posted work holds this flag instead of the service, since it may run after the
        // service is gone. It reads the flag when it runs, not when it is posted.
        auto open = isOpen;
        if (t.imageCompletion) {
            // Needs the address, so it comes before the request is moved into the closure.
            std::shared_ptr<Image> image = imageOf(response, t.request.url);
            t.post([open, request = std::move(t.request), completion = std::move(t.imageCompletion),
                    image = std::move(image)] {
                if (*open) {
                    HttpService::runCompletion(request, completion, image);
                }
            });
            return;
        }
        t.post([open, request = std::move(t.request), completion = std::move(t.completion),
                response = std::move(response)] {
            if (*open) {
                HttpService::runCompletion(request, completion, response);
            }
        });
    }

    void run()
    {
        while (true) {
            std::deque<std::unique_ptr<Transfer>> arrived;
            {
                std::lock_guard lock(mutex);
                if (isStopping) {
                    break;
                }
                // Takes the whole queue in one step, so that callers of enqueue do not wait while
                // handles are set up.
                arrived.swap(incoming);
            }
            for (auto& transfer : arrived) {
                if (start(*transfer)) {
                    active.push_back(std::move(transfer));
                } else {
                    // This transfer never joins active; it is destroyed with arrived at the end of
                    // the round.
                    finish(*transfer, CURLE_FAILED_INIT);
                }
            }
            int running = 0;
            curl_multi_perform(multi, &running);
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
                if (message->msg != CURLMSG_DONE) {
                    continue;
                }
                // Handle and result are copied out first, because removing the handle invalidates
                // the message.
                CURL* easy = message->easy_handle;
                const CURLcode code = message->data.result;
                Transfer* transfer = nullptr;
                curl_easy_getinfo(easy, CURLINFO_PRIVATE, &transfer);
                curl_multi_remove_handle(multi, easy);
                finish(*transfer, code);
                // Destroys the Transfer and with it the easy handle, so it has to follow both the
                // removal from multi and finish.
                std::erase_if(active, [transfer](const auto& t) { return t.get() == transfer; });
            }
            // Sleeps until a socket is ready, a wakeup arrives or a second has passed.
            curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
        // Transfers still under way at shutdown are abandoned without a completion. Their handles
        // leave multi before clear destroys them.
        for (auto& transfer : active) {
            curl_multi_remove_handle(multi, transfer->easy);
        }
        active.clear();
    }
};

CurlHttpService::CurlHttpService(Options options, Post post) : impl_(std::make_unique<Impl>())
{
    initCurlOnce();
    impl_->options = std::move(options);
    impl_->post = std::move(post);
    impl_->multi = curl_multi_init();
    // Started last, as the thread reads the options and multi set above without a lock.
    impl_->thread = std::thread([impl = impl_.get()] { impl->run(); });
}

CurlHttpService::CurlHttpService() : CurlHttpService(Options{}) {}

CurlHttpService::~CurlHttpService()
{
    shutdown();
    // Comes after the join in shutdown, when no thread uses multi and no easy handle is attached
    // to it.
    curl_multi_cleanup(impl_->multi);
}

void CurlHttpService::send(HttpRequest request, Completion completion)
{
    auto transfer = std::make_unique<Impl::Transfer>();
    transfer->request = std::move(request);
    // A null completion becomes one that does nothing, so runCompletion gets a callable one.
    transfer->completion = completion ? std::move(completion) : Completion([](const HttpResponse&) {});
    transfer->post = impl_->post;
    transfer->maxBodyBytes = impl_->options.maxBodyBytes;
    impl_->enqueue(std::move(transfer));
}

void CurlHttpService::loadImage(const std::string& url, ImageCompletion completion)
{
    auto transfer = std::make_unique<Impl::Transfer>();
    transfer->request.url = url;
    transfer->imageCompletion = completion ? std::move(completion) : ImageCompletion([](std::shared_ptr<Image>) {});
    transfer->post = impl_->post;
    transfer->maxBodyBytes = impl_->options.maxBodyBytes;
    impl_->enqueue(std::move(transfer));
}

// Later calls return early. It joins the I/O thread, so it must not be called from that thread,
// for instance from within a post function.
void CurlHttpService::shutdown()
{
    {
        std::lock_guard lock(impl_->mutex);
        if (impl_->isStopping) {
            return;
        }
        impl_->isStopping = true;
        // Requests not yet started are dropped without their completions being called.
        impl_->incoming.clear();
    }
    *impl_->isOpen = false;
    curl_multi_wakeup(impl_->multi);
    if (impl_->thread.joinable()) {
        impl_->thread.join();
    }
}

} // namespace platform
