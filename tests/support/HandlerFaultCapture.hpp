#pragma once

#include "platform/HandlerFaults.hpp"

#include <string>
#include <vector>

namespace testsupport {

// For tests of the logged path: while it lives, handler faults are collected
// here instead of failing the test.
class HandlerFaultCapture {
public:
    struct Fault {
        std::string origin;
        std::string cause;
    };

    HandlerFaultCapture()
        : previous_(platform::HandlerFaults::setHook([this](const std::string& origin, const std::string& cause) {
              faults.push_back({origin, cause});
          }))
    {}
    ~HandlerFaultCapture() { platform::HandlerFaults::setHook(previous_); }
    HandlerFaultCapture(const HandlerFaultCapture&) = delete;
    HandlerFaultCapture& operator=(const HandlerFaultCapture&) = delete;

    std::vector<Fault> faults;

private:
    platform::HandlerFaults::Hook previous_;
};

} // namespace testsupport
