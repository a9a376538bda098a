/*
 * Loads the asset library from the build tree and checks the result at three levels: exact values
 * in two known clips, references between definitions, and rejection of bad files. The first two
 * tests read the built library as it stands, so the asset build must have run before them. The
 * last one writes damaged or foreign files into its own temporary folder and matches each failure
 * to its error text.
 */
#include "AssetcRun.hpp"

#include "platform/Library.hpp"

#include <nlohmann/json.hpp>

using namespace assets_test;
using platform::Library;
using platform::PlacementDefinition;

namespace {

// The macro must expand to a string literal, since adjacent literals are joined at compile time.
const std::filesystem::path BUILT_LIBRARY = MARROWICK_BINARY_DIR "/assets/marrowick.lib";

// Returns the first placement with that name, or null if there is none. The pointer leads into the
// clip's own list, so the clip must outlive it.
const PlacementDefinition* child(const platform::ClipDefinition& clip, const std::string& name)
{
    for (const auto& p : clip.placements) {
        if (p.name == name) return &p;
    }
    return nullptr;
}

} // namespace

TEST(BuiltLibrary, LoadsWithTheSampleClips)
{
    std::string error;
    auto library = Library::load(BUILT_LIBRARY, error);
    ASSERT_TRUE(library) << error;
    EXPECT_EQ(library->folder, BUILT_LIBRARY.parent_path());

    auto sample = library->findClip("McTimelineSample");
    ASSERT_TRUE(sample);
    EXPECT_EQ(sample->frameCount, 40);
    // Fatal on a mismatch, because the checks below index the labels directly.
    ASSERT_EQ(sample->labels.size(), 3u);
    EXPECT_EQ(sample->labels[0].name, "Appear");
    EXPECT_EQ(sample->labels[0].frame, 1);
    EXPECT_EQ(sample->labels[1].name, "Repeat");
    EXPECT_EQ(sample->labels[1].frame, 10);
    EXPECT_EQ(sample->labels[2].name, "Disappear");
    EXPECT_EQ(sample->labels[2].frame, 30);
    const auto* mover = child(*sample, "Mover");
    ASSERT_NE(mover, nullptr);
    EXPECT_TRUE(mover->keyframes.front().isTween);
    const auto* glow = child(*sample, "Glow");
    ASSERT_NE(glow, nullptr);
    // Both ends are inclusive: 10 to 29 covers exactly the Repeat section, as Disappear starts on
    // 30.
    EXPECT_EQ(glow->firstFrame, 10);
    EXPECT_EQ(glow->lastFrame, 29);
    const auto* inner = child(*sample, "Inner");
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->kind, PlacementDefinition::Kind::CLIP);
    EXPECT_EQ(inner->keyframes.front().childFrame, 2);

    auto construction = library->findClip("McConstruction");
    ASSERT_TRUE(construction);
    const auto* title = child(*construction, "Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->kind, PlacementDefinition::Kind::TEXT);
    EXPECT_EQ(title->text.text, "Under construction");
    EXPECT_EQ(title->text.font, "나눔손글씨 펜");
    auto background = library->findShape(child(*construction, "Background")->ref);
    ASSERT_TRUE(background);
    EXPECT_EQ(background->bounds.width, 1280);
    EXPECT_EQ(background->bounds.height, 720);
}

TEST(BuiltLibrary, EveryReferenceResolves)
{
    std::string error;
    auto library = Library::load(BUILT_LIBRARY, error);
    ASSERT_TRUE(library) << error;
    // With no names the loop below would pass without checking anything.
    ASSERT_FALSE(library->clipNames().empty());
    for (const auto& name : library->clipNames()) {
        auto clip = library->findClip(name);
        ASSERT_TRUE(clip) << name;
        for (const auto& p : clip->placements) {
            if (p.kind == PlacementDefinition::Kind::SHAPE) {
                EXPECT_TRUE(library->findShape(p.ref)) << name << " " << p.ref;
            }
            if (p.kind == PlacementDefinition::Kind::CLIP) {
                EXPECT_TRUE(library->findClip(p.ref)) << name << " " << p.ref;
            }
        }
    }
}

TEST(BuiltLibrary, UnreadableFilesGiveNullAndACause)
{
    TempFolder folder;
    folder.write("garbage.lib", "this is not MessagePack \xc1\xc1");
    // This is well-formed MessagePack, so decoding succeeds and the format name has to cause the
    // refusal.
    const auto foreign = nlohmann::json::to_msgpack(nlohmann::json{{"format", "something-else"}, {"version", 1}});
    const auto future = nlohmann::json::to_msgpack(nlohmann::json{{"format", "marrowick-library"}, {"version", 99}});
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before it is loaded.
    std::ofstream(folder.path / "foreign.lib", std::ios::binary)
        .write(reinterpret_cast<const char*>(foreign.data()), static_cast<std::streamsize>(foreign.size()));
    std::ofstream(folder.path / "future.lib", std::ios::binary)
        .write(reinterpret_cast<const char*>(future.data()), static_cast<std::streamsize>(future.size()));
    // A truncated real library must not half-load.
    {
        std::ifstream in(BUILT_LIBRARY, std::ios::binary);
        std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        // Ensures that half the file is still a substantial prefix, not an empty file.
        ASSERT_GT(bytes.size(), 100u);
        folder.write("truncated.lib", bytes.substr(0, bytes.size() / 2));
    }
    // The file missing.lib is deliberately never written.
    const std::pair<const char*, const char*> cases[] = {
        {"missing.lib", "cannot open"}, {"garbage.lib", "corrupt library"},   {"foreign.lib", "not an asset library"},
        {"future.lib", "version 99"},   {"truncated.lib", "corrupt library"},
    };
    for (const auto& [name, cause] : cases) {
        // Declared per case so that a message left by an earlier one cannot satisfy the search.
        std::string error;
        auto library = Library::load(folder.path / name, error);
        EXPECT_FALSE(library) << name;
        EXPECT_NE(error.find(cause), std::string::npos) << name << ": " << error;
    }
}
