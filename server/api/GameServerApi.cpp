/*
 * Routes every operation through one handler: find the table row by path, open the body in the
 * form the row names, wrap it all in a GameCall and run the row's function. A body that cannot be
 * opened is answered here with status 400, so handlers always start with readable fields.
 */
#include "server/api/GameServerApi.hpp"

#include "protocol/FormEncoding.hpp"
#include "protocol/RequestEnvelope.hpp"
#include "server/api/Answer.hpp"
#include "server/api/GameCall.hpp"
#include "server/api/HttpListener.hpp"

namespace server {

void GameServerApi::install(httplib::Server& server)
{
    // One pattern for all: the library tries its patterns one by one.
    std::string pattern = "/(";
    for (const auto& operation : GameOperations::all()) {
        // The bar goes before each name but the first, when the pattern is still "/(" with size 2.
        // Two names a and b give "/(a|b)".
        pattern += (pattern.size() > 2 ? "|" : "") + std::string(operation.name);
    }
    pattern += ")";
    // The lambda keeps this pointer, so the object must outlive the server's use of the route.
    server.Post(pattern, [this](const httplib::Request& req, httplib::Response& res) {
        // The pattern starts with "/", so a matched path has a first character to drop.
        if (const GameOperation* operation = GameOperations::find(std::string_view(req.path).substr(1))) {
            handle(*operation, req, res);
        } else {
            Answer::refused(res, 404);
        }
    });
    HttpListener::refuseOtherMethods(server, pattern, false, true);
}

void GameServerApi::handle(const GameOperation& operation, const httplib::Request& req, httplib::Response& res)
{
    Logger& logger = services_.logger;
    std::optional<protocol::FormFields> fields;
    if (operation.form == GameOperation::Form::PLAIN) {
        fields = protocol::FormEncoding::decode(req.body);
        // A repeated name makes the form ambiguous, so it is rejected like an undecodable body.
        if (!fields || fields->hasDuplicateNames()) {
            logger.limited(Logger::Level::WARN, "form.rejected",
                           {{"path", req.path}, {"reason", "body is not a form"}});
            Answer::refused(res, 400);
            return;
        }
    } else {
        auto opened = protocol::RequestEnvelope::open(services_.settings.cipherKey, req.body);
        if (!opened.fields) {
            // The reason only: the body may hold credentials.
            logger.limited(Logger::Level::WARN, "envelope.rejected",
                           {{"path", req.path}, {"reason", opened.reason}, {"bodyBytes", req.body.size()}});
            Answer::refused(res, 400);
            return;
        }
        fields = std::move(opened.fields);
    }
    // The call refers to the fields and the response without owning them; both outlive the
    // handler, which runs to its end here.
    GameCall call(services_, req, *fields, res);
    operation.handler(call);
}

} // namespace server
