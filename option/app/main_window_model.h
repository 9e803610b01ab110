#pragma once
// What the main window is made of and what its controls do, without the window system: the
// control table of "skin_Config.ini", the command each control runs, the page switch, and the
// few fixed texts (the profile file dialogs' filter and initial name, the manual and the
// support page).
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "lan/string_numbers.h"

namespace tavrin {

enum class PageKind { Keyboard, Macro, Advanced, Lighting };
inline constexpr int kPageCount = 4;

// The main window goes through its pages in three orders, which differ on purpose and are
// kept as they are: it makes the pages in the first, refreshes them (RefreshAll) in the second,
// and its page buttons stand in the third, the order of their keys "1" to "4".
inline constexpr std::array<PageKind, kPageCount> kPageCreationOrder{PageKind::Keyboard, PageKind::Lighting,
                                                                     PageKind::Macro, PageKind::Advanced};
inline constexpr std::array<PageKind, kPageCount> kPageRefreshOrder{PageKind::Keyboard, PageKind::Advanced,
                                                                    PageKind::Lighting, PageKind::Macro};
inline constexpr std::array<PageKind, kPageCount> kPageButtonOrder{PageKind::Keyboard, PageKind::Macro,
                                                                   PageKind::Advanced, PageKind::Lighting};

enum class MainControlKind { RegionButton, BitmapButton };

// The main window's controls by their "BUTTONPOS" keys in skin_Config.ini ("23" and "24" are not
// read). The numbers are the skin file's and cannot change.
namespace main_key {
inline constexpr int kKeyboardPage = 1;
inline constexpr int kMacroPage = 2;
inline constexpr int kAdvancedPage = 3;
inline constexpr int kLightingPage = 4;
inline constexpr int kDecoration = 5;
inline constexpr int kNewProfile = 6;  // profile settings with empty fields
inline constexpr int kImport = 7;
inline constexpr int kExport = 8;
inline constexpr int kEditProfile = 9;  // profile settings filled with the current profile
inline constexpr int kFirstProfile = 10;  // the profile selectors 10..14
inline constexpr int kLastProfile = 14;
inline constexpr int kMacroManager = 15;
inline constexpr int kMinimise = 16;
inline constexpr int kClose = 17;
inline constexpr int kUserManual = 18;
inline constexpr int kWebPage = 19;
inline constexpr int kOk = 20;
inline constexpr int kApply = 21;
inline constexpr int kCancel = 22;
inline constexpr int kReset = 25;
inline constexpr int kCount = 26;  // one past the highest key
}  // namespace main_key

// The selector of profile `profile` (0..4).
constexpr int ProfileSelectorKey(int profile) { return main_key::kFirstProfile + profile; }

enum class MainCommand {
    None,
    ShowPage,
    ProfileSettingsEmpty,
    ImportProfile,
    ExportProfile,
    ProfileSettingsFilled,
    SelectProfile,
    MacroManager,
    Minimise,
    Close,
    UserManual,
    WebPage,
    Ok,
    Apply,
    Reset,
};

struct MainAction {
    MainCommand command = MainCommand::None;
    PageKind page = PageKind::Keyboard;  // ShowPage
    int profile = 0;                     // SelectProfile
};

struct MainControl {
    int key;  // main_key
    MainControlKind kind;
    std::u16string_view mask;  // region buttons: the outline's mask picture in the skin folder
    unsigned caption;          // language string; 0 for none
    bool toggle;               // the profile selector
    bool tooltip;              // shows the tip part of its position entry
    MainAction action;         // what a click does
};

// Every control of the main window, in the order of their keys.
std::span<const MainControl> MainControls();

// Control ids keep clear of 1 and 2, the dialog manager's own OK and Cancel: every command also
// reaches the default handling, which would treat those as Enter and Escape.
constexpr int MainControlId(int key) { return 1000 + key; }
constexpr int MainControlKey(int id) { return id - 1000; }

// The action of the control with "BUTTONPOS" key `key`; None for the decoration and unknown keys.
MainAction ActionForKey(int key);
// The page button of `page`.
int PageButtonKey(PageKind page);

// Which page is visible; Show reports whether anything has to change.
class PageSwitch {
public:
    PageKind Visible() const { return visible_; }
    bool Show(PageKind page) {
        if (page == visible_) return false;
        visible_ = page;
        return true;
    }

private:
    PageKind visible_ = PageKind::Keyboard;
};

// The tool tip of a profile selector: the profile's name after the tip the skin gives the
// selector (none for the last one), or the one without the other; empty when both are.
std::u16string ProfileSelectorTip(std::u16string_view skinTip, std::u16string_view profileName);

// The profile files' filter as the user sees it, '|' between the parts.
inline constexpr std::u16string_view kProfileFileFilter = u"Gaming Keyboard Profile(*.gkp)|*.GKP|";
inline constexpr std::u16string_view kProfileFileExtension = u"gkp";
// Where both profile file dialogs start: the config folder, with an empty title.
std::u16string ProfileDialogInitialName(std::u16string_view programFolder);

inline constexpr std::u16string_view kUserManualName = u"User Manual.pdf";
// The maker's support page, opened by the web button.
inline constexpr std::u16string_view kSupportWebAddress = u"https://support.tavrin.example/vx60";
// The manual lies in the program folder, where the installation puts it.
std::u16string UserManualPath(std::u16string_view programFolder);

// How long an apply waits for the device service's answer before the bottom line says that it
// has not answered yet. The stand-in answers at once and a real service within a second or so,
// also for a reset of all five profiles; five seconds stays clear of that, and tells the user
// well before ten seconds with grey OK and Apply buttons make the program look hung.
inline constexpr unsigned kApplyAnswerPatienceMs = 5000;

// The bottom line's text: the program's line, or while an apply's answer is overdue, that the
// device service has not answered yet.
constexpr unsigned StatusLineString(bool answerOverdue) {
    return answerOverdue ? kApplyUnansweredString : kMainWindowFooterString;
}

// The notice that the window's skin picture at `picturePath` cannot be read: the language's text
// with the path for its "%s", or a fixed English one when the language has none.
std::u16string UnreadableSkinNotice(std::u16string_view format, std::u16string_view picturePath);

// Top of a text block of `textHeight` in a box from `top` of `boxHeight`: centred when it is
// lower than the box, from the top otherwise.
constexpr int CentredTextTop(int top, int boxHeight, int textHeight) {
    return textHeight < boxHeight ? top + (boxHeight - textHeight) / 2 : top;
}

}  // namespace tavrin
