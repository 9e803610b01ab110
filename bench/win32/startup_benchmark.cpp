// A timed program, not a test: Option.exe from process creation until its main window shows its
// final pixels (the frame, its controls and the keyboard page's 104 key caps), against a minimal
// Win32 window program from its creation to its first paint, started alternately under the same
// Wine. "Final" is read off the screen: the window's whole rectangle is copied from the screen
// again and again, and the time is that of the first copy equal to the one the window still
// shows a while later. Option's phases come from its start-up trace (TAVRIN_START_UP_TRACE). A
// second baseline, the minimal window with as many bare child windows as Option shows (as many
// on the window itself, and as many on one page-sized child as the shown page holds), marks the
// same phases: beside each of Option's phases, what its windows alone cost.
//   bench/startup-benchmark [RUNS [--frames] [--before OTHER_OPTION_EXE]]   (the pointer off the window,
//   see there; --before: another build's Option.exe, started alternately with the others in a
//   program folder of its own, so that a change is measured against the program before it)
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "bench/win32/benchmark_timing.h"
#include "option/device/win32/monitor_names.h"
#include "testing/scratch_folder.h"
#include "testing/win32/child_process.h"
#include "testing/win32/option_e2e_support.h"

namespace {

namespace fs = std::filesystem;
using tavrin::benchmark::Median;
using tavrin::benchmark::Now;

// The screen is taken as final once it has not changed for this long.
constexpr double kSettledSeconds = 1.5;

struct Candidate {
    const wchar_t* name;
    fs::path program;
    const wchar_t* title;
    bool withChildren;  // the minimal window with as many child windows as Option shows
};

// Option's visible windows below its main window, once final.
struct WindowCount {
    int direct = 0;  // the window's own children, the shown page among them
    int onPages = 0;  // the children of those children: the page's key caps
};

struct Frame {
    double ms;
    std::vector<std::uint32_t> pixels;
};

struct Run {
    double finalMs = -1;
    WindowCount windows;
    std::vector<Frame> frames;  // every change on the screen, kept when asked for
    std::vector<std::pair<std::string, double>> phases;  // in the order they came, ms from creation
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

// A hash of the screen's pixels under `place`.
std::uint64_t ScreenHash(HDC screen, const RECT& place, std::vector<std::uint32_t>& pixels) {
    const int width = place.right - place.left;
    const int height = place.bottom - place.top;
    if (width <= 0 || height <= 0) return 0;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP copy = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (copy == nullptr) return 0;
    HDC dc = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(dc, copy);
    BitBlt(dc, 0, 0, width, height, screen, place.left, place.top, SRCCOPY);
    GdiFlush();
    pixels.assign(static_cast<const std::uint32_t*>(bits),
                  static_cast<const std::uint32_t*>(bits) + static_cast<std::size_t>(width) * height);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(copy);
    std::uint64_t hash = 1469598103934665603ull;
    for (const std::uint32_t pixel : pixels) hash = (hash ^ (pixel & 0xFFFFFFu)) * 1099511628211ull;
    return hash ^ (static_cast<std::uint64_t>(width) << 48) ^ (static_cast<std::uint64_t>(height) << 32);
}

std::vector<std::pair<std::string, double>> ReadTrace(const fs::path& path, double startSeconds) {
    std::vector<std::pair<std::string, double>> phases;
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line)) {
        const auto tab = line.find('\t');
        if (tab == std::string::npos) continue;
        const double seconds = std::stod(line.substr(tab + 1)) / static_cast<double>(frequency.QuadPart);
        phases.emplace_back(line.substr(0, tab), (seconds - startSeconds) * 1000.0);
    }
    return phases;
}

struct Counting {
    HWND window;
    WindowCount count;
};

BOOL CALLBACK CountVisible(HWND child, LPARAM counting) {
    auto& c = *reinterpret_cast<Counting*>(counting);
    if (IsWindowVisible(child)) ++(GetParent(child) == c.window ? c.count.direct : c.count.onPages);
    return TRUE;
}

WindowCount VisibleChildren(HWND window) {
    Counting counting{window, {}};
    EnumChildWindows(window, CountVisible, reinterpret_cast<LPARAM>(&counting));
    return counting.count;
}

Run TimeOne(const Candidate& candidate, const WindowCount& children, const fs::path& tracePath,
            bool keepFrames) {
    Run run;
    std::error_code ignored;
    fs::remove(tracePath, ignored);
    tavrin::test::Launch launch;
    launch.program = candidate.program;
    // The page itself is one of the window's children.
    if (candidate.withChildren && children.onPages > 0)
        launch.arguments = {L"--children", std::to_wstring(children.direct - 1), L"--page",
                            std::to_wstring(children.onPages)};
    else if (candidate.withChildren)
        launch.arguments = {L"--children", std::to_wstring(children.direct)};
    launch.workingFolder = candidate.program.parent_path();
    launch.inTestJob = false;  // started as a user starts it: the job would add its own steps
    tavrin::test::ChildProcess process;
    const double start = Now();
    if (!process.Start(launch)) return run;
    HDC screen = GetDC(nullptr);
    std::vector<std::uint32_t> pixels;
    std::uint64_t last = 0;
    double lastChange = -1;  // seconds after start of the first copy equal to the last
    HWND window = nullptr;
    while (Now() - start < 30) {
        if (window == nullptr) window = FindOwned(process.Id(), candidate.title);
        if (window != nullptr) {
            const double taken = Now() - start;
            RECT place{};
            GetWindowRect(window, &place);
            const std::uint64_t hash = ScreenHash(screen, place, pixels);
            if (lastChange < 0 || hash != last) {
                last = hash;
                lastChange = taken;
                if (keepFrames) run.frames.push_back({taken * 1000.0, pixels});
            } else if (Now() - start - lastChange > kSettledSeconds) {
                run.finalMs = lastChange * 1000.0;
                run.windows = VisibleChildren(window);
                break;
            }
        }
        Sleep(1);
    }
    ReleaseDC(nullptr, screen);
    if (window != nullptr) PostMessageW(window, WM_CLOSE, 0, 0);
    process.WaitExit(5000);
    process.End();  // when the close did not end it
    run.phases = ReadTrace(tracePath, start);
    Sleep(200);  // the screen under the window is black again before the next start
    return run;
}

// For each change of the screen: when, and how many pixels still differ from the final frame.
void PrintFrames(const std::vector<Frame>& frames) {
    const std::vector<std::uint32_t>& last = frames.back().pixels;
    for (const Frame& frame : frames) {
        std::size_t differ = 0;
        std::size_t first = last.size(), lastDiffer = 0;
        for (std::size_t i = 0; i < frame.pixels.size() && i < last.size(); ++i)
            if (((frame.pixels[i] ^ last[i]) & 0xFFFFFFu) != 0) {
                ++differ;
                first = std::min(first, i);
                lastDiffer = i;
            }
        std::printf("  frame at %8.1f ms: %zu pixels from the final, first at %zu, last at %zu\n", frame.ms,
                    differ, first, lastDiffer);
    }
}

// Each phase's times over the runs of one candidate, in the order the phases first came.
struct PhaseTimes {
    std::vector<std::string> order;
    std::map<std::string, std::vector<double>> times;

    void Add(const std::vector<std::pair<std::string, double>>& phases) {
        for (const auto& [phase, ms] : phases) {
            if (times.find(phase) == times.end()) order.push_back(phase);
            times[phase].push_back(ms);
        }
    }
    // The median of `phase`, or of the latest phase before it in `sequence` that was marked
    // (a phase the baseline has nothing to do in ends where the one before ended).
    double At(const std::vector<std::string>& sequence, std::size_t index) const {
        for (std::size_t i = index + 1; i-- > 0;) {
            const auto found = times.find(sequence[i]);
            if (found != times.end()) return Median(found->second);
        }
        return 0;
    }
};

constexpr char kFinal[] = "* final pixels on the screen";

// The program's folder as the tests stage it, with the skin sets of the other display scales
// beside the 100 % one.
void StageFolder(const fs::path& folder, const fs::path& bin, const fs::path& program) {
    tavrin::e2e::StageProgramFolder(folder);
    for (const auto& entry : fs::directory_iterator(bin)) {
        const std::wstring name = entry.path().filename().wstring();
        if (entry.is_directory() && name.rfind(L"skins_", 0) == 0)
            fs::copy(entry.path(), folder / name, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    if (!program.empty()) fs::copy_file(program, folder / L"Option.exe", fs::copy_options::overwrite_existing);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const int runs = argc > 1 ? std::max(1, _wtoi(argv[1])) : 10;
    bool showFrames = false;  // how far each change on the screen of Option's first run was from the final one
    fs::path beforeProgram;
    for (int a = 2; a < argc; ++a) {
        const std::wstring argument = argv[a];
        if (argument == L"--frames") showFrames = true;
        if (argument == L"--before" && a + 1 < argc) beforeProgram = argv[++a];
    }
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    const fs::path bin = fs::path(self).parent_path();
    const tavrin::testing::ScratchFolder scratch;
    const fs::path& folder = scratch.Path();
    StageFolder(folder, bin, {});
    const fs::path beforeFolder = folder / L"before";
    if (!beforeProgram.empty()) StageFolder(beforeFolder, bin, beforeProgram);
    const fs::path tracePath = folder / L"start-up-trace.txt";
    SetEnvironmentVariableW(L"TAVRIN_START_UP_TRACE", tracePath.c_str());
    // A control under the pointer would show its hover look and, half a second later, its tool
    // tip: the pointer must lie off the centred window. Wine moves the display's pointer only
    // under its own grab, so bench/startup-benchmark moves it through the display beforehand.
    POINT pointer{};
    GetCursorPos(&pointer);
    std::printf("pointer at %ld,%ld\n", pointer.x, pointer.y);

    const Candidate candidates[] = {
        {L"Option.exe", folder / L"Option.exe", tavrin::kOptionWindowTitle, false},
        {L"minimal window", bin / L"minimal_window.exe", L"Minimal window", false},
        {L"with children", bin / L"minimal_window.exe", L"Minimal window", true},
        {L"Option before", beforeFolder / L"Option.exe", tavrin::kOptionWindowTitle, false},
    };
    const int kCandidates = beforeProgram.empty() ? 3 : 4;
    std::vector<double> times[4];
    PhaseTimes phases[4];
    WindowCount optionWindows;  // for the second baseline
    for (int run = 0; run < runs; ++run)
        for (int i = 0; i < kCandidates; ++i) {
            const Run one = TimeOne(candidates[i], optionWindows, tracePath, showFrames && run == 0);
            if (one.finalMs < 0) continue;
            if (i == 0) optionWindows = one.windows;
            if (!one.frames.empty()) PrintFrames(one.frames);
            times[i].push_back(one.finalMs);
            phases[i].Add(one.phases);
        }

    // In the order of their medians; the final pixels may come before later phases (pages made
    // after the window was painted).
    std::vector<std::pair<double, std::string>> rows;
    for (const std::string& phase : phases[0].order) rows.emplace_back(Median(phases[0].times[phase]), phase);
    if (!times[0].empty()) rows.emplace_back(Median(times[0]), kFinal);
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::printf("Option.exe's phases (medians, ms from process creation; the step since the one before):\n");
    double before = 0;
    for (const auto& [at, phase] : rows) {
        std::printf("  %-30s %8.1f %+8.1f\n", phase.c_str(), at, at - before);
        before = at;
    }

    if (kCandidates > 3) {
        std::printf("Option.exe before, phases:\n");
        for (const std::string& phase : phases[3].order)
            std::printf("  %-30s %8.1f\n", phase.c_str(), Median(phases[3].times[phase]));
    }
    // Beside each phase of Option's up to its final pixels, the same phase of the minimal window
    // with its windows: the step that Option takes beyond it is Option's own.
    for (int i : {0, 2}) phases[i].times[kFinal] = times[i];
    // (Painting ends at the final pixels: the first paint's mark comes only after them.)
    const std::vector<std::string> compared = {"wWinMain",      "main window controls", "key caps",
                                               "session start", "ShowWindow",           kFinal};
    std::printf("Phase by phase against the minimal window with %d + %d bare windows (medians, ms; steps):\n",
                optionWindows.direct, optionWindows.onPages);
    std::printf("  %-30s %8s %8s %8s %8s %8s\n", "phase", "Option", "step", "windows", "step", "own");
    double optionBefore = 0, baselineBefore = 0;
    for (std::size_t p = 0; p < compared.size(); ++p) {
        if (phases[0].times.find(compared[p]) == phases[0].times.end()) continue;
        const double option = phases[0].At(compared, p);
        const double baseline = phases[2].At(compared, p);
        std::printf("  %-30s %8.1f %+8.1f %8.1f %+8.1f %+8.1f\n", compared[p].c_str(), option,
                    option - optionBefore, baseline, baseline - baselineBefore,
                    (option - optionBefore) - (baseline - baselineBefore));
        optionBefore = option;
        baselineBefore = baseline;
    }
    for (int i = 0; i < kCandidates; ++i)
        std::printf("%-16ls median %8.1f ms over %zu runs\n", candidates[i].name, Median(times[i]),
                    times[i].size());
    std::printf("(with children: the minimal window with %d bare child windows and a page of %d, as Option shows)\n",
                optionWindows.direct - (optionWindows.onPages > 0 ? 1 : 0), optionWindows.onPages);
    if (!times[0].empty() && !times[1].empty())
        std::printf("ratio Option / minimal: %.2f\n", Median(times[0]) / Median(times[1]));
    if (!times[0].empty() && !times[2].empty())
        std::printf("ratio Option / minimal with children: %.2f\n", Median(times[0]) / Median(times[2]));
    if (kCandidates > 3 && !times[3].empty() && !times[1].empty()) {
        std::printf("ratio Option before / minimal: %.2f\n", Median(times[3]) / Median(times[1]));
        std::printf("ratio Option / Option before: %.2f\n", Median(times[0]) / Median(times[3]));
    }
    return 0;
}
