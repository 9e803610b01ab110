#pragma once
// A window's Over, Down and Disable pictures, read and decoded when a control first shows one of
// them: most controls of a window are never hovered, pressed or disabled in a session, and each
// of those window-sized pictures costs as much to read and cut as the window's own. The Normal
// picture is the window's background, loaded with the window.
//
// At a picture's first use every control still waiting for that look gets its piece at once, and
// the window-sized picture goes again, as it went after the controls were made when all three
// were read at the start. An unreadable picture leaves that look empty, once: it is not read
// again at every draw.
#include <memory>
#include <string>
#include <vector>

#include "option/skin/button_look.h"
#include "option/skin/skin_rect.h"
#include "option/skin/win32/picture.h"

namespace tavrin {

class ControlPictures;
class KeptPictures;

class StatePictures {
public:
    // The files of the Over, Down and Disable pictures; an empty path is an empty picture. With
    // `kept`, the pictures come from that store (a window opened again and again).
    StatePictures(std::wstring over, std::wstring down, std::wstring disable, KeptPictures* kept = nullptr);
    StatePictures(const StatePictures&) = delete;
    StatePictures& operator=(const StatePictures&) = delete;
    ~StatePictures();

    // The window-sized picture of a look, read now at its first use; empty for Normal (the window
    // has it) and when unreadable. It stays while the window's controls are made, or for good
    // after KeepWhole.
    const Picture& Whole(ButtonPicture which);
    // The window-sized pictures stay once read: controls that draw straight from them (the key
    // caps draw their part of the page's pictures) rather than from pieces.
    void KeepWhole() { keepWhole_ = true; }
    bool Read(ButtonPicture which) const;
    // The window's controls are made: the pictures read meanwhile give every waiting control its
    // piece, then go unless kept.
    void EndCreation();

private:
    friend class ControlPictures;
    // Every control waiting for `which` gets its piece, the picture read first if needed.
    void Serve(ButtonPicture which);
    void Remove(const ControlPictures* control);

    std::wstring paths_[3];
    KeptPictures* kept_ = nullptr;
    Picture whole_[3];
    bool unreadable_[3] = {};
    bool creating_ = true;
    bool keepWhole_ = false;
    std::vector<ControlPictures*> waiting_;
};

// A control's four pictures. Those of the Over, Down and Disable looks may wait in the window's
// StatePictures until the control first shows them.
class ControlPictures {
public:
    ControlPictures() = default;
    ControlPictures(const ControlPictures&) = delete;
    ControlPictures& operator=(const ControlPictures&) = delete;
    ~ControlPictures();

    // Four ready pictures: nothing waits any more.
    void Set(Picture normal, Picture over, Picture down, Picture disabled);
    // The normal picture now; the other three cut at `rect` of `states` when first asked for.
    void SetWaiting(Picture normal, std::shared_ptr<StatePictures> states, const SkinRect& rect);
    // The picture of a look, cut now when it was still waiting.
    const Picture& For(ButtonPicture which) const;
    bool Waiting(ButtonPicture which) const { return waiting_[static_cast<int>(which)]; }

private:
    friend class StatePictures;
    void StopWaiting();

    Picture pictures_[4];  // in the order of ButtonPicture
    std::shared_ptr<StatePictures> states_;
    SkinRect rect_{};
    bool waiting_[4] = {};
};

}  // namespace tavrin
