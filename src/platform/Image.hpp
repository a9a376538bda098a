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
    // PNG or JPEG bytes; null when they do not decode or would take more memory than a picture
    // of the size in their header needs.
    static std::shared_ptr<Image> decode(const std::string& bytes);
    // The width and height that the header of PNG or JPEG bytes gives, read without decoding;
    // false when the bytes begin no such image.
    static bool readSize(const std::string& bytes, int& width, int& height);
    // decode for bytes from outside whose header gave width x height: the decoder may take no
    // larger block of memory than such a picture needs, so data that inflates far beyond it
    // fails instead of taking the memory. Null also when the picture is of another size.
    static std::shared_ptr<Image> decodeOfSize(const std::string& bytes, int width, int height);

private:
    int width_;
    int height_;
    std::vector<std::uint32_t> pixels_;
    std::uint64_t version_ = 0;
    std::uint64_t id_;
};

} // namespace platform
