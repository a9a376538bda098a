#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

namespace server {

// Counts the read-only plain calls of each address in fixed windows, in this
// process's memory: such reads change nothing, so a database write per read
// would cost more than the read, and each process limiting on its own is
// enough to keep one address from flooding it.
class ReadLimiter {
public:
    ReadLimiter(int readsPerWindow, std::int64_t windowMs) : readsPerWindow_(readsPerWindow), windowMs_(windowMs) {}

    // Counts one read of address at nowMs; false when the address is over its limit in this window.
    bool admit(const std::string& address, std::int64_t nowMs);

private:
    struct Window {
        std::int64_t startMs = 0;
        int reads = 0;
    };
    // Above this many addresses, the ones whose window is over are dropped.
    static constexpr std::size_t PRUNE_AT = 4096;

    const int readsPerWindow_;
    const std::int64_t windowMs_;
    std::mutex mutex_;
    std::unordered_map<std::string, Window> windows_;
};

} // namespace server
