#pragma once

#include "DisplayObject.hpp"
#include "Image.hpp"

#include <memory>

namespace platform {

// Shows an image at its own position and scale; many bitmaps may share one image.
class Bitmap : public DisplayObject {
public:
    explicit Bitmap(std::shared_ptr<Image> image);
    Kind kind() const override { return Kind::BITMAP; }
    const std::shared_ptr<Image>& image() const { return image_; }
    void setImage(std::shared_ptr<Image> image) { image_ = std::move(image); }
    bool isSmoothing = true;
    Rect localBounds() const override;

private:
    std::shared_ptr<Image> image_;
};

} // namespace platform
