#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace server {

// The counters of the rate limits: one row per attempt of a subject, a
// subject being a kind and a key ("address:10.0.0.7"), so that every server
// process sees the same counts.
class LimitRows {
public:
    virtual ~LimitRows() = default;

    virtual void insert(const std::string& subject, std::int64_t atMs) = 0;
    virtual int count(const std::string& subject, std::int64_t sinceMs) = 0;
    virtual void clear(const std::string& subject) = 0;
    // Drops the attempts of one kind ("address") older than beforeMs.
    virtual void deleteBefore(std::string_view kind, std::int64_t beforeMs) = 0;
};

} // namespace server
