/*
 * Binds GrowthCall::answer to SkeletonRecord::toJson, so that handlers answering the skeleton
 * record need not pass a converter.
 */
#include "server/api/GrowthCall.hpp"

namespace server {

void GrowthCall::answerRecord(GameCall& call, std::int64_t callerId,
                              const GrowthChange::Result<rules::SkeletonRecord>& result)
{
    answer(call, callerId, result, [](const rules::SkeletonRecord& record) { return record.toJson(); });
}

} // namespace server
