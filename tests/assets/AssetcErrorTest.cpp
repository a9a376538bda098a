/*
 * Feeds faulty .clip sources to the asset compiler and checks that it exits with 1, names the file
 * and line at fault and leaves no library behind. The first test runs a table of single faults
 * through compileOne, each in its own fresh folder and after the same valid prefix. The second
 * builds its own command instead, because it needs two runs in one folder: a good build that
 * leaves out.lib, then a faulty one that must take it away.
 */
#include "AssetcRun.hpp"

using namespace assets_test;

namespace {

struct BadSource {
    const char* source;
    int line;           // where the fault must be reported
    const char* reason; // a part of the reason
};

// A clip with a shape, so each case only adds the line at fault.
const std::string PREFIX =
    "shape Art\n  path \"M0 0 H1 V1 Z\" fill=#fff\nend\nclip McInner frames=3\nend\n"; // lines 1-5

} // namespace

TEST(AssetcErrors, MalformedSourcesAreReportedWithFileAndLine)
{
    const BadSource cases[] = {
        {"clip McA frames=10\n  wobble 3\nend\n", 7, "unknown keyword 'wobble'"},
        {"frobnicate\n", 6, "unknown keyword 'frobnicate'"},
        {"clip McA frames=10\n  shape use=Art colour=#fff\nend\n", 7, "unknown attribute colour="},
        {"clip McA frames=10\n  shape use=Art x=1 x=2\nend\n", 7, "given twice"},
        {"clip McA frames=10\n  shape use=Art x=abc\nend\n", 7, "expected a number for x"},
        {"clip McA frames=0\nend\n", 6, "frames must be 1 or more"},
        // path data
        {"shape B\n  path \"M0 0 X5 5\" fill=#fff\nend\n", 7, "unknown path command 'X'"},
        {"shape B\n  path \"L0 0\" fill=#fff\nend\n", 7, "must start with M"},
        {"shape B\n  path \"M0 0 L5\" fill=#fff\nend\n", 7, "expected a number for 'L'"},
        {"shape B\n  path \"M0 0 A5 5 0 2 1 5 5\" fill=#fff\nend\n", 7, "arc flag"},
        {"shape B\n  path \"M0 0 Z 5\" fill=#fff\nend\n", 7, "number after Z"},
        {"shape B\n  path \"\" fill=#fff\nend\n", 7, "empty path"},
        {"shape B\n  path \"M0 0 L1 1\"\nend\n", 7, "draws nothing"},
        {"shape B\n  path \"M0 0 L1 1\" fill=#fff width=2\nend\n", 7, "width= without stroke="},
        {"shape B\n  path \"M0 0 L1 1\" fill=#ggg\nend\n", 7, "bad hex digit"},
        {"shape B\n  path \"M0 0 L1 1\" fill=linear(0 0 1, 0 #fff)\nend\n", 7, "needs 4 numbers"},
        {"shape B\n  path \"M0 0 L1 1\" fill=linear(0 0 1 0, 1 #fff, 0 #000)\nend\n", 7, "must not decrease"},
        {"shape B\n  path \"M0 0 L1 1 fill=#fff\nend\n", 7, "unterminated quoted string"},
        {"shape B\nend\n", 7, "shape has no paths"},
        // timeline
        {"clip McA frames=40\n  label Appear 1\n  label Disappear 41\nend\n", 8, "past the clip's 40 frames"},
        {"clip McA frames=40\n  label Appear 1\n  label Appear 5\nend\n", 8, "label Appear given twice"},
        {"clip McA frames=40\n  label Appear 1\n  label Repeat 1\nend\n", 8, "already has label Appear"},
        {"clip McA frames=10\n  shape use=Art span=5-11\nend\n", 7, "outside the clip's 10 frames"},
        {"clip McA frames=10\n  shape use=Art span=6-5\nend\n", 7, "ends before it starts"},
        {"clip McA frames=10\n  shape use=Art span=2-5\n  key 6 x=1\nend\n", 8, "outside the child's span 2-5"},
        {"clip McA frames=10\n  shape use=Art\n  key 11 x=1\nend\n", 8, "outside the child's span 1-10"},
        {"clip McA frames=10\n  shape use=Art\n  key 5\n  key 3\nend\n", 9, "not after the previous keyframe (5)"},
        {"clip McA frames=10\n  key 3\nend\n", 7, "key before any child"},
        {"clip McA frames=10\n  shape use=Art\n  path \"M0 0 L1 1\" fill=#fff\nend\n", 8, "path outside a shape"},
        {"clip McA frames=10\n  shape Empty\n  shape use=Art\nend\n", 7, "neither use= nor paths"},
        {"clip McA frames=10\n  shape A use=Art span=1-5\n  shape A use=Art span=5-10\nend\n", 8,
         "overlaps its namesake from line 7"},
        {"clip McA frames=10\n  shape use=Art show=2\nend\n", 7, "show= is only for clip instances"},
        {"clip McA frames=10\n  clip Inner\nend\n", 7, "needs use="},
        {"clip McA frames=10\n  shape use=Art alpha=2\nend\n", 7, "alpha outside 0..1"},
        {"clip McA frames=10\n  text T align=middle\nend\n", 7, "align is left, center or right"},
        {"clip McA frames=10\n  text T bounds=0,0,10\nend\n", 7, "bounds takes 4"},
        {"clip McA frames=10\n  text T outlineWidth=2\nend\n", 7, "outlineWidth= without outline="},
        {"clip McA frames=10\n  text T outline=#000 outlineWidth=0\nend\n", 7, "outlineWidth must be positive"},
        {"clip McA frames=10\n  shape use=Art blend=screen\nend\n", 7, "blend is normal or add"},
        {"clip McA frames=10\n  shape use=Art\n  key 5 blend=add\nend\n", 8, "unknown attribute blend="},
        // blocks
        {"clip McA frames=10\n  shape use=Art\n", 6, "clip McA is not closed"},
        {"end\n", 6, "'end' without an open shape or clip"},
        {"sound hit hit.mp3\n", 6, "is not a .wav"},
        // references between definitions
        {"clip McA frames=10\n  shape use=Nothing\nend\n", 7, "unknown shape Nothing"},
        {"clip McA frames=10\n  clip use=McNothing\nend\n", 7, "unknown clip McNothing"},
        {"clip McA frames=10\n  clip use=McInner show=4\nend\n", 7, "show=4 past McInner's 3 frames"},
        {"clip McA frames=10\n  clip use=McInner\n  key 5 show=9\nend\n", 8, "show=9 past McInner's 3 frames"},
        {"clip McInner\nend\n", 6, "duplicate linkage name McInner (first at src/test.clip:4)"},
        {"shape Art\n  path \"M0 0 L1 1\" fill=#fff\nend\n", 6, "duplicate shape id Art (first at src/test.clip:1)"},
        {"sound a a.wav\nsound a b.wav\n", 7, "duplicate sound a"},
        {"clip McA\n  clip use=McB\nend\nclip McB\n  clip use=McA\nend\n", 6, "contains itself (McA > McB > McA)"},
    };
    for (const auto& c : cases) {
        auto run = compileOne(PREFIX + c.source);
        const std::string where = "src/test.clip:" + std::to_string(c.line) + ": ";
        // EXPECT lets the loop go on, so one failing row does not hide the rows after it. The
        // source is printed because a row has no other name.
        EXPECT_EQ(run.exitCode, 1) << c.source;
        EXPECT_NE(run.output.find(where), std::string::npos) << c.source << "\n got: " << run.output;
        EXPECT_NE(run.output.find(c.reason), std::string::npos) << c.source << "\n got: " << run.output;
        EXPECT_FALSE(run.isDecoded) << "a library was written for\n" << c.source;
    }
}

// One run has to report the faults of both bad files instead of stopping at the first, although
// good.clip is still valid beside them.
TEST(AssetcErrors, EveryFaultyFileIsReportedAndTheOldLibraryRemoved)
{
    TempFolder folder;
    folder.write("src/good.clip", "clip McGood\nend\n");
    const auto library = folder.path / "out.lib";
    // The cd lets src be passed as a relative path, so messages start with src/ and not with the
    // temporary folder. 2>&1 puts error output into the pipe read below.
    const std::string command = "cd '" + folder.path.string() + "' && '" + ASSETC.string() + "' -o out.lib src 2>&1";
    // Both asserts guard the last check: without a library from the first run, finding none at the
    // end would prove nothing.
    ASSERT_EQ(std::system(command.c_str()), 0);
    ASSERT_TRUE(std::filesystem::exists(library));

    folder.write("src/a.clip", "clip McA\n  bogus\nend\n");
    folder.write("src/b.clip", "\n\nclip McB frames=x\nend\n");
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[512];
    std::size_t n;
    // Reads to the end of the output before pclose, since closing the pipe earlier could cut the
    // compiler's messages short.
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        output.append(buffer, n);
    const int status = pclose(pipe);
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_NE(output.find("src/a.clip:2: "), std::string::npos) << output;
    EXPECT_NE(output.find("src/b.clip:3: "), std::string::npos) << output;
    EXPECT_FALSE(std::filesystem::exists(library));
}
