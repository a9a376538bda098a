/*
 * Keeps the active flag in step with an ordered log of the calls.
 */
#include "MemoryTextInputService.hpp"

namespace platform {

void MemoryTextInputService::start()
{
    isActive = true;
    calls.push_back("start");
}

void MemoryTextInputService::stop()
{
    isActive = false;
    calls.push_back("stop");
}

} // namespace platform
