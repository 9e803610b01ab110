#include "option/app/main_window_model.h"

#include <array>

namespace tavrin {

namespace {

using Kind = MainControlKind;
using Command = MainCommand;
using namespace main_key;

constexpr MainAction Show(PageKind page) { return {Command::ShowPage, page}; }
constexpr MainAction Select(int profile) { return {Command::SelectProfile, PageKind::Keyboard, profile}; }

constexpr std::array<MainControl, 23> kControls{{
    {kKeyboardPage, Kind::RegionButton, u"Main_button_mask.bmp", 1, false, false, Show(PageKind::Keyboard)},
    {kMacroPage, Kind::RegionButton, u"other_mask.bmp", 2, false, false, Show(PageKind::Macro)},
    {kAdvancedPage, Kind::RegionButton, u"other_mask.bmp", 3, false, false, Show(PageKind::Advanced)},
    {kLightingPage, Kind::RegionButton, u"other_mask.bmp", 4, false, false, Show(PageKind::Lighting)},
    {kDecoration, Kind::BitmapButton, u"", 0, false, true, {}},
    {kNewProfile, Kind::RegionButton, u"profile_mask.bmp", 5, false, false, {Command::ProfileSettingsEmpty}},
    {kImport, Kind::RegionButton, u"profile_mask.bmp", 6, false, false, {Command::ImportProfile}},
    {kExport, Kind::RegionButton, u"profile_mask.bmp", 7, false, false, {Command::ExportProfile}},
    {kEditProfile, Kind::RegionButton, u"profile_mask.bmp", 8, false, false, {Command::ProfileSettingsFilled}},
    {ProfileSelectorKey(0), Kind::BitmapButton, u"", 9, true, true, Select(0)},
    {ProfileSelectorKey(1), Kind::BitmapButton, u"", 10, true, true, Select(1)},
    {ProfileSelectorKey(2), Kind::BitmapButton, u"", 11, true, true, Select(2)},
    {ProfileSelectorKey(3), Kind::BitmapButton, u"", 12, true, true, Select(3)},
    {ProfileSelectorKey(4), Kind::BitmapButton, u"", 13, true, false, Select(4)},
    {kMacroManager, Kind::BitmapButton, u"", 0, false, true, {Command::MacroManager}},
    {kMinimise, Kind::BitmapButton, u"", 0, false, true, {Command::Minimise}},
    {kClose, Kind::BitmapButton, u"", 0, false, true, {Command::Close}},
    {kUserManual, Kind::BitmapButton, u"", 0, false, true, {Command::UserManual}},
    {kWebPage, Kind::BitmapButton, u"", 0, false, true, {Command::WebPage}},
    {kOk, Kind::BitmapButton, u"", 17, false, true, {Command::Ok}},
    {kApply, Kind::BitmapButton, u"", 19, false, true, {Command::Apply}},
    {kCancel, Kind::BitmapButton, u"", 18, false, true, {Command::Close}},
    {kReset, Kind::BitmapButton, u"", 16, false, false, {Command::Reset}},
}};
static_assert(kControls.back().key < kCount);

}  // namespace

std::span<const MainControl> MainControls() { return kControls; }

MainAction ActionForKey(int key) {
    for (const MainControl& control : kControls)
        if (control.key == key) return control.action;
    return {};
}

int PageButtonKey(PageKind page) { return main_key::kKeyboardPage + static_cast<int>(page); }

std::u16string ProfileSelectorTip(std::u16string_view skinTip, std::u16string_view profileName) {
    if (profileName.empty()) return std::u16string(skinTip);
    if (skinTip.empty()) return std::u16string(profileName);
    std::u16string tip(skinTip);
    tip += u": ";
    tip += profileName;
    return tip;
}

std::u16string ProfileDialogInitialName(std::u16string_view programFolder) {
    return std::u16string(programFolder) + u"config\\.gkp";
}

std::u16string UserManualPath(std::u16string_view programFolder) {
    return std::u16string(programFolder) + std::u16string(kUserManualName);
}

std::u16string UnreadableSkinNotice(std::u16string_view format, std::u16string_view picturePath) {
    const std::size_t place = format.find(u"%s");
    if (place == std::u16string_view::npos)
        return u"The skin picture " + std::u16string(picturePath) + u" cannot be read, so Option cannot start.";
    return std::u16string(format.substr(0, place)) + std::u16string(picturePath) +
           std::u16string(format.substr(place + 2));
}

}  // namespace tavrin
