#include "testing/win32/osd_process.h"

#include <cstdio>

#include "common/osd_protocol.h"
#include "common/win32/gdi_handles.h"
#include "common/win32/trace.h"
#include "testing/win32/paint_wait.h"

namespace tavrin::osdtest {
namespace {

bool WriteFileBytes(const std::wstring& path, const std::string& bytes) {
    FileHandle file(
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    DWORD written = 0;
    return WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
           written == bytes.size();
}

struct EnumQuery {
    DWORD processId;
    const wchar_t* className;
    std::vector<HWND> found;
};

BOOL CALLBACK CollectWindow(HWND window, LPARAM lparam) {
    auto* query = reinterpret_cast<EnumQuery*>(lparam);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    wchar_t name[128] = {};
    GetClassNameW(window, name, 128);
    if (owner == query->processId && std::wstring_view(name) == query->className) {
        query->found.push_back(window);
    }
    return TRUE;
}

LRESULT CALLBACK TaskBarProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    return DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace

std::wstring TestFolder() {
    wchar_t module[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, module, MAX_PATH);
    std::wstring path = module;
    return path.substr(0, path.find_last_of(L'\\') + 1);
}

bool PrepareCase(const std::wstring& folder, const std::optional<std::string>& configIni) {
    if (!CopyFileW((TestFolder() + L"OSD.exe").c_str(), (folder + L"OSD.exe").c_str(), FALSE)) {
        return false;
    }
    return !configIni || WriteFileBytes(folder + L"config.ini", *configIni);
}

std::vector<std::wstring> FilesIn(const std::wstring& folder) {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found;
    const FindHandle search(FindFirstFileW((folder + L"*").c_str(), &found));
    if (!search) return names;
    do {
        const std::wstring name = found.cFileName;
        if (name != L"." && name != L"..") names.push_back(name);
    } while (FindNextFileW(search.Get(), &found));
    return names;
}

std::string ReadFileBytes(const std::wstring& path) {
    FileHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return {};
    std::string bytes(GetFileSize(file.Get(), nullptr), '\0');
    DWORD read = 0;
    ReadFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
    bytes.resize(read);
    return bytes;
}

std::string StructValue(const std::vector<std::uint8_t>& bytes) {
    std::string value;
    unsigned sum = 0;
    char digits[3];
    for (std::uint8_t b : bytes) {
        std::snprintf(digits, sizeof digits, "%02X", b);
        value += digits;
        sum += b;
    }
    std::snprintf(digits, sizeof digits, "%02X", sum & 0xFFu);
    return value + digits;
}

std::vector<std::uint8_t> SettingRecord(std::size_t size, std::int32_t colour, std::int32_t transparency) {
    std::vector<std::uint8_t> record(size, 0);
    for (std::size_t i = 0; i < size; ++i) record[i] = static_cast<std::uint8_t>(i * 7 + 1);
    for (std::size_t i = 0; i < 4; ++i) {
        record[kOsdColourOffset + i] =
            static_cast<std::uint8_t>(static_cast<std::uint32_t>(colour) >> (8 * i));
        record[kOsdTransparencyOffset + i] =
            static_cast<std::uint8_t>(static_cast<std::uint32_t>(transparency) >> (8 * i));
    }
    return record;
}

std::string Utf16File(std::u16string_view text) {
    std::string bytes = "\xFF\xFE";
    for (char16_t unit : text) {
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
    }
    return bytes;
}

void Pump(DWORD milliseconds) {
    const ULONGLONG end = GetTickCount64() + milliseconds;
    for (;;) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        const ULONGLONG now = GetTickCount64();
        if (now >= end) return;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(end - now), QS_ALLINPUT);
    }
}

OsdProcess::OsdProcess(const std::wstring& exe) {
    test::Launch launch;
    launch.program = exe;
    // Started from another folder, so that config.ini can only be found beside the program.
    launch.workingFolder = TestFolder();
    process_.Start(launch);
}

HWND OsdProcess::WaitForWindow(DWORD timeoutMs) {
    const ULONGLONG end = GetTickCount64() + timeoutMs;
    do {
        for (HWND window : WindowsOf(process_.Id(), kOsdWindowName)) {
            wchar_t title[64] = {};
            GetWindowTextW(window, title, 64);
            if (std::wstring_view(title) == kOsdWindowName) return window;
        }
        Pump(20);
    } while (GetTickCount64() < end && process_.Started() && !process_.WaitExit(0));
    return nullptr;
}

std::optional<DWORD> OsdProcess::WaitForExit(DWORD timeoutMs) {
    if (!process_.Started()) return std::nullopt;
    const ULONGLONG end = GetTickCount64() + timeoutMs;
    for (;;) {
        if (const std::optional<DWORD> code = process_.WaitExit(0)) return code;
        if (GetTickCount64() >= end) return std::nullopt;
        Pump(20);
    }
}

std::vector<HWND> WindowsOf(DWORD processId, const wchar_t* className) {
    EnumQuery query{processId, className, {}};
    EnumWindows(&CollectWindow, reinterpret_cast<LPARAM>(&query));
    return query.found;
}

HWND WaitForOverlay(DWORD processId, DWORD timeoutMs) {
    const ULONGLONG end = GetTickCount64() + timeoutMs;
    do {
        for (HWND window : WindowsOf(processId, kOsdOverlayClass)) {
            if (IsWindowVisible(window)) return window;
        }
        Pump(10);
    } while (GetTickCount64() < end);
    return nullptr;
}

bool WaitForNoOverlay(DWORD processId, DWORD timeoutMs) {
    const ULONGLONG end = GetTickCount64() + timeoutMs;
    for (;;) {
        if (WindowsOf(processId, kOsdOverlayClass).empty()) return true;
        if (GetTickCount64() >= end) return false;
        Pump(10);
    }
}

RECT WindowRect(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

COLORREF ScreenPixel(int x, int y) {
    test::WaitAreaPainted(RECT{x, y, x + 1, y + 1});
    const WindowDc screen(nullptr);
    return GetPixel(screen.Get(), x, y);
}

bool ScreenHasColour(const RECT& area, COLORREF colour) {
    test::WaitAreaPainted(area);
    const WindowDc screen(nullptr);
    bool found = false;
    for (int y = area.top; y < area.bottom && !found; ++y) {
        for (int x = area.left; x < area.right && !found; ++x) {
            found = GetPixel(screen.Get(), x, y) == colour;
        }
    }
    return found;
}

SIZE OverlayTextSize(std::wstring_view text) {
    const WindowDc screen(nullptr);
    const Font font(CreateFontW(25, 0, 0, 0, FW_DONTCARE, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH,
                                L""));
    SIZE size{};
    {
        const Selection selected(screen.Get(), font.Get());
        GetTextExtentPoint32W(screen.Get(), text.data(), static_cast<int>(text.size()), &size);
    }
    return size;
}

TaskBarStandIn::TaskBarStandIn(int height) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = &TaskBarProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(DKGRAY_BRUSH));
    windowClass.lpszClassName = L"Shell_TrayWnd";
    RegisterClassW(&windowClass);  // already registered by an earlier case: fine
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    window_.Reset(CreateWindowExW(WS_EX_TOOLWINDOW, L"Shell_TrayWnd", L"", WS_POPUP | WS_VISIBLE, 0,
                                  screenHeight - height, width, height, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), nullptr));
    Pump(50);
}

}  // namespace tavrin::osdtest
