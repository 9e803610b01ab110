#pragma once
// Where the overlay sits: at the bottom-right corner of the primary screen, directly above the
// task bar, 30 pixels of margin either side of its text. The lengths are those of 100 %; the
// overlay takes each at the display scale of the screen it shows on.
#include <string_view>

#include "common/display_scale.h"

namespace tavrin {

inline constexpr int kOsdOverlayHeight = 56;
inline constexpr int kOsdTextMargin = 30;
inline constexpr int kOsdMessageFirstWidth = 236;

struct OsdSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const OsdSize&, const OsdSize&) = default;
};

struct OsdRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const OsdRect&, const OsdRect&) = default;
};

// The primary screen as the overlay is made for it: its size in pixels and its display scale.
struct OsdScreen {
    OsdSize size;
    DisplayScale scale;
    friend bool operator==(const OsdScreen&, const OsdScreen&) = default;
};

// The overlay around a text of the given width (in pixels, measured in the scaled font). The
// task bar's height is in pixels too: it is measured, not carried.
OsdRect OverlayPlacement(const OsdScreen& screen, int taskBarHeight, int textWidth);

// Where a message overlay is put before its first redraw has measured the text.
OsdRect MessageFirstPlacement(const OsdScreen& screen, int taskBarHeight);

// Left edge of the text inside the overlay.
int TextLeft(DisplayScale scale);
// Vertical position of a text of the given height, centred in the overlay.
int TextTop(int textHeight, DisplayScale scale);

}  // namespace tavrin
