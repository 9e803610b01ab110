#pragma once
// Helpers of the control tests: real input through SendInput, a host window that records what
// its controls tell it (registered messages included), and small pictures made on the spot.
#include <windows.h>

#include <string>
#include <vector>

#include "common/win32/window.h"
#include "option/skin/win32/picture.h"

namespace tavrin::test {

// Handles this thread's messages for `ms` milliseconds, so that injected input has arrived.
void Settle(int ms = 60);

// The pointer to a client point of `window`, and the buttons and wheel where it is.
void PointerTo(HWND window, POINT client);
void LeftDown();
void LeftUp();
void LeftClick(HWND window, POINT client);
void LeftDoubleClick(HWND window, POINT client);
void RightClick(HWND window, POINT client);
void Wheel(int delta);
// A key pressed and released; with shift held when `shift`.
void Key(WORD virtualKey, bool shift = false);
void KeyDown(WORD virtualKey);
void KeyUp(WORD virtualKey);
// Types digits, upper- and lower-case letters, "," and "." as keys of a US layout.
void Type(std::wstring_view text);

// A picture of width x height in one colour (0x00RRGGBB).
Picture SolidPicture(int width, int height, std::uint32_t colour);

// A visible top-level window at 10, 10 that records the messages its children send it.
class RecordingHost : public Window {
public:
    struct Record {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    bool Open(int width, int height);
    // The records of `message`, in order.
    std::vector<Record> Of(UINT message) const;
    std::vector<Record> records;

protected:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
};

}  // namespace tavrin::test
