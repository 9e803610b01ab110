#include "option/keys/win32/choice_panel.h"

#include "common/win32/gdi_handles.h"
#include "option/skin/win32/picture.h"
#include "option/skin/win32/skinned_button.h"

namespace tavrin {
namespace {

// Captions start right of the lamp at the button's left end.
constexpr CaptionStyle kCaptions{caption_palette::kKeyPanels, kCaptionAfterMark};

}  // namespace

ChoicePanel::ChoicePanel(const KeyFunctionPanelSite& site, const ChoiceTable& table)
    : KeyPanelWindow(site), table_(table) {}

bool ChoicePanel::CreateControls(const SkinSource& skin) {
    // One cutter for the row: a context of its own for each button costs more than its pieces.
    PictureCutter cutter(nullptr);
    for (std::size_t i = 0; i < table_.values.size(); ++i) {
        const int number = static_cast<int>(i);
        auto button = std::make_unique<BitmapButton>(Context());
        if (!PlaceSkinnedButton(*button, SkinnedWindow::Handle(), skin, number + 1, kFirstButtonId + number,
                                kCaptions, &cutter)) {
            return false;
        }
        button->SetCaption(Context().language.Text(table_.firstCaption + static_cast<unsigned>(i)));
        buttons_.push_back(std::move(button));
    }
    return true;
}

void ChoicePanel::Show() { Light(ShowChoice(table_, Site().state, Site().entry)); }

std::optional<int> ChoicePanel::LitButton() const {
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        if (buttons_[i]->OnState()) return static_cast<int>(i);
    }
    return std::nullopt;
}

void ChoicePanel::Light(std::optional<int> button) {
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        buttons_[i]->SetOnState(button && static_cast<std::size_t>(*button) == i);
    }
}

LRESULT ChoicePanel::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
        const int button = static_cast<int>(LOWORD(wParam)) - kFirstButtonId;
        if (ChooseChoice(table_, button, Site().state, Site().entry)) {
            Light(button);
            return 0;
        }
    }
    return KeyPanelWindow::OnMessage(message, wParam, lParam);
}

std::unique_ptr<KeyFunctionPanel> MakeChoicePanel(const KeyFunctionPanelSite& site,
                                                  const ChoiceTable& table) {
    return MakeKeyPanel<ChoicePanel>(site, table);
}

}  // namespace tavrin
