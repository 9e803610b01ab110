#include "option/skin/colour_bar_model.h"

#include <algorithm>

namespace tavrin {

BarRange BarRangeFor(int model) {
    switch (model) {
    case 3: return BarRange{0, 3599, 10, 100};
    case 4:
    case 5: return BarRange{0, 1000, 10, 100};
    default: return BarRange{0, 255, 1, 10};
    }
}

BarLayout BarLayoutFor(int width, int height, bool horizontal, DisplayScale scale) {
    BarLayout bar;
    bar.horizontal = horizontal;
    const int depth = scale.Px(kBarArrowDepth);
    const int half = scale.Px(kBarArrowHalfSize);
    bar.arrowDepth = depth;
    if (horizontal) {
        bar.strip = SkinRect{half, depth, width - half, height - depth};
        bar.start = bar.strip.left;
        bar.length = std::max(1, bar.strip.Width() - 1);
    } else {
        bar.strip = SkinRect{depth, half, width - depth, height - half};
        bar.start = bar.strip.top;
        bar.length = std::max(1, bar.strip.Height() - 1);
    }
    return bar;
}

int BarValueAt(const BarRange& range, const BarLayout& bar, int position) {
    const int p = std::clamp(position, bar.start, bar.start + bar.length);
    const double fraction = static_cast<double>(p - bar.start) / bar.length;
    return range.first + static_cast<int>(fraction * (range.last - range.first) + 0.5);
}

int BarPositionOf(const BarRange& range, const BarLayout& bar, int value) {
    const int span = range.last - range.first;
    if (span <= 0) return bar.start;
    const long long offset =
        static_cast<long long>(std::clamp(value, range.first, range.last) - range.first) * bar.length;
    return bar.start + static_cast<int>((offset + span / 2) / span);
}

int BarKeyMove(const BarRange& range, int value, BarKey key) {
    switch (key) {
    case BarKey::PageUp: value -= range.page; break;
    case BarKey::PageDown: value += range.page; break;
    case BarKey::End: value = range.last; break;
    case BarKey::Home: value = range.first; break;
    case BarKey::Right:
    case BarKey::Down: value += range.line; break;
    case BarKey::Left:
    case BarKey::Up: value -= range.line; break;
    }
    return std::clamp(value, range.first, range.last);
}

}  // namespace tavrin
