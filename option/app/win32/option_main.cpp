// Option.exe: one instance, the program folder, GDI+, and the main window run modally; the
// process ends when the window closes. What is released on the way down goes in the reverse
// order of its making: the window and its services first, GDI+ next, then the popup-menu hook,
// and the single-instance mutex last.
#include <windows.h>
#include <objidl.h>  // left out by WIN32_LEAN_AND_MEAN; GDI+ needs it
#include <gdiplus.h>

#include <functional>
#include <new>
#include <string>

#include "common/wide_text.h"
#include "common/win32/display_awareness.h"
#include "common/win32/handles.h"
#include "common/win32/language_library.h"
#include "common/win32/start_up_trace.h"
#include "common/win32/trace.h"
#include "common/win32/user_handles.h"
#include "option/app/confirm_variant.h"
#include "option/app/session_view_relay.h"
#include "option/app/skin_set_move.h"
#include "option/app/start_up_failure.h"
#include "option/app/win32/confirm_dialog.h"
#include "option/app/win32/main_window.h"
#include "option/app/win32/option_services.h"
#include "option/app/win32/profile_file_dialogs.h"
#include "option/app/win32/shell_execute_opener.h"
#include "option/device/session_macro_store.h"
#include "option/keys/win32/key_capture_panel.h"
#include "option/keys/win32/key_function_dialog.h"
#include "option/keys/win32/keyboard_map_page.h"
#include "option/keys/win32/low_level_keyboard_hook.h"
#include "option/keys/win32/system_keyboard_layout.h"
#include "option/lighting/win32/advanced_page.h"
#include "option/lighting/win32/colour_select_dialog.h"
#include "option/lighting/win32/lighting_page.h"
#include "option/macros/win32/macro_manager_window.h"
#include "option/macros/win32/set_macro_panel.h"
#include "option/macros/win32/tick_count_clock.h"
#include "option/skin/drop_down_gate.h"
#include "option/skin/win32/menu_frame_hook.h"
#include "option/skin/win32/profile_skin_reader.h"
#include "lan/string_numbers.h"

namespace tavrin {
namespace {

constexpr wchar_t kSingleInstanceMutex[] = L"TAVRIN_VX60_Gaming_Keyboard_configure";
constexpr int kIconResource = 101;

class GdiplusSession {
public:
    GdiplusSession() {
        Gdiplus::GdiplusStartupInput input;  // version 1
        if (Gdiplus::GdiplusStartup(&token_, &input, nullptr) != Gdiplus::Ok) {
            TraceLine(L"GdiplusStartup failed\n");
            token_ = 0;
        }
    }
    ~GdiplusSession() {
        if (token_ != 0) Gdiplus::GdiplusShutdown(token_);
    }
    GdiplusSession(const GdiplusSession&) = delete;
    GdiplusSession& operator=(const GdiplusSession&) = delete;

private:
    ULONG_PTR token_ = 0;
};

// The program's icon at one size, loaded unshared so that it is the program's to destroy.
Icon ProgramIcon(HINSTANCE instance, int size) {
    Icon icon(static_cast<HICON>(
        LoadImageW(instance, MAKEINTRESOURCEW(kIconResource), IMAGE_ICON, size, size, LR_DEFAULTCOLOR)));
    if (!icon) TraceFailure(L"LoadImageW(icon)");
    return icon;
}

// A plain message box: what failed may be the skin that the program's own dialogs are drawn from.
void ShowStartUpFailure(const LanguageLookup& language, unsigned reasonString) noexcept {
    try {
        const std::wstring text = ToWide(StartUpFailureText(language, reasonString));
        MessageBoxW(nullptr, text.c_str(), L"TAVRIN VX60 Option", MB_OK | MB_ICONERROR);
    } catch (...) {
        MessageBoxW(nullptr, L"TAVRIN VX60 Option cannot start.", L"TAVRIN VX60 Option", MB_OK | MB_ICONERROR);
    }
}

// For a failure after the program's own language lookup is gone.
void ShowStartUpFailure(unsigned reasonString) noexcept {
    try {
        const LanguageLibrary language(ProgramFolderOf(nullptr));
        ShowStartUpFailure(language, reasonString);
    } catch (...) {
        ShowStartUpFailure(NoLanguage(), reasonString);
    }
}

// The macro page's selected macro, handed to the page made again at a move to another skin set,
// as the user's own click on its line would select it.
std::function<void(SkinnedPage&)> KeepMacroSelection(SkinnedPage& page) {
    const MacroEditor* editor = static_cast<MacroManagerWindow&>(page).Editor();
    const int selected = editor != nullptr ? editor->SelectedMacro() : -1;
    if (selected < 0) return nullptr;
    return [selected](SkinnedPage& remade) {
        HWND list = static_cast<MacroManagerWindow&>(remade).MacroList().Handle();
        if (SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(selected), 0) == LB_ERR) return;
        SendMessageW(remade.PageWindow(), WM_COMMAND, MAKEWPARAM(MacroManagerWindow::kMacroListId, LBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(list));
    };
}

int RunOption(HINSTANCE instance) {
    MarkStartUp(L"wWinMain");
    DeclareDisplayScaleAwareness();
    MutexHandle single(CreateMutexW(nullptr, FALSE, kSingleInstanceMutex));
    if (!single) {
        TraceFailure(L"CreateMutexW");
    } else if (GetLastError() == ERROR_ALREADY_EXISTS) {
        return 0;  // the first instance stays as it is, untouched and not brought forward
    }
    const std::wstring programFolder = ProgramFolderOf(nullptr);
    // Removed when the process ends, after the window. Installed once the window has been
    // painted, before the user's first input: the hook sees every message sent on the thread,
    // which under Wine made each window of the start several times as dear to make and show.
    MenuFrameHook menuHook;
    GdiplusSession gdiplus;

    const Icon icon = ProgramIcon(instance, GetSystemMetrics(SM_CXICON));
    const Icon smallIcon = ProgramIcon(instance, GetSystemMetrics(SM_CXSMICON));
    SessionViewRelay relay;
    OptionServices services(programFolder, relay);
    ProfileSkinReader reader;
    // The set of the monitor the window opens on, centred in its work area.
    const DisplayScale scale = ChosenSkinScale(
        WorkAreaDpi(), [&programFolder](DisplayScale each) { return SkinSetInstalled(programFolder, each); });
    SkinContext context{reader, services.Language(), SkinSetFolder(programFolder, scale), nullptr, u"", scale};
    ShellExecuteOpener opener;
    ProfileFileDialogs dialogs(programFolder);
    DropDownGate dropDownGate;  // one for the program: the 200 ms rule spans every drop-down
    // The key capture panel and the macro recorder share it; declared before the window so that
    // it outlives every target and is removed last.
    LowLevelKeyboardHook keyboardHook;
    SystemKeyboardLayout keyboardLayout;  // the thread's layout at each call: legends follow a switch
    KeyFunctionDialogServices keyFunctions{context,
                                           dropDownGate,
                                           MakeKeyCapturePanelFactory(keyboardHook, keyboardLayout),
                                           MakeSetMacroPanelFactory(services.State().Macros()),
                                           {}};
    ProgramState& state = services.State();
    MainWindow window(context, services, opener, dialogs, icon.Get(), smallIcon.Get());
    // Pages are made again, each from its maker, whenever the window moves to another skin set.
    window.SetPage(PageKind::Lighting, [&] {
        return std::make_unique<LightingPage>(context, state.WorkingSettings(), dropDownGate, &RunColourSelectDialog);
    });
    window.SetPage(PageKind::Keyboard, [&] {
        return std::make_unique<KeyboardMapPage>(
            context, state.WorkingSettings(), state.PendingEntry(), keyboardLayout,
            [&keyFunctions](HWND owner, KeyFunctionEdit& edit, const ProfileRecord& profile) {
                return RunKeyFunctionDialog(owner, keyFunctions, edit, profile);
            });
    });
    window.SetPage(PageKind::Advanced,
                   [&] { return std::make_unique<AdvancedPage>(context, state.WorkingSettings(), dropDownGate); });

    TickCountClock tickClock;
    SessionMacroStore macroStore(services.Store());
    const MacroManagerServices macroServices{
        state.Macros(),
        state.WorkingSettings(),
        state.PendingEntry(),
        macroStore,
        keyboardHook,
        tickClock,
        keyboardLayout,
        state.MacroManager(),
        window,
        [&context](HWND owner) { ConfirmDialog(context, ConfirmVariant::SelectMacroFirst).Run(owner); },
        [&context](HWND owner) {
            return ConfirmDialog(context, ConfirmVariant::DeleteMacro).Run(owner) == IDOK;
        }};
    window.SetPage(
        PageKind::Macro,
        [&] { return std::make_unique<MacroManagerWindow>(context, MacroManagerForm::Page, macroServices); },
        &KeepMacroSelection);
    window.SetMacroManagerRunner([&context, &macroServices](HWND owner) {
        MacroManagerWindow manager(context, MacroManagerForm::Modal, macroServices);
        manager.RunManager(owner);
    });
    window.SetMenuFrameHook(&menuHook);
    relay.Bind(&window);
    const INT_PTR result = window.Run();
    relay.Bind(nullptr);
    if (const unsigned reason = window.StartUpFailure(); reason != 0) {
        ShowStartUpFailure(services.Language(), reason);
        return 1;
    }
    return result == -1 ? 1 : 0;
}

}  // namespace
}  // namespace tavrin

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    try {
        return tavrin::RunOption(instance);
    } catch (const std::bad_alloc&) {
        tavrin::TraceLine(L"Option ended by an exception\n");
        tavrin::ShowStartUpFailure(tavrin::kOutOfMemoryReasonString);
        return 1;
    } catch (...) {
        tavrin::TraceLine(L"Option ended by an exception\n");
        tavrin::ShowStartUpFailure(tavrin::kUnexpectedFailureReasonString);
        return 1;
    }
}
