// The outline scan of any mask picture against the pixels themselves: the runs cover exactly
// the pixels that are not transparent, never overlap, come in batches of at most the batch
// size, and each batch's header tells its own count and bounds.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "option/skin/mask_runs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tavrin;
    testing::FuzzInput input(data, size);
    const int width = static_cast<int>(input.Below(300));
    const int height = static_cast<int>(input.Below(40));
    const Rgb transparent{input.Byte(), input.Byte(), input.Byte()};
    const Rgb tolerance{input.Byte(), input.Byte(), input.Byte()};
    // A few colours repeated in runs, so long runs and many short ones both occur.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    const Rgb other{input.Byte(), input.Byte(), input.Byte()};  // a braced list reads in order
    const std::uint32_t palette[4] = {
        static_cast<std::uint32_t>(transparent.red) << 16 | transparent.green << 8 | transparent.blue,
        0xFF000000u | static_cast<std::uint32_t>(other.red) << 16 | other.green << 8 | other.blue,
        0x00FFFFFFu, 0u};
    for (std::size_t at = 0; at < pixels.size();) {
        const std::uint8_t b = input.Byte();
        const std::size_t run = 1 + (b >> 2) * (input.Empty() ? 64 : 1);
        for (std::size_t i = 0; i < run && at < pixels.size(); ++i) pixels[at++] = palette[b & 3];
    }

    std::vector<std::uint8_t> covered(pixels.size(), 0);
    RegionRectangleBuffer buffer;
    std::size_t batches = 0;
    BuildOutlineRuns(PixelView{pixels.data(), width, height}, transparent, tolerance, buffer,
                     [&](const RegionRectangleBuffer& batch) {
                         ++batches;
                         FUZZ_CHECK(batch.Count() <= kOutlineBatch);
                         const auto* header = static_cast<const std::int32_t*>(batch.Data());
                         FUZZ_CHECK(header[0] == 32 && header[2] == static_cast<std::int32_t>(batch.Count()));
                         FUZZ_CHECK(batch.DataBytes() == 32 + batch.Count() * 16);
                         SkinRect bounds{2147483647, 2147483647, 0, 0};
                         for (std::size_t i = 0; i < batch.Count(); ++i) {
                             const SkinRect r = batch.At(i);
                             FUZZ_CHECK(r.top >= 0 && r.bottom == r.top + 1 && r.top < height);
                             FUZZ_CHECK(r.left >= 0 && r.left < r.right && r.right <= width);
                             for (int x = r.left; x < r.right; ++x) {
                                 std::uint8_t& seen = covered[static_cast<std::size_t>(r.top) * width + x];
                                 FUZZ_CHECK(seen == 0);
                                 seen = 1;
                             }
                             bounds.left = std::min(bounds.left, r.left);
                             bounds.top = std::min(bounds.top, r.top);
                             bounds.right = std::max(bounds.right, r.right);
                             bounds.bottom = std::max(bounds.bottom, r.bottom);
                         }
                         if (batch.Count() > 0) {
                             const SkinRect b = batch.Bounds();
                             FUZZ_CHECK(b.left == bounds.left && b.top == bounds.top &&
                                        b.right == bounds.right && b.bottom == bounds.bottom);
                         }
                     });
    FUZZ_CHECK(batches >= 1);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        FUZZ_CHECK(covered[i] == (IsTransparentPixel(pixels[i], transparent, tolerance) ? 0 : 1));
    // The reference of transparency itself: each component inside [colour, colour + tolerance].
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const auto inside = [](unsigned v, unsigned from, unsigned spread) {
            return v >= from && v <= std::min(255u, from + spread);
        };
        const std::uint32_t p = pixels[i];
        const bool expected = inside(p >> 16 & 0xFF, transparent.red, tolerance.red) &&
                              inside(p >> 8 & 0xFF, transparent.green, tolerance.green) &&
                              inside(p & 0xFF, transparent.blue, tolerance.blue);
        FUZZ_CHECK(IsTransparentPixel(p, transparent, tolerance) == expected);
    }
    return 0;
}
