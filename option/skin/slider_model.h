#pragma once
// The arithmetic of a picture slider: where the thumb sits for a value, and which value a click,
// a wheel notch, a drag and a release mean. The Win32 track and thumb only feed it positions.
#include <optional>

namespace tavrin {

struct SliderScale {
    int minimum = 0;
    int maximum = 10;
    int step = 1;  // a step below 1 counts as 1, so snapping never divides by zero
};

// The thumb's horizontal travel inside the track, in track coordinates.
struct SliderTravel {
    int leftLimit = 0;
    int rightLimit = 0;  // the track width
    int thumbWidth = 0;
};

int ClampToScale(int value, const SliderScale& scale);

// Left edge of the thumb showing `value` (clamped first). A range without width puts the thumb at
// the left limit.
int SliderThumbLeft(int value, const SliderScale& scale, const SliderTravel& travel);

struct SliderClick {
    int stored;    // kept by the track for the wheel, before step snapping
    int reported;  // snapped down to a multiple of the step, sent to the parent
};
// A click at x between the track's edges left and right (all in the parent's coordinates).
SliderClick SliderClickValue(int x, int left, int right, const SliderScale& scale, bool toNearest);

// One wheel notch from `stored`: towards the user (delta <= 0) lowers it. Nothing when the
// clamped result equals `stored`.
std::optional<int> SliderWheelValue(int stored, int wheelDelta, int wheelStep, const SliderScale& scale);

// The thumb's new left edge while dragging: the pointer's x minus the press point inside the
// thumb, kept inside the travel.
int SliderDragLeft(int pointerX, int grabX, const SliderTravel& travel);
// The value reported on every drag move (integer arithmetic, clamped).
int SliderDragValue(int thumbLeft, const SliderScale& scale, const SliderTravel& travel);

struct SliderRelease {
    int value;                   // reported with the notification id
    std::optional<int> snapped;  // with snapping on: the value snapped down to the step
};
SliderRelease SliderReleaseValue(int thumbLeft, const SliderScale& scale, const SliderTravel& travel,
                                 bool snap);

}  // namespace tavrin
