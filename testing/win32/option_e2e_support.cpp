#include "testing/win32/option_e2e_support.h"

#include <chrono>
#include <fstream>
#include <iterator>
#include <optional>
#include <thread>
#include <vector>

#include "common/display_scale.h"
#include "common/wide_text.h"
#include "common/win32/display_awareness.h"
#include "option/device/win32/shared_area.h"
#include "option/skin/skin_ini.h"
#include "option/skin/win32/profile_skin_reader.h"

namespace tavrin::e2e {

using monitor_testing::BinFolder;

namespace {

// The driver reads and clicks the screen in the pixels that Option, aware of the display scale,
// draws in; unaware, it would be handed coordinates scaled down to 96 DPI.
[[maybe_unused]] const DisplayAwareness kDriverAwareness = DeclareDisplayScaleAwareness();

fs::path SetFolderName(DisplayScale scale) {
    std::wstring name = ToWide(SkinSetFolderName(scale));
    name.pop_back();  // the backslash
    return name;
}

}  // namespace

void StageProgramFolder(const fs::path& folder) {
    const fs::path bin = BinFolder();
    fs::create_directories(folder / L"config");
    for (const wchar_t* file : {L"Option.exe", L"lan.dll"})
        fs::copy_file(bin / file, folder / file, fs::copy_options::overwrite_existing);
    fs::copy(bin / L"skins", folder / L"skins",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    const DisplayScale scale = test::TestSkinScale();
    if (const fs::path set = SetFolderName(scale); scale.percent != 100 && fs::exists(bin / set / kMainSkin)) {
        fs::copy(bin / set, folder / set, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
}

fs::path SkinSetFolder(const fs::path& folder) {
    const fs::path set = SetFolderName(test::TestSkinScale());
    return folder / (fs::exists(folder / set / kMainSkin) ? set : fs::path(L"skins"));
}

bool OptionProcess::Start(const fs::path& folder) {
    test::Launch launch;
    launch.program = folder / L"Option.exe";
    launch.workingFolder = folder;
    return process_.Start(launch);
}

int OptionProcess::WaitExit(DWORD timeoutMs) {
    const std::optional<DWORD> code = process_.WaitExit(timeoutMs);
    return code ? static_cast<int>(*code) : -1;
}

namespace {

struct WindowSearch {
    DWORD process;
    const wchar_t* title;
    const wchar_t* className;
    HWND except;
    HWND found = nullptr;
    int count = 0;
};

BOOL CALLBACK Visit(HWND window, LPARAM parameter) {
    auto& search = *reinterpret_cast<WindowSearch*>(parameter);
    if (!IsWindowVisible(window) || window == search.except) return TRUE;
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (search.process != 0 && owner != search.process) return TRUE;
    wchar_t text[256] = L"";
    if (search.title != nullptr) {
        GetWindowTextW(window, text, 256);
        if (std::wstring(text) != search.title) return TRUE;
    }
    if (search.className != nullptr) {
        GetClassNameW(window, text, 256);
        if (std::wstring(text) != search.className) return TRUE;
    }
    // Tooltips of the buttons are top-level windows too; they are never what a test waits for.
    GetClassNameW(window, text, 256);
    if (std::wstring(text) == L"tooltips_class32") return TRUE;
    search.found = window;
    ++search.count;
    return TRUE;
}

template <typename Find>
HWND Poll(DWORD timeoutMs, Find find) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (HWND window = find()) return window;
        if (std::chrono::steady_clock::now() > end) return nullptr;
        Sleep(50);
    }
}

}  // namespace

bool WaitUntil(const std::function<bool()>& done, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    while (!done()) {
        if (GetTickCount() - start >= timeoutMs) return false;
        Sleep(20);
    }
    return true;
}

std::vector<std::wstring> ListLines(HWND list) {
    std::vector<std::wstring> lines;
    const auto count = SendMessageW(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        const auto length = SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0);
        std::wstring text(static_cast<std::size_t>(length < 0 ? 0 : length) + 1, L'\0');
        const auto got = SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.data()));
        text.resize(got < 0 ? 0 : static_cast<std::size_t>(got));
        lines.push_back(text);
    }
    return lines;
}

bool WaitLines(HWND list, const std::vector<std::wstring>& expected, DWORD timeoutMs) {
    return WaitUntil([&] { return ListLines(list) == expected; }, timeoutMs);
}

std::wstring Joined(const std::vector<std::wstring>& lines) {
    std::wstring all;
    for (const std::wstring& line : lines) all += L"[" + line + L"]";
    return all;
}

std::vector<std::string> WaitLog(const fs::path& folder, std::size_t count, DWORD timeoutMs) {
    std::vector<std::string> lines;
    WaitUntil([&] { return (lines = monitor_testing::LogLines(folder)).size() >= count; }, timeoutMs);
    return lines;
}

HWND OptionProcess::StartAndSettle(const fs::path& folder, DWORD settleMs) {
    if (!Start(folder)) return nullptr;
    HWND window = WaitWindow(kOptionWindowTitle);
    if (window != nullptr) Settle(Process(), settleMs);
    return window;
}

HWND OptionProcess::WaitWindow(const wchar_t* title, DWORD timeoutMs, const wchar_t* className) const {
    return Poll(timeoutMs, [&] {
        WindowSearch search{process_.Id(), title, className, nullptr};
        EnumWindows(Visit, reinterpret_cast<LPARAM>(&search));
        return search.found;
    });
}

HWND OptionProcess::WaitOtherWindow(HWND except, DWORD timeoutMs) const {
    return Poll(timeoutMs, [&] {
        WindowSearch search{process_.Id(), nullptr, nullptr, except};
        EnumWindows(Visit, reinterpret_cast<LPARAM>(&search));
        return search.found;
    });
}

int CountWindows(const wchar_t* title) {
    WindowSearch search{0, title, nullptr, nullptr};
    EnumWindows(Visit, reinterpret_cast<LPARAM>(&search));
    return search.count;
}

SkinRect SkinButton(const fs::path& folder, const wchar_t* iniName, int key) {
    return SkinPosition(folder, iniName, L"BUTTONPOS", std::to_wstring(key).c_str());
}

SkinRect SkinPosition(const fs::path& folder, const wchar_t* iniName, const wchar_t* section,
                      const wchar_t* key) {
    ProfileSkinReader reader;
    const SkinIni ini(reader, FromWide(SkinSetFolder(folder).wstring() + L"\\"), FromWide(iniName));
    return ini.Position(FromWide(section), FromWide(key)).rect;
}

HWND ChildAt(HWND parent, const SkinRect& rect) {
    const POINT centre{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    HWND child = ChildWindowFromPointEx(parent, centre, CWP_SKIPINVISIBLE);
    return child == parent ? nullptr : child;
}

std::wstring TextOf(HWND window) {
    wchar_t text[1024] = L"";
    DWORD_PTR ignored = 0;
    // Through a timed send: a hung program must fail the case, not stall it.
    SendMessageTimeoutW(window, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text), SMTO_BLOCK, 2000, &ignored);
    return text;
}

namespace {

void Send(INPUT input) { SendInput(1, &input, sizeof input); }

void MoveTo(POINT screen) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = static_cast<LONG>(screen.x * 65535 / (GetSystemMetrics(SM_CXSCREEN) - 1));
    input.mi.dy = static_cast<LONG>(screen.y * 65535 / (GetSystemMetrics(SM_CYSCREEN) - 1));
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    Send(input);
}

void Button(DWORD flags) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    Send(input);
}

}  // namespace

void ClickAt(POINT screen) {
    // A first move off by one pixel, so the button sees the pointer arrive and lights up.
    MoveTo(POINT{screen.x - 1, screen.y});
    Sleep(60);
    MoveTo(screen);
    Sleep(120);
    Button(MOUSEEVENTF_LEFTDOWN);
    Sleep(80);
    Button(MOUSEEVENTF_LEFTUP);
    Sleep(150);
}

void ClickButton(HWND window, const SkinRect& rect) {
    POINT centre{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    ClientToScreen(window, &centre);
    ClickAt(centre);
}

void PressKey(WORD virtualKey, bool withAlt) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    if (withAlt) {
        input.ki.wVk = VK_MENU;
        Send(input);
    }
    input.ki.wVk = virtualKey;
    input.ki.dwFlags = 0;
    Send(input);
    Sleep(40);
    input.ki.dwFlags = KEYEVENTF_KEYUP;
    Send(input);
    if (withAlt) {
        input.ki.wVk = VK_MENU;
        Send(input);
    }
    Sleep(150);
}

bool ChooseMenuItemByKeys(HWND menu, int downs) {
    RECT place{};
    if (!GetWindowRect(menu, &place)) return false;
    bool everyPressSeen = true;
    for (int i = 0; i < downs; ++i) {
        const test::Pixels before = test::ScreenPixels(place);
        PressKey(VK_DOWN);
        everyPressSeen = WaitUntil([&] {
                             const test::Pixels now = test::ScreenPixels(place);
                             return !now.Empty() && now.colours != before.colours;
                         }) &&
                         everyPressSeen;
    }
    PressKey(VK_RETURN);
    return everyPressSeen;
}

void PressChord(std::initializer_list<WORD> keys) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    for (const WORD key : keys) {
        input.ki.wVk = key;
        input.ki.dwFlags = 0;
        Send(input);
        Sleep(30);
    }
    for (auto key = std::rbegin(keys); key != std::rend(keys); ++key) {
        input.ki.wVk = *key;
        input.ki.dwFlags = KEYEVENTF_KEYUP;
        Send(input);
        Sleep(30);
    }
    Sleep(120);
}

bool ReadSharedImage(SettingsBlock& image) {
    monitor_testing::RecordingNotices notices;
    SharedArea area(notices);
    if (!area.OpenSharedArea()) return false;
    const bool read = area.ReadSharedSettings(image);
    area.CloseSharedArea();
    return read;
}

void Settle(HANDLE process, DWORD extraMs) {
    WaitForInputIdle(process, 5000);
    Sleep(extraMs);
}

bool Screenshot(HWND window, const std::wstring& name) { return Screenshot({window}, name); }

bool Screenshot(std::initializer_list<HWND> windows, const std::wstring& name) {
    RECT place{};
    for (HWND window : windows) {
        RECT each{};
        if (!GetWindowRect(window, &each)) return false;
        UnionRect(&place, &place, &each);
    }
    return !IsRectEmpty(&place) && test::SaveScreenshot(place, name);
}

}  // namespace tavrin::e2e
