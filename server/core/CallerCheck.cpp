#include "server/core/CallerCheck.hpp"

#include "server/core/SecretCompare.hpp"

namespace server {

std::optional<SkeletonRecord> CallerCheck::verify(StoreSession& session, std::int64_t id, std::string_view secureKey)
{
    auto record = session.findSkeleton(id);
    if (!record) {
        // Spend the comparison anyway; the answer should not time the difference.
        SecretCompare::equal(secureKey, "0000000000000000000000000000000000000000000000000000000000000000");
        return std::nullopt;
    }
    if (record->secureKey.empty() || !SecretCompare::equal(record->secureKey, secureKey)) {
        return std::nullopt;
    }
    return record;
}

} // namespace server
