#pragma once
// The stand-in's own window "TAVRIN VX60 Monitor": Option posts its applies to it, a second
// Monitor.exe sends it verbs, and its buttons send the common verbs; a status line tells what
// happened last.
#include <windows.h>

#include <string>

#include "tools/monitor/monitor_command.h"

namespace tavrin::monitor {

// What the window hands on; called from its window procedure.
class MonitorWindowEvents {
public:
    virtual ~MonitorWindowEvents() = default;
    virtual void OnApply(int applyKind) = 0;
    // One of the exit codes of monitor_command.h.
    virtual int OnVerb(const VerbCommand& command) = 0;
    // The reply delay of an apply has passed.
    virtual void OnReplyDue() = 0;
    // The window is about to go, and the stand-in with it.
    virtual void OnClosing() = 0;
    // The lighting mode that the lighting button switches the keyboard to.
    virtual int NextLightingMode() const = 0;
};

class MonitorWindow {
public:
    explicit MonitorWindow(MonitorWindowEvents& events) : events_(events) {}
    MonitorWindow(const MonitorWindow&) = delete;
    MonitorWindow& operator=(const MonitorWindow&) = delete;
    ~MonitorWindow();

    // Registers the class and makes the window with its buttons and status line, not yet
    // shown; false when the class or the window cannot be made.
    bool Create(HINSTANCE instance);
    void Show();
    void ShowStatus(const std::wstring& text);
    // Closes the window once the current message is done; the message loop then ends.
    void Close();
    // OnReplyDue after `delayMs`; each apply has a timer of its own.
    void StartReplyTimer(int delayMs);

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    int OnCopyData(const COPYDATASTRUCT& data);
    void OnButton(int id);
    void AddButtons(HINSTANCE instance);

    MonitorWindowEvents& events_;
    HWND window_ = nullptr;  // destroyed by its own WM_CLOSE
    HWND status_ = nullptr;
    UINT_PTR nextTimer_ = 100;
};

}  // namespace tavrin::monitor
