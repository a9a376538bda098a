#pragma once

#include "Definitions.hpp"

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace platform {

class Clip;
class Image;

// The compiled asset library: clip, shape, bitmap and sound definitions by
// name. Loaded once; definitions are shared read-only by all instances.
class Library : public std::enable_shared_from_this<Library> {
public:
    // Reads a library written by the asset compiler. On failure returns null
    // and puts the cause in error.
    static std::shared_ptr<Library> load(const std::filesystem::path& file, std::string& error);
    // An in-memory library for tests and tools.
    static std::shared_ptr<Library> fromDefinitions(std::vector<ClipDefinition> clips,
                                                    std::vector<ShapeDefinition> shapes,
                                                    std::vector<BitmapDefinition> bitmaps = {},
                                                    std::vector<SoundDefinition> sounds = {});

    std::shared_ptr<const ClipDefinition> findClip(const std::string& linkageName) const;
    std::shared_ptr<const ShapeDefinition> findShape(const std::string& id) const;
    std::shared_ptr<const BitmapDefinition> findBitmap(const std::string& id) const;
    const SoundDefinition* findSound(const std::string& name) const;
    std::vector<std::string> clipNames() const;
    std::vector<std::string> soundNames() const;

    // A new instance of a library clip, or null (logged with the name) when absent.
    // Needs the library to be held by a shared_ptr (nested clips keep it alive).
    std::shared_ptr<Clip> createClip(const std::string& linkageName) const;
    // The image of a library bitmap, made once and shared by every Bitmap showing it; null when absent.
    std::shared_ptr<Image> bitmapImage(const std::string& id) const;

    std::filesystem::path folder; // where sound files and other companions lie

private:
    std::unordered_map<std::string, std::shared_ptr<const ClipDefinition>> clips_;
    std::unordered_map<std::string, std::shared_ptr<const ShapeDefinition>> shapes_;
    std::unordered_map<std::string, std::shared_ptr<const BitmapDefinition>> bitmaps_;
    std::unordered_map<std::string, SoundDefinition> sounds_;
    mutable std::mutex imagesMutex_;
    mutable std::unordered_map<std::string, std::shared_ptr<Image>> images_;
    friend class LibraryReader;
};

} // namespace platform
