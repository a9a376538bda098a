/*
 * Writes a refusal as JSON; with neither limit set, validParams is an empty object rather than
 * null.
 */
#include "server/core/ValidationError.hpp"

namespace server {

nlohmann::json ValidationError::toJson() const
{
    nlohmann::json params = nlohmann::json::object();
    if (min) {
        params["min"] = *min;
    }
    if (max) {
        params["max"] = *max;
    }
    return {{"type", type}, {"validParams", params}};
}

} // namespace server
