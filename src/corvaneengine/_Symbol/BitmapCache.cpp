#include "corvaneengine/_Symbol/BitmapCache.hpp"

#include <utility>

namespace corvaneengine {

BitmapCache& BitmapCache::shared()
{
    // Never destroyed: bitmaps held by statics may outlive every other static.
    static BitmapCache* const cache = new BitmapCache();
    return *cache;
}

std::shared_ptr<platform::Image> BitmapCache::find(const std::string& key)
{
    auto found = images_.find(key);
    if (found == images_.end()) {
        return nullptr;
    }
    ++hitCount_;
    return found->second;
}

bool BitmapCache::contains(const std::string& key) const { return images_.count(key) != 0; }

std::shared_ptr<platform::Image> BitmapCache::add(const std::string& key, std::shared_ptr<platform::Image> image)
{
    auto [at, isAdded] = images_.try_emplace(key, std::move(image));
    if (isAdded && at->second) {
        pixelCount_ += static_cast<std::size_t>(at->second->width()) * static_cast<std::size_t>(at->second->height());
    }
    return at->second;
}

} // namespace corvaneengine
