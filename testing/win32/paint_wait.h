#pragma once
// Waiting until windows have finished painting, before the screen under them is read. A window
// of a dialog's thread or of another process paints when its thread gets to it; under Wine an
// empty update region only says that its paint has begun, and RedrawWindow with RDW_UPDATENOW
// from outside may return before the paint reaches the screen, so a test reading the screen
// right after either would now and then see the window half painted.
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
