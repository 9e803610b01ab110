// A timed program, not a test: the first hover of a button of a freshly started Option.exe, from
// the SendInput that moves the pointer onto it until its over look is on the screen, against the
// second hover of the same button in the same run (what the first one made on its way, pictures
// or tool tips, is there by then). Buttons: a command button of the main window and a key cap.
//   bench/first-hover-benchmark [RUNS]   (the pointer starts off the window, see there)
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/win32/benchmark_timing.h"
#include "option/app/main_window_model.h"
#include "option/device/win32/monitor_names.h"
#include "testing/scratch_folder.h"
#include "testing/win32/option_e2e_support.h"

namespace {

namespace fs = std::filesystem;
using tavrin::benchmark::Median;
using tavrin::benchmark::Now;

void MoveTo(POINT screen) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = static_cast<LONG>(screen.x * 65535 / (GetSystemMetrics(SM_CXSCREEN) - 1));
    input.mi.dy = static_cast<LONG>(screen.y * 65535 / (GetSystemMetrics(SM_CYSCREEN) - 1));
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    SendInput(1, &input, sizeof input);
}

// Off the centred window.
POINT Away() { return POINT{GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1}; }

std::vector<std::uint32_t> ScreenPixels(const RECT& place) {
    const int width = place.right - place.left;
    const int height = place.bottom - place.top;
    std::vector<std::uint32_t> pixels;
    if (width <= 0 || height <= 0) return pixels;
    HDC screen = GetDC(nullptr);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP copy = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC dc = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(dc, copy);
    BitBlt(dc, 0, 0, width, height, screen, place.left, place.top, SRCCOPY);
    GdiFlush();
    pixels.assign(static_cast<const std::uint32_t*>(bits),
                  static_cast<const std::uint32_t*>(bits) + static_cast<std::size_t>(width) * height);
    for (std::uint32_t& pixel : pixels) pixel &= 0xFFFFFF;
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(copy);
    ReleaseDC(nullptr, screen);
    return pixels;
}

// Waits until the screen under `place` differs from `before` (or equals it again, `back`);
// milliseconds from `start`, or negative after two seconds.
double WaitScreen(const RECT& place, const std::vector<std::uint32_t>& before, bool back, double start) {
    while (Now() - start < 2) {
        const bool same = ScreenPixels(place) == before;
        if (same == back) return (Now() - start) * 1000.0;
        Sleep(1);
    }
    return -1;
}

struct CapSearch {
    const wchar_t* text;
    HWND found = nullptr;
};

BOOL CALLBACK FindCap(HWND child, LPARAM search) {
    auto& s = *reinterpret_cast<CapSearch*>(search);
    wchar_t name[32] = L"";
    GetClassNameW(child, name, 32);
    if (lstrcmpiW(name, L"Button") == 0 && IsWindowVisible(child) && tavrin::e2e::TextOf(child) == s.text) {
        s.found = child;
        return FALSE;
    }
    return TRUE;
}

// The hover of the button at `place` (screen): first, then again.
bool TimeHovers(const RECT& place, double& first, double& second) {
    const POINT centre{(place.left + place.right) / 2, (place.top + place.bottom) / 2};
    double times[2] = {-1, -1};
    for (double& time : times) {
        MoveTo(Away());
        Sleep(400);
        const std::vector<std::uint32_t> normal = ScreenPixels(place);
        if (WaitScreen(place, normal, true, Now()) < 0) return false;  // it rests as it is
        // A first move one pixel short, as the e2e cases do: a button sees the pointer arrive.
        const double start = Now();
        MoveTo(POINT{centre.x - 1, centre.y});
        MoveTo(centre);
        time = WaitScreen(place, normal, false, start);
        if (time < 0) return false;
        MoveTo(Away());
        WaitScreen(place, normal, true, Now());
    }
    first = times[0];
    second = times[1];
    return true;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const int runs = argc > 1 ? std::max(1, _wtoi(argv[1])) : 10;
    const tavrin::testing::ScratchFolder scratch;
    const fs::path& folder = scratch.Path();
    tavrin::e2e::StageProgramFolder(folder);
    const tavrin::SkinRect command = tavrin::e2e::SkinButton(folder, tavrin::e2e::kMainSkin, tavrin::main_key::kImport);

    const wchar_t* names[] = {L"import button", L"key cap J"};
    std::vector<double> first[2], second[2];
    for (int run = 0; run < runs; ++run) {
        MoveTo(Away());
        tavrin::e2e::OptionProcess option;
        // Settled: painted, the later pages made and nothing queued.
        HWND window = option.StartAndSettle(folder, 2500);
        if (window == nullptr) {
            std::printf("Option.exe did not start\n");
            return 1;
        }
        RECT places[2]{};
        POINT origin{command.left, command.top};
        ClientToScreen(window, &origin);
        places[0] = RECT{origin.x, origin.y, origin.x + command.Width(), origin.y + command.Height()};
        CapSearch cap{L"J"};
        EnumChildWindows(window, FindCap, reinterpret_cast<LPARAM>(&cap));
        if (cap.found == nullptr) {
            std::printf("no key cap J\n");
            return 1;
        }
        GetWindowRect(cap.found, &places[1]);
        for (int i = 0; i < 2; ++i) {
            double a = 0, b = 0;
            if (TimeHovers(places[i], a, b)) {
                first[i].push_back(a);
                second[i].push_back(b);
            }
        }
        PostMessageW(window, WM_CLOSE, 0, 0);
        option.WaitExit(5000);
        option.End();
    }
    for (int i = 0; i < 2; ++i) {
        std::printf("%-14ls first hover median %6.1f ms, again %6.1f ms, first - again %+6.1f ms (%zu runs)\n",
                    names[i], Median(first[i]), Median(second[i]), Median(first[i]) - Median(second[i]),
                    first[i].size());
    }
    return 0;
}
