#pragma once
// Conversions between RGB and HSV in the units the colour picker stores: hue in tenths of a
// degree (0..3599), saturation and value in thousandths (0..1000).
#include <optional>

#include "option/skin/mask_runs.h"

namespace tavrin {

inline constexpr int kHueTenthsEnd = 3599;
inline constexpr int kUnitThousandthsEnd = 1000;

struct Hsv {
    int hue = 0;         // tenths of a degree
    int saturation = 0;  // thousandths
    int value = 0;       // thousandths
    friend bool operator==(const Hsv&, const Hsv&) = default;
};

// The six-sector rule; `hueDegrees` wraps at 360, saturation and value are 0..1 (clamped).
// Each channel is ceil(c * 255 - 0.5).
Rgb HsvToRgb(double hueDegrees, double saturation, double value);

// Components 0..1 each; none when any lies outside. Hue 0 when saturation is 0.
std::optional<Hsv> RgbToHsv(double red, double green, double blue);
Hsv RgbToHsv(Rgb colour);

}  // namespace tavrin
