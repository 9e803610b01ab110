#include "option/lighting/win32/advanced_page.h"

#include "option/skin/win32/drop_down.h"
#include "option/skin/win32/skinned_button.h"

namespace tavrin {
namespace {

constexpr CaptionStyle kCaptions{caption_palette::kPages, kCaptionAfterMark};

// The drop-down's menu: "Arial" 15, as wide as this, opened under the anchor's left edge.
constexpr int kMenuWidth = 183;

// Group labels, over the three cards of the page's picture.
constexpr LabelFont kGroupFont{15, 0, FW_BOLD, L"Arial"};

}  // namespace

AdvancedPage::AdvancedPage(SkinContext& context, SettingsBlock& working, DropDownGate& gate)
    : SkinnedPage(context), working_(working), gate_(gate) {
    AddLabel({kPollingGroupLabel, 50, 30, kGroupFont});
    AddLabel({kSwitchGroupLabel, 50, 150, kGroupFont});
    AddLabel({kReportDelayGroupLabel, 50, 270, kGroupFont});
}

bool AdvancedPage::CreateControls(const SkinSource& skin) {
    for (int key = 1; key <= static_cast<int>(buttons_.size()); ++key) {
        BitmapButton& button = *buttons_[key - 1];
        if (!PlaceSkinnedButton(button, Handle(), skin, key, kControlIdBase + key, kCaptions)) return false;
    }
    for (int i = 0; i < kPollingChoices; ++i)
        buttons_[i]->SetCaption(Context().language.Text(kPollingCaptions[i]));
    for (int i = 0; i < kSwitchChoices; ++i) {
        buttons_[kPollingChoices + i]->SetCaption(Context().language.Text(kSwitchCaptions[i]));
    }
    // A page made after the profile was loaded shows it without waiting for the next refresh.
    Refresh();
    return true;
}

void AdvancedPage::Refresh() {
    const ProfileRecord* profile = CurrentProfileOf(working_);
    if (profile == nullptr) return;
    const AdvancedView view = ViewOfAdvanced(*profile);
    ShowChoices(view);
    ShowReportDelay(profile->ReportDelayTimes);
}

void AdvancedPage::ShowReportDelay(std::int32_t value) {
    reportDelayCaption_ = ReportDelayCaption(value);
    dropDown_.SetCaption(Context().language.Text(reportDelayCaption_));
}

void AdvancedPage::ShowChoices(const AdvancedView& view) {
    for (int i = 0; i < kPollingChoices; ++i) buttons_[i]->SetOnState(i == view.pollingOn);
    for (int i = 0; i < kSwitchChoices; ++i) buttons_[kPollingChoices + i]->SetOnState(i == view.switchOn);
}

void AdvancedPage::OnButton(int key) {
    ProfileRecord* profile = CurrentProfileOf(working_);
    if (profile == nullptr) return;
    if (key >= 1 && key <= kPollingChoices) {
        ChoosePollingRate(*profile, key - 1);
    } else if (key > kPollingChoices && key <= kPollingChoices + kSwitchChoices) {
        ChooseDeviceSwitch(*profile, key - kPollingChoices - 1);
    } else if (key == kDropDownKey) {
        OpenReportDelayMenu();
        return;
    } else {
        return;
    }
    ShowChoices(ViewOfAdvanced(*profile));
}

void AdvancedPage::OpenReportDelayMenu() {
    std::array<DropDownItem, kReportDelayItems.size()> items{};
    for (std::size_t i = 0; i < items.size(); ++i) {
        items[i] = {static_cast<int>(kReportDelayItems[i].commandId), kReportDelayItems[i].captionId};
    }
    // The chosen item arrives as WM_COMMAND after tracking ends.
    OpenDropDown(gate_, Handle(), dropDown_, Context().language, items, kMenuWidth);
}

LRESULT AdvancedPage::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND) {
        const unsigned id = LOWORD(wParam);
        if (IsReportDelayCommand(id)) {
            if (ProfileRecord* profile = CurrentProfileOf(working_)) {
                ChooseReportDelay(*profile, id);
                ShowReportDelay(profile->ReportDelayTimes);
            }
            return 0;
        }
        const int key = static_cast<int>(id) - kControlIdBase;
        if (HIWORD(wParam) == BN_CLICKED && key >= 1 && key <= static_cast<int>(buttons_.size())) {
            OnButton(key);
            return 0;
        }
    }
    return SkinnedPage::OnMessage(message, wParam, lParam);
}

}  // namespace tavrin
