#pragma once

#include <string>

namespace platform {

// The system clipboard, as plain UTF-8 text. Used on the loop's thread.
class ClipboardService {
public:
    virtual ~ClipboardService() = default;
    // The clipboard's text; empty when it holds none (or no text).
    virtual std::string text() const = 0;
    virtual void setText(const std::string& text) = 0;
};

} // namespace platform
