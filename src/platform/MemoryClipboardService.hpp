#pragma once

#include "ClipboardService.hpp"

namespace platform {

// A clipboard of its own for tests and for runtimes with no system clipboard.
class MemoryClipboardService : public ClipboardService {
public:
    std::string text() const override { return text_; }
    void setText(const std::string& text) override;
    int writes = 0; // setText calls so far

private:
    std::string text_;
};

} // namespace platform
