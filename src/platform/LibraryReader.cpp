/*
 * Reads a compiled library file into memory, decodes it and moves the definitions into a new
 * Library, writing its private maps directly as a friend. Library::load only forwards here. Each
 * failure returns null before any Library exists, so a caller never receives a half-filled one.
 */
#include "LibraryReader.hpp"

#include "LibraryFormat.hpp"

#include <fstream>
#include <iterator>
#include <vector>

namespace platform {

std::shared_ptr<Library> Library::load(const std::filesystem::path& file, std::string& error)
{
    return LibraryReader::read(file, error);
}

std::shared_ptr<Library> LibraryReader::read(const std::filesystem::path& file, std::string& error)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open asset library " + file.string();
        return nullptr;
    }
    // Stream buffer iterators take every byte as it is, whitespace included. An empty file gets
    // past this point and is rejected by decode.
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
        error = "cannot read asset library " + file.string();
        return nullptr;
    }
    LibraryContents contents;
    std::string cause;
    if (!LibraryFormat::decode(bytes, contents, cause)) {
        error = file.string() + ": " + cause;
        return nullptr;
    }

    auto library = std::make_shared<Library>();
    // For "assets/game.lib" this is "assets"; a bare file name gives an empty path.
    library->folder = file.parent_path();
    for (auto& clip : contents.clips) {
        auto name = clip.linkageName;
        // The name is copied before the move may empty it; a repeated name keeps the last
        // definition.
        library->clips_[name] = std::make_shared<const ClipDefinition>(std::move(clip));
    }
    for (auto& shape : contents.shapes) {
        auto id = shape.id;
        library->shapes_[id] = std::make_shared<const ShapeDefinition>(std::move(shape));
    }
    for (auto& bitmap : contents.bitmaps) {
        auto id = bitmap.id;
        library->bitmaps_[id] = std::make_shared<const BitmapDefinition>(std::move(bitmap));
    }
    for (auto& sound : contents.sounds) {
        auto name = sound.name;
        library->sounds_[name] = std::move(sound);
    }
    return library;
}

} // namespace platform
