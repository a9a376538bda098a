/*
 * Reads the caller's claimed id and key, checking their form alone and not whether they belong
 * together.
 */
#include "server/api/CallerFields.hpp"

#include "server/api/GameCall.hpp"

namespace server {

std::optional<CallerFields> CallerFields::read(GameCall& call)
{
    const auto id = call.fields().positiveId("skeletonId");
    const auto secureKey = call.fields().text("secureKey", FieldReader::MAX_SECURE_KEY_BYTES);
    if (!id || !secureKey) {
        // 0 marks an unreadable id, since positiveId yields nothing below 1.
        call.refuseCaller(id.value_or(0));
        return std::nullopt;
    }
    return CallerFields{*id, *secureKey};
}

} // namespace server
