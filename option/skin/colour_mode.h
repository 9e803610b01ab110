#pragma once
// The colour models that the plane and the bar share. The model decides which component the
// bar sets (z) and which two the plane sets (x across, y upwards):
//   0: z red,   x blue, y green        3: z hue,        x saturation, y value
//   1: z green, x blue, y red          4: z saturation, x hue,        y value
//   2: z blue,  x red,  y green        5: z value,      x hue,        y saturation
// Red, green and blue run 0..255, hue 0..3599 tenths of a degree, saturation and value
// 0..1000 thousandths. A mode value may carry kColourModeReversed: the bar runs the other way.
#include <cstdint>
#include <optional>
#include <string_view>

#include "option/skin/mask_runs.h"

namespace tavrin {

inline constexpr int kColourModeReversed = 0x80;

struct ColourMode {
    int model = 0;  // 0..5
    bool reversed = false;
    friend bool operator==(const ColourMode&, const ColourMode&) = default;
};

// None for anything but 0..5, with or without the reverse flag.
std::optional<ColourMode> ParseColourMode(int mode);

// The letters of the model's components as the picker names them, bar first: "RBG" for model 0
// (z red, x blue, y green); "???" for a model outside 0..5.
std::u16string_view ComponentLetters(int model);

// Last value of each component (all start at 0).
int BarComponentEnd(int model);
// The plane's fixed component for a value its bar reported: within 0..BarComponentEnd (a value
// below 0 as 0, above the end as the end), mirrored when the bar is reversed.
int PlaneZOfBarValue(const ColourMode& mode, std::uint32_t value);
int PlaneXEnd(int model);
int PlaneYEnd(int model);

struct ColourPoint {
    int x = 0;
    int y = 0;
    int z = 0;
    friend bool operator==(const ColourPoint&, const ColourPoint&) = default;
};

// The colour of a point; the real-valued form serves the plane's rendering between points.
Rgb ColourAt(int model, const ColourPoint& point);
Rgb ColourAt(int model, double x, double y, double z);

// The point of a colour: channels directly in models 0..2, the HSV conversion in 3..5.
ColourPoint PointFromColour(int model, Rgb colour);

}  // namespace tavrin
