/*
 * Stores drawn pictures by key and drops those that nothing outside the cache holds any more.
 * Callers look up with find and store with add, both of which clear the unshown mark, while
 * endFrame starts a release check at a fixed interval. pixelCount_ follows every insertion and
 * removal.
 */
#include "corvaneengine/_Symbol/BitmapCache.hpp"

#include <utility>

namespace corvaneengine {

namespace {

std::size_t pixelsOf(const std::shared_ptr<platform::Image>& image)
{
    return image ? static_cast<std::size_t>(image->width()) * static_cast<std::size_t>(image->height()) : 0;
}

} // namespace

BitmapCache& BitmapCache::shared()
{
    // Never destroyed: bitmaps held by statics may outlive every other static.
    static BitmapCache* const cache = new BitmapCache();
    return *cache;
}

std::shared_ptr<platform::Image> BitmapCache::find(const std::string& key)
{
    auto found = entries_.find(key);
    if (found == entries_.end()) {
        return nullptr;
    }
    ++hitCount_;
    found->second.wasUnshown = false;
    found->second.isKept = found->second.isKept || keepings_ > 0;
    return found->second.image;
}

bool BitmapCache::contains(const std::string& key) const { return entries_.count(key) != 0; }

std::shared_ptr<platform::Image> BitmapCache::add(const std::string& key, std::shared_ptr<platform::Image> image)
{
    // For a key already present, the pixel count stays as it is and the stored picture is
    // returned, so callers should go on with the result and not with their own image.
    auto [at, isAdded] = entries_.try_emplace(key, Entry{std::move(image)});
    if (isAdded) {
        pixelCount_ += pixelsOf(at->second.image);
    }
    at->second.wasUnshown = false;
    at->second.isKept = at->second.isKept || keepings_ > 0;
    return at->second.image;
}

void BitmapCache::endFrame()
{
    if (++frame_ % RELEASE_CHECK_FRAMES == 0) {
        releaseUnshown();
    }
}

// A picture let go at frame 450 is marked at the check of frame 600 and erased at frame 900,
// unless find or add touches it in between.
std::size_t BitmapCache::releaseUnshown()
{
    std::size_t released = 0;
    for (auto it = entries_.begin(); it != entries_.end();) {
        Entry& entry = it->second;
        // The map's own pointer accounts for one use, so a count above 1 means someone else still
        // holds the picture.
        const bool isUnshown = !entry.isKept && entry.image.use_count() <= 1;
        if (isUnshown && entry.wasUnshown) {
            // Has to come before the erase, which destroys the entry that this reference points
            // to.
            pixelCount_ -= pixelsOf(entry.image);
            it = entries_.erase(it);
            ++released;
            continue;
        }
        entry.wasUnshown = isUnshown;
        ++it;
    }
    return released;
}

} // namespace corvaneengine
