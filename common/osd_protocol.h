#pragma once
// What OSD.exe and the device service that drives it agree on: the hidden window and how it is
// found, its two request messages, the request kinds, and the keys of config.ini that the
// service fills in before a request. These are the running system's real names and numbers;
// the real service relies on them, so they never change. Plain values, so that the portable
// display model, the Win32 program, the Monitor stand-in and the tests share one copy.
#include <cstddef>
#include <cstdint>

namespace tavrin {

// OSD's hidden window: its class and its title are both this name. The service finds the
// window by its title.
inline constexpr wchar_t kOsdWindowName[] = L"TAVRIN_VX60_Gaming_Keyboard_OSD";
// The class of the overlay window, which has no title.
inline constexpr wchar_t kOsdOverlayClass[] = L"GamingMouseOSDTEXT";
// Held by a running OSD.exe for its whole life, so that a second one ends at once.
inline constexpr wchar_t kOsdMutexName[] = L"TAVRIN_VX60_Gaming_Keyboard_OSD_Mutex";

// Messages posted to the hidden window. 0x0400 is WM_USER; written out so that this header
// stays free of <windows.h>.
inline constexpr unsigned kOsdShowRequest = 0x0400 + 300;  // 0x52C; wParam: an OsdKind
// 0x52E; lParam: high word colour index, low word transparency index.
inline constexpr unsigned kOsdAppearanceRequest = 0x0400 + 302;

// Request kinds carried in wParam of a show request.
enum OsdKind : std::uint32_t {
    kOsdRemove = 10,  // removes the overlay at once
    kOsdNoEffect = 20,
    kOsdClose = 30,    // removes the overlay and ends the program
    kOsdProfile = 40,  // lParam high word: the profile index, 0-based
    kOsdMessage = 50,  // text from kOsdMessageSection/kOsdMessageKey
    kOsdMacro = 70,    // slot from kOsdMacroSection
};

// Keys of config.ini in OSD's own folder. OSD reads them with the 8-bit profile functions.
inline constexpr char kOsdSettingSection[] = "OSDSetting";
inline constexpr char kOsdSettingKey[] = "config";
inline constexpr char kOsdMessageSection[] = "OSDData";
inline constexpr char kOsdMessageKey[] = "Message";
inline constexpr char kOsdMacroSection[] = "MacroOSD";
inline constexpr char kOsdMacroNumberKey[] = "Number";
inline constexpr char kOsdMacroNameKey[] = "MacroName";

// The "OSDSetting" record OSD reads at start-up, in the profile-struct form: only a record of
// exactly this size is read, and only two 32-bit little-endian indexes of it are used.
inline constexpr std::size_t kOsdSettingRecordBytes = 340;
inline constexpr std::size_t kOsdColourOffset = 24;
inline constexpr std::size_t kOsdTransparencyOffset = 28;

}  // namespace tavrin
