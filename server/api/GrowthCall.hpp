#pragma once

#include <cstdint>

#include "server/api/GameCall.hpp"
#include "server/core/GrowthChange.hpp"

namespace server {

// How the growth operations answer a change.
class GrowthCall {
public:
    // toJson(the value) of a done change; JSON null otherwise, with the cause to the log.
    template <typename Value, typename ToJson>
    static void answer(GameCall& call, std::int64_t callerId, const GrowthChange::Result<Value>& result,
                       ToJson&& toJson)
    {
        using Outcome = typename GrowthChange::Result<Value>::Outcome;
        switch (result.outcome) {
        case Outcome::CALLER_REFUSED:
            call.refuseCaller(callerId);
            return;
        case Outcome::REFUSED:
            call.refuse(result.reason);
            return;
        case Outcome::DONE:
            call.answer(toJson(result.value));
            return;
        }
    }
    // The same for a change that answers the skeleton record.
    static void answerRecord(GameCall& call, std::int64_t callerId,
                             const GrowthChange::Result<rules::SkeletonRecord>& result);
};

} // namespace server
