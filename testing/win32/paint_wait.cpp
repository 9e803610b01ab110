#include "testing/win32/paint_wait.h"

#include <algorithm>
#include <vector>

namespace tavrin::test {
namespace {

BOOL CALLBACK AddVisibleChild(HWND window, LPARAM tree) {
    if (IsWindowVisible(window)) reinterpret_cast<std::vector<HWND>*>(tree)->push_back(window);
    return TRUE;
}

// Gathered again on each round: a paint may create or show children.
std::vector<HWND> VisibleTree(HWND window) {
    std::vector<HWND> tree;
    if (!IsWindowVisible(window)) return tree;
    tree.push_back(window);
    EnumChildWindows(window, &AddVisibleChild, reinterpret_cast<LPARAM>(&tree));
    return tree;
}

bool AnyUnpainted(const std::vector<HWND>& tree) {
    return std::any_of(tree.begin(), tree.end(), [](HWND window) {
        return IsWindow(window) && GetUpdateRect(window, nullptr, FALSE);
    });
}

DWORD Remaining(ULONGLONG end) {
    const ULONGLONG now = GetTickCount64();
    return now >= end ? 0 : static_cast<DWORD>(end - now);
}

// An empty update region only says that BeginPaint was called. A thread answers a sent message
// only from its message retrieval, so once each owner has answered, the paint it was in has
// ended. SMTO_NORMAL lets this thread answer what the owner sends it meanwhile.
bool OwnersAnswered(const std::vector<HWND>& tree, ULONGLONG end) {
    std::vector<DWORD> asked{GetCurrentThreadId()};
    for (HWND window : tree) {
        const DWORD thread = GetWindowThreadProcessId(window, nullptr);
        if (thread == 0 || std::find(asked.begin(), asked.end(), thread) != asked.end()) continue;
        asked.push_back(thread);
        DWORD_PTR ignored = 0;
        if (!SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, Remaining(end), &ignored) &&
            IsWindow(window)) {
            return false;
        }
    }
    return true;
}

// Wine keeps what a window painted in memory and copies it to the display when a thread of the
// process finds no message to retrieve; an empty look at the queue does that here and now. A
// filter no message passes keeps everything queued in place.
void PutPaintedOnScreen() {
    MSG message;
    PeekMessageW(&message, reinterpret_cast<HWND>(-1), WM_NULL, WM_NULL, PM_NOREMOVE);
}

BOOL CALLBACK AddOverlapping(HWND window, LPARAM data) {
    auto& [area, found] = *reinterpret_cast<std::pair<const RECT*, std::vector<HWND>*>*>(data);
    RECT place{}, common{};
    if (IsWindowVisible(window) && GetWindowRect(window, &place) && IntersectRect(&common, &place, area))
        found->push_back(window);
    return TRUE;
}

}  // namespace

bool WaitPainted(HWND window, DWORD timeoutMs) {
    const ULONGLONG end = GetTickCount64() + timeoutMs;
    for (;;) {
        const std::vector<HWND> tree = VisibleTree(window);
        const DWORD self = GetCurrentThreadId();
        for (HWND each : tree) {
            if (GetWindowThreadProcessId(each, nullptr) == self)
                RedrawWindow(each, nullptr, nullptr, RDW_UPDATENOW | RDW_NOCHILDREN);
        }
        if (!AnyUnpainted(tree) && OwnersAnswered(tree, end) && !AnyUnpainted(tree)) {
            PutPaintedOnScreen();
            return true;
        }
        if (Remaining(end) == 0) return false;
        Sleep(2);
    }
}

bool WaitAreaPainted(const RECT& area, DWORD timeoutMs) {
    const ULONGLONG end = GetTickCount64() + timeoutMs;
    std::vector<HWND> overlapping;
    std::pair<const RECT*, std::vector<HWND>*> search{&area, &overlapping};
    EnumWindows(&AddOverlapping, reinterpret_cast<LPARAM>(&search));
    bool painted = true;
    for (HWND window : overlapping) painted = WaitPainted(window, Remaining(end)) && painted;
    return painted;
}

}  // namespace tavrin::test
