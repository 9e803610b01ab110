#pragma once
// Whether a bitmap file's headers describe a picture that lies wholly inside the file. The
// platform's bitmap loader trusts the headers and reads past the end of a file cut short (under
// Wine it faults); a file that does not pass goes to the platform picture decoder instead, which
// checks for itself.
#include <cstddef>
#include <cstdint>
#include <span>

namespace tavrin {

// The bytes the check reads: the file header and the information header.
inline constexpr std::size_t kBitmapCheckBytes = 14 + 40;

// `head` is the file's first bytes (kBitmapCheckBytes, or the whole file when it is shorter),
// `fileSize` its size in bytes. True for an uncompressed (plain or bit-field) or run-length
// bitmap of 1, 4, 8, 16, 24 or 32 bits whose colour table and pixels the file holds.
bool BitmapFileFits(std::span<const std::uint8_t> head, std::uint64_t fileSize);

// True for a run-length bitmap whose headers name more bytes of runs than the file holds: a file
// cut short. Both of the platform's readers draw what runs there are and leave the rest of the
// picture black, so such a file is refused rather than shown half drawn.
bool RunLengthBitmapCutShort(std::span<const std::uint8_t> head, std::uint64_t fileSize);

}  // namespace tavrin
