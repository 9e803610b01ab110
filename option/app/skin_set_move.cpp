#include "option/app/skin_set_move.h"

namespace tavrin {

DisplayScale ChosenSkinScale(unsigned dpi, const std::function<bool(DisplayScale)>& installed) {
    const DisplayScale nearest = NearestSkinScale(ScaleOfDpi(dpi));
    if (nearest == DisplayScale{} || (installed && installed(nearest))) return nearest;
    return {};
}

ScaleMoveStep SkinSetMove::OnScaleChanged(DisplayScale wanted, bool canRemakeNow) {
    if (wanted == current_) {
        waiting_.reset();
        return ScaleMoveStep::Place;
    }
    if (canRemakeNow) {
        waiting_.reset();
        return ScaleMoveStep::Remake;
    }
    waiting_ = wanted;
    return ScaleMoveStep::Wait;
}

std::optional<DisplayScale> SkinSetMove::TakeWaiting() {
    const std::optional<DisplayScale> waiting = waiting_;
    waiting_.reset();
    return waiting;
}

}  // namespace tavrin
