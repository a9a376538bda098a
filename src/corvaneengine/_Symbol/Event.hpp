#pragma once

#include "corvaneengine/Func.hpp"

#include "platform/InputEvent.hpp"

#include <cstdint>
#include <limits>

namespace corvaneengine {

// What an input handler receives; a new record for every delivered event.
struct Event {
    // The key code of the device's back key ("keydown" only reaches the earliest registration).
    static constexpr std::uint32_t BACK_KEY_CODE = platform::KeyCode::BACK;

    // Stage coordinates of the touch or pointer ("tap", "touchstart", "touchmove", "touchend"); NaN otherwise.
    double x = std::numeric_limits<double>::quiet_NaN();
    double y = std::numeric_limits<double>::quiet_NaN();
    // "wheel": the wheel's delta as the platform reports it; NaN otherwise.
    double wheelDelta = std::numeric_limits<double>::quiet_NaN();
    // "touchstart" and "touchend" on phones and tablets: pairs a touch's end with its start; 0 elsewhere.
    int touchPointID = 0;
    // "keydown" and "keyup": the platform's key code.
    std::uint32_t keyCode = 0;
};

using EventHandler = Func<void(const Event&)>;

} // namespace corvaneengine
