#include "option/skin/slider_model.h"

#include <algorithm>

namespace tavrin {
namespace {

int StepOf(const SliderScale& scale) { return scale.step < 1 ? 1 : scale.step; }

int SnapDown(int value, int step) { return value / step * step; }

// Truncates toward zero as a C cast does, without leaving the int range for far-off doubles.
int Truncate(double value, const SliderScale& scale) {
    const double low = static_cast<double>(scale.minimum) - 1.0;
    const double high = static_cast<double>(scale.maximum) + 1.0;
    return static_cast<int>(std::clamp(value, std::min(low, high), std::max(low, high)));
}

int TravelWidth(const SliderTravel& travel) {
    return travel.rightLimit - travel.thumbWidth - travel.leftLimit;
}

}  // namespace

int ClampToScale(int value, const SliderScale& scale) {
    if (scale.maximum < scale.minimum) return scale.minimum;
    return std::clamp(value, scale.minimum, scale.maximum);
}

int SliderThumbLeft(int value, const SliderScale& scale, const SliderTravel& travel) {
    const long long span = static_cast<long long>(scale.maximum) - scale.minimum;
    if (span <= 0) return travel.leftLimit;
    const long long offset = static_cast<long long>(ClampToScale(value, scale)) - scale.minimum;
    return travel.leftLimit + static_cast<int>(static_cast<long long>(TravelWidth(travel)) * offset / span);
}

SliderClick SliderClickValue(int x, int left, int right, const SliderScale& scale, bool toNearest) {
    if (right <= left) return SliderClick{scale.minimum, scale.minimum};
    double value = static_cast<double>(x - left) * (static_cast<double>(scale.maximum) - scale.minimum) /
                       static_cast<double>(right - left) +
                   scale.minimum;
    if (toNearest) value += StepOf(scale) * 0.5;
    const int stored = ClampToScale(Truncate(value, scale), scale);
    return SliderClick{stored, SnapDown(stored, StepOf(scale))};
}

std::optional<int> SliderWheelValue(int stored, int wheelDelta, int wheelStep, const SliderScale& scale) {
    const long long moved = wheelDelta <= 0 ? static_cast<long long>(stored) - wheelStep
                                            : static_cast<long long>(stored) + wheelStep;
    const int next =
        ClampToScale(static_cast<int>(std::clamp<long long>(moved, scale.minimum, scale.maximum)), scale);
    if (next == stored) return std::nullopt;
    return next;
}

int SliderDragLeft(int pointerX, int grabX, const SliderTravel& travel) {
    const int highest = std::max(travel.leftLimit, travel.rightLimit - travel.thumbWidth);
    return std::clamp(pointerX - grabX, travel.leftLimit, highest);
}

int SliderDragValue(int thumbLeft, const SliderScale& scale, const SliderTravel& travel) {
    const int width = TravelWidth(travel);
    if (width <= 0) return scale.minimum;
    const long long value = scale.minimum + static_cast<long long>(thumbLeft - travel.leftLimit) *
                                                (static_cast<long long>(scale.maximum) - scale.minimum) /
                                                width;
    return static_cast<int>(std::clamp<long long>(value, std::min(scale.minimum, scale.maximum),
                                                  std::max(scale.minimum, scale.maximum)));
}

SliderRelease SliderReleaseValue(int thumbLeft, const SliderScale& scale, const SliderTravel& travel,
                                 bool snap) {
    const int width = TravelWidth(travel);
    double value = scale.minimum;
    if (width > 0) {
        value += static_cast<double>(thumbLeft - travel.leftLimit) *
                 (static_cast<double>(scale.maximum) - scale.minimum) / width;
    }
    if (snap) value += StepOf(scale) * 0.5;
    SliderRelease release{ClampToScale(Truncate(value, scale), scale), std::nullopt};
    if (snap) release.snapped = SnapDown(release.value, StepOf(scale));
    return release;
}

}  // namespace tavrin
