// Linked into every test program of the client: a handler that throws fails
// the running test in any build type, where the program alone would log it
// and carry on (or, in a debug build, stop at an assertion).

#include "platform/HandlerFaults.hpp"

#include <gtest/gtest.h>

namespace {

class FailOnHandlerFault : public ::testing::Environment {
public:
    void SetUp() override
    {
        platform::HandlerFaults::setHook([](const std::string& origin, const std::string& cause) {
            ADD_FAILURE() << origin << " threw: " << cause;
        });
    }
};

const ::testing::Environment* const FAIL_ON_HANDLER_FAULT = ::testing::AddGlobalTestEnvironment(new FailOnHandlerFault);

} // namespace
