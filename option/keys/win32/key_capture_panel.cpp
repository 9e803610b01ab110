#include "option/keys/win32/key_capture_panel.h"

#include "common/wide_text.h"
#include "common/win32/gdi_handles.h"
#include "option/skin/win32/fitted_text.h"
#include "option/skin/win32/skinned_button.h"

namespace tavrin {
namespace {

constexpr int kTextHeight = 15;
// The captured keys stay white in every look: the lit blue of the choice buttons is too dark to
// read on the box's pressed picture, which is the look of a capture under way.
constexpr CaptionStyle kBoxCaption{caption_palette::kConfirm, kCaptionLeft, kTextHeight};
constexpr RECT kHelpBox{15, 63, 288, 120};

}  // namespace

KeyCapturePanel::KeyCapturePanel(const KeyFunctionPanelSite& site, KeyboardHook& hook,
                                 const KeyboardLayout& layout)
    : KeyPanelWindow(site),
      box_(site.skin, *this),
      capture_(
          KeyCaptureSite{hook, layout, site.skin.language, site.state, site.entry, site.profile, *this}) {}

// The capture's own destructor sees to the hook; the window goes with the base.
KeyCapturePanel::~KeyCapturePanel() = default;

bool KeyCapturePanel::CreateControls(const SkinSource& skin) {
    PictureCutter cutter(nullptr);  // a context of the box's own costs more than its piece
    if (!PlaceSkinnedButton(box_, Handle(), skin, 1, kBoxId, kBoxCaption, &cutter)) return false;
    box_.SetToggleMode(true);
    return true;
}

void KeyCapturePanel::PaintExtra(HDC dc) {
    const std::wstring help = ToWide(Context().language.Text(kHelpString));
    const DisplayScale scale = Context().scale;
    const auto fontOf = [](int height) { return CreateArialFont(height, 0, DEFAULT_CHARSET); };
    Font font(fontOf(
        FittingTextHeight(dc, help, kHelpBox, DT_WORDBREAK | DT_NOPREFIX, kTextHeight, scale, fontOf)));
    const Selection selected(dc, font.Get());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(255, 255, 255));
    RECT box = ScaledRect(kHelpBox, scale);
    DrawTextW(dc, help.c_str(), static_cast<int>(help.size()), &box, DT_WORDBREAK | DT_NOPREFIX);
}

void KeyCapturePanel::Show() { capture_.Show(); }

void KeyCapturePanel::Close() { capture_.End(); }

void KeyCapturePanel::SetBoxCaption(const std::u16string& text) {
    box_.SetCaption(text);
    if (box_.Handle() != nullptr) UpdateWindow(box_.Handle());
}

void KeyCapturePanel::SetBoxOn(bool on) { box_.SetOnState(on); }

LRESULT KeyCapturePanel::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        if (LOWORD(wParam) == kBoxId && HIWORD(wParam) == BN_CLICKED) {
            // The toggle has flipped its on-state by now.
            capture_.BoxCommand(box_.OnState());
            return 0;
        }
        break;
    case WM_SHOWWINDOW:
        // The dialog hides the panel when another kind becomes current; keys typed then must
        // reach the desktop again.
        if (wParam == FALSE) capture_.End();
        break;
    case WM_DESTROY: capture_.End(); break;
    default: break;
    }
    return SkinnedWindow::OnMessage(message, wParam, lParam);
}

LRESULT KeyCapturePanel::CaptureBox::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_KILLFOCUS) panel_.capture_.End();
    return BitmapButton::OnMessage(message, wParam, lParam);
}

KeyFunctionPanelFactory MakeKeyCapturePanelFactory(KeyboardHook& hook, const KeyboardLayout& layout) {
    return [&hook, &layout](const KeyFunctionPanelSite& site) -> std::unique_ptr<KeyFunctionPanel> {
        return MakeKeyPanel<KeyCapturePanel>(site, hook, layout);
    };
}

}  // namespace tavrin
