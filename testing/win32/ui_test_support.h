#pragma once
// Helpers of the page and dialog tests: the staged skin and lan.dll of the program folder,
// scripted real input from a second thread while the test's thread sits in a modal loop (a
// dialog's or a menu's), finding the windows that loop shows, screenshots, and pixels read
// back from the screen, from a window and from a picture.
#include <windows.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "common/display_scale.h"
#include "common/win32/language_library.h"
#include "option/skin/win32/picture.h"
#include "option/skin/win32/profile_skin_reader.h"
#include "option/skin/win32/skin_context.h"

namespace tavrin::test {

// The folder of the test program, ending in a backslash: the staged program folder.
std::wstring ProgramFolder();

// The skin context of the staged program folder: its "skins\" and its lan.dll.
struct StagedSkin {
    ProfileSkinReader reader;
    LanguageLibrary language{ProgramFolder()};
    SkinContext context{reader, language, SkinFolder(), nullptr, {}, {}};
    static std::u16string SkinFolder();
};

// Runs `script` on a thread of its own; the test's thread keeps handling its messages (in a
// modal loop, or in PumpWhileScripting) meanwhile. Joined by Join or the destructor.
class InputScript {
public:
    explicit InputScript(std::function<void()> script);
    ~InputScript();
    bool Done() const { return done_; }
    void Join();

private:
    std::atomic<bool> done_{false};
    std::thread thread_;
};

// Handles this thread's messages until the script is done (or `timeoutMs`); false on timeout.
bool PumpWhileScripting(const InputScript& script, DWORD timeoutMs = 20000);

// A visible top-level window of `thread` of class `className` (any class when null) whose
// owner is `owner` (any when null), waited for up to `timeoutMs` and then until it has painted;
// nullptr when none came.
HWND WaitForWindow(DWORD thread, const wchar_t* className, HWND owner, DWORD timeoutMs = 5000);
// True once no visible window of `thread` of class `className` is left (up to `timeoutMs`).
bool WaitForNoWindow(DWORD thread, const wchar_t* className, DWORD timeoutMs = 5000);

// Text typed as Unicode characters (any character, no layout involved).
void TypeText(std::wstring_view text);
// The window's text, asked across threads.
std::wstring TextOf(HWND window);
// The text of the tool tip that `thread` shows now; empty while it shows none.
std::wstring ShownToolTipText(DWORD thread);
// The text that the tool tip holding `tool` (a window registered by its handle) has for it,
// shown or not; "(no tool tip)" while none of the tool's thread holds it.
std::wstring ToolTipTextOf(HWND tool);

// The display scale the test runs at: the dots per inch that TAVRIN_TEST_DPI names (set by the
// entries of a scale, cmake/Tavrin.cmake), 0 when the test runs outside such an entry.
unsigned TestDpi();
// The skin set that Option picks at that scale (100 % outside a scale's entry).
DisplayScale TestSkinScale();

// The screen rectangle `area` saved as build/win32/screenshots/<name>.bmp (next to the program
// folder; build/win32/screenshots_dpi<dpi>/ at the scale TestDpi names) once the windows over it
// have painted (WaitAreaPainted); true when written. Names are lower case, digits and "_", and
// each view has one name, taken by one test; a name spelled otherwise is refused.
bool SaveScreenshot(const RECT& area, const std::wstring& name);

// Pixels read back, as 0x00RRGGBB, row by row from the top; empty when they could not be read.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> colours;
    bool Empty() const { return colours.empty(); }
    // The pixel at x, y; kNone outside them.
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;
    std::uint32_t At(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height || Empty()) return kNone;
        return colours[static_cast<std::size_t>(y) * width + x];
    }
    // The pixels inside `part` (clipped to these).
    Pixels Part(const RECT& part) const;
};

// What the screen shows in `area` (screen coordinates) once the windows over it, of any thread
// or process, have painted.
Pixels ScreenPixels(const RECT& area);
// What the screen shows of the client area of `window`.
Pixels ScreenPixelsOf(HWND window);
// The client area of `window` as the window's own drawing context holds it at this moment: what
// an erase or a paint left there, before the screen is brought up to date.
Pixels WindowPixels(HWND window);
// The part `part` of a picture (the picture's own coordinates).
Pixels PicturePixels(const Picture& picture, const RECT& part);
// Whether `shown` is the picture `expected` rather than `other` (both of its size): of the pixels
// where the two pictures differ, at least four in five have the colour of `expected`, so that a
// caption drawn over the picture does not hide which one is shown.
bool ShowsRatherThan(const Pixels& shown, const Pixels& expected, const Pixels& other);

}  // namespace tavrin::test
