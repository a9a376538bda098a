#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class DisplayObject;

// 32-bit pixels with transparency, premultiplied ARGB (cairo's layout).
// A new image is fully transparent.
class Image {
public:
    Image(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }
    std::uint32_t* pixels() { return pixels_.data(); }
    const std::uint32_t* pixels() const { return pixels_.data(); }
    std::uint32_t pixel(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
    // Increases whenever the pixels change through draw(); the renderer re-uploads on change.
    std::uint64_t version() const { return version_; }
    std::uint64_t id() const { return id_; } // process-unique

    // Draws object (with its descendants, as the renderer would) into this image
    // with matrix taking the object's own coordinates to image pixels.
    void draw(const DisplayObject& object, double a, double b, double c, double d, double tx, double ty);

    bool savePng(const std::filesystem::path& file) const;
    static std::shared_ptr<Image> loadPng(const std::filesystem::path& file);
    // PNG or JPEG bytes; null when they do not decode.
    static std::shared_ptr<Image> decode(const std::string& bytes);

private:
    int width_;
    int height_;
    std::vector<std::uint32_t> pixels_;
    std::uint64_t version_ = 0;
    std::uint64_t id_;
};

} // namespace platform
