#include "testing/win32/control_test_support.h"

#include "common/win32/gdi_handles.h"

namespace tavrin::test {
namespace {

void SendOne(INPUT input) { SendInput(1, &input, sizeof input); }

void Mouse(DWORD flags, DWORD data = 0) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    input.mi.mouseData = data;
    SendOne(input);
}

}  // namespace

void Settle(int ms) {
    const DWORD start = GetTickCount();
    do {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        Sleep(5);
    } while (GetTickCount() - start < static_cast<DWORD>(ms));
}

void PointerTo(HWND window, POINT client) {
    ClientToScreen(window, &client);
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = client.x * 65535 / (GetSystemMetrics(SM_CXSCREEN) - 1);
    input.mi.dy = client.y * 65535 / (GetSystemMetrics(SM_CYSCREEN) - 1);
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    SendOne(input);
    Settle(30);
}

void LeftDown() {
    Mouse(MOUSEEVENTF_LEFTDOWN);
    Settle(30);
}

void LeftUp() {
    Mouse(MOUSEEVENTF_LEFTUP);
    Settle(30);
}

void LeftClick(HWND window, POINT client) {
    PointerTo(window, client);
    LeftDown();
    LeftUp();
}

void LeftDoubleClick(HWND window, POINT client) {
    PointerTo(window, client);
    Mouse(MOUSEEVENTF_LEFTDOWN);
    Mouse(MOUSEEVENTF_LEFTUP);
    Mouse(MOUSEEVENTF_LEFTDOWN);
    Mouse(MOUSEEVENTF_LEFTUP);
    Settle();
}

void RightClick(HWND window, POINT client) {
    PointerTo(window, client);
    Mouse(MOUSEEVENTF_RIGHTDOWN);
    Mouse(MOUSEEVENTF_RIGHTUP);
    Settle();
}

void Wheel(int delta) {
    Mouse(MOUSEEVENTF_WHEEL, static_cast<DWORD>(delta));
    Settle();
}

void KeyDown(WORD virtualKey) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC));
    SendOne(input);
    Settle(20);
}

void KeyUp(WORD virtualKey) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = KEYEVENTF_KEYUP;
    SendOne(input);
    Settle(20);
}

void Key(WORD virtualKey, bool shift) {
    if (shift) KeyDown(VK_SHIFT);
    KeyDown(virtualKey);
    KeyUp(virtualKey);
    if (shift) KeyUp(VK_SHIFT);
}

void Type(std::wstring_view text) {
    for (const wchar_t c : text) {
        if (c >= L'0' && c <= L'9')
            Key(static_cast<WORD>(c));
        else if (c >= L'A' && c <= L'Z')
            Key(static_cast<WORD>(c), true);
        else if (c >= L'a' && c <= L'z')
            Key(static_cast<WORD>(c - L'a' + L'A'));
        else if (c == L',')
            Key(VK_OEM_COMMA);
        else if (c == L'.')
            Key(VK_OEM_PERIOD);
    }
    Settle();
}

Picture SolidPicture(int width, int height, std::uint32_t colour) {
    WindowDc screen(nullptr);
    Picture picture = PictureFromBitmap(CreateCompatibleBitmap(screen.Get(), width, height));
    MemoryDc dc(screen.Get());
    Selection selected(dc.Get(), picture.bitmap.Get());
    Brush brush(CreateSolidBrush(RGB((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF)));
    const RECT all{0, 0, width, height};
    FillRect(dc.Get(), &all, brush.Get());
    return picture;
}

bool RecordingHost::Open(int width, int height) {
    WNDCLASSEXW windowClass{};
    windowClass.style = CS_DBLCLKS;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    windowClass.lpszClassName = L"TavrinControlTestHost";
    if (!RegisterWindowClass(windowClass)) return false;
    if (!Create(0, L"TavrinControlTestHost", L"control test", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN,
                RECT{10, 10, 10 + width, 10 + height}, nullptr, 0)) {
        return false;
    }
    SetForegroundWindow(Handle());
    SetActiveWindow(Handle());
    Settle();
    return true;
}

std::vector<RecordingHost::Record> RecordingHost::Of(UINT message) const {
    std::vector<Record> found;
    for (const Record& r : records)
        if (r.message == message) found.push_back(r);
    return found;
}

LRESULT RecordingHost::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND || message == WM_VKEYTOITEM || message >= WM_USER ||
        (message == WM_KILLFOCUS && wParam == static_cast<WPARAM>(-1))) {
        records.push_back(Record{message, wParam, lParam});
    }
    if (message == WM_VKEYTOITEM) return -1;
    if (message == WM_KILLFOCUS && wParam == static_cast<WPARAM>(-1)) return 0;
    return Default(message, wParam, lParam);
}

}  // namespace tavrin::test
