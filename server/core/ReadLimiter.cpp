/*
 * Admits a read while its address has reads left in its window, under one lock.
 */
#include "server/core/ReadLimiter.hpp"

#include <iterator>

namespace server {

bool ReadLimiter::admit(const std::string& address, std::int64_t nowMs)
{
    const std::lock_guard lock(mutex_);
    if (windows_.size() >= PRUNE_AT) {
        for (auto it = windows_.begin(); it != windows_.end();) {
            it = nowMs - it->second.startMs >= windowMs_ ? windows_.erase(it) : std::next(it);
        }
    }
    Window& window = windows_[address];
    // A new entry starts at 0, so a clock time of at least windowMs_ opens its window here.
    if (nowMs - window.startMs >= windowMs_) {
        window = {nowMs, 0};
    }
    if (window.reads >= readsPerWindow_) {
        return false;
    }
    ++window.reads;
    return true;
}

} // namespace server
