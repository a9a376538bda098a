/*
 * Keeps pictures as premultiplied ARGB words and converts them to and from the straight RGBA bytes
 * that the stb codecs use. loadPng goes through decode, which reads the header size and passes it
 * to decodeOfSize; that sets a per-thread limit on the decoder's allocations, runs the decode and
 * clears the limit again. The stb allocation macros lead to the two functions that enforce this
 * limit. Drawing goes through cairo directly on the pixel buffer, with no copy in between.
 */
#include "Image.hpp"

#include "CairoPainter.hpp"
#include "DisplayObject.hpp"
#include "Log.hpp"

#include <cstddef>
#include <cstdlib>

namespace {
// The largest block the image decoder may take on this thread; 0 for any. Held low while bytes
// from outside are decoded, so a stream that inflates far past its picture's size fails early.
thread_local std::size_t decoderBlockLimit = 0;

void* decoderMalloc(std::size_t size)
{
    return decoderBlockLimit != 0 && size > decoderBlockLimit ? nullptr : std::malloc(size);
}

// A refusal looks like a failed std::realloc: null comes back and the old block stays valid, so
// the decoder still has to free it.
void* decoderRealloc(void* block, std::size_t size)
{
    return decoderBlockLimit != 0 && size > decoderBlockLimit ? nullptr : std::realloc(block, size);
}
} // namespace

// These macros must stand before the stb_image include, which otherwise falls back to plain malloc
// and ignores the limit. stb_image wants all three defined together.
#define STBI_MALLOC(size) decoderMalloc(size)
#define STBI_REALLOC(block, size) decoderRealloc(block, size)
#define STBI_FREE(block) std::free(block)
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <cairo.h>

#include <algorithm>
#include <atomic>
#include <cassert>
#include <fstream>
#include <iterator>
#include <limits>

namespace platform {

namespace {
// Atomic, so images created on different threads, such as by decoding off the loop's thread, still
// get different ids.
std::atomic<std::uint64_t> nextImageId{1};

// Adding 127 before dividing by 255 rounds to the nearest value: 200 at alpha 128 gives 25727 /
// 255 = 100. A channel never ends up above its alpha, as cairo's premultiplied format requires.
std::uint32_t premultiply(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a)
{
    auto mul = [a](std::uint8_t c) { return static_cast<std::uint32_t>((c * a + 127) / 255); };
    return (static_cast<std::uint32_t>(a) << 24) | (mul(r) << 16) | (mul(g) << 8) | mul(b);
}
} // namespace

// Negative sizes become 0 and give an image without pixels. pixels_ is sized from width_ and
// height_, so those two must stay declared before it. The product is computed as size_t to keep
// large sizes from overflowing int.
Image::Image(int width, int height)
    : width_(width > 0 ? width : 0),
      height_(height > 0 ? height : 0),
      pixels_(static_cast<size_t>(width_) * height_, 0u),
      id_(nextImageId++)
{}

void Image::draw(const DisplayObject& object, double a, double b, double c, double d, double tx, double ty)
{
    if (width_ == 0 || height_ == 0) return;
    // The surface borrows pixels_, so painting lands in the image itself; the buffer must not be
    // reallocated until the surface is destroyed.
    cairo_surface_t* surface = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels_.data()),
                                                                   CAIRO_FORMAT_ARGB32, width_, height_, width_ * 4);
    cairo_t* cr = cairo_create(surface);
    CairoPainter::paint(cr, object, Matrix{a, b, c, d, tx, ty}, ColorTransform{});
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);
    // Raised after the flush, when the pixels are complete. Writing through pixels() does not
    // raise it.
    ++version_;
}

bool Image::savePng(const std::filesystem::path& file) const
{
    std::vector<std::uint8_t> rgba(pixels_.size() * 4);
    for (size_t i = 0; i < pixels_.size(); ++i) {
        std::uint32_t p = pixels_[i];
        std::uint32_t alpha = p >> 24;
        // PNG stores straight alpha, so the colour is divided by alpha again, rounded to nearest.
        // The round trip loses a little: 200 at alpha 128 is held as 100 and comes back as (25500
        // + 64) / 128 = 199. Alpha 0 would divide by zero and gives 0; the cap at 255 catches a
        // channel larger than its alpha.
        auto unmul = [alpha](std::uint32_t v) {
            return static_cast<std::uint8_t>(alpha == 0 ? 0
                                                        : std::min<std::uint32_t>(255, (v * 255 + alpha / 2) / alpha));
        };
        rgba[i * 4 + 0] = unmul((p >> 16) & 0xFF);
        rgba[i * 4 + 1] = unmul((p >> 8) & 0xFF);
        rgba[i * 4 + 2] = unmul(p & 0xFF);
        rgba[i * 4 + 3] = static_cast<std::uint8_t>(alpha);
    }
    if (width_ == 0 || height_ == 0) {
        log::error("image", "cannot save an image without pixels to " + file.string());
        return false;
    }
    if (!stbi_write_png(file.c_str(), width_, height_, 4, rgba.data(), width_ * 4)) {
        log::error("image", "could not write " + file.string());
        return false;
    }
    return true;
}

std::shared_ptr<Image> Image::loadPng(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        log::warn("image", "cannot open " + file.string());
        return nullptr;
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto image = decode(bytes);
    if (!image) log::warn("image", "not a decodable image: " + file.string());
    return image;
}

bool Image::readSize(const std::string& bytes, int& width, int& height)
{
    int channels = 0;
    // stb takes the length as an int, so longer input is turned down before the cast.
    return !bytes.empty() && bytes.size() <= static_cast<std::size_t>(std::numeric_limits<int>::max()) &&
           stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()), &width,
                                 &height, &channels) != 0;
}

namespace {
// Works under whatever block limit the thread has at the moment. The length cast relies on
// readSize having accepted the bytes first, as decode and HttpService::imageOf both see to. Asking
// stb for 4 channels makes it fill in alpha 255 where the picture has none.
std::shared_ptr<Image> decodeUnbounded(const std::string& bytes)
{
    int width = 0, height = 0, channels = 0;
    stbi_uc* data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                          static_cast<int>(bytes.size()), &width, &height, &channels, 4);
    if (!data) return nullptr;
    auto image = std::make_shared<Image>(width, height);
    std::uint32_t* out = image->pixels();
    for (size_t i = 0; i < static_cast<size_t>(width) * height; ++i)
        out[i] = premultiply(data[i * 4], data[i * 4 + 1], data[i * 4 + 2], data[i * 4 + 3]);
    stbi_image_free(data);
    return image;
}
} // namespace

std::shared_ptr<Image> Image::decode(const std::string& bytes)
{
    // A chunk that claims more data than the file holds would otherwise make the decoder take
    // that much memory, even for a picture of a few pixels: every decode is bounded by its header.
    int width = 0;
    int height = 0;
    if (!readSize(bytes, width, height)) {
        return nullptr;
    }
    return decodeOfSize(bytes, width, height);
}

std::shared_ptr<Image> Image::decodeOfSize(const std::string& bytes, int width, int height)
{
    if (width <= 0 || height <= 0) {
        return nullptr;
    }
    // Room for the largest working block such a picture needs (16-bit channels; JPEG blocks padded
    // to 16 pixels) and for the compressed data, which the decoder gathers in a block up to twice
    // its size.
    const double need = 8.0 * (width + 16.0) * (height + 16.0) + 2.0 * static_cast<double>(bytes.size()) + 65536;
    // Clears the limit on every way out, an exception included; left set, it would also bind later
    // stb calls on this thread. For a 100 x 50 picture of 1000 bytes it is 8 * 116 * 66 + 2000 +
    // 65536 = 128784 bytes. The cap of 1e15 keeps the conversion from double within a 64-bit
    // size_t.
    struct Limit {
        explicit Limit(std::size_t bytes) { decoderBlockLimit = bytes; }
        ~Limit() { decoderBlockLimit = 0; }
    } limit(static_cast<std::size_t>(std::min(need, 1e15)));
    std::shared_ptr<Image> image = decodeUnbounded(bytes);
    // The limit was worked out from the given size, so a picture that decodes to another size is
    // rejected.
    if (!image || image->width() != width || image->height() != height) {
        return nullptr;
    }
    return image;
}

} // namespace platform
