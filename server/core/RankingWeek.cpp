/*
 * Finds the start of a ranking week by shifting the time into the zone, counting whole days,
 * stepping back to Monday and shifting back to UTC.
 */
#include "server/core/RankingWeek.hpp"

#include <cctype>

namespace server {

namespace {

constexpr std::int64_t DAY_MS = 86'400'000;

int digits(std::string_view text)
{
    // -1 marks anything but two digits; real values are 0 to 99.
    if (text.size() != 2 || !std::isdigit(static_cast<unsigned char>(text[0])) ||
        !std::isdigit(static_cast<unsigned char>(text[1]))) {
        return -1;
    }
    return (text[0] - '0') * 10 + (text[1] - '0');
}

// Rounds down where / rounds toward zero: floorDiv(-1, DAY_MS) is -1, not 0.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

} // namespace

std::optional<int> RankingWeek::parseOffsetMinutes(std::string_view zone)
{
    if (zone == "UTC") {
        return 0;
    }
    // "UTC+09:00"
    if (zone.size() != 9 || zone.substr(0, 3) != "UTC" || (zone[3] != '+' && zone[3] != '-') || zone[6] != ':') {
        return std::nullopt;
    }
    const int hours = digits(zone.substr(4, 2));
    const int minutes = digits(zone.substr(7, 2));
    if (hours < 0 || minutes < 0 || minutes > 59 || hours * 60 + minutes > 14 * 60) {
        return std::nullopt;
    }
    const int offset = hours * 60 + minutes;
    return zone[3] == '+' ? offset : -offset;
}

std::int64_t RankingWeek::startMs(std::int64_t nowMs, int offsetMinutes)
{
    const std::int64_t offsetMs = std::int64_t{offsetMinutes} * 60'000;
    const std::int64_t day = floorDiv(nowMs + offsetMs, DAY_MS);
    // 1970-01-01 was a Thursday: day 0 is 3 days after a Monday.
    const std::int64_t sinceMonday = ((day + 3) % 7 + 7) % 7;
    // With nowMs 0 and offset 540, day is 0 and sinceMonday 3, so the result is -291,600,000:
    // Sunday 15:00 UTC, which is Monday 00:00 at UTC+09:00.
    return (day - sinceMonday) * DAY_MS - offsetMs;
}

} // namespace server
