// Timed comparison, run by hand under Wine: the lighting page's refresh (48 swatches, the row
// lamps, the sliders, four captions and the mode's layout) against one forced repaint of the
// same page in the same state (the page and every control invalidated and painted), and against
// the advanced page's refresh, side by side, each measured from the call until the page and its
// controls have painted.
//   wine lighting_refresh_benchmark.exe [rounds [--parts] [--without-menu-hook]]
// Each round refreshes both pages to a profile that differs in everything they show but the
// lighting mode, to one that differs in the mode too (the lighting page hides and shows its
// row lamps and a slider), and to the same profile again (nothing to change); after each refresh
// of the lighting page comes its forced repaint, or before it in every other round. The phases of
// the lighting page's refresh are printed beside. With --parts it then times the pieces a
// refresh is made of, each alone.
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "bench/win32/benchmark_timing.h"
#include "common/win32/back_buffer.h"
#include "common/win32/gdi_handles.h"
#include "option/lighting/lighting_page_model.h"
#include "option/lighting/win32/advanced_page.h"
#include "option/lighting/win32/lighting_page.h"
#include "option/skin/win32/menu_frame_hook.h"
#include "testing/win32/control_test_support.h"
#include "testing/win32/ui_test_support.h"

namespace {

using namespace tavrin;

class QuietHost final : public PageHost {
public:
    void RefreshAll() override {}
    void RefreshAllKeyButtons() override {}
};

// Profiles 0, 1 and 2 differ in every field either page shows, but 0 and 1 share mode 0;
// profile 2 is in mode 5.
void FillProfiles(SettingsBlock& block) {
    ClearSettingsBlock(block);
    ResetToDefaults(block, NoLanguage());
    for (int p = 0; p < 3; ++p) {
        ProfileRecord& profile = block.profiles[p];
        profile.LtSwitch = p == 2 ? 5 : 0;
        profile.LtControl = 1 + 3 * p;
        profile.LtPulsation = 3 + 3 * p;
        profile.LtTimeout = 4 + p;
        profile.ColorOptions[0] = 2 + 2 * p;
        profile.ColorOptions[1] = p % 2;
        for (int row = 0; row < kColourRows; ++row) profile.ColorFlag[row] = static_cast<std::uint8_t>((row + p) % 2);
        for (int set = 0; set < kColourSets; ++set)
            for (int row = 0; row < kColourRows; ++row)
                StoreSwatchColour(profile, set, row, RGB(40 * set + 20 * p, 30 * row, 200 - 80 * p));
        profile.PollingRate = p;
        profile.ModifyKey[kAdvancedSwitchIndex] = p % 2;
        profile.ReportDelayTimes = 2 << p;
    }
}

struct Timing {
    double call = 0;   // Refresh itself: the state set, the windows invalidated
    double total = 0;  // until the page and its children have painted
};

// The phases of the lighting page's refresh, each from the previous mark, in the order met.
struct PhaseTimes {
    std::vector<const char*> names;
    std::vector<std::vector<double>> times;
    double last = 0;
    std::size_t next = 0;

    void Start() {
        next = 0;
        last = benchmark::Now();
    }
    void Mark(const char* name) {
        const double now = benchmark::Now();
        if (next == names.size()) {
            names.push_back(name);
            times.emplace_back();
        }
        times[next++].push_back(now - last);
        last = now;
    }
};

// One refresh of `page`, until it and its children have painted.
Timing TimedRefresh(SkinnedPage& page, PhaseTimes* phases = nullptr) {
    if (phases != nullptr) phases->Start();
    const double start = benchmark::Now();
    page.Refresh();
    const double called = benchmark::Now();
    RedrawWindow(page.PageWindow(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    GdiFlush();
    if (phases != nullptr) phases->Mark("painted");
    return {called - start, benchmark::Now() - start};
}

// The baseline: the page and every control invalidated and painted, with nothing changed.
double TimedRepaint(SkinnedPage& page) {
    const double start = benchmark::Now();
    RedrawWindow(page.PageWindow(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    GdiFlush();
    return benchmark::Now() - start;
}


// A window that paints nothing: the window system's share of any paint.
LRESULT CALLBACK EmptyPaint(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        BeginPaint(window, &paint);
        EndPaint(window, &paint);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// The pieces one refresh is made of, each alone on the lighting page's own windows (medians):
// where a child paint and a show or hide spend their time.
void ProbeParts(LightingPage& page, int rounds) {
    ColourSwatchButton& swatch = const_cast<ColourSwatchButton&>(page.Swatch(2, 3));
    HWND swatchWindow = swatch.Handle();
    HWND pageWindow = page.PageWindow();
    RECT client{};
    GetClientRect(swatchWindow, &client);
    const int width = client.right, height = client.bottom;
    // Beside the grid, where the page shows nothing: an owner-drawn button that nobody draws and
    // a window of its own class that paints nothing.
    HWND bare = CreateWindowExW(0, L"BUTTON", L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 5, 350, width, height,
                                pageWindow, reinterpret_cast<HMENU>(9999), GetModuleHandleW(nullptr), nullptr);
    WNDCLASSW emptyClass{};
    emptyClass.lpfnWndProc = EmptyPaint;
    emptyClass.hInstance = GetModuleHandleW(nullptr);
    emptyClass.lpszClassName = L"TavrinEmptyPaint";
    RegisterClassW(&emptyClass);
    HWND empty = CreateWindowExW(0, emptyClass.lpszClassName, L"", WS_CHILD | WS_VISIBLE, 100, 350, width, height,
                                 pageWindow, nullptr, GetModuleHandleW(nullptr), nullptr);
    const auto settle = [&] { RedrawWindow(pageWindow, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN); };
    settle();
    const auto timed = [&](const char* what, auto&& step) {
        std::vector<double> times;
        for (int i = 0; i < rounds; ++i) {
            const double start = benchmark::Now();
            step(i);
            GdiFlush();
            times.push_back(benchmark::Now() - start);
        }
        std::printf("  %-62s %8.3f ms\n", what, benchmark::Median(times) * 1e3);
        settle();
    };
    const auto paint = [](HWND window) {
        InvalidateRect(window, nullptr, FALSE);
        UpdateWindow(window);
    };
    std::printf("parts, medians of %d\n", rounds);
    timed("a server round trip (GetPropW)", [&](int) { GetPropW(swatchWindow, L"tavrin.window"); });
    timed("window painting nothing: invalidated and painted", [&](int) { paint(empty); });
    timed("owner-drawn button drawing nothing: invalidated and painted", [&](int) { paint(bare); });
    timed("swatch: invalidated and painted", [&](int) { paint(swatchWindow); });
    timed("swatch: a new colour drawn at once (ShowSwatchColour)",
          [&](int i) { swatch.ShowSwatchColour(RGB(10, 20, i % 200), nullptr); });
    {
        WindowDc window(swatchWindow);
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        Bitmap dib(CreateDIBSection(window.Get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        Bitmap device(CreateCompatibleBitmap(window.Get(), width, height));
        MemoryDc memory(window.Get());
        timed("swatch-sized back buffer made and dropped (BackBuffer)",
              [&](int) { BackBuffer back(window.Get(), width, height); });
        timed("device bitmap selected into a context and out",
              [&](int) { Selection selected(memory.Get(), device.Get()); });
        timed("device-independent bitmap selected into a context and out",
              [&](int) { Selection selected(memory.Get(), dib.Get()); });
    }
    timed("swatch: hidden and shown (ShowWindow)", [&](int) {
        ShowWindow(swatchWindow, SW_HIDE);
        ShowWindow(swatchWindow, SW_SHOWNA);
    });
    const UINT still = SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE;
    timed("swatch: hidden and shown without redraw (SWP_NOREDRAW)", [&](int) {
        SetWindowPos(swatchWindow, nullptr, 0, 0, 0, 0, still | SWP_NOREDRAW | SWP_HIDEWINDOW);
        SetWindowPos(swatchWindow, nullptr, 0, 0, 0, 0, still | SWP_NOREDRAW | SWP_SHOWWINDOW);
    });
    InvalidateRect(pageWindow, nullptr, FALSE);
    timed("swatch: disabled and enabled on screen", [&](int) {
        EnableWindow(swatchWindow, FALSE);
        EnableWindow(swatchWindow, TRUE);
    });
    ShowWindow(swatchWindow, SW_HIDE);
    timed("swatch: disabled and enabled while hidden", [&](int) {
        EnableWindow(swatchWindow, FALSE);
        EnableWindow(swatchWindow, TRUE);
    });
    ShowWindow(swatchWindow, SW_SHOWNA);
    timed("swatch: tool tip text", [&](int) { swatch.SetTooltip(u"#123456", true); });
    const RECT grid{kGridCover.left, kGridCover.top, kGridCover.right, kGridCover.bottom};
    timed("page: the grid area invalidated and painted", [&](int) {
        InvalidateRect(pageWindow, &grid, FALSE);
        UpdateWindow(pageWindow);
    });
    DestroyWindow(empty);
    DestroyWindow(bare);
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    Gdiplus::GdiplusStartupInput input;
    ULONG_PTR gdiplus = 0;
    if (Gdiplus::GdiplusStartup(&gdiplus, &input, nullptr) != Gdiplus::Ok) {
        std::printf("GDI+ did not start\n");
        return 1;
    }
    {
        test::StagedSkin skin;
        if (!skin.language.Loaded()) {
            std::printf("lan.dll not found beside the program\n");
            return 1;
        }
        auto lightingImage = std::make_unique<SettingsBlock>();
        auto advancedImage = std::make_unique<SettingsBlock>();
        FillProfiles(*lightingImage);
        FillProfiles(*advancedImage);
        DropDownGate gate;
        QuietHost pageHost;
        test::RecordingHost lightingHost, advancedHost;
        LightingPage lighting(skin.context, *lightingImage, gate, nullptr);
        AdvancedPage advanced(skin.context, *advancedImage, gate);
        const RECT area{0, 0, 820, 380};
        if (!lightingHost.Open(820, 380) || !advancedHost.Open(820, 380) ||
            !lighting.CreatePage(lightingHost.Handle(), area, pageHost) ||
            !advanced.CreatePage(advancedHost.Handle(), area, pageHost)) {
            std::printf("the pages could not be made\n");
            return 1;
        }
        ShowWindow(lighting.PageWindow(), SW_SHOW);
        ShowWindow(advanced.PageWindow(), SW_SHOW);
        test::Settle(200);
        // As in the program, where the menu frames' hook is on the thread from the first paint:
        // under Wine it makes every message sent in the thread dearer.
        MenuFrameHook menuFrames;
        bool withHook = true;
        for (int i = 2; i < argc; ++i)
            if (std::strcmp(argv[i], "--without-menu-hook") == 0) withHook = false;
        if (withHook) menuFrames.Install();

        std::vector<Timing> lighting1, advanced1, lighting2, advanced2, lightingSame, advancedSame;
        std::vector<double> repaint1, repaint2, repaintSame;
        PhaseTimes phases1, phases2, phasesSame;
        struct Case {
            std::vector<Timing>* lighting;
            std::vector<Timing>* advanced;
            std::vector<double>* repaint;
            PhaseTimes* phases;
        };
        // Both pages to `profile`, timed into the lists; which page goes first alternates so
        // that neither always meets the other's warm caches, and so does the lighting page's
        // forced repaint: after its refresh in even rounds, before it in odd ones (in the state
        // of the previous step, which for the mode change is the other mode).
        const auto both = [&](int round, int profile, const Case* timed) {
            lightingImage->CurrentProfile = profile;
            advancedImage->CurrentProfile = profile;
            Timing a{}, b{};
            double repaint = 0;
            PhaseTimes* phases = timed != nullptr ? timed->phases : nullptr;
            if (round % 2 == 0) {
                a = TimedRefresh(lighting, phases);
                repaint = TimedRepaint(lighting);
                b = TimedRefresh(advanced);
            } else {
                b = TimedRefresh(advanced);
                repaint = TimedRepaint(lighting);
                a = TimedRefresh(lighting, phases);
            }
            if (timed != nullptr) {
                timed->lighting->push_back(a);
                timed->advanced->push_back(b);
                timed->repaint->push_back(repaint);
            }
            test::Settle(0);
        };
        const Case another{&lighting1, &advanced1, &repaint1, &phases1};
        const Case modeChange{&lighting2, &advanced2, &repaint2, &phases2};
        const Case same{&lightingSame, &advancedSame, &repaintSame, &phasesSame};
        PhaseTimes* marking = nullptr;
        lighting.SetPhaseMark([&](const char* phase) {
            if (marking != nullptr) marking->Mark(phase);
        });
        for (int round = 0; round < rounds; ++round) {
            marking = nullptr;
            both(round, 0, nullptr);
            marking = &phases1;
            both(round, 1, &another);
            marking = &phases2;
            both(round, 2, &modeChange);
            marking = &phasesSame;
            both(round, 2, &same);
        }
        marking = nullptr;
        lighting.SetPhaseMark(nullptr);
        const auto report = [](const char* what, const std::vector<Timing>& page, const std::vector<Timing>& base,
                               double Timing::*part) {
            std::vector<double> mine, theirs;
            for (const Timing& t : page) mine.push_back(t.*part);
            for (const Timing& t : base) theirs.push_back(t.*part);
            const double a = benchmark::Median(mine), b = benchmark::Median(theirs);
            std::printf("%-42s lighting %8.3f ms   advanced (baseline) %8.3f ms   ratio %.2f\n", what, a * 1e3,
                        b * 1e3, b > 0 ? a / b : 0.0);
        };
        std::printf("medians of %d rounds\n", rounds);
        report("another profile, same mode, the call:", lighting1, advanced1, &Timing::call);
        report("another profile, same mode, painted:", lighting1, advanced1, &Timing::total);
        report("another profile and mode, the call:", lighting2, advanced2, &Timing::call);
        report("another profile and mode, painted:", lighting2, advanced2, &Timing::total);
        report("the same profile, the call:", lightingSame, advancedSame, &Timing::call);
        report("the same profile, painted:", lightingSame, advancedSame, &Timing::total);
        const auto against = [](const char* what, const std::vector<Timing>& page, const std::vector<double>& base) {
            std::vector<double> mine;
            for (const Timing& t : page) mine.push_back(t.total);
            const double a = benchmark::Median(mine), b = benchmark::Median(base);
            std::printf("%-42s lighting %8.3f ms   forced repaint (baseline) %8.3f ms   ratio %.2f\n", what,
                        a * 1e3, b * 1e3, b > 0 ? a / b : 0.0);
        };
        std::printf("the lighting page's refresh, painted, against one forced repaint of it\n");
        against("another profile, same mode:", lighting1, repaint1);
        against("another profile and mode:", lighting2, repaint2);
        against("the same profile:", lightingSame, repaintSame);
        const auto phases = [](const char* what, const PhaseTimes& times) {
            std::printf("phases, %s (medians, ms):", what);
            for (std::size_t i = 0; i < times.names.size(); ++i)
                std::printf(" %s %.3f", times.names[i], benchmark::Median(times.times[i]) * 1e3);
            std::printf("\n");
        };
        phases("another profile, same mode", phases1);
        phases("another profile and mode", phases2);
        phases("the same profile", phasesSame);
        for (int i = 2; i < argc; ++i)
            if (std::strcmp(argv[i], "--parts") == 0) ProbeParts(lighting, rounds);
    }
    Gdiplus::GdiplusShutdown(gdiplus);
    return 0;
}
