/*
 * Turns shapes, text fields and images into GL textures and keeps them between frames. A lookup
 * finds or makes its entry, stamps it with the current frame and returns a pointer into the map.
 * Shapes and text are first drawn by cairo in rasterize; images go straight to upload, which picks
 * an atlas region or a texture of the art's own. endFrame advances the frame counter and on every
 * 60th frame sweeps out old entries, so pointers from a lookup are for use before the next
 * endFrame or clear. The GL context must be current throughout, destruction included.
 */
#include "GlTextureCache.hpp"

#include "CairoPainter.hpp"
#include "Shape.hpp"
#include "TextField.hpp"
#include "TextLayout.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform {

namespace {

// Gives the scale an integer map key in quarter octaves, so no floating-point value is compared:
// 0.5 becomes -4, 1 becomes 0 and 2 becomes 4.
int bucketStep(double bucket) { return static_cast<int>(std::lround(std::log2(bucket) * 4)); }

// Art last used in frame 10 is still fresh in frame 130 and stale from 131 on. As sweeps run on
// multiples of 60, it goes in frame 180.
bool isStale(std::uint64_t lastUsed, std::uint64_t frame)
{
    return lastUsed + GlTextureCache::EVICT_AFTER_FRAMES < frame;
}

// Art in an atlas page stays while its page does, unless its owner is gone.
template <typename Map, typename Release>
void evict(Map& map, std::uint64_t frame, Release release)
{
    for (auto it = map.begin(); it != map.end();) {
        bool isOwnTexture = it->second.texture.slot.page == 0;
        // Age counts only for art with its own texture, because dropping one region would not free
        // any of a page's memory.
        if ((isOwnTexture && isStale(it->second.lastUsed, frame)) || it->second.owner.expired()) {
            release(it->second.texture);
            it = map.erase(it);
        } else {
            ++it;
        }
    }
}

// Sums, per page, the area of the art used lately, borders included. Pages without such art get no
// key here.
template <typename Map>
void addFreshArea(const Map& map, std::uint64_t frame, std::map<std::uint32_t, long>& freshArea)
{
    for (const auto& [key, entry] : map) {
        const GlAtlas::Slot& slot = entry.texture.slot;
        if (slot.page != 0 && !isStale(entry.lastUsed, frame))
            freshArea[slot.page] +=
                static_cast<long>(slot.width + 2 * GlAtlas::BORDER) * (slot.height + 2 * GlAtlas::BORDER);
    }
}

// Erases without calling release: art on a page owns no texture object, so nothing leaks.
template <typename Map>
void dropPageEntries(Map& map, const std::vector<std::uint32_t>& pages)
{
    for (auto it = map.begin(); it != map.end();) {
        if (std::find(pages.begin(), pages.end(), it->second.texture.slot.page) != pages.end())
            it = map.erase(it);
        else
            ++it;
    }
}

// Large art such as a vignette or a light pool is mostly transparent; on a
// software renderer each pixel a quad covers costs, so only cells of the raster
// with ink are drawn. A cell counts as inked when ink lies within one texel of
// it, where a filtered sample still reaches.
constexpr int INK_CELL = 64;

// An empty result means the whole texture is to be drawn. It is returned for rasters under 16384
// texels (128 by 128) and for those with ink in every cell.
std::vector<Rect> findInkedTexels(const std::uint32_t* pixels, int width, int height)
{
    std::vector<Rect> rects;
    if (width * height < 4 * INK_CELL * INK_CELL) return rects;
    // Rounds up so a partial last cell counts: a width of 200 gives 4 columns, the last one 8
    // texels wide.
    int columns = (width + INK_CELL - 1) / INK_CELL;
    int rows = (height + INK_CELL - 1) / INK_CELL;
    std::vector<char> inked(static_cast<size_t>(columns) * rows, 0);
    auto mark = [&](int x, int y) {
        // Ink at x = 63 marks columns 0 and 1, since 62 / 64 is 0 and 64 / 64 is 1. The clamps
        // keep ink at the raster's edge from marking cells outside the grid.
        for (int cy = std::max(0, (y - 1) / INK_CELL); cy <= std::min(rows - 1, (y + 1) / INK_CELL); ++cy)
            for (int cx = std::max(0, (x - 1) / INK_CELL); cx <= std::min(columns - 1, (x + 1) / INK_CELL); ++cx)
                inked[static_cast<size_t>(cy) * columns + cx] = 1;
    };
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* row = pixels + static_cast<size_t>(y) * width;
        const bool isRowAtEdge = y % INK_CELL == 0 || y % INK_CELL == INK_CELL - 1;
        char* cells = inked.data() + static_cast<size_t>(y / INK_CELL) * columns;
        for (int x = 0; x < width; ++x) {
            // Alpha is the top byte of cairo's ARGB32 pixel; zero there means fully transparent.
            if ((row[x] >> 24) == 0) continue;
            // Only ink on a cell's rim can reach the cells around it.
            if (isRowAtEdge || x % INK_CELL == 0 || x % INK_CELL == INK_CELL - 1)
                mark(x, y);
            else
                cells[x / INK_CELL] = 1;
        }
    }
    if (std::all_of(inked.begin(), inked.end(), [](char isInked) { return isInked != 0; })) return rects;
    // Runs of inked cells along each row become one rectangle.
    for (int cy = 0; cy < rows; ++cy) {
        for (int cx = 0; cx < columns;) {
            if (!inked[static_cast<size_t>(cy) * columns + cx]) {
                ++cx;
                continue;
            }
            int end = cx;
            while (end < columns && inked[static_cast<size_t>(cy) * columns + end])
                ++end;
            // The run covers cells cx up to but not including end. The last column and row are cut
            // to the raster, so no rectangle reaches past its texels.
            int x0 = cx * INK_CELL;
            int y0 = cy * INK_CELL;
            rects.push_back(Rect{static_cast<double>(x0), static_cast<double>(y0),
                                 static_cast<double>(std::min(width, end * INK_CELL) - x0),
                                 static_cast<double>(std::min(height, y0 + INK_CELL) - y0)});
            cx = end;
        }
    }
    // A single zero-sized rectangle stands for a blank raster, as an empty list would have the
    // whole texture drawn.
    if (rects.empty()) rects.push_back(Rect{0, 0, 0, 0}); // nothing to draw at all
    return rects;
}

int queryMaxTextureSize(const GlFunctions& gl)
{
    GLint size = 0;
    gl.GetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    // The size stays 0 if the query writes nothing, and the cache's own limit then applies. A
    // larger driver limit is capped to it as well.
    return size > 0 ? std::min<int>(size, GlTextureCache::MAX_TEXTURE_SIZE) : GlTextureCache::MAX_TEXTURE_SIZE;
}

} // namespace

// atlas_ is built from maxTextureSize_, so the members must stay declared in this order in the
// class.
GlTextureCache::GlTextureCache(const GlFunctions& gl)
    : gl_(gl), maxTextureSize_(queryMaxTextureSize(gl)), atlas_(gl, maxTextureSize_)
{}

// A filter belongs to the texture object, so all art on one page shares the page's flag. The
// result is a reference so that a caller who changes the filter can record it.
bool& GlTextureCache::isLinearOf(GlTexture& texture)
{
    return texture.slot.page != 0 ? atlas_.isLinearOf(texture.slot.page) : texture.isLinear;
}

GlTextureCache::~GlTextureCache() { clear(); }

void GlTextureCache::clear()
{
    for (auto& [key, entry] : shapes_)
        release(entry.texture);
    for (auto& [key, entry] : texts_)
        release(entry.texture);
    for (auto& [key, entry] : images_)
        release(entry.texture);
    shapes_.clear();
    texts_.clear();
    images_.clear();
    atlas_.clear();
}

// The key holds the definition's bare address, so shapes sharing a definition share one raster per
// scale bucket. The weak owner tells whether that address still means the same definition.
GlTexture* GlTextureCache::shape(const Shape& shape, double pixelScale)
{
    const auto& definition = shape.definition();
    if (!definition || definition->bounds.isEmpty()) return nullptr;
    double bucket = CairoPainter::scaleBucket(pixelScale);
    auto key = std::make_pair(definition.get(), bucketStep(bucket));
    auto it = shapes_.find(key);
    // An address can be reused by a new definition once the old one is gone.
    if (it != shapes_.end() && it->second.owner.lock() != definition) {
        release(it->second.texture);
        shapes_.erase(it);
        it = shapes_.end();
    }
    if (it == shapes_.end()) {
        ShapeEntry entry;
        entry.owner = definition;
        const ShapeDefinition& art = *definition;
        // The entry joins the map only after the raster succeeded, so a failure leaves nothing
        // behind and the next call tries again.
        if (!rasterize(entry.texture, art.bounds, bucket, [&art](cairo_t* cr) { CairoPainter::paintShape(cr, art); }))
            return nullptr;
        it = shapes_.emplace(key, std::move(entry)).first;
    }
    it->second.lastUsed = frame_;
    return &it->second.texture;
}

GlTexture* GlTextureCache::text(const TextField& field, double pixelScale)
{
    // Written as a negated comparison so that a NaN size is refused along with zero and negative
    // ones.
    if (!field.hasDrawing() || !(field.width() > 0) || !(field.height() > 0)) return nullptr;
    double bucket = CairoPainter::scaleBucket(pixelScale);
    auto key = std::make_pair(&field, bucketStep(bucket));
    std::weak_ptr<const DisplayObject> owner = field.weak_from_this();
    auto& entry = texts_[key];
    // Compares ownership without locking: two weak pointers match when neither orders before the
    // other. Two empty ones match too, so for a field not held by a shared pointer the address and
    // the content checks below decide alone.
    bool isSameField = entry.texture.id != 0 && !entry.owner.owner_before(owner) && !owner.owner_before(entry.owner);
    bool isCurrent = isSameField && entry.contentVersion == field.contentVersion() && entry.width == field.width() &&
                     entry.height == field.height() && entry.isWordWrap == field.isWordWrap;
    if (!isCurrent) {
        entry.owner = owner;
        entry.contentVersion = field.contentVersion();
        entry.width = field.width();
        entry.height = field.height();
        entry.isWordWrap = field.isWordWrap;
        Rect area{0, 0, field.width(), field.height()};
        // The entry already exists in the map at this point, so a failed raster has to remove it
        // again.
        if (!rasterize(entry.texture, area, bucket, [&field](cairo_t* cr) { TextLayout::draw(field, cr); })) {
            release(entry.texture);
            texts_.erase(key);
            return nullptr;
        }
    }
    entry.lastUsed = frame_;
    return &entry.texture;
}

GlTexture* GlTextureCache::image(const std::shared_ptr<Image>& image)
{
    if (!image || image->width() == 0 || image->height() == 0) return nullptr;
    // Unlike shapes and text, an image is not scaled down to fit; one that is too large gives
    // null.
    if (image->width() > maxTextureSize_ || image->height() > maxTextureSize_) return nullptr;
    auto& entry = images_[image->id()];
    // A new entry has texture id 0, so it uploads whatever its version. Later calls upload only
    // after the version changed.
    if (entry.texture.id == 0 || entry.version != image->version()) {
        entry.owner = image;
        entry.version = image->version();
        entry.texture.rect = Rect{0, 0, static_cast<double>(image->width()), static_cast<double>(image->height())};
        upload(entry.texture, image->width(), image->height(), image->pixels());
    }
    entry.lastUsed = frame_;
    return &entry.texture;
}

size_t GlTextureCache::texelCount() const
{
    size_t texels = atlas_.pageCount() * static_cast<size_t>(atlas_.pageSize()) * atlas_.pageSize();
    auto addOwn = [&texels](const auto& map) {
        for (const auto& [key, entry] : map) {
            // Art on a page is skipped, since its texels were counted with the whole page above.
            if (entry.texture.id != 0 && entry.texture.slot.page == 0)
                texels += static_cast<size_t>(entry.texture.width) * entry.texture.height;
        }
    };
    addOwn(shapes_);
    addOwn(texts_);
    addOwn(images_);
    return texels;
}

// Zeroes the per-frame counters, so they have to be read before this call.
void GlTextureCache::endFrame()
{
    ++frame_;
    rasterizedThisFrame = 0;
    uploadsThisFrame = 0;
    if (frame_ % 60 != 0) return;
    auto release = [this](GlTexture& texture) { this->release(texture); };
    evict(shapes_, frame_, release);
    evict(images_, frame_, release);
    // Text entries of fields not owned through a shared pointer have no owner to
    // watch; age alone frees them (those in the atlas go with their page).
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (it->second.texture.slot.page == 0 && isStale(it->second.lastUsed, frame_)) {
            release(it->second.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
    // Runs after the sweeps above, so shapes and images whose owners are gone no longer count
    // towards keeping a page.
    freeStalePages();
}

void GlTextureCache::freeStalePages()
{
    std::map<std::uint32_t, long> freshArea;
    addFreshArea(shapes_, frame_, freshArea);
    addFreshArea(texts_, frame_, freshArea);
    addFreshArea(images_, frame_, freshArea);
    std::vector<std::uint32_t> stalePages;
    for (std::uint32_t page : atlas_.pages()) {
        // With 10000 placed, a page goes at 4999 fresh and stays at 5000. The lookup yields 0 for
        // a page without fresh art.
        if (freshArea[page] * 2 < atlas_.placedArea(page)) stalePages.push_back(page);
    }
    if (stalePages.empty()) return;
    // Entries hold their page's texture id, so they leave the maps together with the page; none
    // may outlive it and be drawn from a deleted texture.
    dropPageEntries(shapes_, stalePages);
    dropPageEntries(texts_, stalePages);
    dropPageEntries(images_, stalePages);
    for (std::uint32_t page : stalePages)
        atlas_.freePage(page);
}

bool GlTextureCache::rasterize(GlTexture& texture, const Rect& area, double scale,
                               const std::function<void(cairo_t*)>& paint)
{
    if (area.isEmpty()) return false;
    // One texel of clear border keeps filtered edges from smearing at the quad's rim.
    int limit = maxTextureSize_ - 2;
    double longest = std::max(area.width, area.height);
    // Leaves room for the border: with a limit of 4094, a side 5000 long at scale 1 is drawn at
    // 0.8188 instead.
    if (longest * scale > limit) scale = limit / longest;
    int width = static_cast<int>(std::ceil(area.width * scale)) + 2;
    int height = static_cast<int>(std::ceil(area.height * scale)) + 2;
    double border = 1 / scale;
    // The rectangle is derived from the rounded-up texel size, so a texel still measures exactly 1
    // / scale. An area 10 wide at x = 0 and scale 2 gives 22 texels, covering 11 units from -0.5.
    texture.rect = Rect{area.x - border, area.y - border, width / scale, height / scale};

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return false;
    }
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, scale, scale);
    // Puts the corner of the bordered rectangle at pixel 0, 0, which places the area itself one
    // texel in.
    cairo_translate(cr, -texture.rect.x, -texture.rect.y);
    paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    // cairo's stride for 32-bit pixels is always width * 4.
    const auto* pixels = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(surface));
    upload(texture, width, height, pixels);
    texture.inkedTexels = findInkedTexels(pixels, width, height);
    // pixels points into the surface, so this must follow both the upload and the ink search.
    cairo_surface_destroy(surface);
    ++rasterizedThisFrame;
    return true;
}

// Art with a place of unchanged size is overwritten there. Otherwise the atlas is tried first, and
// art it does not take gets its own texture. Once art has its own texture it keeps it, even if it
// later shrinks.
void GlTextureCache::upload(GlTexture& texture, int width, int height, const std::uint32_t* pixels)
{
    GlAtlas::Slot& slot = texture.slot;
    // Art that changed size leaves its region; the page reclaims it when freed.
    if (slot.page != 0 && (slot.width != width || slot.height != height || atlas_.textureOf(slot.page) == 0)) {
        slot = GlAtlas::Slot{};
        texture.id = 0;
        texture.uv = Rect{0, 0, 1, 1};
    }
    if (texture.id == 0) {
        if (auto placed = atlas_.place(width, height)) {
            slot = *placed;
            texture.id = atlas_.textureOf(slot.page);
            texture.width = width;
            texture.height = height;
            const double size = atlas_.pageSize();
            // On a page 1024 texels wide, a slot at x = 256 starts at texture coordinate 0.25.
            texture.uv = Rect{slot.x / size, slot.y / size, width / size, height / size};
        }
    }
    if (slot.page != 0) {
        atlas_.upload(slot, pixels);
        ++uploadsThisFrame;
        return;
    }
    if (texture.id == 0) {
        gl_.GenTextures(1, &texture.id);
        gl_.BindTexture(GL_TEXTURE_2D, texture.id);
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        texture.isLinear = true;
    } else {
        gl_.BindTexture(GL_TEXTURE_2D, texture.id);
    }
    gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Same-sized art reuses the storage. A new entry starts at width and height 0, so its first
    // upload allocates.
    if (texture.width == width && texture.height == height) {
        gl_.TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    } else {
        gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
        texture.width = width;
        texture.height = height;
    }
    ++uploadsThisFrame;
}

void GlTextureCache::release(GlTexture& texture)
{
    // A page's texture is left alone because other art still uses it. The reset below clears the
    // id, so a second release deletes nothing.
    if (texture.id != 0 && texture.slot.page == 0) gl_.DeleteTextures(1, &texture.id);
    texture = GlTexture{};
}

} // namespace platform
