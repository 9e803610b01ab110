#pragma once
// The change notification that links the colour plane, its bar and its swatch: sent, not
// posted, so every linked control is up to date when the sender's handler returns.
#include <windows.h>

#include <cstddef>
#include <cstdint>

namespace tavrin {

// wparam: the sender's control id; lparam: the address of a ColourChange.
inline constexpr UINT kMsgColourChanged = WM_USER + 270;
// Posted by a swatch to its parent (0, 0) whenever the colour it follows changed.
inline constexpr UINT kMsgColourPicked = WM_USER + 91;

struct ColourChange {
    HWND sender;
    std::int32_t controlId;
    std::uint32_t value;  // a plane's colour (0x00BBGGRR) or a bar's value
};
static_assert(sizeof(HWND) == 4, "the programs are 32-bit");
static_assert(sizeof(ColourChange) == 12);
static_assert(offsetof(ColourChange, controlId) == 4 && offsetof(ColourChange, value) == 8);

// Any process can post kMsgColourChanged with any lparam, so an address is taken only when it
// is the record of a send of this thread still under way; a posted one names no record.
inline const ColourChange*& ColourChangeInFlight() {
    thread_local const ColourChange* change = nullptr;
    return change;
}

inline void SendColourChange(HWND target, HWND sender, std::uint32_t value) {
    if (target == nullptr) return;
    ColourChange change{sender, GetDlgCtrlID(sender), value};
    // Receivers send on in turn, so the record of the outer send is put back afterwards.
    const ColourChange* outer = ColourChangeInFlight();
    ColourChangeInFlight() = &change;
    SendMessageW(target, kMsgColourChanged, static_cast<WPARAM>(change.controlId),
                 reinterpret_cast<LPARAM>(&change));
    ColourChangeInFlight() = outer;
}

// The record a kMsgColourChanged names, or null when its lparam is no record being sent.
inline const ColourChange* ReceivedColourChange(LPARAM lParam) {
    const ColourChange* inFlight = ColourChangeInFlight();
    return inFlight != nullptr && reinterpret_cast<LPARAM>(inFlight) == lParam ? inFlight : nullptr;
}

// The frame and background colours of the colour controls.
inline constexpr COLORREF kColourControlFrame = RGB(53, 95, 119);
inline constexpr COLORREF kColourControlBackground = RGB(18, 18, 18);

}  // namespace tavrin
