#include "option/skin/bitmap_file_check.h"

namespace tavrin {
namespace {

std::uint32_t Little(std::span<const std::uint8_t> bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = value << 8 | bytes[at + static_cast<std::size_t>(i)];
    return value;
}

// The compressions of the information header.
constexpr std::uint32_t kPlain = 0, kRunLength8 = 1, kRunLength4 = 2, kBitFields = 3;
// Far beyond any skin's window; a larger picture is not one.
constexpr std::int64_t kLargestSide = 32768;

}  // namespace

bool BitmapFileFits(std::span<const std::uint8_t> head, std::uint64_t fileSize) {
    if (head.size() < kBitmapCheckBytes || fileSize < kBitmapCheckBytes) return false;
    if (head[0] != 'B' || head[1] != 'M') return false;
    const std::uint64_t pixelsAt = Little(head, 10, 4);
    const std::uint32_t headerSize = Little(head, 14, 4);
    // The old core header and unknown sizes go to the decoder.
    if (headerSize != 40 && headerSize != 52 && headerSize != 56 && headerSize != 108 && headerSize != 124)
        return false;
    const std::int64_t width = static_cast<std::int32_t>(Little(head, 18, 4));
    const std::int64_t height = static_cast<std::int32_t>(Little(head, 22, 4));
    const std::uint32_t planes = Little(head, 26, 2);
    const std::uint32_t bits = Little(head, 28, 2);
    const std::uint32_t compression = Little(head, 30, 4);
    const std::uint64_t imageSize = Little(head, 34, 4);
    const std::uint64_t colours = Little(head, 46, 4);
    if (planes != 1 || width <= 0 || width > kLargestSide || height == 0 || height > kLargestSide ||
        height < -kLargestSide) {
        return false;
    }
    const std::uint64_t rows = static_cast<std::uint64_t>(height < 0 ? -height : height);
    std::uint64_t pixelBytes = 0;
    switch (compression) {
    case kPlain:
        if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return false;
        pixelBytes = (static_cast<std::uint64_t>(width) * bits + 31) / 32 * 4 * rows;
        break;
    case kBitFields:
        // The three masks follow a 40-byte header; the larger headers hold them.
        if ((bits != 16 && bits != 32) || (headerSize == 40 && pixelsAt < 14 + 40 + 12)) return false;
        pixelBytes = (static_cast<std::uint64_t>(width) * bits + 31) / 32 * 4 * rows;
        break;
    case kRunLength8:
    case kRunLength4:
        // A run-length picture is drawn bottom up from as many bytes as the header names.
        if (bits != (compression == kRunLength8 ? 8u : 4u) || height < 0 || imageSize == 0) return false;
        pixelBytes = imageSize;
        break;
    default: return false;
    }
    if (bits <= 8) {
        const std::uint64_t tableMost = std::uint64_t{1} << bits;
        const std::uint64_t table = colours == 0 ? tableMost : colours;
        if (table > tableMost || 14 + headerSize + table * 4 > pixelsAt) return false;
    } else if (14 + headerSize > pixelsAt) {
        return false;
    }
    return pixelsAt + pixelBytes <= fileSize;
}

bool RunLengthBitmapCutShort(std::span<const std::uint8_t> head, std::uint64_t fileSize) {
    if (head.size() < kBitmapCheckBytes || head[0] != 'B' || head[1] != 'M') return false;
    const std::uint32_t headerSize = Little(head, 14, 4);
    if (headerSize < 40) return false;  // the core header has no compression
    const std::uint32_t compression = Little(head, 30, 4);
    if (compression != kRunLength8 && compression != kRunLength4) return false;
    const std::uint64_t pixelsAt = Little(head, 10, 4);
    const std::uint64_t imageSize = Little(head, 34, 4);
    return imageSize != 0 && pixelsAt + imageSize > fileSize;
}

}  // namespace tavrin
