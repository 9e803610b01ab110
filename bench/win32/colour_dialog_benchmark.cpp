// A timed program, not a test: the colour select dialog from creation to its last paint against
// a bare skinned dialog of the same skin (background, outline, no controls), opened the same
// way and alternately, in the staged program folder of the win32 build.
// "Painted" is the moment the thread has no message left but timers (which come after every
// paint), after the dialog was shown: every control has drawn itself once.
//   wine colour_dialog_benchmark.exe [RUNS]
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/win32/benchmark_timing.h"
#include "option/lighting/win32/colour_select_dialog.h"
#include "testing/win32/ui_test_support.h"

namespace {

using namespace tavrin;

void HandleEverything() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// Paints, posted, sent and input messages; a timer due meanwhile waits.
void HandleAllButTimers() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, WM_TIMER - 1, PM_REMOVE) ||
           PeekMessageW(&message, nullptr, WM_TIMER + 1, 0xFFFFFFFF, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// Milliseconds from creation to painted; negative when the dialog was not created.
template <class Dialog>
double OpenOnce(SkinContext& context, HWND owner) {
    HandleEverything();
    const double start = benchmark::Now();
    double elapsed = -1;
    {
        Dialog dialog(context, 0x008FFF);
        if (dialog.CreateModeless(owner)) {
            ShowWindow(dialog.Handle(), SW_SHOW);
            UpdateWindow(dialog.Handle());
            HandleAllButTimers();
            GdiFlush();
            elapsed = (benchmark::Now() - start) * 1e3;
            HandleEverything();  // what waited, outside the timing
        }
    }
    HandleEverything();  // the destruction's own messages
    return elapsed;
}

}  // namespace

namespace tavrin {
// The bare dialog takes a colour it ignores, so both open through the same template.
class BareColourDialog final : public SkinnedWindow {
public:
    BareColourDialog(SkinContext& context, std::uint32_t) : SkinnedWindow(context) {}

protected:
    std::u16string SkinFileName() const override { return u"skin_Color_Select.ini"; }
};
}  // namespace tavrin

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 40;
    test::StagedSkin skin;
    if (!skin.language.Loaded()) {
        std::fprintf(stderr, "no lan.dll beside the program\n");
        return 1;
    }
    std::vector<double> bare, colour;
    // One of each first, unmeasured: the first skin read and class registrations.
    OpenOnce<BareColourDialog>(skin.context, nullptr);
    OpenOnce<ColourSelectDialog>(skin.context, nullptr);
    for (int i = 0; i < runs; ++i) {
        const double b = OpenOnce<BareColourDialog>(skin.context, nullptr);
        const double c = OpenOnce<ColourSelectDialog>(skin.context, nullptr);
        if (b < 0 || c < 0) {
            std::fprintf(stderr, "a dialog could not be created\n");
            return 1;
        }
        bare.push_back(b);
        colour.push_back(c);
    }
    const double bareMedian = benchmark::Median(bare), colourMedian = benchmark::Median(colour);
    std::printf("open to painted, median of %d alternate runs\n", runs);
    std::printf("bare skinned dialog (baseline): %.2f ms\n", bareMedian);
    std::printf("colour select dialog:           %.2f ms = %.2f x baseline\n", colourMedian,
                colourMedian / bareMedian);
    return 0;
}
