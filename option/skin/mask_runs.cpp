#include "option/skin/mask_runs.h"

#include <algorithm>
#include <climits>

namespace tavrin {
namespace {

// Word offsets of the header fields.
constexpr std::size_t kSize = 0, kType = 1, kCount = 2, kRectBytes = 3, kBound = 4, kFirstRect = 8;
constexpr std::int32_t kRectangleType = 1;  // a list of rectangles

bool InRange(std::uint32_t component, std::uint8_t low, std::uint8_t tolerance) {
    const std::uint32_t high = std::min<std::uint32_t>(255u, std::uint32_t{low} + tolerance);
    return component >= low && component <= high;
}

}  // namespace

bool IsTransparentPixel(std::uint32_t pixel, Rgb transparent, Rgb tolerance) {
    return InRange((pixel >> 16) & 0xFF, transparent.red, tolerance.red) &&
           InRange((pixel >> 8) & 0xFF, transparent.green, tolerance.green) &&
           InRange(pixel & 0xFF, transparent.blue, tolerance.blue);
}

RegionRectangleBuffer::RegionRectangleBuffer() : words_(kFirstRect + kGrowth * 4, 0), capacity_(kGrowth) {
    words_[kSize] = static_cast<std::int32_t>(kHeaderBytes);
    words_[kType] = kRectangleType;
    Reset();
}

void RegionRectangleBuffer::Reset() {
    words_[kCount] = 0;
    words_[kRectBytes] = 0;
    words_[kBound + 0] = INT_MAX;
    words_[kBound + 1] = INT_MAX;
    words_[kBound + 2] = 0;
    words_[kBound + 3] = 0;
}

std::size_t RegionRectangleBuffer::Count() const { return static_cast<std::size_t>(words_[kCount]); }

void RegionRectangleBuffer::Add(const SkinRect& rect) {
    const std::size_t count = Count();
    if (count == capacity_) {
        capacity_ += kGrowth;
        words_.resize(kFirstRect + capacity_ * 4, 0);
    }
    std::int32_t* slot = &words_[kFirstRect + count * 4];
    slot[0] = rect.left;
    slot[1] = rect.top;
    slot[2] = rect.right;
    slot[3] = rect.bottom;
    words_[kCount] = static_cast<std::int32_t>(count + 1);
    words_[kRectBytes] = static_cast<std::int32_t>((count + 1) * sizeof(SkinRect));
    words_[kBound + 0] = std::min(words_[kBound + 0], rect.left);
    words_[kBound + 1] = std::min(words_[kBound + 1], rect.top);
    words_[kBound + 2] = std::max(words_[kBound + 2], rect.right);
    words_[kBound + 3] = std::max(words_[kBound + 3], rect.bottom);
}

SkinRect RegionRectangleBuffer::Bounds() const {
    return SkinRect{words_[kBound + 0], words_[kBound + 1], words_[kBound + 2], words_[kBound + 3]};
}

SkinRect RegionRectangleBuffer::At(std::size_t index) const {
    const std::int32_t* slot = &words_[kFirstRect + index * 4];
    return SkinRect{slot[0], slot[1], slot[2], slot[3]};
}

void BuildOutlineRuns(const PixelView& mask, Rgb transparent, Rgb tolerance, RegionRectangleBuffer& buffer,
                      const std::function<void(const RegionRectangleBuffer&)>& flush) {
    buffer.Reset();
    for (int y = 0; y < mask.height; ++y) {
        const std::uint32_t* row = mask.pixels + static_cast<std::size_t>(y) * mask.width;
        for (int x = 0; x < mask.width; ++x) {
            const int first = x;
            while (x < mask.width && !IsTransparentPixel(row[x], transparent, tolerance)) ++x;
            if (x > first) {
                buffer.Add(SkinRect{first, y, x, y + 1});
                if (buffer.Count() == kOutlineBatch) {
                    flush(buffer);
                    buffer.Reset();
                }
            }
            // x now sits on the transparent pixel that ended the run; the loop steps past it.
        }
    }
    flush(buffer);
}

}  // namespace tavrin
