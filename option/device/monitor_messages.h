#pragma once
// The window messages that Option and the Monitor exchange. The numbers are the running
// system's: the Monitor and other programs rely on them.
namespace tavrin {

inline constexpr unsigned MSG_APPLY_SETTINGS = 0x4C8;   // to the Monitor; wParam = apply kind
inline constexpr unsigned MSG_SETTINGS_RELOAD = 0x4E6;  // from the Monitor
inline constexpr unsigned MSG_SETTINGS_CHANGED = 0x4E7;
inline constexpr unsigned MSG_APPLY_DONE = 0x4E8;
inline constexpr unsigned MSG_DEVICE_CHANGED = 0x4E9;
inline constexpr unsigned MSG_MONITOR_IGNORED = 0x4EA;  // accepted and ignored

// What an apply carries, as the wParam of MSG_APPLY_SETTINGS.
enum class ApplyKind : unsigned {
    Edits = 0,       // the user applied edits
    AfterReset = 1,  // after a reset to defaults: every flag set
};

}  // namespace tavrin
