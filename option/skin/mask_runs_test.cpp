#include "option/skin/mask_runs.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace tavrin {
namespace {

constexpr std::uint32_t W = 0x00FFFFFF;  // white: outside
constexpr std::uint32_t B = 0x00000000;  // black: inside
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kNoTolerance{0, 0, 0};

struct Outline {
    std::vector<SkinRect> rects;       // every rectangle, all batches in order
    std::vector<std::size_t> batches;  // rectangles per flush
    std::vector<SkinRect> bounds;      // bounds per flush
};

Outline Scan(const std::vector<std::uint32_t>& pixels, int width, int height, Rgb tolerance = kNoTolerance) {
    Outline outline;
    RegionRectangleBuffer buffer;
    BuildOutlineRuns(PixelView{pixels.data(), width, height}, kWhite, tolerance, buffer,
                     [&](const RegionRectangleBuffer& batch) {
                         outline.batches.push_back(batch.Count());
                         outline.bounds.push_back(batch.Bounds());
                         for (std::size_t i = 0; i < batch.Count(); ++i) outline.rects.push_back(batch.At(i));
                     });
    return outline;
}

TEST(MaskRunsTest, RowsBecomeRunsOfInsidePixels) {
    struct Case {
        const char* what;
        std::vector<std::uint32_t> pixels;
        int width, height;
        std::vector<SkinRect> rects;
    };
    const Case cases[] = {
        {"all white: an empty outline", {W, W, W, W}, 2, 2, {}},
        {"one inside pixel", {W, W, W, W, W, B}, 3, 2, {{2, 1, 3, 2}}},
        {"white black black white black", {W, B, B, W, B}, 5, 1, {{1, 0, 3, 1}, {4, 0, 5, 1}}},
        {"rows are not merged", {B, B, B, B}, 2, 2, {{0, 0, 2, 1}, {0, 1, 2, 2}}},
        {"nearly white is inside", {W, 0x00FEFFFF, W}, 3, 1, {{1, 0, 2, 1}}},
        {"zero-size mask", {}, 0, 0, {}},
    };
    for (const Case& c : cases) {
        const Outline outline = Scan(c.pixels, c.width, c.height);
        EXPECT_EQ(outline.rects, c.rects) << c.what;
        EXPECT_EQ(outline.batches.size(), 1u) << c.what;  // one final flush, even when empty
    }
}

TEST(MaskRunsTest, ToleranceWidensTransparencyUpToFullIntensity) {
    // Transparent white with a tolerance: the range is capped at 255, never wraps.
    EXPECT_TRUE(IsTransparentPixel(0x00FFFFFF, kWhite, Rgb{10, 10, 10}));
    EXPECT_FALSE(IsTransparentPixel(0x00F5FFFF, kWhite, Rgb{10, 10, 10}));
    EXPECT_TRUE(IsTransparentPixel(0x00F5FFFF, Rgb{240, 255, 255}, Rgb{10, 0, 0}));
    EXPECT_FALSE(IsTransparentPixel(0x00EFFFFF, Rgb{240, 255, 255}, Rgb{10, 0, 0}));
    // The top byte of a section pixel is not a colour.
    EXPECT_TRUE(IsTransparentPixel(0xFFFFFFFF, kWhite, kNoTolerance));
}

TEST(MaskRunsTest, FourThousandRunsComeInTwoBatchesOfTwoThousand) {
    // 4000 single-pixel runs: rows of "black white" pairs, 40 runs a row, 100 rows.
    const int width = 80, height = 100;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height, W);
    for (std::size_t i = 0; i < pixels.size(); i += 2) pixels[i] = B;
    const Outline outline = Scan(pixels, width, height);
    ASSERT_EQ(outline.batches, (std::vector<std::size_t>{2000, 2000, 0}));
    ASSERT_EQ(outline.rects.size(), 4000u);
    // Each batch has its own bounds, reset between them.
    EXPECT_EQ(outline.bounds[0], (SkinRect{0, 0, 79, 50}));
    EXPECT_EQ(outline.bounds[1], (SkinRect{0, 50, 79, 100}));
    EXPECT_EQ(outline.bounds[2], (SkinRect{2147483647, 2147483647, 0, 0}));
    // Together they cover exactly the inside pixels, the same as an unbatched scan would.
    std::vector<std::uint32_t> covered(pixels.size(), W);
    for (const SkinRect& r : outline.rects)
        for (int x = r.left; x < r.right; ++x) covered[static_cast<std::size_t>(r.top) * width + x] = B;
    EXPECT_EQ(covered, pixels);
}

TEST(MaskRunsTest, BufferGrowsByHundredAndKeepsTheRegionLayout) {
    RegionRectangleBuffer buffer;
    EXPECT_EQ(buffer.Capacity(), 100u);
    for (int i = 0; i < 100; ++i) buffer.Add(SkinRect{i, 0, i + 1, 1});
    EXPECT_EQ(buffer.Capacity(), 100u);
    buffer.Add(SkinRect{-3, 5, 7, 9});
    EXPECT_EQ(buffer.Capacity(), 200u);
    EXPECT_EQ(buffer.Count(), 101u);
    EXPECT_EQ(buffer.At(100), (SkinRect{-3, 5, 7, 9}));
    EXPECT_EQ(buffer.At(0), (SkinRect{0, 0, 1, 1}));
    EXPECT_EQ(buffer.Bounds(), (SkinRect{-3, 0, 100, 9}));
    EXPECT_EQ(buffer.DataBytes(), 32u + 101u * 16u);
    // Header: size, type (rectangles), count, rectangle bytes, then the bounds.
    const auto* header = static_cast<const std::int32_t*>(buffer.Data());
    EXPECT_EQ(header[0], 32);
    EXPECT_EQ(header[1], 1);
    EXPECT_EQ(header[2], 101);
    EXPECT_EQ(header[3], 101 * 16);
    EXPECT_EQ(header[4], -3);
    buffer.Reset();
    EXPECT_EQ(buffer.Count(), 0u);
    EXPECT_EQ(buffer.Capacity(), 200u);
}

}  // namespace
}  // namespace tavrin
