#pragma once
// The string numbers that Option looks up in lan.dll. A translated lan.dll must hold a text for
// every one of them; the tests of lan.rc and of the built library check exactly this list.
#include <array>

namespace tavrin {

// The Button 5 submenu of the macro event list's "Mouse events" menu. The other four button
// submenus are 1059..1062 and their press/release/click items 1064..1066, so 1063 is the free
// number that keeps the five button captions in one run.
inline constexpr unsigned kButton5SubmenuString = 1063;

// The main window's bottom line. String 71 was meant for it, but 71 is also the fastest effect
// speed of the lighting page, and one text cannot be both.
inline constexpr unsigned kMainWindowFooterString = 1067;

// The notice of the key function dialog's launch panel when the chosen program's path is longer
// than the key's entry holds.
inline constexpr unsigned kLaunchPathTooLongString = 1068;

// The keyboard map's second line of a disabled key: 106 names the kind ("Disable"), not the
// state a key is in.
inline constexpr unsigned kDisabledKeyLegendString = 1070;

// The macro manager's count of used event places while recording, "%d / %d" (used, 50).
inline constexpr unsigned kRecordCountString = 1080;

// The macro manager's heading over its repeat box. String 74 was meant for it, but 74 is also the
// lighting page's middle brightness, and one text cannot be both.
inline constexpr unsigned kRepeatCountLabelString = 1085;

// The main window's bottom line while an apply has waited too long for the device service.
inline constexpr unsigned kApplyUnansweredString = 1090;

// The notice that the main window's skin picture (its path for "%s") cannot be read, before the
// program ends.
inline constexpr unsigned kUnreadableSkinString = 1091;

// The captions of the lighting page's two-way choice (the direction of an effect), values 0 and
// 1: no string of the page's own names them.
inline constexpr std::array<unsigned, 2> kDirectionCaptionStrings{1092, 1093};

// The keyboard map's second line of a key given a media, mouse or profile function: short forms
// of the choices' captions (85..90, 111..117, 121..123), which a key cap is too narrow for.
inline constexpr unsigned kFirstCapMediaString = 1130;            // codes 106, 114, 113, 115, 104, 105
inline constexpr unsigned kFirstCapMouseString = 1136;            // codes 241..247
inline constexpr unsigned kFirstCapProfileFunctionString = 1143;  // actions 16..18
inline constexpr unsigned kLastCapString = 1145;

// Notices about the files beside the program, "%s" the file or files, and the message when the
// program cannot start, "%s" one of the three reasons that follow it.
inline constexpr unsigned kMacroFileHeldString = 1150;
inline constexpr unsigned kFilesNotSavedString = 1151;
inline constexpr unsigned kStartUpFailedString = 1152;
inline constexpr unsigned kOutOfMemoryReasonString = 1153;
inline constexpr unsigned kMainWindowFailedReasonString = 1154;
inline constexpr unsigned kUnexpectedFailureReasonString = 1155;

struct LanguageStringRange {
    unsigned first;
    unsigned last;  // inclusive
};

inline constexpr auto kLanguageStringRanges = std::to_array<LanguageStringRange>({
    {1, 14},       // main window: page, profile and selector buttons; the product line
    {16, 19},      // Reset, OK, Cancel, Apply
    {21, 29},      // macro manager
    {31, 43},      // advanced page
    {51, 76},      // lighting page labels, modes and effect levels
    {78, 80},      // lighting labels; the key function dialog's heading
    {82, 82},      // key capture instructions
    {85, 99},      // media functions and shortcuts
    {100, 108},    // assignment kinds
    {110, 117},    // lighting label; mouse functions
    {121, 123},    // profile functions
    {125, 127},    // macro play modes
    {130, 133},    // confirmation dialogs
    {135, 142},    // profile settings dialog
    {144, 151},    // lighting labels and timeouts
    {1040, 1040},  // default profile name, formatted with "%s #%d"
    {1053, 1062},  // macro event list menu and the L, R, M and Button 4 submenus
    {kButton5SubmenuString, kButton5SubmenuString},
    {1064, 1066},  // press, release, click
    {kMainWindowFooterString, kMainWindowFooterString},
    {kLaunchPathTooLongString, kLaunchPathTooLongString},
    {kDisabledKeyLegendString, kDisabledKeyLegendString},
    {kRecordCountString, kRecordCountString},
    {kRepeatCountLabelString, kRepeatCountLabelString},
    {kApplyUnansweredString, kApplyUnansweredString},
    {kUnreadableSkinString, kUnreadableSkinString},
    {kDirectionCaptionStrings[0], kDirectionCaptionStrings[1]},
    {1110, 1121},  // names of the navigation block, the arrows and the Ctrl keys
    {kFirstCapMediaString, kLastCapString},
    {kMacroFileHeldString, kUnexpectedFailureReasonString},
});

}  // namespace tavrin
