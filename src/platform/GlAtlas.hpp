#pragma once

#include "GlFunctions.hpp"

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace platform {

// Shared textures ("pages") that hold many small pieces of art side by side,
// so quads of different art can be drawn in one batch. Pieces are packed on
// shelves; each keeps a border of one texel copied from its own edge, so
// linear filtering at the rim samples the piece's own colour (as a texture of
// its own clamped at the edge would) and never its neighbour. Space is not
// reused piece by piece: the owner frees a whole page once its art is unused.
class GlAtlas {
public:
    static constexpr int PAGE_SIZE = 2048;     // texels per side, unless the context allows less
    static constexpr int MAX_PIECE_SIZE = 512; // texels per side; larger art keeps a texture of its own
    static constexpr int BORDER = 1;           // texels of copied edge around each piece

    // Where a piece lives: page 0 means none.
    struct Slot {
        std::uint32_t page = 0;
        int x = 0, y = 0;          // texels of the piece's top-left corner in the page, border excluded
        int width = 0, height = 0; // texels of the piece, border excluded
    };

    // maxTextureSize: the context's limit, which bounds the page size.
    GlAtlas(const GlFunctions& gl, int maxTextureSize);
    ~GlAtlas();
    GlAtlas(const GlAtlas&) = delete;
    GlAtlas& operator=(const GlAtlas&) = delete;

    int pageSize() const { return pageSize_; }
    bool fits(int width, int height) const;
    // Reserves room for a piece, on a new page if none has room; empty when it does not fit.
    std::optional<Slot> place(int width, int height);
    // Writes width x height premultiplied pixels (rows of width) into the slot with their border.
    void upload(const Slot& slot, const std::uint32_t* pixels);
    GLuint textureOf(std::uint32_t page) const;
    bool& isLinearOf(std::uint32_t page); // the filter the page's texture is set to now
    // Texels of the page given out so far, freed pieces included.
    long placedArea(std::uint32_t page) const;
    std::vector<std::uint32_t> pages() const;
    size_t pageCount() const { return pages_.size(); }
    void freePage(std::uint32_t page);
    void clear();

private:
    struct Shelf {
        int y = 0;
        int height = 0;
        int x = 0; // the next free column
    };
    struct Page {
        GLuint id = 0;
        bool isLinear = true;
        int top = 0; // the first row under the last shelf
        std::vector<Shelf> shelves;
        long placedArea = 0;
    };

    std::optional<Slot> placeOn(std::uint32_t key, Page& page, int width, int height, bool isWasteAllowed);
    std::uint32_t newPage();

    const GlFunctions& gl_;
    int pageSize_;
    std::uint32_t nextPage_ = 1;
    std::map<std::uint32_t, Page> pages_;
    std::vector<std::uint32_t> staging_;
};

} // namespace platform
