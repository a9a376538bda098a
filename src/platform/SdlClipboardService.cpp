/*
 * Reads and writes the system clipboard's text through SDL; with nothing to read the text is
 * empty, and a failed write is only logged.
 */
#include "SdlClipboardService.hpp"

#include "Log.hpp"

#include <SDL.h>

namespace platform {

std::string SdlClipboardService::text() const
{
    if (SDL_HasClipboardText() != SDL_TRUE) {
        return {};
    }
    char* raw = SDL_GetClipboardText();
    if (raw == nullptr) {
        return {};
    }
    std::string text(raw);
    // SDL allocated this copy, so SDL must free it.
    SDL_free(raw);
    return text;
}

void SdlClipboardService::setText(const std::string& text)
{
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        log::warn("clipboard", std::string("cannot set the clipboard: ") + SDL_GetError());
    }
}

} // namespace platform
