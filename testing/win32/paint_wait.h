#pragma once
// Waiting until windows have finished painting, before the screen under them is read. Under
// Wine a thread cannot make another thread's window paint and wait for it (RedrawWindow with
// RDW_UPDATENOW returns at once), so a test that reads the screen of a window of a dialog's
// thread, or of another process, would otherwise see it half painted now and then.
#include <windows.h>

namespace tavrin::test {

// True once `window` and the visible windows inside it have nothing left to paint and the
// threads that own them have come back from the paint they were in; what this process painted
// is on the screen then. Windows of the calling thread are painted here. False when that did not
// happen within `timeoutMs` (a hung owner, a window that invalidates itself without end); the
// caller may still read what there is.
bool WaitPainted(HWND window, DWORD timeoutMs = 5000);

// The same for each visible top-level window, of any process, that overlaps `area` (screen
// coordinates): what a screenshot of the area shows.
bool WaitAreaPainted(const RECT& area, DWORD timeoutMs = 5000);

}  // namespace tavrin::test
