/*
 * Keeps definitions in one hash map per kind and makes runtime objects from them on request. The
 * find methods return null for an absent name without logging, while createClip and bitmapImage
 * build on them and log a warning. The code here changes the definition maps only while
 * fromDefinitions fills a new library, and the lookups read them without a lock. The image cache
 * is different: const calls fill it, so a mutex guards it.
 */
#include "Library.hpp"

#include "Clip.hpp"
#include "Image.hpp"
#include "Log.hpp"

#include <algorithm>

namespace platform {

std::shared_ptr<Library> Library::fromDefinitions(std::vector<ClipDefinition> clips,
                                                  std::vector<ShapeDefinition> shapes,
                                                  std::vector<BitmapDefinition> bitmaps,
                                                  std::vector<SoundDefinition> sounds)
{
    auto library = std::make_shared<Library>();
    for (auto& clip : clips) {
        std::string name = clip.linkageName;
        // The key is copied out first because the move may empty the definition, its name
        // included. If two clips share a name, the later one replaces the earlier; the other three
        // kinds behave alike.
        library->clips_[name] = std::make_shared<const ClipDefinition>(std::move(clip));
    }
    for (auto& shape : shapes) {
        std::string id = shape.id;
        library->shapes_[id] = std::make_shared<const ShapeDefinition>(std::move(shape));
    }
    for (auto& bitmap : bitmaps) {
        std::string id = bitmap.id;
        library->bitmaps_[id] = std::make_shared<const BitmapDefinition>(std::move(bitmap));
    }
    for (auto& sound : sounds) {
        std::string name = sound.name;
        library->sounds_[name] = std::move(sound);
    }
    return library;
}

std::shared_ptr<const ClipDefinition> Library::findClip(const std::string& linkageName) const
{
    auto it = clips_.find(linkageName);
    return it == clips_.end() ? nullptr : it->second;
}

std::shared_ptr<const ShapeDefinition> Library::findShape(const std::string& id) const
{
    auto it = shapes_.find(id);
    return it == shapes_.end() ? nullptr : it->second;
}

std::shared_ptr<const BitmapDefinition> Library::findBitmap(const std::string& id) const
{
    auto it = bitmaps_.find(id);
    return it == bitmaps_.end() ? nullptr : it->second;
}

const SoundDefinition* Library::findSound(const std::string& name) const
{
    auto it = sounds_.find(name);
    // Points into the map itself, unlike the shared pointers of the other lookups, so it must not
    // outlive the library.
    return it == sounds_.end() ? nullptr : &it->second;
}

std::vector<std::string> Library::clipNames() const
{
    std::vector<std::string> names;
    names.reserve(clips_.size());
    for (const auto& [name, clip] : clips_) {
        names.push_back(name);
    }
    // Hash map order is unspecified; sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> Library::soundNames() const
{
    std::vector<std::string> names;
    names.reserve(sounds_.size());
    for (const auto& [name, sound] : sounds_) {
        names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::shared_ptr<Clip> Library::createClip(const std::string& linkageName) const
{
    auto definition = findClip(linkageName);
    if (!definition) {
        log::warn("library", "no clip named \"" + linkageName + "\"");
        return nullptr;
    }
    return std::make_shared<Clip>(std::move(definition), weak_from_this().lock());
}

std::shared_ptr<Image> Library::bitmapImage(const std::string& id) const
{
    // Held for the whole build, so two threads asking for one id get the same image instead of
    // each making their own.
    std::lock_guard lock(imagesMutex_);
    if (auto it = images_.find(id); it != images_.end()) {
        return it->second;
    }
    auto definition = findBitmap(id);
    if (!definition) {
        log::warn("library", "no bitmap named \"" + id + "\"");
        return nullptr;
    }
    auto image = std::make_shared<Image>(std::max(definition->width, 0), std::max(definition->height, 0));
    size_t count = static_cast<size_t>(image->width()) * static_cast<size_t>(image->height());
    // A 2 by 3 bitmap needs exactly 6 pixels. With any other number nothing is copied, which keeps
    // the copy inside the image. That image is still cached below, so this warning comes once per
    // id, whereas an absent id warns on each call.
    if (definition->pixels.size() == count) {
        std::copy(definition->pixels.begin(), definition->pixels.end(), image->pixels());
    } else {
        log::warn("library", "bitmap \"" + id + "\" holds " + std::to_string(definition->pixels.size()) +
                                 " pixels for " + std::to_string(count) + "; shown transparent");
    }
    images_[id] = image;
    return image;
}

} // namespace platform
