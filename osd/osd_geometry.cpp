#include "osd/osd_geometry.h"

namespace tavrin {

OsdRect OverlayPlacement(OsdSize screen, int taskBarHeight, int textWidth) {
    const int width = textWidth + 2 * kOsdTextMargin;
    return {screen.width - width, screen.height - taskBarHeight - kOsdOverlayHeight, width,
            kOsdOverlayHeight};
}

OsdRect MessageFirstPlacement(OsdSize screen, int taskBarHeight) {
    return {screen.width - kOsdMessageFirstWidth, screen.height - taskBarHeight - kOsdOverlayHeight,
            kOsdMessageFirstWidth, kOsdOverlayHeight};
}

int TextTop(int textHeight) { return (kOsdOverlayHeight - textHeight) / 2; }

}  // namespace tavrin
