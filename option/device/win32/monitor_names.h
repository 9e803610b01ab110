#pragma once
// The Monitor's named objects and the window titles by which the Monitor and Option find each
// other. They are the running system's real names: other programs rely on them.
namespace tavrin {

inline constexpr wchar_t kSharedAreaName[] = L"TAVRIN_VX60_Gaming_Keyboard_Share_Data";
inline constexpr wchar_t kSettingsMutexName[] = L"TAVRIN_VX60_Gaming_Keyboard_Mutex_Object";
inline constexpr wchar_t kMonitorWindowTitle[] = L"TAVRIN VX60 Monitor";
inline constexpr wchar_t kOptionWindowTitle[] = L"TAVRIN VX60 Option";

}  // namespace tavrin
