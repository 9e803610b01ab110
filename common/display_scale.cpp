#include "common/display_scale.h"

#include <cstdlib>

namespace tavrin {

DisplayScale ScaleOfDpi(unsigned dpi) {
    constexpr unsigned kLargestDpi = 96 * 8;
    if (dpi == 0 || dpi > kLargestDpi) return {};
    return {static_cast<int>((dpi * 100 + 48) / 96)};
}

DisplayScale NearestSkinScale(DisplayScale scale) {
    int nearest = kSkinScalePercents[0];
    for (const int percent : kSkinScalePercents) {
        if (std::abs(percent - scale.percent) < std::abs(nearest - scale.percent)) nearest = percent;
    }
    return {nearest};
}

std::u16string SkinSetFolderName(DisplayScale scale) {
    if (scale.percent == 100) return u"skins\\";
    std::u16string name = u"skins_";
    for (const char digit : std::to_string(scale.percent)) name += static_cast<char16_t>(digit);
    return name + u"\\";
}

}  // namespace tavrin
