#pragma once
// Draws the skin's pictures with cairo: the four state pictures of a window, its outline mask,
// the outlines of region buttons, the slider thumb, the program icons and the markers of the
// macro event list.
#include <vector>

#include "skins/image_files.h"
#include "skins/skin_layout.h"

namespace tavrin::skins {

enum class State { Normal, Over, Down, Disable };
inline constexpr State kStates[] = {State::Normal, State::Over, State::Down, State::Disable};

// The whole window with every control in one state; white outside the window's outline. At a
// scale, the picture has the scaled size (scale.Px of the window's) and the same drawing.
RgbaImage PaintWindow(const WindowLayout& window, State state, DisplayScale scale = {});

// PaintWindow of every state, in the order of kStates, the outline found once.
std::vector<RgbaImage> PaintStates(const WindowLayout& window, DisplayScale scale = {});

// Pixels inside the window's outline, row by row.
std::vector<bool> WindowOutline(const WindowLayout& window, DisplayScale scale = {});

// Pixels inside a region button's shape, in the button's own (scaled) rectangle.
std::vector<bool> ControlOutline(const Control& control, DisplayScale scale = {});

// The slider thumb: its top-left pixel carries the colour that is cut away around the thumb.
RgbaImage PaintSliderThumb(DisplayScale scale = {});

enum class IconKind { Option, Osd, SubmenuArrow };
std::vector<RgbaImage> PaintIcon(IconKind kind);

// The markers the macro event list draws in front of its lines, kMarkerSize square: a key
// pressed (an arrow down), released (an arrow up), a mouse button, a delay (a clock). What lies
// around the drawing is magenta, the colour the list leaves out when it draws them.
enum class MarkerKind { KeyPressed, KeyReleased, MouseButton, Delay };
inline constexpr int kMarkerSize = 16;
inline constexpr Rgb kMarkerKey{255, 0, 255};
RgbaImage PaintEventMarker(MarkerKind kind);

}  // namespace tavrin::skins
