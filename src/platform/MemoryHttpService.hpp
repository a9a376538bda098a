#pragma once

#include "HttpService.hpp"

#include <cstddef>
#include <functional>
#include <vector>

namespace platform {

// The HTTP service for tests: records every request and completes none by
// itself; the test answers or fails each one. Completions are handed to the
// loop through the post function (by default the current Runtime's post), so
// they run at the next tick as real ones would.
class MemoryHttpService : public HttpService {
public:
    // Hands work to the loop's thread.
    using Post = std::function<void(std::function<void()>)>;

    explicit MemoryHttpService(Post post = {});

    void send(HttpRequest request, Completion completion) override;

    // Every request sent, in order; index i names the i-th.
    std::vector<HttpRequest> requests;
    // Whether request i still waits for its completion.
    bool checkIsPending(std::size_t index) const;
    std::size_t pendingCount() const;

    // Completes request index with an answer. Each request completes once;
    // completing it again, or an index never sent, is a fault of the test (asserts).
    void answer(std::size_t index, std::string body, int status = 200);
    // Completes request index without an answer.
    void fail(std::size_t index, HttpResponse::Outcome outcome = HttpResponse::Outcome::IO_ERROR);
    void complete(std::size_t index, HttpResponse response);
    // The last request sent (asserts that there is one).
    const HttpRequest& last() const;
    std::size_t lastIndex() const { return requests.size() - 1; }

private:
    Post post_;
    std::vector<Completion> completions_; // parallel to requests; empty once completed
};

} // namespace platform
