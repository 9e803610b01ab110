#pragma once
// Which skin set the main window is drawn from, and what it does when its monitor's scale
// changes (the window was dragged to another monitor): it is made again from the set nearest the
// new scale, or only placed when that is the set it has. A window with a dialog, a menu or an
// unanswered apply open over it waits: those run inside the handlers of the very controls and
// pages that a remake would destroy under them.
#include <functional>
#include <optional>

#include "common/display_scale.h"

namespace tavrin {

// The set nearest the scale of a monitor of `dpi` (outside input, clamped by ScaleOfDpi); the
// 100 % set where the nearest one is not installed: smaller, but sharp.
DisplayScale ChosenSkinScale(unsigned dpi, const std::function<bool(DisplayScale)>& installed);

enum class ScaleMoveStep {
    Place,   // the set stays: only the window's place changes
    Remake,  // another set: the window and its pages are made again from it, now
    Wait,    // another set, once nothing is open over the window; placed meanwhile
};

class SkinSetMove {
public:
    explicit SkinSetMove(DisplayScale current) : current_(current) {}

    // The set the window is drawn from.
    DisplayScale Current() const { return current_; }
    // The set a waiting move goes to.
    std::optional<DisplayScale> Waiting() const { return waiting_; }

    // The monitor's scale changed and the window should take `wanted`; `canRemakeNow` when
    // nothing is open over it. A scale back to the current set ends a move still waiting.
    ScaleMoveStep OnScaleChanged(DisplayScale wanted, bool canRemakeNow);
    // Nothing is open over the window any more: the set to remake it from, if a move waited.
    std::optional<DisplayScale> TakeWaiting();
    // The window has been made again from `scale`.
    void Remade(DisplayScale scale) { current_ = scale; }

private:
    DisplayScale current_;
    std::optional<DisplayScale> waiting_;
};

}  // namespace tavrin
