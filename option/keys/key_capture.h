#pragma once
// The key capture of the keyboard-key kind: the user turns the capture box on and presses the
// key, or two to four keys one after another, that the edited key shall send. The keys come
// from the program's keyboard hook, which keeps them from every application meanwhile. One key
// becomes a plain code (the dialog's result), two to four a combination in the dialog's entry.
//
// The box and its caption belong to the window; this object tells it what to show through a
// view, so that the capture can be driven by a fake hook without any window.
#include <array>
#include <cstdint>
#include <string>

#include "common/language.h"
#include "option/keys/key_function_state.h"
#include "option/keys/keyboard_hook.h"
#include "option/keys/keyboard_layout.h"
#include "option/settings/key_assignment.h"
#include "option/settings/settings_block.h"

namespace tavrin {

class KeyCaptureView {
public:
    virtual ~KeyCaptureView() = default;
    // The capture box's caption, repainted at once.
    virtual void SetBoxCaption(const std::u16string& text) = 0;
    // The capture box's on-state, which means "capturing".
    virtual void SetBoxOn(bool on) = 0;
};

// Everything the capture works on; every reference outlives the capture.
struct KeyCaptureSite {
    KeyboardHook& hook;
    const KeyboardLayout& layout;
    const LanguageLookup& language;
    KeyFunctionState& state;
    KeyAssignment& entry;  // the dialog's working entry
    const ProfileRecord& profile;
    KeyCaptureView& view;
};

class KeyCapture final : public KeyHookTarget {
public:
    static constexpr int kMaxKeys = kComboKeySlots;

    explicit KeyCapture(const KeyCaptureSite& site) : site_(site) {}
    // Removes the hook if a capture still runs.
    ~KeyCapture() override;
    KeyCapture(const KeyCapture&) = delete;
    KeyCapture& operator=(const KeyCapture&) = delete;

    // The keyboard-key kind became current: shows what the dialog's entry or the result holds,
    // with the box off. A capture still running ends first.
    void Show();
    // The box was clicked; `boxOn` is its on-state after the click. On: a new capture starts
    // from empty slots. Off: the capture ends, keeping what was captured.
    void BoxCommand(bool boxOn);
    // The panel lost the focus, or the dialog is going away: the capture ends, box off.
    void End();

    // One key from the hook; true when it was captured.
    bool OnHookedKey(HookedKey key) override;

    bool Capturing() const { return capturing_; }
    // Keys taken by the running capture, 0..3; 4 once the fourth key has ended it, 0 after a click
    // or a loss of focus ended it.
    int Count() const { return count_; }
    const std::u16string& Caption() const { return caption_; }

private:
    // Only a key that owns an entry, or one of a profile with an entry free, can be given a
    // combination.
    bool CombinationPossible() const;
    std::u16string SlotsText(int slots) const;
    void SetCaption(std::u16string text);
    void Start();
    void Stop(bool showIt = true);

    KeyCaptureSite site_;
    bool capturing_ = false;
    int count_ = 0;
    // What a capture started from, given back when it ends without a key.
    std::array<std::uint16_t, kComboKeySlots> startKeys_{};
    std::uint16_t startCount_ = 0;
    std::u16string startCaption_;
    std::u16string caption_;
};

}  // namespace tavrin
