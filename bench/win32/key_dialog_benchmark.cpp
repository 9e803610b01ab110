// A timed program, not a test: the key function dialog from the call that opens it until it is
// painted (its own controls and the current kind's panel), on every panel, against a bare skinned
// dialog of the same skin without controls or panels, opened the same way; they alternate, run
// after run.
// The phases below the ratios say where the time goes: the dialog opened on no kind (no panel
// made), and the decoding of the pictures each skin names, timed on their own in the same runs.
//   wine key_dialog_benchmark.exe [RUNS] [marks]   (default 30; run in build/win32/bin, the staged folder)
// With "marks", each opening writes a line to the debug output where it starts and where it is
// painted, for counting the server requests between them (tools/README.md of the session).
// "Painted" is the moment the dialog's thread has no paint left to do: a thread timer that is
// already due fires only once the queue holds no posted message and no paint.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/win32/benchmark_timing.h"
#include "common/wide_text.h"
#include "option/keys/assignment_entry.h"
#include "option/keys/key_function_model.h"
#include "option/keys/win32/key_capture_panel.h"
#include "option/keys/win32/key_function_dialog.h"
#include "option/keys/win32/low_level_keyboard_hook.h"
#include "option/keys/win32/system_keyboard_layout.h"
#include "option/macros/win32/set_macro_panel.h"
#include "option/settings/text_field.h"
#include "option/skin/win32/bitmap_button.h"
#include "option/skin/win32/menu_frame_hook.h"
#include "option/skin/win32/skinned_button.h"
#include "option/skin/win32/skinned_window.h"
#include "testing/win32/ui_test_support.h"

namespace {

using namespace tavrin;

class BareDialog final : public SkinnedWindow {
public:
    explicit BareDialog(SkinContext& context, bool keepsPictures = false)
        : SkinnedWindow(context), keepsPictures_(keepsPictures) {}

protected:
    SkinFolderKind SkinFolder() const override { return SkinFolderKind::Button; }
    std::u16string SkinFileName() const override { return u"skin_set_button.ini"; }
    bool KeepsPictures() const override { return keepsPictures_; }
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_CLOSE) {
            EndModal(0);
            return 0;
        }
        return SkinnedWindow::OnMessage(message, wParam, lParam);
    }

private:
    bool keepsPictures_;
};

// The baseline with four child windows on the key function dialog's button rectangles, to tell
// the platform's cost of a child window from what the skinned buttons add to it.
enum class Children { HiddenStatic, Static, BareButton, CaptionedButton };
constexpr const char* kChildrenNames[] = {"hidden static windows", "static windows",
                                          "buttons without pictures", "buttons as the dialog's"};

class ChildrenDialog final : public SkinnedWindow {
public:
    ChildrenDialog(SkinContext& context, Children children) : SkinnedWindow(context), children_(children) {}

protected:
    SkinFolderKind SkinFolder() const override { return SkinFolderKind::Button; }
    std::u16string SkinFileName() const override { return u"skin_set_button.ini"; }
    bool CreateControls(const SkinSource& skin) override {
        WindowDc reference(Handle());
        PictureCutter cutter(reference.Get());
        for (const int key : {1, 2, 3, 5}) {
            const RECT r = ToRect(skin.ButtonPosition(key).rect);
            if (children_ == Children::HiddenStatic || children_ == Children::Static) {
                const DWORD shown = children_ == Children::Static ? WS_VISIBLE : 0;
                if (CreateWindowExW(0, L"STATIC", L"", WS_CHILD | shown, r.left, r.top, r.right - r.left,
                                    r.bottom - r.top, Handle(), nullptr, nullptr, nullptr) == nullptr)
                    return false;
                continue;
            }
            auto button = std::make_unique<BitmapButton>(Context());
            if (children_ == Children::BareButton) {
                if (!button->Create(Handle(), r, 100 + key)) return false;
            } else {
                if (!PlaceSkinnedButton(*button, Handle(), skin, key, 100 + key,
                                        CaptionStyle{caption_palette::kPages, kCaptionCentred}, &cutter))
                    return false;
                button->SetCaption(u"Cancel");
            }
            buttons_.push_back(std::move(button));
        }
        return true;
    }
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_CLOSE) {
            EndModal(0);
            return 0;
        }
        return SkinnedWindow::OnMessage(message, wParam, lParam);
    }

private:
    Children children_;
    std::vector<std::unique_ptr<BitmapButton>> buttons_;
};

// One timing: the timer procedure has no other way in.
struct Timing {
    UINT_PTR timer = 0;
    double end = 0;
};
Timing* current = nullptr;
bool marks = false;

void Mark(const char* what) {
    if (marks) OutputDebugStringA(what);
}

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
    Mark("painted\n");

    KillTimer(nullptr, current->timer);
    PostMessageW(dialog, WM_CLOSE, 0, 0);
}

// The pointer away from where the dialogs open: over a button it would light it, and the run
// would time the decoding of a hover picture besides the opening. The move goes as input, as a
// user's would, so that the display's pointer follows (a SetCursorPos before the program's first
// window leaves it where it was).
void ParkPointer() {
    INPUT park{};
    park.type = INPUT_MOUSE;
    park.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    SendInput(1, &park, sizeof park);
}

// Seconds from `open` being called to the dialog painted.
template <class Open>
double Time(Open open) {
    ParkPointer();
    Timing timing;
    current = &timing;
    timing.timer = SetTimer(nullptr, 0, USER_TIMER_MINIMUM, &WhenIdle);
    Sleep(2 * USER_TIMER_MINIMUM);  // due before the clock starts, so it waits for nothing but the paints
    Mark("open\n");
    const double start = benchmark::Now();

    open();
    current = nullptr;
    KillTimer(nullptr, timing.timer);
    return timing.end != 0 ? timing.end - start : -1;
}

// Seconds to decode the five pictures that the "SCREEN" section of `file` names.
double TimePictures(const SkinContext& context, std::u16string_view file) {
    const SkinIni ini(context.reader, SkinFolderPath(context.skinFolder, SkinFolderKind::Button), file);
    const ScreenPictures paths = ini.ReadScreen();
    const double start = benchmark::Now();
    for (const std::u16string* path :
         {&paths.mask, &paths.normal, &paths.over, &paths.down, &paths.disable}) {
        const Picture picture = LoadPicture(ToWide(*path).c_str());
        if (!picture) std::fprintf(stderr, "could not decode %ls\n", ToWide(*path).c_str());
    }
    return benchmark::Now() - start;
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;
    marks = argc > 2 && std::string(argv[2]) == "marks";
    test::StagedSkin skin;
    if (!skin.language.Loaded()) {
        std::fprintf(stderr, "lan.dll not found: run in the staged program folder (build/win32/bin)\n");
        return 1;
    }
    // As the program has it once its first screen is painted.
    MenuFrameHook menuFrames;
    menuFrames.Install();
    DropDownGate gate;
    // The panels of the factories as the program makes them: the hook is installed only while
    // a capture runs, so none is here.
    LowLevelKeyboardHook hook;
    SystemKeyboardLayout layout;
    MacroLibrary library;
    for (int i = 1; i <= 12; ++i) {
        MacroRecord record{};
        SetText(record.name, u"Macro" + std::u16string(1, static_cast<char16_t>(u'0' + i / 10)) +
                                 std::u16string(1, static_cast<char16_t>(u'0' + i % 10)));
        record.repeatCount = 1;
        library.Append(record);
    }
    KeyFunctionDialogServices services{
        skin.context, gate,   MakeKeyCapturePanelFactory(hook, layout), MakeSetMacroPanelFactory(library), {},
        {},           nullptr};
    auto block = std::make_unique<SettingsBlock>();
    ClearSettingsBlock(*block);
    ResetToDefaults(*block, skin.language);
    const ProfileRecord& profile = block->profiles[0];

    // The dialog opened on each panel's kind (disable shares the default key's panel), as a key
    // that holds that kind opens it.
    // `before`: the ratio of the same run before the dialog was made cheaper (the program at the
    // window lookup and back buffer fix, this benchmark, 20 runs).
    struct Variant {
        const char* name;
        KeyCode code;
        AssignmentKind kind;
        std::uint8_t action;  // of the entry, for the kinds that keep one
        std::u16string_view panelSkin;
        double before;
        std::vector<double> times{};
        std::vector<double> pictures{};
    } variants[] = {
        {"default key panel", 4, AssignmentKind::DefaultKey, 0, u"skin_default.ini", 2.17},
        {"keyboard key panel", 20, AssignmentKind::KeyboardKey, 0, u"skin_Keyboard_button.ini", 2.12},
        {"mouse panel (7 buttons)", 241, AssignmentKind::MouseFunction, 0, kMouseChoices.skinFile, 2.88},
        {"media panel (6 buttons)", 106, AssignmentKind::MediaFunction, 0, kMediaChoices.skinFile, 2.69},
        {"macro panel (12 macros)", 152, AssignmentKind::Macro, kActionMacro, u"skin_set_macro.ini", 2.89},
        {"launch panel", 152, AssignmentKind::LaunchApplication, kActionLaunch, u"skin_launchApp.ini", 2.38},
        {"profile panel (3 buttons)", 152, AssignmentKind::ProfileFunction, kActionFirstProfileFunction,
         kProfileFunctionChoices.skinFile, 2.36},
        {"shortcut panel (9 buttons)", 152, AssignmentKind::Shortcut, kActionFirstShortcut + 4,
         kShortcutChoices.skinFile, 3.13},
    };
    std::vector<double> bare, keptBare, noPanel, dialogPictures;
    std::vector<double> withChildren[4];
    const auto openKeyDialog = [&](KeyCode code, AssignmentKind kind, std::uint8_t action) {
        KeyFunctionEdit edit;
        edit.state = KeyFunctionState{code, 4, 45, static_cast<int>(kind)};
        if (action != 0) {
            edit.entry.kind = static_cast<std::uint8_t>(kind);
            edit.entry.action = action;
            if (kind == AssignmentKind::Macro) SetText(edit.entry.macroName, u"Macro07");
            if (kind == AssignmentKind::LaunchApplication) SetText(edit.entry.path, u"C:\\Games\\game.exe");
        }
        return Time([&] { RunKeyFunctionDialog(nullptr, services, edit, profile); });
    };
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
        keptBare.push_back(Time([&] {
            BareDialog window(skin.context, true);
            window.RunModal(nullptr);
        }));
        for (Variant& variant : variants) {
            const double full = openKeyDialog(variant.code, variant.kind, variant.action);
            if (full < 0) {
                std::fprintf(stderr, "run %d: the key function dialog did not come up\n", i);
                return 1;
            }
            variant.times.push_back(full);
            variant.pictures.push_back(TimePictures(skin.context, variant.panelSkin));
        }
        noPanel.push_back(openKeyDialog(4, AssignmentKind{}, 0));
        for (int c = 0; c < 4; ++c) {
            withChildren[c].push_back(Time([&] {
                ChildrenDialog window(skin.context, static_cast<Children>(c));
                window.RunModal(nullptr);
            }));
        }
        dialogPictures.push_back(TimePictures(skin.context, u"skin_set_button.ini"));
    }
    const double bareMedian = benchmark::Median(bare);
    std::printf("opened to painted, median of %d runs each, run in turn\n", runs);
    std::printf("  bare skinned dialog, same skin, no controls (baseline): %7.2f ms\n", bareMedian * 1e3);
    for (const Variant& variant : variants) {
        const double median = benchmark::Median(variant.times);
        std::printf("  key function dialog on the %-27s %7.2f ms  ratio %.2f (before %.2f; goal: at most 2)\n",
                    (std::string(variant.name) + ":").c_str(), median * 1e3, median / bareMedian, variant.before);
    }
    const double noPanelMedian = benchmark::Median(noPanel);
    std::printf("phases (medians)\n");
    std::printf("  the baseline keeping its pictures between openings:     %7.2f ms  (the dialog and its panels do)\n",
                benchmark::Median(keptBare) * 1e3);
    std::printf("  the dialog's five pictures decoded:                     %7.2f ms\n",
                benchmark::Median(dialogPictures) * 1e3);
    std::printf(
        "  key function dialog on no kind (no panel made):        %7.2f ms  (%+.2f ms over the baseline)\n",
        noPanelMedian * 1e3, (noPanelMedian - bareMedian) * 1e3);
    for (int c = 0; c < 4; ++c) {
        std::printf("  the baseline with four %-28s %7.2f ms  (%+.2f ms)\n",
                    (std::string(kChildrenNames[c]) + ":").c_str(), benchmark::Median(withChildren[c]) * 1e3,
                    (benchmark::Median(withChildren[c]) - bareMedian) * 1e3);
    }
    for (const Variant& variant : variants) {
        const double median = benchmark::Median(variant.times);
        std::printf("  %-27s made and shown: %7.2f ms; its five pictures take %5.2f ms to decode (kept after the first opening)\n",
                    variant.name, (median - noPanelMedian) * 1e3, benchmark::Median(variant.pictures) * 1e3);
    }
    return 0;
}
