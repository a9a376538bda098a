/*
 * Sizes a bitmap by its image's pixels, from the origin; without an image it has default bounds.
 */
#include "Bitmap.hpp"

namespace platform {

Bitmap::Bitmap(std::shared_ptr<Image> image) : image_(std::move(image)) {}

Rect Bitmap::localBounds() const
{
    if (!image_) {
        return {};
    }
    return {0, 0, static_cast<double>(image_->width()), static_cast<double>(image_->height())};
}

} // namespace platform
