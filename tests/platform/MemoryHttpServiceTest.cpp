/*
 * Drives the in-memory HTTP service the way a test of other code would: requests are recorded and
 * wait until the test answers or fails them by index, and the callbacks run on the next tick.
 * Image loading goes through the same queue, with decoding on top.
 */
#include "PlatformFixture.hpp"

#include "platform/Image.hpp"
#include "platform/MemoryHttpService.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace platform::test {
namespace {

class MemoryHttpServiceTest : public RuntimeFixture {
protected:
    MemoryHttpService http;
};

TEST_F(MemoryHttpServiceTest, RecordsRequestsAndDeliversAnswersOnTheNextTick)
{
    std::vector<std::string> journal;
    http.send({HttpMethod::POST, "http://x.test/a", "k=v", std::string(HttpService::FORM_CONTENT_TYPE), {}},
              [&](const HttpResponse& r) { journal.push_back("a " + std::to_string(r.status) + " " + r.body); });
    http.send({HttpMethod::GET, "http://x.test/b", "", "", {}},
              [&](const HttpResponse& r) { journal.push_back(r.checkIsAnswered() ? "b answered" : "b failed"); });
    ASSERT_EQ(http.requests.size(), 2u);
    EXPECT_EQ(http.requests[0].body, "k=v");
    EXPECT_EQ(http.pendingCount(), 2u);

    // Answered in reverse, and the journal follows that order, not the order of sending. Neither
    // request is pending any more, although the callbacks have yet to run.
    http.fail(1);
    http.answer(0, "null", 201);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(http.pendingCount(), 0u);
    step();
    EXPECT_EQ(journal, (std::vector<std::string>{"b failed", "a 201 null"}));
}

TEST_F(MemoryHttpServiceTest, LoadImageDecodesTheBodyAndGivesNullOnFailure)
{
    Image picture(3, 2);
    picture.pixels()[0] = 0xFF112233;
    // The picture takes a detour through a file to get real PNG bytes for the answer.
    const auto file = std::filesystem::temp_directory_path() / "marrowick-memory-http.png";
    ASSERT_TRUE(picture.savePng(file));
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::filesystem::remove(file);

    std::vector<std::shared_ptr<Image>> images;
    for (int i = 0; i < 3; ++i) {
        http.loadImage("http://x.test/face.png", [&](std::shared_ptr<Image> image) { images.push_back(image); });
    }
    EXPECT_EQ(http.requests[0].method, HttpMethod::GET);
    // One good picture, one body that cannot be decoded, and the good bytes again under status
    // 404, so the last null comes from the status alone.
    http.answer(0, bytes.str());
    http.answer(1, "not a picture");
    http.answer(2, bytes.str(), 404);
    step();
    ASSERT_EQ(images.size(), 3u);
    ASSERT_TRUE(images[0]);
    EXPECT_EQ(images[0]->width(), 3);
    EXPECT_EQ(images[0]->height(), 2);
    EXPECT_FALSE(images[1]);
    EXPECT_FALSE(images[2]) << "an error page is no picture";
}

} // namespace
} // namespace platform::test
