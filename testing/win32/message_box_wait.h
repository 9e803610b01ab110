#pragma once
// A message box that another process shows: waited for among the visible top-level windows of
// that process, and its texts read back, as its user sees them.
#include <windows.h>

#include <string>

namespace tavrin::test {

namespace message_box_detail {

struct Search {
    DWORD process = 0;
    HWND box = nullptr;
};

inline BOOL CALLBACK FindBox(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<Search*>(param);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    wchar_t className[16] = L"";
    GetClassNameW(window, className, 16);
    if (owner == search->process && IsWindowVisible(window) && std::wstring(className) == L"#32770") {
        search->box = window;
        return FALSE;
    }
    return TRUE;
}

inline BOOL CALLBACK CollectText(HWND child, LPARAM param) {
    wchar_t text[1024] = L"";
    GetWindowTextW(child, text, 1024);
    *reinterpret_cast<std::wstring*>(param) += std::wstring(text) + L"\n";
    return TRUE;
}

}  // namespace message_box_detail

// The visible dialog window of `process`; null when none showed in time or the process ended.
inline HWND WaitMessageBox(HANDLE process, DWORD timeoutMs = 15000) {
    message_box_detail::Search search{GetProcessId(process), nullptr};
    for (DWORD start = GetTickCount(); GetTickCount() - start < timeoutMs;) {
        EnumWindows(message_box_detail::FindBox, reinterpret_cast<LPARAM>(&search));
        if (search.box || WaitForSingleObject(process, 0) == WAIT_OBJECT_0) break;
        Sleep(50);
    }
    return search.box;
}

// The texts of the box's controls (its message and its buttons), one a line.
inline std::wstring MessageBoxText(HWND box) {
    std::wstring text;
    EnumChildWindows(box, message_box_detail::CollectText, reinterpret_cast<LPARAM>(&text));
    return text;
}

}  // namespace tavrin::test
