#pragma once

#include "NativeExtension.hpp"

#include <map>

namespace platform {

// The in-memory twin of the native extension, for tests: it records every
// call, answers each function with the result set for it, and sends the
// status events a test asks for.
class MemoryNativeExtension : public NativeExtension {
public:
    struct Call {
        std::string functionName;
        Arguments arguments;
        bool operator==(const Call&) const = default;
    };

    bool connect(const std::string& extensionId, StatusListener listener) override;
    nlohmann::json call(const std::string& functionName, const Arguments& arguments) override;
    // Posts a status event with code to the running Runtime (delivered at its next tick).
    void sendStatus(const std::string& code);
    // The names of the recorded calls, in order.
    std::vector<std::string> calledNames() const;

    std::vector<Call> calls;
    // Function name to the result it gives (null for names not listed).
    std::map<std::string, nlohmann::json> results;
    std::string connectedId; // empty until connect()

private:
    StatusListener listener_;
};

} // namespace platform
