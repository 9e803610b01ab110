#include "option/lighting/win32/colour_select_dialog.h"

#include <utility>

#include "common/win32/back_buffer.h"
#include "common/win32/gdi_handles.h"
#include "option/skin/win32/colour_change.h"
#include "option/skin/win32/skinned_button.h"

namespace tavrin {
namespace {

constexpr int kPlaneKey = 1;
constexpr int kBarKey = 2;
constexpr int kSwatchKey = 3;
constexpr int kRedKey = 4;
constexpr int kHexKey = 7;

// The spin's pieces inside its skin rectangle: the number at the left, the arrows stacked at
// the right, as the skin draws them (at 100 %; the dialog takes them to its skin's scale).
constexpr RECT kUpArrow{57, 0, 73, 8};
constexpr RECT kDownArrow{57, 9, 73, 17};

constexpr CaptionStyle kCaptions{caption_palette::kColourSelect, kCaptionCentred};
constexpr unsigned kConfirmCaption = 17;
constexpr unsigned kCancelCaption = 18;

constexpr COLORREF kFieldText = RGB(255, 255, 255);
constexpr COLORREF kFieldBackground = RGB(0, 0, 0);
// "#" and six digits, so a pasted "#RRGGBB" fits whole.
constexpr int kHexInputLimit = 7;

constexpr ColourChannel kChannels[] = {ColourChannel::Red, ColourChannel::Green, ColourChannel::Blue};

void AddStyle(HWND window, int index, LONG_PTR flags) {
    SetWindowLongPtrW(window, index, GetWindowLongPtrW(window, index) | flags);
}

// The swatch's place holds the new colour at its left and the opening colour at its right, each
// in a frame of its own.
std::pair<RECT, RECT> SplitSwatchPlace(const RECT& place) {
    const int middle = place.left + (place.right - place.left) / 2;
    return {RECT{place.left, place.top, middle, place.bottom}, RECT{middle, place.top, place.right, place.bottom}};
}

}  // namespace

bool OpeningColourSwatch::Create(const RECT& rectangle, HWND parent, int controlId, COLORREF colour) {
    colour_ = colour;
    WNDCLASSEXW windowClass{};
    windowClass.hCursor = LoadCursorW(nullptr, IDC_HAND);
    windowClass.lpszClassName = kClassName;
    if (!RegisterWindowClass(windowClass)) return false;
    return Window::Create(0, kClassName, L"", WS_CHILD | WS_VISIBLE, rectangle, parent, controlId);
}

// Drawn as the colour controls' swatch draws the new colour, so the two read as a pair.
void OpeningColourSwatch::Paint() { PaintColourPatch(Handle(), colour_, scale_); }

LRESULT OpeningColourSwatch::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: Paint(); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_GETOBJECT:
        if (const LRESULT answer = AnswerAccessibleObject(Handle(), wParam, lParam)) return answer;
        return Default(message, wParam, lParam);
    case WM_LBUTTONDOWN:
        SendMessageW(GetParent(Handle()), WM_COMMAND,
                     MAKEWPARAM(GetDlgCtrlID(Handle()), BN_CLICKED), reinterpret_cast<LPARAM>(Handle()));
        return 0;
    default: return Default(message, wParam, lParam);
    }
}

ColourSelectDialog::ColourSelectDialog(SkinContext& context, std::uint32_t colour)
    : SkinnedWindow(context), model_(colour) {}

HWND ColourSelectDialog::ChannelField(ColourChannel channel) const {
    return Spin(channel).Edit().Handle();
}

HWND ColourSelectDialog::ButtonWindow(int key) const {
    if (key >= kFirstPresetKey && key < kFirstPresetKey + static_cast<int>(presets_.size()))
        return presets_[static_cast<std::size_t>(key - kFirstPresetKey)].Handle();
    if (key == kConfirmKey) return confirm_.Handle();
    if (key == kCancelKey) return cancel_.Handle();
    return nullptr;
}

NumberSpin& ColourSelectDialog::Spin(ColourChannel channel) const {
    return *spins_[static_cast<std::size_t>(channel)];
}

bool ColourSelectDialog::CreateControls(const SkinSource& skin) {
    // Every piece comes from the same four state pictures, so one cutter serves them all.
    bool created = false;
    {
        WindowDc reference(Handle());
        PictureCutter cutter(reference.Get());
        // Creation order is the Tab order: plane, bar, the channels, the value, then the buttons.
        created = CreateColourControls(skin) && CreateFields(skin, cutter) && CreateButtons(skin, cutter);
    }
    if (!created) return false;
    for (ColourChannel channel : kChannels) Spin(channel).SetValue(model_.Channel(channel));
    MovePlane();
    ShowColour();
    return true;
}

bool ColourSelectDialog::CreateColourControls(const SkinSource& skin) {
    const auto [newPlace, openingPlace] = SplitSwatchPlace(ToRect(skin.ButtonPosition(kSwatchKey).rect));
    const DisplayScale scale = Context().scale;
    plane_.SetScale(scale);
    bar_.SetScale(scale);
    swatch_.SetScale(scale);
    opening_.SetScale(scale);
    if (!plane_.Create(ToRect(skin.ButtonPosition(kPlaneKey).rect), Handle(), kPlaneId) ||
        !bar_.Create(ToRect(skin.ButtonPosition(kBarKey).rect), Handle(), kBarId) ||
        !swatch_.Create(newPlace, Handle(), kSwatchId) ||
        !opening_.Create(openingPlace, Handle(), kOpeningColourId, model_.Original())) {
        return false;
    }
    plane_.SetMode(kColourMode);
    bar_.SetMode(kColourMode);
    plane_.Link(bar_.Handle(), swatch_.Handle());
    bar_.Link(plane_.Handle());
    swatch_.Follow(plane_.Handle());
    return true;
}

bool ColourSelectDialog::CreateFields(const SkinSource& skin, PictureCutter& cutter) {
    for (int i = 0; i < 3; ++i) {
        NumberSpin& spin = Spin(kChannels[i]);
        const RECT place = ToRect(skin.ButtonPosition(kRedKey + i).rect);
        if (!spin.Create(place.left, place.top, place.right, place.bottom, Handle(), kRedFieldId + i))
            return false;
        spin.SetArrowPictures(cutter, place.left, place.top, place.right, place.bottom,
                              skin.State(ButtonPicture::Normal), skin.State(ButtonPicture::Over),
                              skin.State(ButtonPicture::Down), skin.State(ButtonPicture::Disabled),
                              ScaledRect(kUpArrow, Context().scale), ScaledRect(kDownArrow, Context().scale));
        spin.SetRange(0, 255);
        spin.SetFilters(true, false);
        // The letters the picture writes beside the fields.
        spin.SetAccessibleName(std::wstring(1, L"RGB"[i]));
        // Tab steps into the spin's number field.
        AddStyle(spin.Handle(), GWL_EXSTYLE, WS_EX_CONTROLPARENT);
    }
    // The value is typed as well as shown; the edit's own hex filter would drop lower case.
    hex_.SetColours(kFieldText, kFieldBackground);
    hex_.ApplyFont(Context().scale);
    if (!hex_.Create(Handle(), ToRect(skin.ButtonPosition(kHexKey).rect), kHexId,
                     BitmapEdit::kDefaultStyle | ES_CENTER)) {
        return false;
    }
    SendMessageW(hex_.Handle(), EM_LIMITTEXT, kHexInputLimit, 0);
    hex_.SetAccessibleName(L"#");
    return true;
}

bool ColourSelectDialog::CreateButtons(const SkinSource& skin, PictureCutter& cutter) {
    for (std::size_t i = 0; i < presets_.size(); ++i) {
        const int key = kFirstPresetKey + static_cast<int>(i);
        BitmapButton& preset = presets_[i];
        const std::optional<PositionEntry> entry = PlaceSkinnedButton(preset, Handle(), skin, key, key, &cutter);
        if (!entry) return false;
        std::u16string tip = entry->tip.empty() ? u"" : entry->tip + u' ';
        tip += u'#' + HexLabel(kColourPresets[i]);
        preset.SetTooltip(std::move(tip), true);
    }
    const std::pair<BitmapButton*, unsigned> captioned[] = {{&confirm_, kConfirmCaption},
                                                            {&cancel_, kCancelCaption}};
    int key = kConfirmKey;
    for (const auto& [button, caption] : captioned) {
        if (!PlaceSkinnedButton(*button, Handle(), skin, key, key, kCaptions, &cutter)) return false;
        button->SetCaption(Context().language.Text(caption));
        AddStyle(button->Handle(), GWL_STYLE, WS_TABSTOP);
        ++key;
    }
    return true;
}

void ColourSelectDialog::MovePlane() { plane_.SetColour(model_.Colour()); }

void ColourSelectDialog::ShowColour() {
    for (ColourChannel channel : kChannels) {
        NumberSpin& spin = Spin(channel);
        // A field that already holds the value keeps its text, so one being typed in (emptied,
        // which reads as 0) is not rewritten under the user's hands.
        if (spin.Value() != model_.Channel(channel)) spin.SetValue(model_.Channel(channel));
    }
    const std::u16string label = model_.Label();
    if (hex_.Text() != label) hex_.SetEditText(label);
}

void ColourSelectDialog::CommitHex() {
    const bool refused = !ParseHexColour(hex_.Text()).has_value();
    if (model_.SetHex(hex_.Text())) MovePlane();
    ShowColour();  // also puts a refused or lower-case value back into the label's form
    if (!refused) return;
    // Heard, and seen: the value that stays is selected whole while the field keeps the focus,
    // so what is typed next replaces it.
    MessageBeep(MB_ICONWARNING);
    if (GetFocus() == hex_.Handle()) SendMessageW(hex_.Handle(), EM_SETSEL, 0, -1);
}

LRESULT ColourSelectDialog::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case kMsgColourPicked:
        model_.Pick(swatch_.Colour());
        ShowColour();
        return 0;
    case kMsgSpinChanged:
        if (model_.SetChannel(static_cast<int>(lParam), static_cast<int>(wParam))) {
            MovePlane();
            ShowColour();
        }
        return 0;
    case kMsgColourChanged: return 0;  // the plane's own report; the swatch's follows
    case kMsgEditFocus:
        // Enter released in the value, or the value lost the focus.
        CommitHex();
        return 0;
    case WM_COMMAND: {
        if (LOWORD(wParam) == kHexId && HIWORD(wParam) == EN_SETFOCUS) {
            // Reached by a click or by Tab, the value is selected whole, so typing replaces it.
            // Posted: a click places the caret after the focus has come.
            PostMessageW(hex_.Handle(), EM_SETSEL, 0, -1);
            return 0;
        }
        if (lParam != 0 && HIWORD(wParam) != BN_CLICKED) break;  // field notifications
        const int id = LOWORD(wParam);
        if (id >= kFirstPresetKey && id < kFirstPresetKey + static_cast<int>(presets_.size())) {
            if (model_.SetPreset(static_cast<std::size_t>(id - kFirstPresetKey))) MovePlane();
            ShowColour();
            return 0;
        }
        if (id == kOpeningColourId) {
            if (model_.Restore()) MovePlane();
            ShowColour();
            return 0;
        }
        if (id == kConfirmKey) {
            EndModal(IDOK);
            return 0;
        }
        if (id == kCancelKey || id == IDCANCEL) {  // IDCANCEL: the system's close request
            EndModal(IDCANCEL);
            return 0;
        }
        break;
    }
    case WM_CLOSE: EndModal(IDCANCEL); return 0;
    default: break;
    }
    return SkinnedWindow::OnMessage(message, wParam, lParam);
}

bool ColourSelectDialog::FilterMessage(MSG& message) {
    // Space would press a focused button; like Enter and Escape it neither confirms nor cancels.
    if (message.message == WM_KEYDOWN && message.wParam == VK_SPACE &&
        (message.hwnd == Handle() || IsChild(Handle(), message.hwnd))) {
        return true;
    }
    return SkinnedWindow::FilterMessage(message);
}

bool RunColourSelectDialog(HWND owner, SkinContext& skin, std::uint32_t& colour) {
    ColourSelectDialog dialog(skin, colour);
    if (dialog.Run(owner) != IDOK) return false;
    colour = dialog.Colour();
    return true;
}

}  // namespace tavrin
