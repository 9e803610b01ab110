#pragma once
// The portable half of building a window outline from a mask picture: the scan of a 32-bit
// pixel buffer into horizontal runs of non-transparent pixels, collected in the platform's
// rectangle-list region layout. The Win32 shell turns each batch into a region and unites them.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "option/skin/skin_rect.h"

namespace tavrin {

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
};

// Top-down rows of 32-bit pixels as a 32-bit device-independent section holds them: read as a
// little-endian integer, 0x00RRGGBB (the top byte is ignored).
struct PixelView {
    const std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
};

// True when every component of `pixel` lies in [transparent, transparent + tolerance], capped
// at 255.
bool IsTransparentPixel(std::uint32_t pixel, Rgb transparent, Rgb tolerance);

// Rectangles laid out as a rectangle-list region description: a 32-byte header (size, type,
// count, rectangle bytes, bounding rectangle) followed by the rectangles, in one zero-filled
// block sized for the header plus the capacity. Capacity starts at kGrowth and grows by kGrowth.
class RegionRectangleBuffer {
public:
    static constexpr std::size_t kGrowth = 100;
    static constexpr std::size_t kHeaderBytes = 32;

    RegionRectangleBuffer();

    void Add(const SkinRect& rect);
    // Count 0 and bounds back to left = top = 2147483647, right = bottom = 0; capacity stays.
    void Reset();

    std::size_t Count() const;
    std::size_t Capacity() const { return capacity_; }
    SkinRect Bounds() const;
    SkinRect At(std::size_t index) const;
    // The description, ready for the platform's region-from-data call.
    const void* Data() const { return words_.data(); }
    std::size_t DataBytes() const { return kHeaderBytes + Count() * sizeof(SkinRect); }

private:
    std::vector<std::int32_t> words_;
    std::size_t capacity_ = 0;
};

// At most this many rectangles go into one region before it is united into the outline.
inline constexpr std::size_t kOutlineBatch = 2000;

// Scans `mask` row by row from the top, appending a rectangle (x, y, x after the run, y + 1) for
// every run of non-transparent pixels. Whenever the buffer holds kOutlineBatch rectangles it is
// handed to `flush` and reset; after the last row it is handed over once more with what is left,
// possibly nothing.
void BuildOutlineRuns(const PixelView& mask, Rgb transparent, Rgb tolerance, RegionRectangleBuffer& buffer,
                      const std::function<void(const RegionRectangleBuffer&)>& flush);

}  // namespace tavrin
