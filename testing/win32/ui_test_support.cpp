#include "testing/win32/ui_test_support.h"

#include <fstream>
#include <string>
#include <vector>

#include "common/wide_text.h"
#include "common/win32/gdi_handles.h"

namespace tavrin::test {

std::wstring ProgramFolder() {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path);
    return folder.substr(0, folder.find_last_of(L'\\') + 1);
}

std::u16string StagedSkin::SkinFolder() {
    return FromWide(ProgramFolder() + L"skins\\");
}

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
            Sleep(100);  // let it finish its first paint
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

std::wstring TextOf(HWND window) {
    wchar_t text[1024] = {};
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text), SMTO_BLOCK, 2000, &ignored);
    return text;
}

bool SaveScreenshot(const RECT& area, const std::wstring& name) {
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    if (width <= 0 || height <= 0) return false;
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
        if (!BitBlt(memory.Get(), 0, 0, width, height, screen.Get(), area.left, area.top, SRCCOPY)) return false;
    }
    GdiFlush();
    const DWORD rowBytes = (static_cast<DWORD>(width) * 3 + 3) & ~3u;
    const DWORD imageBytes = rowBytes * static_cast<DWORD>(height);
    BITMAPFILEHEADER header{};
    header.bfType = 0x4D42;  // "BM"
    header.bfOffBits = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
    header.bfSize = header.bfOffBits + imageBytes;
    info.bmiHeader.biSizeImage = imageBytes;

    const std::wstring folder = ProgramFolder() + L"..\\screenshots\\";
    CreateDirectoryW(folder.c_str(), nullptr);
    std::ofstream file((folder + name + L".bmp").c_str(), std::ios::binary);
    file.write(reinterpret_cast<const char*>(&header), sizeof header);
    file.write(reinterpret_cast<const char*>(&info.bmiHeader), sizeof info.bmiHeader);
    file.write(static_cast<const char*>(bits), imageBytes);
    return static_cast<bool>(file);
}

}  // namespace tavrin::test
