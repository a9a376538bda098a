/*
 * Replaces the held text and counts the call, even when the text is unchanged.
 */
#include "MemoryClipboardService.hpp"

namespace platform {

void MemoryClipboardService::setText(const std::string& text)
{
    text_ = text;
    ++writes;
}

} // namespace platform
