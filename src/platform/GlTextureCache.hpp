#pragma once

#include "Definitions.hpp"
#include "GlAtlas.hpp"
#include "GlFunctions.hpp"
#include "Image.hpp"

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

class DisplayObject;
class Shape;
class TextField;

// Where one piece of art is: a texture of its own, or a region of an atlas
// page, and the rectangle of the art's own coordinates it covers. Texels are
// cairo's premultiplied ARGB bytes uploaded as RGBA.
struct GlTexture {
    GLuint id = 0;        // the texture to bind: the art's own or its atlas page's
    int width = 0;        // texels of the art
    int height = 0;       // texels of the art
    Rect rect;            // covered area in the art's coordinates
    Rect uv{0, 0, 1, 1};  // the art's part of the bound texture, in texture coordinates
    bool isLinear = true; // the filter a texture of its own is set to now (pages keep theirs)
    GlAtlas::Slot slot;   // page 0 when the art has a texture of its own
    // Large rasters: the rectangles of texels, border included, outside which a
    // sample finds nothing but transparency; empty means the whole texture.
    std::vector<Rect> inkedTexels;
};

// The renderer's textures: vector shapes and text fields rasterized by cairo
// and pango at a bucketed pixel scale, and images uploaded once per version.
// Shape art is keyed by its definition and the scale bucket; text by the
// field, the scale bucket and what it shows; images by id and version.
// Art of up to GlAtlas::MAX_PIECE_SIZE texels a side shares atlas pages.
// Entries whose art is gone are freed; entries with a texture of their own
// are freed after EVICT_AFTER_FRAMES frames unused. An atlas page is freed,
// with all its entries, once less than half of its area holds art used within
// EVICT_AFTER_FRAMES frames; what is still shown comes back on its next use.
class GlTextureCache {
public:
    static constexpr std::uint64_t EVICT_AFTER_FRAMES = 120;
    static constexpr int MAX_TEXTURE_SIZE = 4096;

    explicit GlTextureCache(const GlFunctions& gl);
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    // Null when the art has no pixels at this scale.
    GlTexture* shape(const Shape& shape, double pixelScale);
    GlTexture* text(const TextField& field, double pixelScale);
    GlTexture* image(const std::shared_ptr<Image>& image);

    // Ends a frame: counts it and frees what has gone unused.
    void endFrame();
    void clear();
    size_t size() const { return shapes_.size() + texts_.size() + images_.size(); } // entries
    size_t atlasPages() const { return atlas_.pageCount(); }
    // Texels of the textures held now: those of their own and whole atlas pages.
    size_t texelCount() const;
    // The filter the texture object holding this art is set to now.
    bool& isLinearOf(GlTexture& texture);
    int rasterizedThisFrame = 0; // shape and text rasters made in the current frame
    int uploadsThisFrame = 0;    // textures uploaded in the current frame, rasters included

private:
    struct ShapeEntry {
        std::weak_ptr<const ShapeDefinition> owner;
        GlTexture texture;
        std::uint64_t lastUsed = 0;
    };
    struct TextEntry {
        std::weak_ptr<const DisplayObject> owner;
        std::uint64_t contentVersion = 0;
        double width = 0, height = 0;
        bool isWordWrap = false;
        GlTexture texture;
        std::uint64_t lastUsed = 0;
    };
    struct ImageEntry {
        std::weak_ptr<Image> owner;
        std::uint64_t version = 0;
        GlTexture texture;
        std::uint64_t lastUsed = 0;
    };

    // Rasterizes area of the art at scale into texture (made or resized as needed).
    bool rasterize(GlTexture& texture, const Rect& area, double scale, const std::function<void(cairo_t*)>& paint);
    // Stores the pixels in the art's place (re-used when the size is the same), in an atlas page when small.
    void upload(GlTexture& texture, int width, int height, const std::uint32_t* pixels);
    void release(GlTexture& texture);
    // Frees the atlas pages where art used lately fills less than half of what was placed.
    void freeStalePages();

    const GlFunctions& gl_;
    int maxTextureSize_ = MAX_TEXTURE_SIZE;
    GlAtlas atlas_;
    std::uint64_t frame_ = 1;
    std::map<std::pair<const ShapeDefinition*, int>, ShapeEntry> shapes_;
    std::map<std::pair<const TextField*, int>, TextEntry> texts_;
    std::map<std::uint64_t, ImageEntry> images_;
};

} // namespace platform
