#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace server {

// The week the weekly kills count in: from Monday 00:00 in the server's
// ranking time zone. A count kept from an earlier week reads as 0.
class RankingWeek {
public:
    // Minutes east of UTC for "UTC" (0) or "UTC+HH:MM" / "UTC-HH:MM" (up to 14 hours); none otherwise.
    static std::optional<int> parseOffsetMinutes(std::string_view zone);
    // The UTC milliseconds at which the week holding nowMs began.
    static std::int64_t startMs(std::int64_t nowMs, int offsetMinutes);
};

} // namespace server
