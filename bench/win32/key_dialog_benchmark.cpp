// A timed program, not a test: the key function dialog from the call that opens it until it is
// painted (every panel made, the current one shown), against a bare skinned dialog of the same
// skin without controls or panels, opened the same way; the two alternate, run after run.
//   wine key_dialog_benchmark.exe [RUNS]     (default 30; run in build/win32/bin, the staged folder)
// "Painted" is the moment the dialog's thread has no paint left to do: a thread timer that is
// already due fires only once the queue holds no posted message and no paint.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/win32/benchmark_timing.h"
#include "option/keys/assignment_entry.h"
#include "option/keys/win32/key_function_dialog.h"
#include "option/skin/win32/menu_frame_hook.h"
#include "option/skin/win32/skinned_window.h"
#include "testing/win32/ui_test_support.h"

namespace {

using namespace tavrin;

class BareDialog final : public SkinnedWindow {
public:
    using SkinnedWindow::SkinnedWindow;

protected:
    SkinFolderKind SkinFolder() const override { return SkinFolderKind::Button; }
    std::u16string SkinFileName() const override { return u"skin_set_button.ini"; }
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_CLOSE) {
            EndModal(0);
            return 0;
        }
        return SkinnedWindow::OnMessage(message, wParam, lParam);
    }
};

// One timing: the timer procedure has no other way in.
struct Timing {
    UINT_PTR timer = 0;
    double end = 0;
};
Timing* current = nullptr;

BOOL CALLBACK FindShownDialog(HWND window, LPARAM found) {
    wchar_t name[16] = {};
    GetClassNameW(window, name, 16);
    if (IsWindowVisible(window) && lstrcmpW(name, L"#32770") == 0) {
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
    }
    return TRUE;
}

void CALLBACK WhenIdle(HWND, UINT, UINT_PTR, DWORD) {
    if (current == nullptr || current->end != 0) return;
    HWND dialog = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), &FindShownDialog, reinterpret_cast<LPARAM>(&dialog));
    if (dialog == nullptr || (HIWORD(GetQueueStatus(QS_PAINT)) & QS_PAINT) != 0) return;
    current->end = benchmark::Now();

    KillTimer(nullptr, current->timer);
    PostMessageW(dialog, WM_CLOSE, 0, 0);
}

// Seconds from `open` being called to the dialog painted.
template <class Open>
double Time(Open open) {
    Timing timing;
    current = &timing;
    timing.timer = SetTimer(nullptr, 0, USER_TIMER_MINIMUM, &WhenIdle);
    Sleep(2 * USER_TIMER_MINIMUM);  // due before the clock starts, so it waits for nothing but the paints
    const double start = benchmark::Now();

    open();
    current = nullptr;
    KillTimer(nullptr, timing.timer);
    return timing.end != 0 ? timing.end - start : -1;
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;
    test::StagedSkin skin;
    if (!skin.language.Loaded()) {
        std::fprintf(stderr, "lan.dll not found: run in the staged program folder (build/win32/bin)\n");
        return 1;
    }
    MenuFrameHook menuFrames;
    menuFrames.Install();
    DropDownGate gate;
    KeyFunctionDialogServices services{skin.context, gate, {}, {}, {}, {}, nullptr};
    auto block = std::make_unique<SettingsBlock>();
    ClearSettingsBlock(*block);
    ResetToDefaults(*block, skin.language);
    const ProfileRecord& profile = block->profiles[0];

    // The dialog opened on three kinds: a panel without controls, a row of six, a row of nine.
    struct Variant {
        const char* name;
        KeyCode code;
        AssignmentKind kind;
        std::vector<double> times;
    } variants[] = {
        {"default key panel", 4, AssignmentKind::DefaultKey, {}},
        {"media panel (6 buttons)", 106, AssignmentKind::MediaFunction, {}},
        {"shortcut panel (9 buttons)", 152, AssignmentKind::Shortcut, {}},
    };
    std::vector<double> bare;
    for (int i = 0; i < runs; ++i) {
        const double plain = Time([&] {
            BareDialog window(skin.context);
            window.RunModal(nullptr);
        });
        if (plain < 0) {
            std::fprintf(stderr, "run %d: the bare dialog did not come up\n", i);
            return 1;
        }
        bare.push_back(plain);
        for (Variant& variant : variants) {
            KeyFunctionState state{variant.code, 4, 45, static_cast<int>(variant.kind)};
            KeyAssignment pending{};
            pending.kind = static_cast<std::uint8_t>(variant.kind);
            pending.action = 53;
            const double full =
                Time([&] { RunKeyFunctionDialog(nullptr, services, state, pending, profile); });
            if (full < 0) {
                std::fprintf(stderr, "run %d: the key function dialog did not come up\n", i);
                return 1;
            }
            variant.times.push_back(full);
        }
    }
    const double bareMedian = benchmark::Median(bare);
    std::printf("opened to painted, median of %d runs each, run in turn\n", runs);
    std::printf("  bare skinned dialog, same skin, no controls (baseline): %7.2f ms\n", bareMedian * 1e3);
    for (const Variant& variant : variants) {
        const double median = benchmark::Median(variant.times);
        std::printf("  key function dialog on the %-27s %7.2f ms  ratio %.2f (goal: at most 2)\n",
                    (std::string(variant.name) + ":").c_str(), median * 1e3, median / bareMedian);
    }
    return 0;
}
