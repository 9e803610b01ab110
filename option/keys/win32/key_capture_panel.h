#pragma once
// The key function dialog's panel of the keyboard-key kind: a capture box that takes the keys
// the edited key shall send from the program's keyboard hook, and a line of help beneath it.
// The capture itself is KeyCapture's; the panel shows it and ends it whenever the box loses the
// focus, the panel is hidden or closed, or its window goes away, so that the hook never
// outlives the panel's use.
#include <windows.h>

#include <memory>

#include "option/keys/key_capture.h"
#include "option/keys/keyboard_hook.h"
#include "option/keys/keyboard_layout.h"
#include "option/keys/win32/key_panel_window.h"
#include "option/skin/win32/bitmap_button.h"

namespace tavrin {

class KeyCapturePanel final : public KeyPanelWindow, private KeyCaptureView {
public:
    static constexpr const wchar_t* kClassName = L"TavrinKeyCapturePanel";
    static constexpr int kBoxId = 101;
    static constexpr unsigned kHelpString = 82;

    KeyCapturePanel(const KeyFunctionPanelSite& site, KeyboardHook& hook, const KeyboardLayout& layout);
    ~KeyCapturePanel() override;

    void Show() override;
    void Close() override;

    // For tests: the capture box and the capture behind it.
    const BitmapButton& Box() const { return box_; }
    const KeyCapture& Capture() const { return capture_; }

protected:
    const wchar_t* PanelClassName() const override { return kClassName; }
    std::u16string SkinFileName() const override { return u"skin_Keyboard_button.ini"; }
    bool CreateControls(const SkinSource& skin) override;
    void PaintExtra(HDC dc) override;
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // The box tells the panel when it loses the focus, as the capture must end then.
    class CaptureBox final : public BitmapButton {
    public:
        CaptureBox(SkinContext& context, KeyCapturePanel& panel) : BitmapButton(context), panel_(panel) {}

    protected:
        LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    private:
        KeyCapturePanel& panel_;
    };

    void SetBoxCaption(const std::u16string& text) override;
    void SetBoxOn(bool on) override;

    CaptureBox box_;
    KeyCapture capture_;
};

// The panel's factory for the dialog; `hook` and `layout` outlive every dialog it serves.
KeyFunctionPanelFactory MakeKeyCapturePanelFactory(KeyboardHook& hook, const KeyboardLayout& layout);

}  // namespace tavrin
