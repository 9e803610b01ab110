#pragma once
// Where the overlay sits: at the bottom-right corner of the primary screen, directly above the
// task bar, 30 pixels of margin either side of its text.
#include <string_view>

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

// The overlay around a text of the given width.
OsdRect OverlayPlacement(OsdSize screen, int taskBarHeight, int textWidth);

// Where a message overlay is put before its first redraw has measured the text.
OsdRect MessageFirstPlacement(OsdSize screen, int taskBarHeight);

// Vertical position of a text of the given height, centred in the overlay.
int TextTop(int textHeight);

}  // namespace tavrin
