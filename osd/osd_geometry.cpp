#include "osd/osd_geometry.h"

namespace tavrin {
namespace {

// The right edge meets the screen's right edge and the bottom edge the top of the task bar, at
// every scale: only the overlay's own lengths are scaled, never the screen's.
OsdRect AtTheCorner(const OsdScreen& screen, int taskBarHeight, int width) {
    const int height = screen.scale.Px(kOsdOverlayHeight);
    return {screen.size.width - width, screen.size.height - taskBarHeight - height, width, height};
}

}  // namespace

OsdRect OverlayPlacement(const OsdScreen& screen, int taskBarHeight, int textWidth) {
    return AtTheCorner(screen, taskBarHeight, textWidth + 2 * screen.scale.Px(kOsdTextMargin));
}

OsdRect MessageFirstPlacement(const OsdScreen& screen, int taskBarHeight) {
    return AtTheCorner(screen, taskBarHeight, screen.scale.Px(kOsdMessageFirstWidth));
}

int TextLeft(DisplayScale scale) { return scale.Px(kOsdTextMargin); }

int TextTop(int textHeight, DisplayScale scale) { return (scale.Px(kOsdOverlayHeight) - textHeight) / 2; }

}  // namespace tavrin
