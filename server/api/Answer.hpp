#pragma once

#include <string>

#include <httplib.h>
#include <nlohmann/json.hpp>

namespace server {

// How answers are written: JSON, with "null" for a refused operation.
class Answer {
public:
    static void json(httplib::Response& res, const nlohmann::json& value, int status = 200);
    // The game's "refused": the JSON text null.
    static void refused(httplib::Response& res, int status = 200);
    static void text(httplib::Response& res, const std::string& body, const char* contentType, int status = 200);
};

} // namespace server
