#pragma once

#include "TextInputService.hpp"

#include <string>
#include <vector>

namespace platform {

// Records what the runtime asked of the text input, for tests.
class MemoryTextInputService : public TextInputService {
public:
    void start() override;
    void stop() override;
    void setCaretRect(const Rect& stageRect) override { caretRect = stageRect; }

    bool isActive = false;
    std::vector<std::string> calls; // "start" and "stop" in order
    Rect caretRect;
};

} // namespace platform
