#include "option/app/main_window_model.h"

#include <array>

namespace tavrin {

namespace {

using Kind = MainControlKind;

constexpr std::array<MainControl, 23> kControls{{
    {1, Kind::RegionButton, u"Main_button_mask.bmp", 1, false, false},
    {2, Kind::RegionButton, u"other_mask.bmp", 2, false, false},
    {3, Kind::RegionButton, u"other_mask.bmp", 3, false, false},
    {4, Kind::RegionButton, u"other_mask.bmp", 4, false, false},
    {5, Kind::BitmapButton, u"", 0, false, true},
    {6, Kind::RegionButton, u"profile_mask.bmp", 5, false, false},
    {7, Kind::RegionButton, u"profile_mask.bmp", 6, false, false},
    {8, Kind::RegionButton, u"profile_mask.bmp", 7, false, false},
    {9, Kind::RegionButton, u"profile_mask.bmp", 8, false, false},
    {10, Kind::BitmapButton, u"", 9, true, true},
    {11, Kind::BitmapButton, u"", 10, true, true},
    {12, Kind::BitmapButton, u"", 11, true, true},
    {13, Kind::BitmapButton, u"", 12, true, true},
    {14, Kind::BitmapButton, u"", 13, true, false},
    {15, Kind::BitmapButton, u"", 0, false, true},
    {16, Kind::BitmapButton, u"", 0, false, true},
    {17, Kind::BitmapButton, u"", 0, false, true},
    {18, Kind::BitmapButton, u"", 0, false, true},
    {19, Kind::BitmapButton, u"", 0, false, true},
    {20, Kind::BitmapButton, u"", 17, false, true},
    {21, Kind::BitmapButton, u"", 19, false, true},
    {22, Kind::BitmapButton, u"", 18, false, true},
    {25, Kind::BitmapButton, u"", 16, false, false},
}};

}  // namespace

std::span<const MainControl> MainControls() { return kControls; }

MainAction ActionForKey(int key) {
    switch (key) {
    case 1: return {MainCommand::ShowPage, PageKind::Keyboard};
    case 2: return {MainCommand::ShowPage, PageKind::Macro};
    case 3: return {MainCommand::ShowPage, PageKind::Advanced};
    case 4: return {MainCommand::ShowPage, PageKind::Lighting};
    case 6: return {MainCommand::ProfileSettingsEmpty};
    case 7: return {MainCommand::ImportProfile};
    case 8: return {MainCommand::ExportProfile};
    case 9: return {MainCommand::ProfileSettingsFilled};
    case 10:
    case 11:
    case 12:
    case 13:
    case 14: return {MainCommand::SelectProfile, PageKind::Keyboard, key - 10};
    case 15: return {MainCommand::MacroManager};
    case 16: return {MainCommand::Minimise};
    case 17:
    case 22: return {MainCommand::Close};
    case 18: return {MainCommand::UserManual};
    case 19: return {MainCommand::WebPage};
    case 20: return {MainCommand::Ok};
    case 21: return {MainCommand::Apply};
    case 25: return {MainCommand::Reset};
    default: return {};
    }
}

int PageButtonKey(PageKind page) { return static_cast<int>(page) + 1; }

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
