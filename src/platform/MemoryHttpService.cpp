/*
 * Keeps each request and its completion under one index until a test answers or fails that index.
 * Both ways end in complete(), which empties the slot and hands the completion to post_.
 */
#include "MemoryHttpService.hpp"

#include "Runtime.hpp"

#include <algorithm>
#include <cassert>

namespace platform {

MemoryHttpService::MemoryHttpService(Post post) : post_(std::move(post))
{
    if (!post_) {
        // The Runtime is looked up when work is posted, not here, so construction needs no current
        // Runtime.
        post_ = [](std::function<void()> work) { Runtime::current().post(std::move(work)); };
    }
}

void MemoryHttpService::send(HttpRequest request, Completion completion)
{
    requests.push_back(std::move(request));
    // An empty slot means completed, so a request sent without a completion gets one that does
    // nothing and still counts as pending.
    completions_.push_back(completion ? std::move(completion) : Completion([](const HttpResponse&) {}));
}

bool MemoryHttpService::checkIsPending(std::size_t index) const
{
    return index < completions_.size() && static_cast<bool>(completions_[index]);
}

std::size_t MemoryHttpService::pendingCount() const
{
    return static_cast<std::size_t>(
        std::count_if(completions_.begin(), completions_.end(), [](const Completion& c) { return bool(c); }));
}

void MemoryHttpService::answer(std::size_t index, std::string body, int status)
{
    HttpResponse response;
    response.outcome = HttpResponse::Outcome::ANSWERED;
    response.status = status;
    response.body = std::move(body);
    complete(index, std::move(response));
}

void MemoryHttpService::fail(std::size_t index, HttpResponse::Outcome outcome)
{
    HttpResponse response;
    response.outcome = outcome;
    response.detail = "failed by the test";
    complete(index, std::move(response));
}

void MemoryHttpService::complete(std::size_t index, HttpResponse response)
{
    if (!checkIsPending(index)) {
        assert(false && "request not sent or already completed");
        return;
    }
    Completion completion = std::move(completions_[index]);
    // Cleared before posting, so a second completion is refused even while the first waits to run.
    completions_[index] = nullptr;
    // The request is copied because a later send() may reallocate requests before this work runs.
    post_([request = requests[index], completion = std::move(completion), response = std::move(response)] {
        runCompletion(request, completion, response);
    });
}

const HttpRequest& MemoryHttpService::last() const
{
    assert(!requests.empty());
    return requests.back();
}

} // namespace platform
