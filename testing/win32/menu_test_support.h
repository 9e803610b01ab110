#pragma once
// Helpers of the menu and gallery tests: a top-level window that runs scripted steps from a
// timer (menus are modal: the steps run inside their tracking loop), and real pointer input.
#include <windows.h>

#include <functional>
#include <vector>

#include "common/win32/window.h"

namespace tavrin::test {

class ScriptWindow : public Window {
public:
    bool Open(int x, int y, int width, int height);
    // Runs `steps` one per timer tick (every `intervalMs`), from the next tick on.
    void Script(std::vector<std::function<void()>> steps, UINT intervalMs = 80);
    bool ScriptDone() const { return next_ >= steps_.size(); }
    std::vector<WPARAM> commands;  // WM_COMMAND wparams received
    std::function<void(WPARAM, LPARAM)> onCommand;

protected:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    std::vector<std::function<void()>> steps_;
    std::size_t next_ = 0;
};

// Handles messages until `done` or `timeoutMs` passed; false on the timeout.
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs = 5000);
// Handles messages for `ms`.
void PumpFor(DWORD ms);

// Real pointer input at a screen point: a move, then a left press and release.
void ClickAt(POINT screen);
void MoveTo(POINT screen);

// The visible menu windows ("#32768") of this process, in z-order.
std::vector<HWND> MenuWindows();

}  // namespace tavrin::test
