#pragma once
// The colour bar without the window system: the range and steps of each colour model, the
// value under a pointer position, the keys, and where the strip and its value marker sit.
#include "option/skin/navigation_key.h"
#include "option/skin/skin_rect.h"

namespace tavrin {

struct BarRange {
    int first = 0;
    int last = 255;
    int line = 1;
    int page = 10;
    friend bool operator==(const BarRange&, const BarRange&) = default;
};

// Models 0..2: 0..255, line 1, page 10; 3: 0..3599, 10, 100; 4 and 5: 0..1000, 10, 100.
BarRange BarRangeFor(int model);

// The value that a reversed bar shows for component value v, and back: range end - v.
inline int MirrorBarValue(const BarRange& range, int value) { return range.last - value; }

// The strip of a bar in a client area of width x height: the gradient and its frame, with room
// on both sides across the bar for the value arrows and half an arrow at each end.
struct BarLayout {
    SkinRect strip;
    bool horizontal = false;
    int start = 0;       // first pixel along the bar
    int length = 0;      // pixels from the first to the last one along the bar
    int arrowDepth = 0;  // across the bar, on each side
};
// At 100 %; a bar at another scale takes them to it.
inline constexpr int kBarArrowDepth = 5;     // across the bar, on each side
inline constexpr int kBarArrowHalfSize = 4;  // along the bar
BarLayout BarLayoutFor(int width, int height, bool horizontal, DisplayScale scale);

// range start + (position - start) / length * (range end - range start), plus 0.5 before
// truncation; the position is clamped to the bar.
int BarValueAt(const BarRange& range, const BarLayout& bar, int position);
// The pixel along the bar that shows `value`.
int BarPositionOf(const BarRange& range, const BarLayout& bar, int value);

using BarKey = NavigationKey;
// The value after a key, kept in the range.
int BarKeyMove(const BarRange& range, int value, BarKey key);

}  // namespace tavrin
