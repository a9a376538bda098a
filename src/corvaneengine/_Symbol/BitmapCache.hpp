#pragma once

#include "platform/Image.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

namespace corvaneengine {

// The one cache of pictures drawn from vector art, shared by every symbol of
// the process. An entry, once added, is never replaced or removed, so every
// bitmap showing it shows the same pixels for the life of the process; the
// renderer uploads each picture once and reuses the texture.
class BitmapCache {
public:
    static BitmapCache& shared();

    BitmapCache(const BitmapCache&) = delete;
    BitmapCache& operator=(const BitmapCache&) = delete;

    // The picture stored under key, or null; a found picture counts as a hit.
    std::shared_ptr<platform::Image> find(const std::string& key);
    bool contains(const std::string& key) const;
    // Stores image under key; a key already present keeps its picture (and that one is returned).
    std::shared_ptr<platform::Image> add(const std::string& key, std::shared_ptr<platform::Image> image);
    // Counts one piece of art drawn into a picture of the cache.
    void countDraw() { ++drawCount_; }

    std::size_t size() const { return images_.size(); }
    std::uint64_t drawCount() const { return drawCount_; } // pieces of art drawn into pictures so far
    std::uint64_t hitCount() const { return hitCount_; }   // conversions served by a stored picture so far
    std::size_t pixelCount() const { return pixelCount_; } // pixels held by all pictures

private:
    BitmapCache() = default;

    std::unordered_map<std::string, std::shared_ptr<platform::Image>> images_;
    std::uint64_t drawCount_ = 0;
    std::uint64_t hitCount_ = 0;
    std::size_t pixelCount_ = 0;
};

} // namespace corvaneengine
