#pragma once
// Pictures of at most 256 colours as a palette and one index a pixel, so that they can be written
// as 8-bit files. A picture with more colours gets a palette when every pixel finds an entry at
// most kMaxColourShift away in each channel: a step no eye tells apart on these dark surfaces.
#include <optional>
#include <vector>

#include "skins/image_files.h"

namespace tavrin::skins {

inline constexpr int kMaxColourShift = 2;

struct ReducedPicture {
    std::optional<IndexedImage> indexed;  // when present, the picture goes into an 8-bit file
    RgbaImage pixels;                     // what a reader of the file sees
};

// The colours to write for pictures shown in turn at one place, a window's state pictures, the
// first the window's normal look (alpha is ignored). When each has at most 256 colours, each
// keeps every colour. Otherwise each goes to at most 256 entries (8 bits) where that can be done
// within kMaxColourShift, the most frequent colours and white kept, and the later pictures
// take the first one's written colour wherever they show the same pixel as it: what a state
// leaves as it is stays the same pixel in every state, so buttons cut from two states meet
// without a seam. A picture that 256 entries do not reach is written in 24 bits.
inline constexpr std::size_t kEntriesLeftForStates = 32;
std::vector<ReducedPicture> ReduceColours(const std::vector<RgbaImage>& pictures,
                                          std::size_t entriesLeftForStates = kEntriesLeftForStates);

// One picture alone: its palette, or nothing when it is written in 24 bits.
std::optional<IndexedImage> ToIndexed(const RgbaImage& image);

}  // namespace tavrin::skins
