#pragma once

#include <exception>
#include <functional>
#include <source_location>
#include <string>
#include <utility>

namespace platform {

// Where the loop calls out to code above it (timers, frame scripts, listeners,
// posted work, completions), an exception that code lets out stops here: it is
// logged with the handler's origin and the loop goes on with the next handler.
// The fault hook runs after the log line: debug builds start with one that
// asserts, so a faulty handler stops a debug run where it happened; test
// programs install one that fails the running test. Loop thread only.
class HandlerFaults {
public:
    using Hook = std::function<void(const std::string& origin, const std::string& cause)>;

    HandlerFaults() = delete;

    // Runs handler(); when it throws, reports the fault as coming from origin()
    // (called only then) and returns false.
    template <class Handler, class Origin>
    static bool call(Handler&& handler, Origin&& origin)
    {
        try {
            std::forward<Handler>(handler)();
            return true;
        } catch (...) {
            report(origin(), std::current_exception());
        }
        return false;
    }
    // Logs the fault ("<origin> threw: <cause>") and runs the hook.
    static void report(const std::string& origin, const std::exception_ptr& fault);
    // Replaces what runs after the log line (null: nothing more) and returns the previous hook.
    static Hook setHook(Hook hook);
    // "corvaneengine/Node.cpp:211": where code that registered a handler stands.
    static std::string where(const std::source_location& location);
};

} // namespace platform
