#include "option/skin/bitmap_file_check.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace tavrin {
namespace {

struct Header {
    std::uint32_t pixelsAt = 54;
    std::uint32_t headerSize = 40;
    std::int32_t width = 10;
    std::int32_t height = 4;
    std::uint16_t planes = 1;
    std::uint16_t bits = 24;
    std::uint32_t compression = 0;
    std::uint32_t imageSize = 0;
    std::uint32_t colours = 0;
};

std::vector<std::uint8_t> Bytes(const Header& h) {
    std::vector<std::uint8_t> bytes(kBitmapCheckBytes, 0);
    const auto put = [&](std::size_t at, std::uint32_t value, int count) {
        for (int i = 0; i < count; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put(10, h.pixelsAt, 4);
    put(14, h.headerSize, 4);
    put(18, static_cast<std::uint32_t>(h.width), 4);
    put(22, static_cast<std::uint32_t>(h.height), 4);
    put(26, h.planes, 2);
    put(28, h.bits, 2);
    put(30, h.compression, 4);
    put(34, h.imageSize, 4);
    put(46, h.colours, 4);
    return bytes;
}

// A 10 x 4 picture of 24 bits has rows of 32 bytes: 128 bytes of pixels after the 54 of headers.
TEST(BitmapFileCheckTest, OnlyPicturesThatTheFileHoldsWhollyPass) {
    const struct {
        const char* what;
        Header header;
        std::uint64_t fileSize;
        bool fits;
        bool cutShort = false;  // refused outright: both platform readers would show it half drawn
    } cases[] = {
        {"24 bits, exactly the file", {}, 54 + 128, true},
        {"24 bits, one byte short", {}, 54 + 127, false},
        {"top-down rows", {.height = -4}, 54 + 128, true},
        {"no rows", {.height = 0}, 54 + 128, false},
        {"no columns", {.width = 0}, 54 + 128, false},
        {"a huge side", {.width = 100000}, 1u << 30, false},
        {"two planes", {.planes = 2}, 54 + 128, false},
        {"12 bits", {.bits = 12}, 1000, false},
        {"the core header", {.headerSize = 12}, 1000, false},
        {"a version 5 header", {.pixelsAt = 138, .headerSize = 124}, 138 + 128, true},
        {"pixels inside the header", {.pixelsAt = 40}, 1000, false},
        // 8 bits: rows of 12 bytes, 48 in all, after a table of 256 colours.
        {"8 bits with its whole table", {.pixelsAt = 54 + 1024, .bits = 8}, 54 + 1024 + 48, true},
        {"8 bits, the table cut", {.pixelsAt = 54 + 1020, .bits = 8}, 54 + 1024 + 48, false},
        {"8 bits with 4 colours", {.pixelsAt = 54 + 16, .bits = 8, .colours = 4}, 54 + 16 + 48, true},
        {"8 bits naming 300 colours", {.pixelsAt = 54 + 1200, .bits = 8, .colours = 300}, 5000, false},
        {"run-length 8", {.pixelsAt = 70, .bits = 8, .compression = 1, .imageSize = 30, .colours = 4}, 100, true},
        {"run-length 8 cut short", {.pixelsAt = 70, .bits = 8, .compression = 1, .imageSize = 31, .colours = 4},
         100, false, true},
        {"run-length 4 cut short", {.pixelsAt = 70, .bits = 4, .compression = 2, .imageSize = 300, .colours = 4},
         100, false, true},
        {"run-length 8 cut in its table", {.pixelsAt = 1078, .bits = 8, .compression = 1, .imageSize = 30}, 600,
         false, true},
        {"run-length 8 without its size", {.pixelsAt = 70, .bits = 8, .compression = 1, .colours = 4}, 100, false},
        {"run-length 8 top-down", {.pixelsAt = 70, .height = -4, .bits = 8, .compression = 1, .imageSize = 30,
                                   .colours = 4}, 100, false},
        {"run-length 4 of 8 bits", {.pixelsAt = 70, .bits = 8, .compression = 2, .imageSize = 30, .colours = 4},
         100, false},
        {"bit fields of 32 bits", {.pixelsAt = 66, .bits = 32, .compression = 3}, 66 + 160, true},
        {"bit fields without their masks", {.pixelsAt = 54, .bits = 32, .compression = 3}, 54 + 160, false},
        {"JPEG inside", {.compression = 4, .imageSize = 10}, 1000, false},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(BitmapFileFits(Bytes(each.header), each.fileSize), each.fits) << each.what;
        EXPECT_EQ(RunLengthBitmapCutShort(Bytes(each.header), each.fileSize), each.cutShort) << each.what;
    }
    std::vector<std::uint8_t> notBitmap = Bytes({});
    notBitmap[0] = 'G';
    EXPECT_FALSE(BitmapFileFits(notBitmap, 54 + 128));
    const std::vector<std::uint8_t> whole = Bytes({});
    EXPECT_FALSE(BitmapFileFits(std::span(whole).first(20), 20)) << "shorter than its headers";
    EXPECT_FALSE(RunLengthBitmapCutShort(std::span(whole).first(20), 20)) << "left to the decoder";
}

}  // namespace
}  // namespace tavrin
