#include "option/skin/colour_space.h"

#include <algorithm>
#include <cmath>

namespace tavrin {
namespace {

std::uint8_t Channel(double c) {
    const double scaled = std::ceil(c * 255.0 - 0.5);
    return static_cast<std::uint8_t>(std::clamp(scaled, 0.0, 255.0));
}

// ceil of the stored units. Quotients such as 51 / 255 are a hair above their exact value in
// binary (0.2 becomes 0.2000000000000000111), and a plain ceil would then store 201 for a
// value of exactly 200; the tolerance is far below one unit.
int CeilUnits(double units, int end) {
    const int stored = static_cast<int>(std::ceil(units - 1e-9));
    return std::clamp(stored, 0, end);
}

}  // namespace

Rgb HsvToRgb(double hueDegrees, double saturation, double value) {
    const double s = std::clamp(saturation, 0.0, 1.0);
    const double v = std::clamp(value, 0.0, 1.0);
    if (s == 0.0) return Rgb{Channel(v), Channel(v), Channel(v)};
    double h = std::fmod(hueDegrees, 360.0);
    if (h < 0) h += 360.0;
    const double sector = h / 60.0;
    const int i = static_cast<int>(std::floor(sector)) % 6;
    const double f = sector - std::floor(sector);
    const double p = v * (1.0 - s);
    const double q = v * (1.0 - s * f);
    const double t = v * (1.0 - s * (1.0 - f));
    double r = 0, g = 0, b = 0;
    switch (i) {
    case 0:
        r = v;
        g = t;
        b = p;
        break;
    case 1:
        r = q;
        g = v;
        b = p;
        break;
    case 2:
        r = p;
        g = v;
        b = t;
        break;
    case 3:
        r = p;
        g = q;
        b = v;
        break;
    case 4:
        r = t;
        g = p;
        b = v;
        break;
    default:
        r = v;
        g = p;
        b = q;
        break;
    }
    return Rgb{Channel(r), Channel(g), Channel(b)};
}

std::optional<Hsv> RgbToHsv(double red, double green, double blue) {
    for (double c : {red, green, blue})
        if (!(c >= 0.0 && c <= 1.0)) return std::nullopt;  // also refuses NaN
    const double max = std::max({red, green, blue});
    const double min = std::min({red, green, blue});
    const double v = max;
    const double s = max == 0.0 ? 0.0 : (max - min) / max;
    double h = 0.0;
    if (s != 0.0) {
        const double d = max - min;
        if (red == max) {
            h = 60.0 * ((green - blue) / d);
        } else if (green == max) {
            h = 60.0 * (2.0 + (blue - red) / d);
        } else {
            h = 60.0 * (4.0 + (red - green) / d);
        }
        if (h < 0.0) h += 360.0;
    }
    return Hsv{CeilUnits(h * 10.0, kHueTenthsEnd), CeilUnits(s * 1000.0, kUnitThousandthsEnd),
               CeilUnits(v * 1000.0, kUnitThousandthsEnd)};
}

Hsv RgbToHsv(Rgb colour) { return *RgbToHsv(colour.red / 255.0, colour.green / 255.0, colour.blue / 255.0); }

}  // namespace tavrin
