#pragma once

#include "EngineFixture.hpp"

#include "corvaneengine/Symbol.hpp"
#include "corvaneengine/_Symbol/BitmapCache.hpp"
#include "corvaneengine/_Symbol/CachedBitmap.hpp"

#include "platform/Image.hpp"

#include <cstdint>
#include <memory>
#include <string>

namespace enginetest {

// Clips of the caching library (shapes are filled rectangles; colours tell skins apart):
//   "McCachePanel": "bg" 200 x 100 at (0, 0), "icon" 40 x 30 at (10, 12), the clip "Button"
//       (McCacheButton: a 60 x 20 face) at (20, 60), the text field "Label" and the input "Entry".
//   "McHead": two skins, frame 1 red "headA", frame 2 blue "headB", both 57 x 80 at (0, 0).
//   "McOtherHead": one frame of a green 57 x 80 shape, another clip that may share McHead's name.
//   "McSkinned": a grey "outline" 70 x 90 at (-5, -5) on frames 1-2 under McHead's skins.
//   "McPart": frame 1 red 50 x 40 plus 20 x 10, frame 2 blue of the same sizes, under the
//       nested clip "Inner" (McCacheButton) and the text field "Caption".
//   "McSkinnedPart": McPart's skins over a grey 60 x 50 "back" that lasts both frames.
//   "McTiny": a shape 0.8 wide and 10 high.
//   "McOffset": "bg" placed at (30, 40) with scale 2, and an art box starting at (-10, -5).
//   "McCacheGauge": 100 frames of a green 200 x 20 trough at (0, 0) under a red fill of the same
//       size whose scaleX is tweened from 0.01 on frame 1 to 1 on frame 100.
//   "McCacheGaugeBar": "bg" at (-10, -40) under McCacheGauge as the child "Gauge" at (0, 0).
std::shared_ptr<platform::Library> makeCacheLibrary();

inline constexpr std::uint32_t RED = 0xFFFF0000;
inline constexpr std::uint32_t BLUE = 0xFF0000FF;
inline constexpr std::uint32_t GREEN = 0xFF00FF00;
inline constexpr std::uint32_t GREY = 0xFF808080;

// The engine over the caching library. The cache is shared by the whole process, so each test
// names its symbols apart (fresh) and reads counts as differences.
class CacheTest : public EngineTest {
protected:
    void SetUp() override;

    // A new instance of linkageName whose name (the keys' path) is unique to this test and tag.
    std::shared_ptr<corvaneengine::Symbol> fresh(const std::string& linkageName, const std::string& tag = "");
    // The cache's draws and hits since the test began.
    std::uint64_t draws() const;
    std::uint64_t hits() const;
    static corvaneengine::BitmapCache& cache() { return corvaneengine::BitmapCache::shared(); }

private:
    std::uint64_t drawsAtStart_ = 0;
    std::uint64_t hitsAtStart_ = 0;
};

// The child at index as a cached bitmap, or null.
std::shared_ptr<corvaneengine::CachedBitmap> pictureAt(const platform::Container& container, int index);
// The pixel at the centre of an image (0 for an empty one).
std::uint32_t centrePixel(const platform::Image& image);

} // namespace enginetest
