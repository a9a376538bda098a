/*
 * Carries one request through its handler and writes the response. All refusals send the same null
 * body; they differ in log event, level and status, so the log tells more than the client learns.
 */
#include "server/api/GameCall.hpp"

#include "server/api/Answer.hpp"
#include "server/api/ClientAddress.hpp"

namespace server {

std::string GameCall::clientAddress() const
{
    return ClientAddress::of(request_, services_.settings.gameTrustForwardedFor);
}

std::optional<GameCall::Caller> GameCall::readCaller()
{
    const auto id = reader_.positiveId("skeletonId");
    const auto secureKey = reader_.text("secureKey", FieldReader::MAX_SECURE_KEY_BYTES);
    if (!id || !secureKey) {
        refuseCaller(id.value_or(0));
        return std::nullopt;
    }
    return Caller{*id, *secureKey};
}

void GameCall::answer(const nlohmann::json& value, int status) { Answer::json(response_, value, status); }

void GameCall::refuse(const std::string& reason)
{
    services_.logger.limited(Logger::Level::INFO, "game.refused", {{"path", path()}, {"reason", reason}});
    Answer::refused(response_);
}

void GameCall::refuseCaller(std::int64_t skeletonId)
{
    // Logs the claimed id, which is 0 when it could not be read, and leaves the secure key out.
    services_.logger.limited(Logger::Level::WARN, "caller.refused", {{"path", path()}, {"skeletonId", skeletonId}});
    Answer::refused(response_);
}

void GameCall::refuseLimited(const char* event, std::int64_t retryAfterSeconds)
{
    // The caller names the event, so each limit has its own entry in the log.
    services_.logger.limited(Logger::Level::WARN, event, {{"path", path()}, {"address", clientAddress()}});
    response_.set_header("Retry-After", std::to_string(retryAfterSeconds));
    // Other refusals keep the default status 200.
    Answer::refused(response_, 429);
}

} // namespace server
