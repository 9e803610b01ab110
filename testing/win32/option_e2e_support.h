#pragma once
// Helpers of the end-to-end tests that run the real Option.exe: a fresh program folder per
// case, the process in the test's job, its main window, the skin's button positions on the
// screen, real input through SendInput, and screenshots of the test display.
#include <windows.h>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "common/win32/handles.h"
#include "option/app/main_window_model.h"
#include "option/device/win32/monitor_names.h"
#include "option/settings/settings_block.h"
#include "option/skin/skin_rect.h"
#include "testing/win32/child_process.h"
#include "testing/win32/monitor_test_support.h"
#include "testing/win32/ui_test_support.h"

namespace tavrin::e2e {

namespace fs = std::filesystem;

// The main window's skin file (its title, kOptionWindowTitle, is the Monitor's name for it); its
// controls are named by main_key.
inline constexpr wchar_t kMainSkin[] = L"skin_Config.ini";

// How long a test waits for a state of another process: long enough for a busy machine, so
// that only a wrong state fails.
inline constexpr DWORD kStateWaitMs = 8000;

// Polls `done` until it holds or the time is up; true when it held. The state itself is what
// the caller then asserts, never the time it took.
bool WaitUntil(const std::function<bool()>& done, DWORD timeoutMs = kStateWaitMs);

// The lines of a list box, also of another process's.
std::vector<std::wstring> ListLines(HWND list);
// Waits until the list shows exactly `expected`.
bool WaitLines(HWND list, const std::vector<std::wstring>& expected, DWORD timeoutMs = kStateWaitMs);
// "[a][b]": the lines of a list for a failure message.
std::wstring Joined(const std::vector<std::wstring>& lines);

// The stand-in's apply log once it holds `count` lines, or what it holds when the time is up.
std::vector<std::string> WaitLog(const fs::path& folder, std::size_t count, DWORD timeoutMs = kStateWaitMs);

// A program folder as an installation has it: Option.exe, lan.dll and skins\ from the build's
// bin folder, and an empty config\; at another display scale (test::TestDpi) also that scale's
// skin set, where the build has one.
void StageProgramFolder(const fs::path& folder);
// The skin set that Option in `folder` shows at the test's scale: the scale's set where it is
// staged, else skins\, as Option falls back to it.
fs::path SkinSetFolder(const fs::path& folder);

// Option.exe of `folder`, started in the tests' job; ended when this object goes.
class OptionProcess {
public:
    bool Start(const fs::path& folder);
    // Waits until it has ended; its exit code, or -1 when it did not end in time.
    int WaitExit(DWORD timeoutMs);
    void End() { process_.End(); }
    DWORD Id() const { return process_.Id(); }
    HANDLE Process() const { return process_.Process(); }
    // Its visible top-level window titled `title` (class `className` when given), or null
    // after the time-out.
    HWND WaitWindow(const wchar_t* title, DWORD timeoutMs = 20000, const wchar_t* className = nullptr) const;
    // Its visible top-level windows other than `except`.
    HWND WaitOtherWindow(HWND except, DWORD timeoutMs = 10000) const;
    // Starts it in `folder` and waits for its main window, then until it is idle plus
    // `settleMs`; the window, or null when it did not come.
    HWND StartAndSettle(const fs::path& folder, DWORD settleMs = 500);

private:
    test::ChildProcess process_;
};

// The number of visible top-level windows titled `title`, whoever owns them.
int CountWindows(const wchar_t* title);

// The rectangle of "BUTTONPOS" `key` of the skin file `iniName` in the skin set of `folder`
// (SkinSetFolder).
SkinRect SkinButton(const fs::path& folder, const wchar_t* iniName, int key);
// The rectangle of any `section` / `key` of that skin file.
SkinRect SkinPosition(const fs::path& folder, const wchar_t* iniName, const wchar_t* section,
                      const wchar_t* key);

// The child window of `parent` under the centre of `rect` (client coordinates of `parent`).
HWND ChildAt(HWND parent, const SkinRect& rect);
// A window's text, also of another process's window.
std::wstring TextOf(HWND window);
// Picks an item of the open popup menu `menu` from the keyboard: `downs` presses of Down, each
// awaited until the menu shows its new highlight (a press sent while the one before is still on
// its way can be lost under load), then Return. False when a press changed nothing.
bool ChooseMenuItemByKeys(HWND menu, int downs);

// Real input: the pointer to the screen point, then a left click there.
void ClickAt(POINT screen);
// Clicks the centre of `rect`, given in the client coordinates of `window`.
void ClickButton(HWND window, const SkinRect& rect);
void PressKey(WORD virtualKey, bool withAlt = false);
// The keys pressed in order and released in the reverse order: {VK_SHIFT, VK_HOME} selects to
// the start of a field.
void PressChord(std::initializer_list<WORD> keys);
// Each character as a typed Unicode character, whatever the keyboard layout.
using test::TypeText;

// The settings image in the Monitor's shared area as it is now, read under its mutex; false
// when no Monitor serves one.
bool ReadSharedImage(SettingsBlock& image);

// Waits until nothing is queued for `process` (it is idle), then a little longer for painting.
void Settle(HANDLE process, DWORD extraMs = 300);

// The screen under `window` as a 24-bit BMP in the build's screenshots folder.
bool Screenshot(HWND window, const std::wstring& name);
// The screen under the smallest rectangle that holds all of `windows` (a dialog over its owner,
// a menu that reaches past its window).
bool Screenshot(std::initializer_list<HWND> windows, const std::wstring& name);

}  // namespace tavrin::e2e
