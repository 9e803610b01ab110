#include "testing/win32/ui_test_support.h"

#include <algorithm>
#include <commctrl.h>

#include <fstream>
#include <string>
#include <vector>

#include "common/wide_text.h"
#include "common/win32/gdi_handles.h"
#include "testing/win32/paint_wait.h"

namespace tavrin::test {

std::wstring ProgramFolder() {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path);
    return folder.substr(0, folder.find_last_of(L'\\') + 1);
}

std::u16string StagedSkin::SkinFolder() { return FromWide(ProgramFolder() + L"skins\\"); }

InputScript::InputScript(std::function<void()> script)
    : thread_([this, script = std::move(script)] {
          script();
          done_ = true;
      }) {}

InputScript::~InputScript() { Join(); }

void InputScript::Join() {
    if (thread_.joinable()) thread_.join();
}

bool PumpWhileScripting(const InputScript& script, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    while (!script.Done()) {
        if (GetTickCount() - start > timeoutMs) return false;
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    return true;
}

namespace {

struct Search {
    const wchar_t* className;
    HWND owner;
    HWND found = nullptr;
};

BOOL CALLBACK Visit(HWND window, LPARAM data) {
    auto& search = *reinterpret_cast<Search*>(data);
    if (!IsWindowVisible(window)) return TRUE;
    if (search.owner != nullptr && GetWindow(window, GW_OWNER) != search.owner) return TRUE;
    if (search.className != nullptr) {
        wchar_t name[64] = {};
        GetClassNameW(window, name, 64);
        if (lstrcmpiW(name, search.className) != 0) return TRUE;
    }
    search.found = window;
    return FALSE;
}

HWND FindNow(DWORD thread, const wchar_t* className, HWND owner) {
    Search search{className, owner};
    EnumThreadWindows(thread, &Visit, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

}  // namespace

HWND WaitForWindow(DWORD thread, const wchar_t* className, HWND owner, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    do {
        if (HWND found = FindNow(thread, className, owner)) {
            // Shown is not painted yet: callers look at it or take its picture next.
            const DWORD waited = GetTickCount() - start;
            WaitPainted(found, waited < timeoutMs ? timeoutMs - waited : 0);
            return found;
        }
        Sleep(20);
    } while (GetTickCount() - start < timeoutMs);
    return nullptr;
}

bool WaitForNoWindow(DWORD thread, const wchar_t* className, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    do {
        if (FindNow(thread, className, nullptr) == nullptr) return true;
        Sleep(20);
    } while (GetTickCount() - start < timeoutMs);
    return false;
}

void TypeText(std::wstring_view text) {
    for (const wchar_t c : text) {
        INPUT keys[2]{};
        for (INPUT& key : keys) {
            key.type = INPUT_KEYBOARD;
            key.ki.wScan = c;
            key.ki.dwFlags = KEYEVENTF_UNICODE;
        }
        keys[1].ki.dwFlags |= KEYEVENTF_KEYUP;
        SendInput(2, keys, sizeof keys[0]);
        Sleep(15);
    }
    Sleep(60);
}

std::wstring ShownToolTipText(DWORD thread) {
    struct Search {
        HWND tip = nullptr;
    } search;
    EnumThreadWindows(
        thread,
        [](HWND window, LPARAM data) WINAPI -> BOOL {
            wchar_t name[64]{};
            GetClassNameW(window, name, 64);
            if (lstrcmpiW(name, TOOLTIPS_CLASSW) != 0 || !IsWindowVisible(window)) return TRUE;
            reinterpret_cast<Search*>(data)->tip = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    if (search.tip == nullptr) return {};
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    if (!SendMessageW(search.tip, TTM_GETCURRENTTOOLW, 0, reinterpret_cast<LPARAM>(&tool))) return {};
    std::vector<wchar_t> text(1024);
    tool.lpszText = text.data();
    SendMessageW(search.tip, TTM_GETTEXTW, text.size(), reinterpret_cast<LPARAM>(&tool));
    return std::wstring(text.data());
}

std::wstring ToolTipTextOf(HWND tool) {
    // A tool tip is owned by the tool's top-level window: each of the thread's is asked.
    std::vector<HWND> tips;
    EnumThreadWindows(
        GetWindowThreadProcessId(tool, nullptr),
        [](HWND window, LPARAM data) WINAPI -> BOOL {
            wchar_t name[64]{};
            GetClassNameW(window, name, 64);
            if (lstrcmpiW(name, TOOLTIPS_CLASSW) == 0) reinterpret_cast<std::vector<HWND>*>(data)->push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&tips));
    for (HWND tip : tips) {
        TTTOOLINFOW info{};
        info.cbSize = sizeof info;
        info.hwnd = tool;
        info.uId = reinterpret_cast<UINT_PTR>(tool);
        if (!SendMessageW(tip, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&info))) continue;
        std::vector<wchar_t> text(1024);
        info.lpszText = text.data();
        SendMessageW(tip, TTM_GETTEXTW, text.size(), reinterpret_cast<LPARAM>(&info));
        return std::wstring(text.data());
    }
    return L"(no tool tip)";
}

std::wstring TextOf(HWND window) {
    wchar_t text[1024] = {};
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text), SMTO_BLOCK, 2000, &ignored);
    return text;
}

unsigned TestDpi() {
    wchar_t value[16] = L"";
    const DWORD length = GetEnvironmentVariableW(L"TAVRIN_TEST_DPI", value, 16);
    if (length == 0 || length >= 16) return 0;
    return static_cast<unsigned>(wcstoul(value, nullptr, 10));
}

DisplayScale TestSkinScale() { return TestDpi() == 0 ? DisplayScale{} : NearestSkinScale(ScaleOfDpi(TestDpi())); }

bool SaveScreenshot(const RECT& area, const std::wstring& name) {
    // One spelling for every view: the README and whoever looks find a view by one name.
    const auto spelled = [](wchar_t c) { return (c >= L'a' && c <= L'z') || (c >= L'0' && c <= L'9') || c == L'_'; };
    if (name.empty() || !std::all_of(name.begin(), name.end(), spelled)) return false;
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    if (width <= 0 || height <= 0) return false;
    WaitAreaPainted(area);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;  // bottom-up, as a .bmp file stores its rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    WindowDc screen(nullptr);
    Bitmap section(CreateDIBSection(screen.Get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!section) return false;
    {
        MemoryDc memory(screen.Get());
        Selection selected(memory.Get(), section.Get());
        if (!BitBlt(memory.Get(), 0, 0, width, height, screen.Get(), area.left, area.top, SRCCOPY))
            return false;
    }
    GdiFlush();
    const DWORD rowBytes = (static_cast<DWORD>(width) * 3 + 3) & ~3u;
    const DWORD imageBytes = rowBytes * static_cast<DWORD>(height);
    BITMAPFILEHEADER header{};
    header.bfType = 0x4D42;  // "BM"
    header.bfOffBits = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
    header.bfSize = header.bfOffBits + imageBytes;
    info.bmiHeader.biSizeImage = imageBytes;

    // A scale's views keep the names they have at 96 DPI, in a folder of the scale's own.
    const unsigned dpi = TestDpi();
    const std::wstring folder =
        ProgramFolder() + L"..\\screenshots" + (dpi != 0 ? L"_dpi" + std::to_wstring(dpi) : L"") + L"\\";
    CreateDirectoryW(folder.c_str(), nullptr);
    std::ofstream file((folder + name + L".bmp").c_str(), std::ios::binary);
    file.write(reinterpret_cast<const char*>(&header), sizeof header);
    file.write(reinterpret_cast<const char*>(&info.bmiHeader), sizeof info.bmiHeader);
    file.write(static_cast<const char*>(bits), imageBytes);
    return static_cast<bool>(file);
}

namespace {

Pixels ReadPixels(HDC source, int x, int y, int width, int height) {
    Pixels read;
    if (source == nullptr || width <= 0 || height <= 0) return read;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    Bitmap section(CreateDIBSection(source, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!section) return read;
    {
        MemoryDc memory(source);
        Selection selected(memory.Get(), section.Get());
        if (!BitBlt(memory.Get(), 0, 0, width, height, source, x, y, SRCCOPY)) return read;
    }
    GdiFlush();
    const auto* colours = static_cast<const std::uint32_t*>(bits);
    read.width = width;
    read.height = height;
    read.colours.reserve(static_cast<std::size_t>(width) * height);
    for (std::size_t i = 0; i < static_cast<std::size_t>(width) * height; ++i) {
        read.colours.push_back(colours[i] & 0xFFFFFFu);
    }
    return read;
}

}  // namespace

Pixels Pixels::Part(const RECT& part) const {
    Pixels inside;
    const RECT all{0, 0, width, height};
    RECT clipped{};
    if (!IntersectRect(&clipped, &all, &part)) return inside;
    inside.width = clipped.right - clipped.left;
    inside.height = clipped.bottom - clipped.top;
    for (int y = clipped.top; y < clipped.bottom; ++y)
        for (int x = clipped.left; x < clipped.right; ++x) inside.colours.push_back(At(x, y));
    return inside;
}

Pixels ScreenPixels(const RECT& area) {
    WaitAreaPainted(area);
    WindowDc screen(nullptr);
    return ReadPixels(screen.Get(), area.left, area.top, area.right - area.left, area.bottom - area.top);
}

Pixels ScreenPixelsOf(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
    return ScreenPixels(client);
}

Pixels WindowPixels(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    WindowDc dc(window);
    return ReadPixels(dc.Get(), 0, 0, client.right, client.bottom);
}

Pixels PicturePixels(const Picture& picture, const RECT& part) {
    if (!picture) return {};
    WindowDc screen(nullptr);
    MemoryDc dc(screen.Get());
    Selection selected(dc.Get(), picture.bitmap.Get());
    return ReadPixels(dc.Get(), part.left, part.top, part.right - part.left, part.bottom - part.top);
}

bool ShowsRatherThan(const Pixels& shown, const Pixels& expected, const Pixels& other) {
    if (shown.Empty() || shown.colours.size() != expected.colours.size() ||
        expected.colours.size() != other.colours.size()) {
        return false;
    }
    std::size_t differing = 0, matching = 0;
    for (std::size_t i = 0; i < shown.colours.size(); ++i) {
        if (expected.colours[i] == other.colours[i]) continue;
        ++differing;
        if (shown.colours[i] == expected.colours[i]) ++matching;
    }
    return differing > 0 && matching * 5 >= differing * 4;
}

}  // namespace tavrin::test
