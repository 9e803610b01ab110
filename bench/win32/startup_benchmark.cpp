// A timed program, not a test: Option.exe from process start to the first paint of its main
// window, against a minimal Win32 window program, started alternately under the same Wine.
// "First paint" is the moment a point of the window's header shows on the screen.
//   wine option_startup_benchmark.exe [RUNS]
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "option/device/win32/monitor_names.h"
#include "testing/scratch_folder.h"
#include "testing/win32/child_process.h"
#include "testing/win32/option_e2e_support.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Candidate {
    const wchar_t* name;
    fs::path program;
    const wchar_t* title;
};

HWND FindOwned(DWORD process, const wchar_t* title) {
    HWND window = nullptr;
    while ((window = FindWindowExW(nullptr, window, nullptr, title)) != nullptr) {
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner == process && IsWindowVisible(window)) return window;
    }
    return nullptr;
}

bool Lit(COLORREF pixel) {
    return pixel != CLR_INVALID && (GetRValue(pixel) + GetGValue(pixel) + GetBValue(pixel)) > 30;
}

// Milliseconds from CreateProcess to the painted window; negative on failure.
double TimeOne(const Candidate& candidate) {
    tavrin::test::Launch launch;
    launch.program = candidate.program;
    launch.workingFolder = candidate.program.parent_path();
    launch.inTestJob = false;  // started as a user starts it: the job would add its own steps
    tavrin::test::ChildProcess process;
    const auto start = Clock::now();
    if (!process.Start(launch)) return -1;
    double elapsed = -1;
    HDC screen = GetDC(nullptr);
    while (Clock::now() - start < std::chrono::seconds(30)) {
        if (HWND window = FindOwned(process.Id(), candidate.title)) {
            RECT place{};
            GetWindowRect(window, &place);
            if (Lit(GetPixel(screen, place.left + 100, place.top + 20))) {
                elapsed = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
                PostMessageW(window, WM_CLOSE, 0, 0);
                break;
            }
        }
        Sleep(1);
    }
    ReleaseDC(nullptr, screen);
    process.WaitExit(5000);
    process.End();  // when the close did not end it
    Sleep(200);     // the screen under the window is black again before the next start
    return elapsed;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const int runs = argc > 1 ? std::max(1, _wtoi(argv[1])) : 10;
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    const fs::path bin = fs::path(self).parent_path();
    const tavrin::testing::ScratchFolder scratch;
    const fs::path& folder = scratch.Path();
    tavrin::e2e::StageProgramFolder(folder);

    const Candidate candidates[] = {
        {L"Option.exe", folder / L"Option.exe", tavrin::kOptionWindowTitle},
        {L"minimal window", bin / L"minimal_window.exe", L"Minimal window"},
    };
    std::vector<double> times[2];
    for (int run = 0; run < runs; ++run)
        for (int i = 0; i < 2; ++i) {
            const double ms = TimeOne(candidates[i]);
            if (ms >= 0) times[i].push_back(ms);
        }
    for (int i = 0; i < 2; ++i)
        std::printf("%-16ls median %8.1f ms over %zu runs\n", candidates[i].name, Median(times[i]),
                    times[i].size());
    if (!times[0].empty() && !times[1].empty())
        std::printf("ratio Option / minimal: %.2f\n", Median(times[0]) / Median(times[1]));
    return 0;
}
