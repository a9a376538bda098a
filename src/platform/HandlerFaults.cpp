/*
 * Reports exceptions thrown by handlers: report extracts a message, logs it and passes it to one
 * replaceable, process-wide hook. where shortens a source location into a label.
 */
#include "HandlerFaults.hpp"

#include "Log.hpp"

#include <cassert>
#include <string_view>

namespace platform {

namespace {

// Long enough for any library's message; a parse error quoting what it read stops here.
constexpr std::size_t MAX_CAUSE_LENGTH = 300;

// Debug builds start with a hook that asserts, builds with NDEBUG with none.
HandlerFaults::Hook startHook()
{
#ifndef NDEBUG
    return [](const std::string&, const std::string&) { assert(false && "a handler threw; see the log"); };
#else
    return nullptr;
#endif
}

// A function-local static is built on first use, so even code running during static initialisation
// finds it ready.
HandlerFaults::Hook& currentHook()
{
    static HandlerFaults::Hook hook = startHook();
    return hook;
}

// Rethrowing is the way to look inside an exception_ptr; the pointer must not be null.
std::string causeOf(const std::exception_ptr& fault)
{
    std::string cause;
    try {
        std::rethrow_exception(fault);
    } catch (const std::exception& e) {
        cause = e.what();
    } catch (...) {
        cause = "an exception that is no std::exception";
    }
    if (cause.size() > MAX_CAUSE_LENGTH) {
        cause = cause.substr(0, MAX_CAUSE_LENGTH) + "...";
    }
    return cause;
}

} // namespace

void HandlerFaults::report(const std::string& origin, const std::exception_ptr& fault)
{
    const std::string cause = causeOf(fault);
    // Logged before the hook runs, since the debug hook aborts.
    log::error("handler", origin + " threw: " + cause);
    const Hook hook = currentHook(); // a copy: the hook may replace itself
    if (hook) {
        hook(origin, cause);
    }
}

// Returns the old hook so a caller can restore it; an empty hook leaves only the log.
HandlerFaults::Hook HandlerFaults::setHook(Hook hook)
{
    Hook previous = std::move(currentHook());
    currentHook() = std::move(hook);
    return previous;
}

std::string HandlerFaults::where(const std::source_location& location)
{
    std::string_view file = location.file_name();
    // From the top of the tree: "corvaneengine/Node.cpp" for sources, "tests/..." for the rest.
    if (const std::size_t at = file.rfind("src/"); at != std::string_view::npos && (at == 0 || file[at - 1] == '/')) {
        file.remove_prefix(at + 4);
    } else if (const std::size_t slash = file.rfind('/'); slash != std::string_view::npos) {
        // Keeps the last folder and the name: "/w/tests/a.cpp" becomes "tests/a.cpp".
        const std::size_t parent = file.rfind('/', slash == 0 ? 0 : slash - 1);
        file.remove_prefix(parent == std::string_view::npos ? 0 : parent + 1);
    }
    return std::string(file) + ":" + std::to_string(location.line());
}

} // namespace platform
