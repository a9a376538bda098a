#include "server/core/CallerCheck.hpp"

#include "server/core/SecretCompare.hpp"

namespace server {

std::optional<SkeletonRow> CallerCheck::verify(StoreSession& session, std::int64_t id, std::string_view secureKey)
{
    auto row = session.skeletons().find(id);
    if (!row) {
        // Spend the comparison anyway; the answer should not time the difference.
        SecretCompare::equal(secureKey, "0000000000000000000000000000000000000000000000000000000000000000");
        return std::nullopt;
    }
    const std::string stored = row->secureKey();
    if (stored.empty() || !SecretCompare::equal(stored, secureKey)) {
        return std::nullopt;
    }
    return row;
}

} // namespace server
