#include "option/skin/colour_mode.h"

#include <algorithm>
#include <cmath>

#include "option/skin/colour_space.h"

namespace tavrin {
namespace {

std::uint8_t Byte(double c) { return static_cast<std::uint8_t>(std::clamp(std::lround(c), 0L, 255L)); }

}  // namespace

std::u16string_view ComponentLetters(int model) {
    static constexpr std::u16string_view kLetters[] = {u"RBG", u"GBR", u"BRG", u"HSV", u"SHV", u"VHS"};
    return model >= 0 && model <= 5 ? kLetters[model] : u"???";
}

std::optional<ColourMode> ParseColourMode(int mode) {
    const bool reversed = (mode & kColourModeReversed) != 0;
    const int model = mode & ~kColourModeReversed;
    if (model < 0 || model > 5) return std::nullopt;
    return ColourMode{model, reversed};
}

int BarComponentEnd(int model) {
    switch (model) {
    case 3: return kHueTenthsEnd;
    case 4:
    case 5: return kUnitThousandthsEnd;
    default: return 255;
    }
}

int PlaneZOfBarValue(const ColourMode& mode, std::uint32_t value) {
    const int end = BarComponentEnd(mode.model);
    const int z = std::clamp(static_cast<int>(static_cast<std::int32_t>(value)), 0, end);
    return mode.reversed ? end - z : z;
}

int PlaneXEnd(int model) {
    switch (model) {
    case 3: return kUnitThousandthsEnd;
    case 4:
    case 5: return kHueTenthsEnd;
    default: return 255;
    }
}

int PlaneYEnd(int model) { return model >= 3 ? kUnitThousandthsEnd : 255; }

Rgb ColourAt(int model, double x, double y, double z) {
    switch (model) {
    case 0: return Rgb{Byte(z), Byte(y), Byte(x)};
    case 1: return Rgb{Byte(y), Byte(z), Byte(x)};
    case 2: return Rgb{Byte(x), Byte(y), Byte(z)};
    case 3: return HsvToRgb(z * 0.1, x / 1000.0, y / 1000.0);
    case 4: return HsvToRgb(x * 0.1, z / 1000.0, y / 1000.0);
    case 5: return HsvToRgb(x * 0.1, y / 1000.0, z / 1000.0);
    default: return Rgb{};
    }
}

Rgb ColourAt(int model, const ColourPoint& point) { return ColourAt(model, point.x, point.y, point.z); }

ColourPoint PointFromColour(int model, Rgb colour) {
    switch (model) {
    case 0: return ColourPoint{colour.blue, colour.green, colour.red};
    case 1: return ColourPoint{colour.blue, colour.red, colour.green};
    case 2: return ColourPoint{colour.red, colour.green, colour.blue};
    default: break;
    }
    const Hsv hsv = RgbToHsv(colour);
    switch (model) {
    case 3: return ColourPoint{hsv.saturation, hsv.value, hsv.hue};
    case 4: return ColourPoint{hsv.hue, hsv.value, hsv.saturation};
    default: return ColourPoint{hsv.hue, hsv.saturation, hsv.value};
    }
}

}  // namespace tavrin
