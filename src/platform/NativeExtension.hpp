#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

namespace platform {

// The app's native extension as the device runtime offers it: functions
// called by name with arguments (texts and numbers), answers to asynchronous
// calls as status events carrying a code, and results fetched afterwards by
// calling a result function by name. Status events reach the listener on the
// loop's thread (through Runtime::post), never inside the call that caused them.
class NativeExtension {
public:
    using Arguments = std::vector<nlohmann::json>;
    using StatusListener = std::function<void(const std::string& code)>;

    virtual ~NativeExtension() = default;
    // Opens the extension's context; false when this extension is not the one
    // asked for (then nothing is delivered). A later call replaces the listener.
    virtual bool connect(const std::string& extensionId, StatusListener listener) = 0;
    // Runs the named function; its synchronous result, null when it gives none.
    virtual nlohmann::json call(const std::string& functionName, const Arguments& arguments) = 0;
};

} // namespace platform
