#include "osd/osd_appearance.h"

namespace tavrin {

OsdAppearance ApplySettingRecord(OsdAppearance current, const OsdSettingRecord& record) {
    if (record.colourIndex >= 0 && record.colourIndex < kOsdColourCount) {
        current.colourIndex = record.colourIndex;
    }
    if (record.transparencyIndex >= 0 && record.transparencyIndex < kOsdTransparencyCount) {
        current.transparencyIndex = record.transparencyIndex;
    }
    return current;
}

OsdAppearance ApplyAppearanceRequest(OsdAppearance current, std::uint32_t lparam) {
    const unsigned colour = (lparam >> 16) & 0xFFFFu;
    const unsigned transparency = lparam & 0xFFFFu;
    if (colour < kOsdColourCount) current.colourIndex = static_cast<int>(colour);
    if (transparency < kOsdTransparencyCount) {
        current.transparencyIndex = static_cast<int>(transparency);
    }
    return current;
}

}  // namespace tavrin
