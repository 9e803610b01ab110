#include "option/keys/win32/key_function_dialog.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "common/wide_text.h"
#include "common/win32/gdi_handles.h"
#include "option/keys/key_catalogue.h"
#include "option/keys/key_function_model.h"
#include "option/keys/win32/choice_panel.h"
#include "option/keys/win32/default_panel.h"
#include "option/keys/win32/launch_panel.h"
#include "option/keys/win32/system_keyboard_layout.h"
#include "option/skin/win32/bitmap_button.h"
#include "option/skin/win32/drop_down.h"
#include "option/skin/win32/skinned_button.h"
#include "option/skin/win32/skinned_window.h"

namespace tavrin {
namespace {

// Control ids: the skin keys moved clear of the dialog manager's IDOK and IDCANCEL (keys 1, 2).
constexpr int kControlIdBase = 100;
constexpr int kConfirmKey = 1;
constexpr int kCancelKey = 2;
constexpr int kKindKey = 3;
constexpr int kPanelAreaKey = 4;
constexpr int kCloseKey = 5;

constexpr INT_PTR kConfirmed = 1;
constexpr INT_PTR kCancelled = 2;

constexpr unsigned kConfirmCaption = 17;
constexpr unsigned kCancelCaption = 18;

constexpr unsigned kHeadingString = 80;
constexpr RECT kHeadingBox{0, 13, 190, 53};
constexpr RECT kKeyNameBox{198, 13, 277, 53};
constexpr COLORREF kHeadingColour = RGB(255, 255, 255);
constexpr COLORREF kKeyNameColour = RGB(255, 0, 0);
constexpr int kMenuWidth = 273;

constexpr std::size_t kPanelCount = static_cast<std::size_t>(KindPanel::Shortcut) + 1;

class KeyFunctionDialog final : public SkinnedWindow {
public:
    KeyFunctionDialog(KeyFunctionDialogServices& services, KeyFunctionEdit& edit,
                      const ProfileRecord& profile)
        : SkinnedWindow(services.skin),
          services_(services),
          state_(edit.state),
          entry_(edit.entry),
          profile_(profile) {}
    ~KeyFunctionDialog() override { ClosePanels(); }

    bool Run(HWND owner) {
        const INT_PTR result = RunModal(owner);
        ClosePanels();
        return result == kConfirmed;
    }

protected:
    SkinFolderKind SkinFolder() const override { return SkinFolderKind::Button; }
    std::u16string SkinFileName() const override { return u"skin_set_button.ini"; }
    // Opened for every key the user edits.
    bool KeepsPictures() const override { return true; }
    bool CreateControls(const SkinSource& skin) override;
    void PaintExtra(HDC dc) override;
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // The panel of `which`, made the first time it is needed; null when none could be made.
    KeyFunctionPanel* PanelFor(KindPanel which);
    std::unique_ptr<KeyFunctionPanel> MakePanel(KindPanel which);
    void ShowKind();
    void OpenKindMenu();
    void ClosePanels() noexcept;
    void End(INT_PTR result) {
        ClosePanels();
        EndModal(result);
    }

    KeyFunctionDialogServices& services_;
    KeyFunctionState& state_;
    KeyAssignment& entry_;
    const ProfileRecord& profile_;
    std::u16string keyName_;
    Font titleFont_;  // made at the first paint, kept for the others
    BitmapButton confirm_{Context()};
    BitmapButton cancel_{Context()};
    BitmapButton kind_{Context()};
    BitmapButton close_{Context()};
    std::optional<KeyFunctionPanelSite> site_;
    // Panels are made when their kind first becomes current: each one loads a skin of its own,
    // and a dialog that made all of them before it showed would open several times slower
    // (about seven times a bare skinned dialog's opening, by bench/key-dialog-benchmark).
    std::array<std::unique_ptr<KeyFunctionPanel>, kPanelCount> panels_;
    std::array<bool, kPanelCount> tried_{};
    KeyFunctionPanel* visible_ = nullptr;
};

bool KeyFunctionDialog::CreateControls(const SkinSource& skin) {
    struct Placed {
        BitmapButton& button;
        int key;
        unsigned caption;  // 0: none
        int placement;
    };
    const Placed buttons[] = {
        {confirm_, kConfirmKey, kConfirmCaption, kCaptionCentred},
        {cancel_, kCancelKey, kCancelCaption, kCaptionCentred},
        {kind_, kKindKey, 0, kCaptionAfterMark},
        {close_, kCloseKey, 0, kCaptionCentred},
    };
    // One cutter for the four: a context of its own for each button costs more than its pieces.
    PictureCutter cutter(nullptr);
    for (const Placed& placed : buttons) {
        const std::optional<PositionEntry> entry =
            PlaceSkinnedButton(placed.button, Handle(), skin, placed.key, kControlIdBase + placed.key,
                               CaptionStyle{caption_palette::kPages, placed.placement}, &cutter);
        if (!entry) return false;
        if (placed.caption != 0) placed.button.SetCaption(Context().language.Text(placed.caption));
        if (placed.key == kCloseKey) placed.button.SetTooltip(entry->tip, true);
    }

    SetWindowTextW(Handle(), L"Swap key Dialog");
    const SystemKeyboardLayout systemLayout;
    const KeyboardLayout& layout = services_.layout != nullptr ? *services_.layout : systemLayout;
    keyName_ = KeyDisplayName(state_.defaultCode, layout, Context().language);

    site_.emplace(KeyFunctionPanelSite{Handle(), ToRect(skin.ButtonPosition(kPanelAreaKey).rect), Context(),
                                       state_, entry_, profile_, services_.dropDownGate});
    ShowKind();
    return true;
}

std::unique_ptr<KeyFunctionPanel> KeyFunctionDialog::MakePanel(KindPanel which) {
    const KeyFunctionPanelSite& site = *site_;
    switch (which) {
    case KindPanel::DefaultOrDisable: return MakeDefaultPanel(site);
    case KindPanel::KeyCapture: return services_.keyCapturePanel ? services_.keyCapturePanel(site) : nullptr;
    case KindPanel::Macro: return services_.macroPanel ? services_.macroPanel(site) : nullptr;
    case KindPanel::Launch: return MakeLaunchPanel(site, services_.chooseProgram, services_.showNotice);
    default: break;
    }
    const ChoiceTable* table = ChoiceTableOf(which);
    return table != nullptr ? MakeChoicePanel(site, *table) : nullptr;
}

KeyFunctionPanel* KeyFunctionDialog::PanelFor(KindPanel which) {
    const auto index = static_cast<std::size_t>(which);
    if (tried_[index] || !site_) return panels_[index].get();
    tried_[index] = true;  // a factory that gave nothing is not asked again
    std::unique_ptr<KeyFunctionPanel> panel = MakePanel(which);
    if (panel == nullptr) return nullptr;
    if (panel->Handle() == nullptr) {
        panel->Close();  // a panel without a window still lets go of what it holds
        return nullptr;
    }
    ShowWindow(panel->Handle(), SW_HIDE);
    panels_[index] = std::move(panel);
    return panels_[index].get();
}

void KeyFunctionDialog::ShowKind() {
    const KindPanel which = PanelOfKind(state_.kind);
    if (which != KindPanel::None) {
        KeyFunctionPanel* chosen = PanelFor(which);
        if (chosen != visible_) {
            if (visible_ != nullptr) ShowWindow(visible_->Handle(), SW_HIDE);
            if (chosen != nullptr) ShowWindow(chosen->Handle(), SW_SHOW);
            visible_ = chosen;
        }
        if (chosen != nullptr) chosen->Show();
    }
    const unsigned caption = KindCaptionString(state_.kind);
    kind_.SetCaption(caption != 0 ? Context().language.Text(caption) : std::u16string());
    RedrawWindow(kind_.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void KeyFunctionDialog::OpenKindMenu() {
    std::vector<DropDownItem> items;
    for (const KindMenuItem& item : KindMenuItems(profile_, state_.keyIndex)) {
        items.push_back({item.command, item.textId});
    }
    // The chosen item arrives as WM_COMMAND after tracking ends.
    OpenDropDown(services_.dropDownGate, Handle(), kind_, Context().language, items, kMenuWidth);
}

void KeyFunctionDialog::ClosePanels() noexcept {
    for (std::unique_ptr<KeyFunctionPanel>& panel : panels_) {
        if (panel == nullptr) continue;
        try {
            panel->Close();
        } catch (...) {
            // A panel that fails to let go must not keep the others from doing so.
        }
    }
}

void KeyFunctionDialog::PaintExtra(HDC dc) {
    const DisplayScale scale = Context().scale;
    if (!titleFont_) titleFont_ = Font(CreateArialFont(scale.Px(15), 0, DEFAULT_CHARSET));
    Selection selected(dc, titleFont_.Get());
    SetBkMode(dc, TRANSPARENT);
    const std::wstring heading = ToWide(Context().language.Text(kHeadingString));
    RECT box = ScaledRect(kHeadingBox, scale);
    SetTextColor(dc, kHeadingColour);
    DrawTextW(dc, heading.c_str(), static_cast<int>(heading.size()), &box,
              DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    const std::wstring name = ToWide(keyName_);
    box = ScaledRect(kKeyNameBox, scale);
    SetTextColor(dc, kKeyNameColour);
    DrawTextW(dc, name.c_str(), static_cast<int>(name.size()), &box,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

LRESULT KeyFunctionDialog::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND: {
        const int id = LOWORD(wParam);
        if (KindOfCommand(id) != 0 && lParam == 0) {
            state_.kind = KindOfCommand(id);
            ShowKind();
            return 0;
        }
        if (lParam != 0 && HIWORD(wParam) != BN_CLICKED) break;
        switch (id - kControlIdBase) {
        case kConfirmKey: End(kConfirmed); return 0;
        case kCancelKey:
        case kCloseKey: End(kCancelled); return 0;
        case kKindKey: OpenKindMenu(); return 0;
        default: break;
        }
        if (id == IDCANCEL) {  // the system's close request, through the dialog manager
            End(kCancelled);
            return 0;
        }
        break;
    }
    case WM_CLOSE: End(kCancelled); return 0;
    case WM_DESTROY: ClosePanels(); break;
    default: break;
    }
    return SkinnedWindow::OnMessage(message, wParam, lParam);
}

}  // namespace

std::optional<KeyFunctionResult> RunKeyFunctionDialog(HWND owner, KeyFunctionDialogServices& services,
                                                      KeyFunctionEdit& edit, const ProfileRecord& profile) {
    KeyFunctionDialog dialog(services, edit, profile);
    if (!dialog.Run(owner)) return std::nullopt;
    return ResultOf(edit);
}

}  // namespace tavrin
