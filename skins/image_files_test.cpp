// The BMP writer against the independent reader of the skin check: row padding and row order
// are where hand-written writers go wrong, so widths around the four-byte boundary are covered;
// 8-bit pictures in both their forms (run-length where runs pay, plain rows where they do not),
// with runs longer than one count and odd groups of single pixels that need their padding.
#include "skins/image_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "skins/palette.h"
#include "testing/scratch_folder.h"
#include "testing/skin_file_reader.h"

namespace tavrin::skins {
namespace {

std::uint32_t Compression(const std::vector<std::uint8_t>& bmp) {
    return bmp[30] | bmp[31] << 8 | bmp[32] << 16 | static_cast<std::uint32_t>(bmp[33]) << 24;
}

void ExpectReadsBack(const std::vector<std::uint8_t>& bytes, const RgbaImage& image) {
    const testing::ScratchFolder scratch;
    const std::string path = (scratch / "picture.bmp").string();
    ASSERT_TRUE(WriteFileBytes(path, bytes));
    const auto picture = ReadBmp(path);
    ASSERT_TRUE(picture.has_value());
    ASSERT_EQ(picture->width, image.width);
    ASSERT_EQ(picture->height, image.height);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            for (int c = 0; c < 3; ++c)
                ASSERT_EQ(picture->At(x, y)[c], image.At(x, y)[c]) << x << "," << y << " channel " << c;
        }
    }
}

TEST(ImageFiles, PicturesAndMasksReadBackPixelForPixelAtEveryRowPadding) {
    for (int width : {1, 2, 3, 4, 5, 7}) {
        SCOPED_TRACE("width " + std::to_string(width));
        const int height = 3;
        RgbaImage image(width, height);
        std::vector<bool> inside;
        RgbaImage maskPixels(width, height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                std::uint8_t* p = image.At(x, y);
                p[0] = static_cast<std::uint8_t>(10 * x + 1);
                p[1] = static_cast<std::uint8_t>(50 * y + 2);
                p[2] = static_cast<std::uint8_t>(x * y + 3);
                p[3] = 255;
                inside.push_back((x + y) % 2 == 0);
                std::uint8_t* m = maskPixels.At(x, y);
                m[0] = m[1] = m[2] = inside.back() ? 0 : 255;
            }
        }
        ExpectReadsBack(EncodeBmp24(image), image);
        ExpectReadsBack(EncodeMaskBmp(width, height, inside), maskPixels);
    }
}

// Rows of the given pattern: what each 8-bit form must carry.
struct IndexedCase {
    const char* what;
    int width;
    std::uint8_t (*index)(int x, int y);
    std::uint32_t compression;  // 0 plain rows, 1 run-length
};

TEST(ImageFiles, EightBitPicturesReadBackInTheSmallerOfTheirTwoForms) {
    const IndexedCase cases[] = {
        {"flat rows", 600, [](int, int y) { return static_cast<std::uint8_t>(y); }, 1},
        {"runs with one, two and three odd pixels between them", 41,
         [](int x, int y) { return static_cast<std::uint8_t>(x % 10 < 6 ? 7 : x + y); }, 1},
        {"a run of 255 and then one pixel", 256,
         [](int x, int) { return static_cast<std::uint8_t>(x == 255); }, 1},
        {"single pixels only", 9, [](int x, int y) { return static_cast<std::uint8_t>(x * 3 + y); }, 0},
        {"no run anywhere", 600, [](int x, int y) { return static_cast<std::uint8_t>(x * 7 + y); }, 0},
    };
    for (const IndexedCase& c : cases) {
        SCOPED_TRACE(c.what);
        IndexedImage indexed;
        indexed.width = c.width;
        indexed.height = 5;
        for (int i = 0; i < 256; ++i)
            indexed.palette.push_back({static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i), 40});
        for (int y = 0; y < indexed.height; ++y) {
            for (int x = 0; x < indexed.width; ++x) indexed.indices.push_back(c.index(x, y));
        }
        const std::vector<std::uint8_t> bytes = EncodeBmp8(indexed);
        EXPECT_EQ(Compression(bytes), c.compression);
        ExpectReadsBack(bytes, indexed.ToRgba());
    }
}

// A picture of n colours, one a column: a ramp of `step` in red, carried into green every 256.
RgbaImage Ramp(int colours, int step) {
    RgbaImage image(colours, 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < colours; ++x) {
            std::uint8_t* p = image.At(x, y);
            const int level = x * step;
            p[0] = static_cast<std::uint8_t>(level % 256);
            p[1] = static_cast<std::uint8_t>(level / 256 * 16);
            p[2] = static_cast<std::uint8_t>((level / 4) % 256);
            p[3] = 255;
        }
    }
    return image;
}

int LargestShift(const RgbaImage& a, const RgbaImage& b) {
    int most = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) {
        if (i % 4 == 3) continue;
        most = std::max(most, std::abs(a.pixels[i] - b.pixels[i]));
    }
    return most;
}

TEST(Palette, KeepsUpTo256ColoursExactAndMovesMoreByAtMostTwo) {
    const struct {
        const char* what;
        int colours;
        int step;
        bool indexed;
        bool exact;
    } cases[] = {
        {"one colour", 1, 1, true, true},
        {"256 colours", 256, 9, true, true},
        {"600 colours a step apart", 600, 1, true, false},
        {"257 colours far apart", 257, 9, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const RgbaImage image = Ramp(c.colours, c.step);
        const std::optional<IndexedImage> indexed = ToIndexed(image);
        ASSERT_EQ(indexed.has_value(), c.indexed);
        if (!indexed) continue;
        EXPECT_LE(indexed->palette.size(), 256u);
        const int shift = LargestShift(indexed->ToRgba(), image);
        if (c.exact) {
            EXPECT_EQ(shift, 0);
        } else {
            EXPECT_GT(shift, 0);
            EXPECT_LE(shift, kMaxColourShift);
        }
    }
}

// A window's states over more than 256 colours: where a later state shows the same pixel as the
// first, it shows the same written pixel, so a button cut from it meets its surroundings without
// a seam; white stays white in every state.
TEST(Palette, LaterStatesWriteThePixelsTheyShareWithTheFirstAsTheFirstDoes) {
    RgbaImage normal = Ramp(600, 1);
    for (int y = 0; y < normal.height; ++y) std::fill_n(normal.At(0, y), 3, std::uint8_t{255});
    RgbaImage over = normal;
    for (int x = 100; x < 200; ++x) {
        std::uint8_t* p = over.At(x, 1);
        p[0] = 255;  // eight lit colours far from the others
        p[1] = 0;
        p[2] = static_cast<std::uint8_t>(x % 8 * 30);
    }
    const std::vector<ReducedPicture> reduced = ReduceColours({normal, over});
    ASSERT_EQ(reduced.size(), 2u);
    ASSERT_TRUE(reduced[0].indexed.has_value());
    ASSERT_TRUE(reduced[1].indexed.has_value());
    EXPECT_LE(LargestShift(reduced[1].pixels, over), kMaxColourShift);
    for (int y = 0; y < normal.height; ++y) {
        for (int x = 0; x < normal.width; ++x) {
            if (y == 1 && x >= 100 && x < 200) continue;
            ASSERT_TRUE(std::equal(reduced[1].pixels.At(x, y), reduced[1].pixels.At(x, y) + 3,
                                   reduced[0].pixels.At(x, y)))
                << x << "," << y;
        }
        for (const ReducedPicture& state : reduced) {
            EXPECT_TRUE(std::all_of(state.pixels.At(0, y), state.pixels.At(0, y) + 3,
                                    [](std::uint8_t c) { return c == 255; }));
        }
    }
}

TEST(ImageFiles, WritingIntoAnUnwritablePlaceReportsFailure) {
    EXPECT_FALSE(WriteFileBytes("/proc/no_such_folder/picture.bmp", {1, 2, 3}));
}

}  // namespace
}  // namespace tavrin::skins
