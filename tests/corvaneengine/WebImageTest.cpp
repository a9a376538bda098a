/*
 * Drives the picture node from outside with a stubbed HTTP service: a test builds a node, answers
 * its request by index, advances one tick and then inspects what hangs in the node's clip. The
 * picture bytes are made here as well, by saving an image and reading the file back, by assembling
 * a PNG bit by bit, or from a fixed JPEG. An answer reaches the node only when the tick runs, so
 * each check of a result comes after step(). Request indexes are taken right after the node is
 * built, because the next request moves the last index on.
 */
#include "FxFixture.hpp"

#include "corvaneengine/node/WebImage.hpp"

#include "platform/Bitmap.hpp"
#include "platform/Image.hpp"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>

using corvaneengine::CorvaneEngine;
using corvaneengine::WebImage;
using platform::HttpResponse;

namespace {

// An 8 x 4 picture of solid blue (0, 0, 255), written as a JPEG.
const unsigned char BLUE_JPEG[] = {
    0xff, 0xd8, 0xff, 0xe0, 0x00, 0x10, 0x4a, 0x46, 0x49, 0x46, 0x00, 0x01, 0x01, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00,
    0x00, 0xff, 0xdb, 0x00, 0x84, 0x00, 0x03, 0x02, 0x02, 0x03, 0x02, 0x02, 0x03, 0x03, 0x03, 0x03, 0x04, 0x03, 0x03,
    0x04, 0x05, 0x08, 0x05, 0x05, 0x04, 0x04, 0x05, 0x0a, 0x07, 0x07, 0x06, 0x08, 0x0c, 0x0a, 0x0c, 0x0c, 0x0b, 0x0a,
    0x0b, 0x0b, 0x0d, 0x0e, 0x12, 0x10, 0x0d, 0x0e, 0x11, 0x0e, 0x0b, 0x0b, 0x10, 0x16, 0x10, 0x11, 0x13, 0x14, 0x15,
    0x15, 0x15, 0x0c, 0x0f, 0x17, 0x18, 0x16, 0x14, 0x18, 0x12, 0x14, 0x15, 0x14, 0x01, 0x03, 0x04, 0x04, 0x05, 0x04,
    0x05, 0x09, 0x05, 0x05, 0x09, 0x14, 0x0d, 0x0b, 0x0d, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14,
    0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14,
    0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14,
    0x14, 0x14, 0xff, 0xc0, 0x00, 0x11, 0x08, 0x00, 0x04, 0x00, 0x08, 0x03, 0x01, 0x22, 0x00, 0x02, 0x11, 0x01, 0x03,
    0x11, 0x01, 0xff, 0xc4, 0x01, 0xa2, 0x00, 0x00, 0x01, 0x05, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0a, 0x0b, 0x10, 0x00, 0x02,
    0x01, 0x03, 0x03, 0x02, 0x04, 0x03, 0x05, 0x05, 0x04, 0x04, 0x00, 0x00, 0x01, 0x7d, 0x01, 0x02, 0x03, 0x00, 0x04,
    0x11, 0x05, 0x12, 0x21, 0x31, 0x41, 0x06, 0x13, 0x51, 0x61, 0x07, 0x22, 0x71, 0x14, 0x32, 0x81, 0x91, 0xa1, 0x08,
    0x23, 0x42, 0xb1, 0xc1, 0x15, 0x52, 0xd1, 0xf0, 0x24, 0x33, 0x62, 0x72, 0x82, 0x09, 0x0a, 0x16, 0x17, 0x18, 0x19,
    0x1a, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2a, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3a, 0x43, 0x44, 0x45, 0x46, 0x47,
    0x48, 0x49, 0x4a, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59, 0x5a, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6a,
    0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7a, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8a, 0x92, 0x93, 0x94,
    0x95, 0x96, 0x97, 0x98, 0x99, 0x9a, 0xa2, 0xa3, 0xa4, 0xa5, 0xa6, 0xa7, 0xa8, 0xa9, 0xaa, 0xb2, 0xb3, 0xb4, 0xb5,
    0xb6, 0xb7, 0xb8, 0xb9, 0xba, 0xc2, 0xc3, 0xc4, 0xc5, 0xc6, 0xc7, 0xc8, 0xc9, 0xca, 0xd2, 0xd3, 0xd4, 0xd5, 0xd6,
    0xd7, 0xd8, 0xd9, 0xda, 0xe1, 0xe2, 0xe3, 0xe4, 0xe5, 0xe6, 0xe7, 0xe8, 0xe9, 0xea, 0xf1, 0xf2, 0xf3, 0xf4, 0xf5,
    0xf6, 0xf7, 0xf8, 0xf9, 0xfa, 0x01, 0x00, 0x03, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0a, 0x0b, 0x11, 0x00, 0x02, 0x01,
    0x02, 0x04, 0x04, 0x03, 0x04, 0x07, 0x05, 0x04, 0x04, 0x00, 0x01, 0x02, 0x77, 0x00, 0x01, 0x02, 0x03, 0x11, 0x04,
    0x05, 0x21, 0x31, 0x06, 0x12, 0x41, 0x51, 0x07, 0x61, 0x71, 0x13, 0x22, 0x32, 0x81, 0x08, 0x14, 0x42, 0x91, 0xa1,
    0xb1, 0xc1, 0x09, 0x23, 0x33, 0x52, 0xf0, 0x15, 0x62, 0x72, 0xd1, 0x0a, 0x16, 0x24, 0x34, 0xe1, 0x25, 0xf1, 0x17,
    0x18, 0x19, 0x1a, 0x26, 0x27, 0x28, 0x29, 0x2a, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3a, 0x43, 0x44, 0x45, 0x46, 0x47,
    0x48, 0x49, 0x4a, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59, 0x5a, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6a,
    0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7a, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8a, 0x92, 0x93,
    0x94, 0x95, 0x96, 0x97, 0x98, 0x99, 0x9a, 0xa2, 0xa3, 0xa4, 0xa5, 0xa6, 0xa7, 0xa8, 0xa9, 0xaa, 0xb2, 0xb3, 0xb4,
    0xb5, 0xb6, 0xb7, 0xb8, 0xb9, 0xba, 0xc2, 0xc3, 0xc4, 0xc5, 0xc6, 0xc7, 0xc8, 0xc9, 0xca, 0xd2, 0xd3, 0xd4, 0xd5,
    0xd6, 0xd7, 0xd8, 0xd9, 0xda, 0xe2, 0xe3, 0xe4, 0xe5, 0xe6, 0xe7, 0xe8, 0xe9, 0xea, 0xf2, 0xf3, 0xf4, 0xf5, 0xf6,
    0xf7, 0xf8, 0xf9, 0xfa, 0xff, 0xda, 0x00, 0x0c, 0x03, 0x01, 0x00, 0x02, 0x11, 0x03, 0x11, 0x00, 0x3f, 0x00, 0xfc,
    0xf7, 0xa2, 0x8a, 0x2b, 0xfd, 0x54, 0x3e, 0x20, 0xff, 0xd9};

// The JPEG contains zero bytes, so the string is built from a pointer and a length; without the
// length it would end at the first zero.
std::string blueJpeg() { return std::string(reinterpret_cast<const char*>(BLUE_JPEG), sizeof BLUE_JPEG); }

// The bytes of a PNG of width x height in one opaque colour.
std::string pngBytes(int width, int height, std::uint32_t argb)
{
    platform::Image image(width, height);
    for (int i = 0; i < width * height; ++i) {
        image.pixels()[i] = argb;
    }
    // The picture goes through a temporary file because savePng writes to a path. The address of
    // the live image is part of the name, so two images alive at once in this process get
    // different files.
    const auto file = std::filesystem::temp_directory_path() /
                      ("webimage-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                       std::to_string(reinterpret_cast<std::uintptr_t>(&image)) + ".png");
    // EXPECT rather than ASSERT, because a fatal GoogleTest assertion returns without a value and
    // so does not compile in a function that returns a string.
    EXPECT_TRUE(image.savePng(file));
    std::ifstream in(file, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(file);
    return bytes;
}

// A PNG of width x height whose image data inflates to at least `inflated` zero bytes, however
// many its size needs: one literal, then deflate's longest copies of it, 258 bytes in 13 bits each.
std::string inflatingPng(int width, int height, std::size_t inflated)
{
    std::string deflated;
    // Bits gather here from the lowest upward and move to the output once there are eight, which
    // is the order in which deflate fills its bytes.
    std::uint32_t bits = 0;
    int count = 0;
    // Appends the low length bits of value. Plain numbers go in lowest bit first and Huffman codes
    // highest first: 0xC5 as a code is sent as 1,1,0,0,0,1,0,1.
    const auto put = [&](std::uint32_t value, int length, bool isHuffman) {
        for (int i = 0; i < length; ++i) {
            const int bit = isHuffman ? length - 1 - i : i; // Huffman codes go most significant bit first
            bits |= ((value >> bit) & 1u) << count;
            if (++count == 8) {
                deflated += static_cast<char>(bits);
                bits = 0;
                count = 0;
            }
        }
    };
    // These three bits are the block header: the final-block flag, then the two-bit block type,
    // where 1 means the fixed code tables, so no tables have to be written.
    put(1, 1, false);   // the last block
    put(1, 2, false);   // fixed codes
    put(0x30, 8, true); // the byte 0
    // Rounds up, so the promise of at least the wanted size holds. For 16448 bytes this gives 64
    // copies, which make 16512 bytes, and the leading literal makes 16513.
    const std::size_t copies = (inflated + 257) / 258;
    for (std::size_t i = 0; i < copies; ++i) {
        put(0xC5, 8, true); // length 258
        // Distance 1 repeats the byte just written, which is why one literal must come before the
        // first copy.
        put(0, 5, true);    // distance 1
    }
    put(0, 7, true); // end of block
    // The bit stream seldom ends on a byte boundary: 64 copies take 3 + 8 + 64 * 13 + 7 = 850
    // bits, which is 106 full bytes and 2 bits left over. The unused high bits of the last byte
    // stay zero.
    if (count > 0) {
        deflated += static_cast<char>(bits);
    }
    // The length really produced, not the one asked for, because the checksum below covers every
    // inflated byte.
    const std::uint32_t length = static_cast<std::uint32_t>(1 + copies * 258);
    const auto bigEndian = [](std::uint32_t value) {
        return std::string{static_cast<char>(value >> 24), static_cast<char>(value >> 16),
                           static_cast<char>(value >> 8), static_cast<char>(value)};
    };
    // Adler-32 keeps two sums modulo 65521. Over zeros the first stays at its start value 1, and
    // the second grows by 1 per byte, so it equals the length; 16513 zeros give 16513 in the high
    // half and 1 in the low half.
    const std::uint32_t adler = ((length % 65521) << 16) | 1; // of zeros only
    // A zlib stream is a two-byte header, the deflate data and the checksum in big-endian order.
    // The header bytes read as one number must divide by 31, and 0x7801 = 30721 = 31 * 991 does.
    const std::string zlib = std::string("\x78\x01", 2) + deflated + bigEndian(adler);
    // Builds one PNG chunk: length, type, data, CRC. The length counts the data alone, while the
    // CRC covers type and data, so the two must not be taken over the same bytes.
    const auto chunk = [&](const std::string& type, const std::string& data) {
        std::uint32_t crc = 0xFFFFFFFF;
        for (unsigned char c : type + data) {
            crc ^= c;
            for (int k = 0; k < 8; ++k) {
                // One step of the bitwise CRC-32: 0u - 1 is all ones and 0u - 0 is zero, so the
                // polynomial is mixed in just when the bit shifted out is 1.
                crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
            }
        }
        return bigEndian(static_cast<std::uint32_t>(data.size())) + type + data + bigEndian(~crc);
    };
    // After the size come bit depth 8, colour type 6 (RGBA) and zeros for compression, filter and
    // no interlacing. The explicit 5 keeps those zeros in the string.
    const std::string header = bigEndian(width) + bigEndian(height) + std::string("\x08\x06\x00\x00\x00", 5);
    return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", zlib) + chunk("IEND", "");
}

// The base fixture supplies the stubbed http, the tick and the log lookup that the tests use.
class WebImageTest : public enginetest::FxTest {
protected:
    // Puts the node on the engine's screen, so a test that uses this must call remove() to take it
    // off again.
    std::shared_ptr<WebImage> makeImage(const std::string& src, double width, double height)
    {
        auto image = std::make_shared<WebImage>(src, width, height);
        image->appendTo(CorvaneEngine::screen);
        return image;
    }
    // Gives null for a node without a symbol, for a clip that holds no child or more than one, and
    // for a child that is not a bitmap. A non-null result therefore also proves that the picture
    // was added exactly once.
    static std::shared_ptr<platform::Bitmap> pictureOf(const WebImage& image)
    {
        if (!image.symbol || image.symbol->clip->numChildren() != 1) {
            return nullptr;
        }
        return std::dynamic_pointer_cast<platform::Bitmap>(image.symbol->clip->childAt(0));
    }
};

TEST_F(WebImageTest, PngAndJpegAreStretchedToTheSizeAndCentredOnTheNode)
{
    // The picture size is that of the encoded file, and width and height are the slot it has to
    // fill; the cases make them differ in scale and in aspect.
    struct Case {
        std::string what;
        std::string bytes;
        int pictureWidth, pictureHeight;
        double width, height;
        std::uint32_t centre; // premultiplied ARGB, within JPEG's error
    };
    const Case cases[] = {
        {"PNG wider than the slot", pngBytes(64, 18, 0xFFFF0000), 64, 18, 640, 360, 0xFFFF0000},
        {"PNG smaller than the slot, other aspect", pngBytes(4, 2, 0xFF00FF00), 4, 2, 640, 360, 0xFF00FF00},
        {"JPEG", blueJpeg(), 8, 4, 300, 100, 0xFF0000FF},
    };
    for (const Case& c : cases) {
        const auto image = makeImage("http://banner.test/a.img", c.width, c.height);
        ASSERT_EQ(http.last().url, "http://banner.test/a.img") << c.what;
        EXPECT_EQ(http.last().method, platform::HttpMethod::GET) << c.what;
        EXPECT_EQ(image->symbol->getX(), 0);
        EXPECT_DOUBLE_EQ(image->zIndex, corvaneengine::Node::UNORDERED_Z_INDEX);
        EXPECT_EQ(image->symbol->clip->numChildren(), 0) << c.what << ": loading";

        // Answering only queues the response. The clip must still be empty until step() delivers
        // it.
        http.answer(http.lastIndex(), c.bytes);
        EXPECT_EQ(image->symbol->clip->numChildren(), 0) << c.what << ": the answer arrives with the next tick";
        step();
        const auto picture = pictureOf(*image);
        ASSERT_NE(picture, nullptr) << c.what;
        // The decoded image keeps its own pixels. The stretching shows only in the bounds below: a
        // 4 x 2 picture still has width 4 while it covers 640 x 360.
        ASSERT_EQ(picture->image()->width(), c.pictureWidth) << c.what;
        ASSERT_EQ(picture->image()->height(), c.pictureHeight) << c.what;
        // Measured in the clip's own coordinates, where the node's position is the origin, so a
        // 640 x 360 slot must start at (-320, -180).
        const auto bounds = picture->bounds(image->symbol->clip.get());
        EXPECT_DOUBLE_EQ(bounds.x, -c.width / 2) << c.what;
        EXPECT_DOUBLE_EQ(bounds.y, -c.height / 2) << c.what;
        EXPECT_DOUBLE_EQ(bounds.width, c.width) << c.what;
        EXPECT_DOUBLE_EQ(bounds.height, c.height) << c.what;
        const std::uint32_t centre = picture->image()->pixel(c.pictureWidth / 2, c.pictureHeight / 2);
        // Channels are compared one by one because an error of 1 in a high channel would be a huge
        // difference between the packed values. The margin of 8 allows for lossy JPEG.
        for (int shift : {24, 16, 8, 0}) {
            const int got = static_cast<int>((centre >> shift) & 0xFF);
            const int want = static_cast<int>((c.centre >> shift) & 0xFF);
            EXPECT_NEAR(got, want, 8) << c.what << " channel at bit " << shift;
        }
        image->remove();
    }
}

// A hostile banner must not take the memory of a picture of any size it claims.
TEST_F(WebImageTest, APictureOfMoreThanTheMostPixelsIsRefused)
{
    // The cases below are built around this exact limit of 4194304 pixels; if it changes, the
    // build stops here instead of the cases quietly testing the wrong sizes.
    static_assert(platform::HttpService::MAX_IMAGE_PIXELS == 2048 * 2048);
    // The pixel limit is tested on both sides: 2048 x 2048 is just allowed, one more row is not.
    // In the last two cases the header claims 64 x 64 and only the data differs: (64 * 4 + 1) * 64
    // = 16448 is what such a picture needs, a filter byte and four bytes per pixel in each row,
    // while 8 << 20 is some 500 times that.
    const struct {
        std::string what;
        std::string bytes;
        bool isShown;
    } cases[] = {
        {"the most pixels", pngBytes(2048, 2048, 0xFF00FF00), true},
        {"one row more", pngBytes(2048, 2049, 0xFF00FF00), false},
        {"a small picture", inflatingPng(64, 64, (64 * 4 + 1) * 64), true},
        {"a small picture whose data inflates to 8 MB", inflatingPng(64, 64, 8 << 20), false},
    };
    for (const auto& c : cases) {
        const auto image = makeImage("http://banner.test/big.png", 640, 360);
        http.answer(http.lastIndex(), c.bytes);
        step();
        EXPECT_EQ(pictureOf(*image) != nullptr, c.isShown) << c.what;
        image->remove();
    }
    // Refusal must leave a trace with the claimed size, since on the screen it looks the same as a
    // picture that never came.
    EXPECT_TRUE(hasLogged("refused a picture of 2048 x 2049 pixels"));
}

TEST_F(WebImageTest, PictureArrivingAfterTheNodeWasRemovedOrDroppedIsNotShown)
{
    const auto removed = makeImage("http://banner.test/late.png", 640, 360);
    // Kept apart because remove() clears the node's symbol, and the clip could not be reached
    // through the node afterwards.
    const auto removedClip = removed->symbol->clip;
    const auto removedIndex = http.lastIndex();
    // Built directly and not put on the screen, so reset() below gives up the only reference this
    // test holds. Its request index is read straight after construction, so building the node must
    // be enough to send the request.
    auto dropped = std::make_shared<WebImage>("http://banner.test/gone.png", 640, 360);
    const auto droppedIndex = http.lastIndex();
    dropped.reset();

    removed->remove();
    // Both late answers are good pictures, so an empty clip cannot be explained by a decoding
    // failure.
    http.answer(removedIndex, pngBytes(4, 4, 0xFFFF0000));
    http.answer(droppedIndex, pngBytes(4, 4, 0xFFFF0000));
    step();
    EXPECT_EQ(removedClip->numChildren(), 0);
    EXPECT_EQ(removed->symbol, nullptr);
}

TEST_F(WebImageTest, AFailedOrUndecodableAnswerLeavesAnEmptyNode)
{
    struct Case {
        std::string what;
        // Finishes the request with the given index; a callable lets one table mix bad bodies, a
        // bad status and transport failures.
        std::function<void(std::size_t index)> complete;
    };
    // The closures below hold this by reference, so it must outlive the table. Being a good
    // picture, it makes the 404 case fail for its status alone.
    const std::string png = pngBytes(4, 4, 0xFFFF0000);
    const Case cases[] = {
        {"bytes of no picture format", [&](std::size_t i) { http.answer(i, "<html>not a picture</html>"); }},
        {"an empty body", [&](std::size_t i) { http.answer(i, ""); }},
        {"a PNG cut short", [&](std::size_t i) { http.answer(i, png.substr(0, png.size() / 2)); }},
        {"a JPEG cut short", [&](std::size_t i) { http.answer(i, blueJpeg().substr(0, 100)); }},
        {"a good PNG with status 404", [&](std::size_t i) { http.answer(i, png, 404); }},
        {"no connection", [&](std::size_t i) { http.fail(i); }},
        {"refused by the transport", [&](std::size_t i) { http.fail(i, HttpResponse::Outcome::SECURITY_ERROR); }},
    };
    for (const Case& c : cases) {
        const auto image = makeImage("http://banner.test/bad", 640, 360);
        c.complete(http.lastIndex());
        step();
        EXPECT_EQ(image->symbol->clip->numChildren(), 0) << c.what;
        // Unlike a removed node, whose symbol is null, a node whose picture failed stays in place
        // and merely shows nothing.
        EXPECT_NE(image->symbol, nullptr) << c.what;
        image->remove();
    }
}

} // namespace
