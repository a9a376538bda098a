#pragma once

#include "corvaneengine/Request.hpp"

#include <string>

namespace corvaneengine {

// A request whose fields, with a fresh random "__SEED", travel enciphered as
// the one form field "__ENCRYPT" (the game server's envelope). Sent and
// completed like Request; a "POST" is the only method the server takes.
class EncryptionRequest : public Request {
public:
    // The request-cipher key shared with the game server. The start-up
    // installs the deployment's key before the first request; until then it
    // holds a one-character placeholder. A secret: never logged.
    static std::string encryptionKey;

    EncryptionRequest(const std::string& url, const std::string& method, const nlohmann::json& params,
                      ErrorHandler errorHandler, Callback callback);

    // The body for params: the envelope sealed with key around the fields and seed.
    static std::string bodyOf(const std::string& key, const nlohmann::json& params, const std::string& seed);
};

} // namespace corvaneengine
