// desktop_keeper.exe: holds a Wine session's desktop for as long as the session runs. The
// desktop's process starts with the first program that makes a window and ends after the last
// one; started by a test, it keeps that test's output open, so the test's runner waits for it
// until the desktop ends. Started first by the session, with its output nowhere, the desktop
// stays up, and the tests never start it. Ends with the session's wineserver.
//   desktop_keeper.exe READY_FILE     makes READY_FILE once the desktop is up
#include <windows.h>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR readyFile, int) {
    // A window that is never shown is enough to need the desktop; it is up when the call returns.
    HWND window = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, instance, nullptr);
    if (window == nullptr) return 1;
    if (readyFile != nullptr && *readyFile != L'\0') {
        HANDLE ready = CreateFileW(readyFile, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (ready != INVALID_HANDLE_VALUE) CloseHandle(ready);
    }
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
    return 0;
}
