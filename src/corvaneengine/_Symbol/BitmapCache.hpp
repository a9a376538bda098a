#pragma once

#include "platform/Image.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

namespace corvaneengine {

// The one cache of pictures drawn from vector art, shared by every symbol of
// the process. An entry, once added, is never replaced, so every bitmap
// showing it shows the same pixels; the renderer uploads each picture once and
// reuses the texture. A picture no bitmap has shown over two release checks in
// a row is let go (the art is drawn again should it come back), unless it was
// stored or found while a Keeping lived: start-up's pictures of every skin stay
// for the life of the process.
class BitmapCache {
public:
    // Frames between two release checks (5 s at 60 frames a second).
    static constexpr std::uint64_t RELEASE_CHECK_FRAMES = 300;

    // While one lives, the pictures stored or found are kept for the process.
    class Keeping {
    public:
        Keeping() { ++shared().keepings_; }
        ~Keeping() { --shared().keepings_; }
        Keeping(const Keeping&) = delete;
        Keeping& operator=(const Keeping&) = delete;
    };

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

    // Counts a frame; every RELEASE_CHECK_FRAMES frames, a release check.
    void endFrame();
    // Lets go of the pictures not kept that only the cache has held since the previous check;
    // marks those only it holds now for the next one. Returns the number let go.
    std::size_t releaseUnshown();

    std::size_t size() const { return entries_.size(); }
    std::uint64_t drawCount() const { return drawCount_; } // pieces of art drawn into pictures so far
    std::uint64_t hitCount() const { return hitCount_; }   // conversions served by a stored picture so far
    std::size_t pixelCount() const { return pixelCount_; } // pixels held by all pictures

private:
    struct Entry {
        std::shared_ptr<platform::Image> image;
        bool isKept = false;
        bool wasUnshown = false; // only the cache held it at the last check
    };

    BitmapCache() = default;

    std::unordered_map<std::string, Entry> entries_;
    int keepings_ = 0;
    std::uint64_t frame_ = 0;
    std::uint64_t drawCount_ = 0;
    std::uint64_t hitCount_ = 0;
    std::size_t pixelCount_ = 0;
};

} // namespace corvaneengine
