#include "option/skin/win32/state_pictures.h"

#include <algorithm>

#include "option/skin/win32/kept_pictures.h"

namespace tavrin {
namespace {

// The slot of a look among the three read later; -1 for Normal.
int SlotOf(ButtonPicture which) {
    switch (which) {
    case ButtonPicture::Over: return 0;
    case ButtonPicture::Down: return 1;
    case ButtonPicture::Disabled: return 2;
    default: return -1;
    }
}

}  // namespace

StatePictures::StatePictures(std::wstring over, std::wstring down, std::wstring disable, KeptPictures* kept)
    : paths_{std::move(over), std::move(down), std::move(disable)}, kept_(kept) {}

StatePictures::~StatePictures() = default;

const Picture& StatePictures::Whole(ButtonPicture which) {
    static const Picture kNone;
    const int slot = SlotOf(which);
    if (slot < 0) return kNone;
    if (!whole_[slot] && !unreadable_[slot]) {
        whole_[slot] = kept_ != nullptr ? kept_->Load(paths_[slot]) : LoadPicture(paths_[slot].c_str());
        unreadable_[slot] = !whole_[slot];
    }
    return whole_[slot];
}

bool StatePictures::Read(ButtonPicture which) const {
    const int slot = SlotOf(which);
    return slot >= 0 && static_cast<bool>(whole_[slot]);
}

void StatePictures::Serve(ButtonPicture which) {
    const int slot = SlotOf(which);
    if (slot < 0) return;
    const Picture& whole = Whole(which);
    const int look = static_cast<int>(which);
    {
        PictureCutter cutter(nullptr);
        for (ControlPictures* control : waiting_) {
            if (!control->waiting_[look]) continue;
            const SkinRect& rect = control->rect_;
            cutter.Cut(whole, rect.left, rect.top, rect.right, rect.bottom, control->pictures_[look]);
            control->waiting_[look] = false;
        }
    }
    waiting_.erase(std::remove_if(waiting_.begin(), waiting_.end(),
                                  [](const ControlPictures* control) {
                                      return std::none_of(std::begin(control->waiting_), std::end(control->waiting_),
                                                          [](bool waits) { return waits; });
                                  }),
                   waiting_.end());
    if (!creating_ && !keepWhole_) whole_[slot].Reset();
}

void StatePictures::EndCreation() {
    creating_ = false;
    for (const ButtonPicture which : {ButtonPicture::Over, ButtonPicture::Down, ButtonPicture::Disabled})
        if (Read(which)) Serve(which);
}

void StatePictures::Remove(const ControlPictures* control) {
    waiting_.erase(std::remove(waiting_.begin(), waiting_.end(), control), waiting_.end());
}

ControlPictures::~ControlPictures() { StopWaiting(); }

void ControlPictures::StopWaiting() {
    if (states_ != nullptr) states_->Remove(this);
    states_.reset();
    std::fill(std::begin(waiting_), std::end(waiting_), false);
}

void ControlPictures::Set(Picture normal, Picture over, Picture down, Picture disabled) {
    StopWaiting();
    pictures_[0] = std::move(normal);
    pictures_[1] = std::move(over);
    pictures_[2] = std::move(down);
    pictures_[3] = std::move(disabled);
}

void ControlPictures::SetWaiting(Picture normal, std::shared_ptr<StatePictures> states, const SkinRect& rect) {
    StopWaiting();
    pictures_[0] = std::move(normal);
    for (int look = 1; look < 4; ++look) pictures_[look].Reset();
    if (states == nullptr) return;
    states_ = std::move(states);
    rect_ = rect;
    for (int look = 1; look < 4; ++look) waiting_[look] = true;
    states_->waiting_.push_back(this);
}

const Picture& ControlPictures::For(ButtonPicture which) const {
    const int look = static_cast<int>(which);
    if (look < 0 || look > 3) return pictures_[0];
    if (waiting_[look] && states_ != nullptr) states_->Serve(which);
    return pictures_[look];
}

}  // namespace tavrin
