/*
 * Logs calls and replies from a table the test fills, while status events go through the Runtime's
 * queue to the listener.
 */
#include "MemoryNativeExtension.hpp"

#include "HandlerFaults.hpp"
#include "Runtime.hpp"

namespace platform {

bool MemoryNativeExtension::connect(const std::string& extensionId, StatusListener listener)
{
    connectedId = extensionId;
    listener_ = std::move(listener);
    // Any id is accepted; connectedId lets the test check which one was asked for.
    return true;
}

nlohmann::json MemoryNativeExtension::call(const std::string& functionName, const Arguments& arguments)
{
    calls.push_back({functionName, arguments});
    auto found = results.find(functionName);
    return found == results.end() ? nlohmann::json() : found->second;
}

void MemoryNativeExtension::sendStatus(const std::string& code)
{
    Runtime::current().post([this, code] {
        // Read at delivery, not when posted: a connect() in between redirects the event to the new
        // listener, and without a listener it is dropped.
        if (listener_) {
            StatusListener listener = listener_; // a copy: the listener may reconnect
            HandlerFaults::call([&] { listener(code); }, [&] { return "native answer \"" + code + "\""; });
        }
    });
}

std::vector<std::string> MemoryNativeExtension::calledNames() const
{
    std::vector<std::string> names;
    for (const Call& c : calls) {
        names.push_back(c.functionName);
    }
    return names;
}

} // namespace platform
