#include "StagePath.hpp"

#include "platform/Clip.hpp"
#include "platform/Library.hpp"
#include "platform/Stage.hpp"

#include "support/LibraryBuilders.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using platform::PlacementDefinition;
using testsupport::box;
using testsupport::clip;
using testsupport::place;

// "McDialog" holds its page "Contents" (a "McPage") at (100, 50); the page holds the 100 x 40
// button "BtnOk" (a "McFace") at (10, 20) and the empty clip "Blank". "McFace" alone is a 100 x 40 box.
std::shared_ptr<platform::Library> makeLibrary()
{
    using Kind = PlacementDefinition::Kind;
    std::vector<platform::ClipDefinition> clips;
    clips.push_back(clip("McFace", 1, {}, {place(Kind::SHAPE, 1, "face", "face100x40")}));
    clips.push_back(clip("McEmpty", 1, {}, {}));
    clips.push_back(clip("McPage", 1, {},
                         {place(Kind::CLIP, 1, "BtnOk", "McFace", 10, 20), place(Kind::CLIP, 2, "Blank", "McEmpty")}));
    clips.push_back(clip("McDialog", 1, {}, {place(Kind::CLIP, 1, "Contents", "McPage", 100, 50)}));
    return platform::Library::fromDefinitions(std::move(clips), {box("face100x40", 100, 40)});
}

class StagePathTest : public ::testing::Test {
protected:
    // A clip of the library at (x, y) on top of the stage's root clip.
    std::shared_ptr<platform::Clip> add(const std::string& linkageName, double x, double y)
    {
        auto made = library->createClip(linkageName);
        made->setX(x);
        made->setY(y);
        stage.root()->addChild(made);
        return made;
    }
    std::string find(const std::string& path, std::optional<platform::Point>& at)
    {
        std::string error;
        const auto target = findStageTarget(stage, path, error);
        at = target ? std::optional<platform::Point>(target->centre) : std::nullopt;
        return error;
    }

    std::shared_ptr<platform::Library> library = makeLibrary();
    platform::Stage stage{1280, 720};
};

TEST_F(StagePathTest, APathLeadsToTheCentreOfTheTopmostObjectThatFitsAndCanBeTapped)
{
    add("McDialog", 0, 0);
    const auto top = add("McDialog", 500, 300);
    // Fits the first name by its instance name but has no page: passed over for the dialog below it.
    add("McFace", 900, 600)->name = "McDialog";

    struct Case {
        const char* path;
        double x;
        double y;
    };
    // The top dialog's button spans 610..710 x 370..410.
    const Case cases[] = {
        {"McDialog/Contents/BtnOk", 660, 390},
        {"Contents/BtnOk", 660, 390}, // the first name is looked for at any depth
        {"McPage/McFace", 660, 390},  // linkage names serve where clips have no instance name
        {"BtnOk", 660, 390},
    };
    for (const Case& c : cases) {
        std::optional<platform::Point> at;
        const std::string error = find(c.path, at);
        ASSERT_TRUE(at) << c.path << ": " << error;
        EXPECT_DOUBLE_EQ(at->x, c.x) << c.path;
        EXPECT_DOUBLE_EQ(at->y, c.y) << c.path;
    }

    // Hidden, it gives way to the dialog below.
    top->isVisible = false;
    std::optional<platform::Point> at;
    EXPECT_EQ(find("McDialog/Contents/BtnOk", at), "");
    ASSERT_TRUE(at);
    EXPECT_DOUBLE_EQ(at->x, 160);
    EXPECT_DOUBLE_EQ(at->y, 90);
}

TEST_F(StagePathTest, AMissSaysHowFarThePathLed)
{
    const auto dialog = add("McDialog", 0, 0);
    struct Case {
        const char* path;
        const char* error;
    };
    const Case cases[] = {
        {"McShop", "nothing named \"McShop\" on the stage"},
        {"McDialog/Contents/BtnCancel", "no child \"BtnCancel\" in McDialog/Contents"},
        {"McDialog/BtnOk", "no child \"BtnOk\" in McDialog"}, // later names are children, not descendants
        {"McDialog/Contents/Blank", "McDialog/Contents/Blank draws nothing to tap"},
        {"McDialog//BtnOk", "\"McDialog//BtnOk\" is not a path of child names"},
        {"", "\"\" is not a path of child names"},
    };
    for (const Case& c : cases) {
        std::optional<platform::Point> at;
        EXPECT_EQ(find(c.path, at), c.error) << c.path;
        EXPECT_FALSE(at) << c.path;
    }
    dialog->isVisible = false;
    std::optional<platform::Point> at;
    EXPECT_EQ(find("McDialog/Contents/BtnOk", at), "McDialog/Contents/BtnOk is hidden");
}

} // namespace
