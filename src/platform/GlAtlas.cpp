/*
 * Packs small images into shared square textures and hands out slots that say where each one lies.
 * place reserves room on a shelf and upload then fills that slot, border included; the two are
 * separate, so a slot holds undefined texels until its upload. Pages are found by a key that
 * counts up and is not reset by clear, so a slot kept after its page was freed finds no page
 * instead of a newer one. All calls that touch textures need the GL context current, the
 * destructor included.
 */
#include "GlAtlas.hpp"

#include "Log.hpp"

#include <algorithm>

namespace platform {

GlAtlas::GlAtlas(const GlFunctions& gl, int maxTextureSize)
    : gl_(gl), pageSize_(std::min(PAGE_SIZE, std::max(maxTextureSize, 1)))
{}

GlAtlas::~GlAtlas() { clear(); }

void GlAtlas::clear()
{
    for (auto& [key, page] : pages_)
        gl_.DeleteTextures(1, &page.id);
    pages_.clear();
}

bool GlAtlas::fits(int width, int height) const
{
    // A quarter page at most, so a 2048 page takes pieces up to 512 and a 1024 page up to 256.
    // Even with its border such a piece has room on an empty page, which place relies on after
    // newPage.
    int limit = std::min(MAX_PIECE_SIZE, pageSize_ / 4);
    return width > 0 && height > 0 && width <= limit && height <= limit;
}

std::optional<GlAtlas::Slot> GlAtlas::place(int width, int height)
{
    if (!fits(width, height)) return std::nullopt;
    // First a shelf that wastes little height, then any room at all, before a new page.
    for (bool isWasteAllowed : {false, true}) {
        for (auto& [key, page] : pages_) {
            if (auto slot = placeOn(key, page, width, height, isWasteAllowed)) return slot;
        }
    }
    std::uint32_t key = newPage();
    if (key == 0) return std::nullopt;
    return placeOn(key, pages_.at(key), width, height, true);
}

// Takes the lowest shelf that is tall enough and has width left, and opens a new shelf under the
// last one when none qualifies. Nothing in the page changes when it returns empty.
std::optional<GlAtlas::Slot> GlAtlas::placeOn(std::uint32_t key, Page& page, int width, int height, bool isWasteAllowed)
{
    const int outerWidth = width + 2 * BORDER;
    const int outerHeight = height + 2 * BORDER;
    Shelf* best = nullptr;
    for (auto& shelf : page.shelves) {
        if (shelf.height < outerHeight || shelf.x + outerWidth > pageSize_) continue;
        // On the strict pass a piece 30 texels high, 32 with its border, accepts shelves up to 32
        // + 8 + 2 = 42 high.
        if (!isWasteAllowed && shelf.height > outerHeight + outerHeight / 4 + 2) continue;
        if (!best || shelf.height < best->height) best = &shelf;
    }
    if (!best && page.top + outerHeight <= pageSize_) {
        page.shelves.push_back(Shelf{page.top, outerHeight, 0});
        page.top += outerHeight;
        best = &page.shelves.back();
    }
    if (!best) return std::nullopt;
    Slot slot{key, best->x + BORDER, best->y + BORDER, width, height};
    best->x += outerWidth;
    page.placedArea += static_cast<long>(outerWidth) * outerHeight;
    return slot;
}

// Leaves the new texture bound, so a caller that was using another one must bind it again.
std::uint32_t GlAtlas::newPage()
{
    Page page;
    gl_.GenTextures(1, &page.id);
    if (page.id == 0) {
        log::error("gl", "no texture for an atlas page");
        return 0;
    }
    gl_.BindTexture(GL_TEXTURE_2D, page.id);
    // Matches the initial isLinear of Page. The default minifying filter expects mipmaps, and with
    // a single level the texture would be incomplete.
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, pageSize_, pageSize_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    std::uint32_t key = nextPage_++;
    pages_.emplace(key, std::move(page));
    return key;
}

void GlAtlas::upload(const Slot& slot, const std::uint32_t* pixels)
{
    auto it = pages_.find(slot.page);
    if (it == pages_.end() || slot.width <= 0 || slot.height <= 0) return;
    const int outerWidth = slot.width + 2 * BORDER;
    const int outerHeight = slot.height + 2 * BORDER;
    staging_.resize(static_cast<size_t>(outerWidth) * outerHeight);
    for (int y = 0; y < outerHeight; ++y) {
        // Clamping repeats the first and last rows into the border. For a piece 2 high the four
        // staged rows read source rows 0, 0, 1, 1.
        int sourceY = std::clamp(y - BORDER, 0, slot.height - 1);
        const std::uint32_t* source = pixels + static_cast<size_t>(sourceY) * slot.width;
        std::uint32_t* target = staging_.data() + static_cast<size_t>(y) * outerWidth;
        for (int x = 0; x < BORDER; ++x) {
            target[x] = source[0];
            target[outerWidth - 1 - x] = source[slot.width - 1];
        }
        std::copy(source, source + slot.width, target + BORDER);
    }
    gl_.BindTexture(GL_TEXTURE_2D, it->second.id);
    gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 4);
    gl_.TexSubImage2D(GL_TEXTURE_2D, 0, slot.x - BORDER, slot.y - BORDER, outerWidth, outerHeight, GL_RGBA,
                      GL_UNSIGNED_BYTE, staging_.data());
}

GLuint GlAtlas::textureOf(std::uint32_t page) const
{
    auto it = pages_.find(page);
    return it == pages_.end() ? 0 : it->second.id;
}

// Throws for an unknown page, unlike textureOf, which answers 0. The reference holds until that
// page is freed, and whoever changes the texture's filter must write it here.
bool& GlAtlas::isLinearOf(std::uint32_t page) { return pages_.at(page).isLinear; }

long GlAtlas::placedArea(std::uint32_t page) const
{
    auto it = pages_.find(page);
    return it == pages_.end() ? 0 : it->second.placedArea;
}

std::vector<std::uint32_t> GlAtlas::pages() const
{
    std::vector<std::uint32_t> keys;
    keys.reserve(pages_.size());
    for (const auto& [key, page] : pages_)
        keys.push_back(key);
    return keys;
}

void GlAtlas::freePage(std::uint32_t page)
{
    auto it = pages_.find(page);
    if (it == pages_.end()) return;
    gl_.DeleteTextures(1, &it->second.id);
    pages_.erase(it);
}

} // namespace platform
