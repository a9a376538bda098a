#pragma once

#include "ClipboardService.hpp"

namespace platform {

// The desktop's clipboard through SDL; needs SDL's video started (an SdlHost open).
class SdlClipboardService : public ClipboardService {
public:
    std::string text() const override;
    void setText(const std::string& text) override;
};

} // namespace platform
