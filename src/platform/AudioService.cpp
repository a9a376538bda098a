/*
 * Builds a post function that looks the runtime up at each call, not when built.
 */
#include "AudioService.hpp"

#include "Runtime.hpp"

namespace platform {

AudioService::Post AudioService::runtimePost()
{
    return [](std::function<void()> work) {
        if (Runtime::exists()) Runtime::current().post(std::move(work));
    };
}

} // namespace platform
