// The conversion of a symbol's vector art into bitmaps of the shared cache.
//
// Keys: per-shape "path-index-width-height-shapeId", capture
// "path-width-height-artHash", where artHash is 16 hex digits of a 64-bit
// FNV-1a hash over the ids of the container's shapes, bottom first. The art's
// identity in the key keeps two skins (or two clips of one name) of equal size
// from sharing the picture drawn first.

#include "corvaneengine/Symbol.hpp"

#include "corvaneengine/_Symbol/BitmapCache.hpp"
#include "corvaneengine/_Symbol/CachedBitmap.hpp"

#include "platform/Bitmap.hpp"
#include "platform/Clip.hpp"
#include "platform/Container.hpp"
#include "platform/Image.hpp"
#include "platform/Shape.hpp"
#include "platform/TextField.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace corvaneengine {

namespace {

using platform::Container;
using platform::DisplayObject;

// Larger pictures would not fit the renderer's textures; such art stays vector.
constexpr int MAX_PICTURE_SIDE = 4096;

// A length cut to a whole number of pixels (the fraction dropped); 0 for nothing at all.
int wholePixels(double length)
{
    if (!(length >= 1)) {
        return 0;
    }
    return length >= MAX_PICTURE_SIDE + 1 ? MAX_PICTURE_SIDE + 1 : static_cast<int>(length);
}

bool isPictureSize(int width, int height)
{
    return width >= 1 && height >= 1 && width <= MAX_PICTURE_SIDE && height <= MAX_PICTURE_SIDE;
}

std::string artHash(const std::vector<std::string>& shapeIds)
{
    std::uint64_t hash = 14695981039346656037ull;
    auto mix = [&hash](unsigned char byte) {
        hash ^= byte;
        hash *= 1099511628211ull;
    };
    for (const auto& id : shapeIds) {
        for (char c : id) {
            mix(static_cast<unsigned char>(c));
        }
        mix(0); // keeps ("ab", "c") apart from ("a", "bc")
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

const std::string& shapeId(const platform::Shape& shape)
{
    static const std::string none;
    return shape.definition() ? shape.definition()->id : none;
}

// The placement of container's timeline that child stands for at the present frame, or null.
const platform::PlacementDefinition* placementOf(const Container& container, const DisplayObject& child)
{
    const auto* clip = dynamic_cast<const platform::Clip*>(&container);
    if (child.timelineDepth < 0 || !clip || !clip->definition()) {
        return nullptr;
    }
    const int frame = clip->currentFrame();
    for (const auto& placement : clip->definition()->placements) {
        if (placement.depth == child.timelineDepth && frame >= placement.firstFrame && frame <= placement.lastFrame) {
            return &placement;
        }
    }
    return nullptr;
}

// What child stands for on the timeline of container (its placement's span at the present frame).
CachedBitmap::Source sourceOf(const Container& container, const std::shared_ptr<DisplayObject>& child, bool isKept)
{
    CachedBitmap::Source source;
    if (isKept) {
        source.object = child;
    }
    source.isTimelineControlled = child->isTimelineControlled;
    const auto* clip = dynamic_cast<const platform::Clip*>(&container);
    if (child->timelineDepth < 0 || !clip || !clip->definition()) {
        return source;
    }
    source.depth = child->timelineDepth;
    source.firstFrame = source.lastFrame = clip->currentFrame();
    if (const auto* placement = placementOf(container, *child)) {
        source.firstFrame = placement->firstFrame;
        source.lastFrame = placement->lastFrame;
    }
    return source;
}

// Where the timeline would put a child of depth among container's present children.
int indexForDepth(const Container& container, int depth)
{
    if (depth < 0) {
        return container.numChildren();
    }
    int index = 0;
    for (int i = 0; i < container.numChildren(); ++i) {
        const int each = container.childAt(i)->timelineDepth;
        if (each >= 0 && each < depth) {
            index = i + 1;
        }
    }
    return index;
}

int topDepth(const std::vector<CachedBitmap::Source>& sources)
{
    int depth = -1;
    for (const auto& source : sources) {
        depth = std::max(depth, source.depth);
    }
    return depth;
}

class Conversion {
public:
    Conversion(double scaleX, double scaleY, bool isTouchEnable, bool isCapture)
        : scaleX_(scaleX), scaleY_(scaleY), isTouchEnable_(isTouchEnable), isCapture_(isCapture)
    {}

    void walk(Container& container, const std::string& path)
    {
        dropStalePictures(container);
        if (!isTouchEnable_) {
            container.isTouchChildren = false;
            for (const auto& child : container.children()) {
                child->isTouchEnabled = false;
            }
        }
        if (isCapture_) {
            walkCapturing(container, path);
        } else {
            walkInPlace(container, path);
        }
    }

private:
    // A picture goes stale once the timeline let go of what it stands for (its span ended, or the
    // timeline made that child anew) and, in capture mode, once new shapes joined the container:
    // the skin changed, and the part must show the new skin alone. What the timeline still shows
    // of a stale capture is put back, to be captured again with the newcomers.
    void dropStalePictures(Container& container)
    {
        const auto* clip = dynamic_cast<const platform::Clip*>(&container);
        std::set<int> remadeDepths;
        bool hasShapes = false;
        std::vector<std::shared_ptr<CachedBitmap>> pictures;
        for (const auto& child : container.children()) {
            if (auto picture = std::dynamic_pointer_cast<CachedBitmap>(child)) {
                pictures.push_back(std::move(picture));
                continue;
            }
            if (child->timelineDepth >= 0) {
                remadeDepths.insert(child->timelineDepth);
            }
            hasShapes = hasShapes || child->kind() == DisplayObject::Kind::SHAPE;
        }
        auto isLive = [&](const CachedBitmap::Source& source) {
            if (source.depth < 0 || !clip) {
                return true;
            }
            const int frame = clip->currentFrame();
            return frame >= source.firstFrame && frame <= source.lastFrame && remadeDepths.count(source.depth) == 0;
        };
        for (const auto& picture : pictures) {
            const bool isStale = std::any_of(picture->sources.begin(), picture->sources.end(),
                                             [&](const auto& source) { return !isLive(source); }) ||
                                 (isCapture_ && picture->isCapture && hasShapes);
            if (!isStale) {
                continue;
            }
            container.removeChild(picture.get());
            for (const auto& source : picture->sources) {
                if (source.object && isLive(source)) {
                    container.addChildAt(source.object, indexForDepth(container, source.depth));
                    // Back under the timeline's control, which removes it when its span ends.
                    source.object->timelineDepth = source.depth;
                    source.object->isTimelineControlled = source.isTimelineControlled;
                }
            }
        }
    }

    void walkInPlace(Container& container, const std::string& path)
    {
        const int count = container.numChildren();
        for (int i = 0; i < count; ++i) {
            const auto child = container.childAt(i);
            if (!child) {
                break;
            }
            switch (child->kind()) {
            case DisplayObject::Kind::TEXT:
                stopTouchUnlessInput(*child);
                break;
            case DisplayObject::Kind::SHAPE:
                replaceShape(container, i, static_cast<platform::Shape&>(*child), path);
                break;
            case DisplayObject::Kind::CONTAINER:
            case DisplayObject::Kind::CLIP:
                walk(static_cast<Container&>(*child), path + "-" + std::to_string(i));
                break;
            default:
                break;
            }
        }
    }

    static void stopTouchUnlessInput(DisplayObject& field)
    {
        if (!static_cast<platform::TextField&>(field).isInput) {
            field.isTouchEnabled = false;
        }
    }

    // The picture holds the shape's art in its own coordinates at the conversion's resolution;
    // the bitmap takes the shape's place, transform, alpha and colour, so equal art shares one
    // picture however it is placed. A mirrored shape or clip shares the unmirrored picture.
    // Either way the picture takes the shape's place on the timeline too: it leaves when the
    // shape's span ends, and a shape the timeline moves (a gauge's fill, a fading dim) goes on
    // moving as the picture, drawn at the largest scale its keyframes give it.
    void replaceShape(Container& container, int index, platform::Shape& shape, const std::string& path)
    {
        auto* clip = dynamic_cast<platform::Clip*>(&container);
        const auto* placement = placementOf(container, shape);
        const bool isMoving = placement && shape.isTimelineControlled && placement->keyframes.size() > 1;
        double shapeScaleX = std::abs(shape.scaleX());
        double shapeScaleY = std::abs(shape.scaleY());
        if (isMoving) {
            for (const auto& key : placement->keyframes) {
                shapeScaleX = std::max(shapeScaleX, std::abs(key.scaleX));
                shapeScaleY = std::max(shapeScaleY, std::abs(key.scaleY));
            }
        }
        const platform::Rect art = shape.localBounds();
        const double resolutionX = scaleX_ * shapeScaleX;
        const double resolutionY = scaleY_ * shapeScaleY;
        if (!(art.width * resolutionX > 1 && art.height * resolutionY > 1)) {
            return; // under one pixel of the picture: stays vector
        }
        const int width = wholePixels(art.width * resolutionX);
        const int height = wholePixels(art.height * resolutionY);
        if (!isPictureSize(width, height)) {
            return;
        }
        auto& cache = BitmapCache::shared();
        const std::string key = path + "-" + std::to_string(index) + "-" + std::to_string(width) + "-" +
                                std::to_string(height) + "-" + shapeId(shape);
        auto image = cache.find(key);
        if (!image) {
            image = std::make_shared<platform::Image>(width, height);
            image->draw(shape, resolutionX, 0, 0, resolutionY, -art.x * resolutionX, -art.y * resolutionY);
            cache.countDraw();
            image = cache.add(key, std::move(image));
        }

        auto bitmap = std::make_shared<CachedBitmap>(std::move(image), false);
        auto placed = container.childAt(index);
        bitmap->sources.push_back(sourceOf(container, placed, false));
        bitmap->shapeIds.push_back(shapeId(shape));
        bitmap->isTouchEnabled = shape.isTouchEnabled;
        if (isMoving) {
            // The holder stands in the shape's coordinates and takes its keyframes.
            auto holder = std::make_shared<Container>();
            bitmap->setX(art.x);
            bitmap->setY(art.y);
            bitmap->setScaleX(1.0 / resolutionX);
            bitmap->setScaleY(1.0 / resolutionY);
            holder->addChild(bitmap);
            holder->setTimelineTransform(shape.x(), shape.y(), shape.scaleX(), shape.scaleY(), shape.rotation(),
                                         shape.alpha(), shape.colorTransform);
            holder->isTimelineControlled = true;
            holder->isVisible = shape.isVisible;
            holder->isTouchEnabled = shape.isTouchEnabled;
            holder->name = shape.name;
            clip->replaceTimelineChild(placed.get(), std::move(holder));
            return;
        }
        const platform::Point corner =
            platform::Matrix::fromTransform(shape.x(), shape.y(), shape.scaleX(), shape.scaleY(), shape.rotation())
                .apply({art.x, art.y});
        bitmap->setX(corner.x);
        bitmap->setY(corner.y);
        bitmap->setScaleX(std::copysign(1.0 / scaleX_, shape.scaleX()));
        bitmap->setScaleY(std::copysign(1.0 / scaleY_, shape.scaleY()));
        bitmap->setRotation(shape.rotation());
        bitmap->setAlpha(shape.alpha());
        bitmap->colorTransform = shape.colorTransform;
        bitmap->blendMode = shape.blendMode;
        bitmap->isVisible = shape.isVisible;
        bitmap->name = shape.name;
        if (clip && clip->replaceTimelineChild(placed.get(), bitmap)) {
            return;
        }
        container.removeChildAt(index);
        container.addChildAt(bitmap, index);
        bitmap->timelineDepth = bitmap->sources.front().depth; // new timeline children order around it
    }

    void walkCapturing(Container& container, const std::string& path)
    {
        const platform::Rect bounds = container.localBounds();
        const int width = wholePixels(bounds.width);
        const int height = wholePixels(bounds.height);
        const bool hasRoom = isPictureSize(width, height);

        std::vector<std::string> shapeIds;
        for (const auto& child : container.children()) {
            if (child->kind() == DisplayObject::Kind::SHAPE) {
                shapeIds.push_back(shapeId(static_cast<const platform::Shape&>(*child)));
            } else if (auto picture = std::dynamic_pointer_cast<CachedBitmap>(child); picture && picture->isCapture) {
                // Converting the same part again: it stands for the shapes it took.
                shapeIds.insert(shapeIds.end(), picture->shapeIds.begin(), picture->shapeIds.end());
            }
        }
        auto& cache = BitmapCache::shared();
        const std::string key =
            path + "-" + std::to_string(width) + "-" + std::to_string(height) + "-" + artHash(shapeIds);

        if (hasRoom && !shapeIds.empty()) {
            if (auto image = cache.find(key)) {
                replaceEverything(container, std::move(image), bounds, std::move(shapeIds));
                return;
            }
        }

        Container holder; // draws the shapes with their own transforms, alpha and colours
        std::vector<CachedBitmap::Source> sources;
        std::vector<std::string> takenIds;
        const int count = container.numChildren();
        int taken = 0;
        for (int i = 0; i < count; ++i) {
            const auto child = container.childAt(i - taken);
            if (!child) {
                break;
            }
            switch (child->kind()) {
            case DisplayObject::Kind::TEXT:
                stopTouchUnlessInput(*child);
                break;
            case DisplayObject::Kind::SHAPE:
                if (hasRoom) {
                    sources.push_back(sourceOf(container, child, true));
                    takenIds.push_back(shapeId(static_cast<const platform::Shape&>(*child)));
                    holder.addChild(child); // takes it out of the container
                    ++taken;
                }
                break;
            case DisplayObject::Kind::CONTAINER:
            case DisplayObject::Kind::CLIP:
                walk(static_cast<Container&>(*child), path + "-" + std::to_string(i - taken));
                break;
            default:
                break;
            }
        }
        if (sources.empty()) {
            return;
        }
        auto image = std::make_shared<platform::Image>(width, height);
        image->draw(holder, 1, 0, 0, 1, -bounds.x, -bounds.y);
        holder.removeAllChildren();
        for (std::size_t i = 0; i < sources.size(); ++i) {
            cache.countDraw();
        }
        image = cache.add(key, std::move(image));
        auto bitmap = std::make_shared<CachedBitmap>(std::move(image), true);
        bitmap->sources = std::move(sources);
        bitmap->shapeIds = std::move(takenIds);
        place(container, std::move(bitmap), bounds);
    }

    // A hit takes every child away, nested clips and text fields included.
    void replaceEverything(Container& container, std::shared_ptr<platform::Image> image, const platform::Rect& bounds,
                           std::vector<std::string> shapeIds)
    {
        auto bitmap = std::make_shared<CachedBitmap>(std::move(image), true);
        for (const auto& child : container.children()) {
            if (auto picture = std::dynamic_pointer_cast<CachedBitmap>(child)) {
                bitmap->sources.insert(bitmap->sources.end(), picture->sources.begin(), picture->sources.end());
            } else {
                bitmap->sources.push_back(sourceOf(container, child, true));
            }
        }
        bitmap->shapeIds = std::move(shapeIds);
        container.removeAllChildren();
        place(container, std::move(bitmap), bounds);
    }

    void place(Container& container, std::shared_ptr<CachedBitmap> bitmap, const platform::Rect& bounds)
    {
        bitmap->setX(bounds.x);
        bitmap->setY(bounds.y);
        bitmap->isTouchEnabled = isTouchEnable_;
        const int depth = topDepth(bitmap->sources);
        container.addChild(bitmap);
        bitmap->timelineDepth = depth;
    }

    double scaleX_;
    double scaleY_;
    bool isTouchEnable_;
    bool isCapture_;
};

} // namespace

void Symbol::vectorOptimize(double baseScale, bool isTouchEnable, bool isCapture)
{
    if (!clip) {
        return;
    }
    if (!isTouchEnable) {
        clip->isTouchEnabled = false;
    }
    // The resolution follows the converted clip's own size, mirrored or not.
    Conversion conversion(std::abs(baseScale * clip->scaleX()), std::abs(baseScale * clip->scaleY()), isTouchEnable,
                          isCapture);
    conversion.walk(*clip, name.value_or("null"));
}

void Symbol::optimize(double, double, bool isTouchEnable) { vectorOptimize(1, isTouchEnable, false); }

void Symbol::capture()
{
    if (!clip) {
        return;
    }
    const platform::Rect bounds = clip->localBounds();
    const int width = wholePixels(bounds.width);
    const int height = wholePixels(bounds.height);
    if (!isPictureSize(width, height)) {
        return; // no pixels to freeze: the clip stays as it is
    }
    auto image = std::make_shared<platform::Image>(width, height);
    image->draw(*clip, 1, 0, 0, 1, -bounds.x, -bounds.y);
    clip->removeAllChildren();
    auto bitmap = std::make_shared<platform::Bitmap>(std::move(image));
    bitmap->setX(bounds.x);
    bitmap->setY(bounds.y);
    clip->addChild(bitmap);
}

} // namespace corvaneengine
