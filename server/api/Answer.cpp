/*
 * Fills in the status, body and content type of an HTTP response.
 */
#include "server/api/Answer.hpp"

namespace server {

void Answer::json(httplib::Response& res, const nlohmann::json& value, int status)
{
    res.status = status;
    // The replace handler writes invalid UTF-8 as U+FFFD; the default one would throw.
    res.set_content(value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), "application/json");
}

void Answer::refused(httplib::Response& res, int status)
{
    res.status = status;
    res.set_content("null", "application/json");
}

void Answer::text(httplib::Response& res, const std::string& body, const char* contentType, int status)
{
    res.status = status;
    res.set_content(body, contentType);
}

} // namespace server
