#pragma once
// The window base of every skinned window and control. A Window object owns its HWND and
// receives its messages as virtual calls from one noexcept window procedure; nothing thrown in
// a handler leaves it (the procedure answers as the default would and traces the fault).
//
// Three ways to bring a window to life:
//  - Create(): a window of a class registered with RegisterWindowClass(); `this` travels in the
//    creation parameter and is captured at WM_NCCREATE, so even WM_NCCREATE and WM_CREATE reach
//    the object.
//  - CreateSubclassed(): a standard control (BUTTON, EDIT, LISTBOX) created and then subclassed;
//    unhandled messages go to the control's own procedure.
//  - RunModal() / CreateModeless(): a dialog from an in-memory template. A dialog procedure sees
//    no WM_NCCREATE or WM_CREATE; `this` arrives with WM_INITDIALOG, and that is where OnCreate
//    runs, before RunModal centres and shows the dialog. RunModal runs its own modal loop so
//    that FilterMessage can keep Enter and Escape away from the dialog manager.
//
// OnCreate runs for all three at the same moment of the window's life: the HWND exists, the
// default creation has run, the window is not shown yet.
#include <windows.h>

namespace tavrin {

// Notifications that a parent sends to its own child controls, reflected back to the control
// that they concern (WM_DRAWITEM, WM_MEASUREITEM, WM_CTLCOLOR*): the control receives
// kReflectedBase + the original message number with the original parameters.
inline constexpr UINT kReflectedBase = 0x2000;

// Enter and Escape, which the dialog manager would turn into IDOK and IDCANCEL: as the virtual
// key of a key message, and as the character they type (Ctrl+Enter types a line feed).
inline bool IsEnterOrEscape(WPARAM virtualKey) noexcept {
    return virtualKey == VK_RETURN || virtualKey == VK_ESCAPE;
}
inline bool IsEnterOrEscapeChar(WPARAM character) noexcept {
    return character == L'\r' || character == L'\n' || character == 0x1B;
}

class Window {
public:
    Window() noexcept = default;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    // Destroys the window if it still exists; no virtual member is called from here on.
    virtual ~Window();

    HWND Handle() const noexcept { return handle_; }
    // The object that owns `window`, or nullptr for windows of other code.
    static Window* FromHandle(HWND window) noexcept;

    // Registers a class whose procedure is the base's (lpfnWndProc of `windowClass` is ignored).
    // Registering a class that already exists in this module counts as success.
    static bool RegisterWindowClass(WNDCLASSEXW windowClass) noexcept;

    // A window of a class registered with RegisterWindowClass. False when it was not created.
    bool Create(DWORD exStyle, const wchar_t* className, const wchar_t* title, DWORD style,
                const RECT& rectangle, HWND parent, int controlId) noexcept;
    // A standard control, subclassed right after creation; the control's own creation
    // messages have passed by then, so OnCreate runs after them.
    bool CreateSubclassed(DWORD exStyle, const wchar_t* className, const wchar_t* title, DWORD style,
                          const RECT& rectangle, HWND parent, int controlId) noexcept;

    // A dialog (popup, unshown at creation) run modally over `owner` (nullptr: centred on the
    // screen's work area); the owner is disabled meanwhile. Returns the result passed to
    // EndModal, or -1 when the dialog could not be created.
    INT_PTR RunModal(HWND owner, DWORD style = WS_POPUP | WS_CLIPCHILDREN, DWORD exStyle = 0) noexcept;
    // Ends RunModal with `result`; the dialog is destroyed once the modal loop has left.
    void EndModal(INT_PTR result) noexcept;
    // A dialog without modal loop (tests, and dialogs driven by the caller's loop).
    bool CreateModeless(HWND owner, DWORD style = WS_POPUP | WS_CLIPCHILDREN, DWORD exStyle = 0) noexcept;

protected:
    // Called once the window exists and its default creation has run. False destroys it again
    // (Create and CreateSubclassed then report failure).
    virtual bool OnCreate() { return true; }
    // Every other message. Return Default(...) for what a handler leaves to the default
    // processing; for a dialog that default runs after the handler returns.
    virtual LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
        return Default(message, wParam, lParam);
    }
    // Consulted by RunModal for each message before the dialog manager; true when the message
    // was dealt with. The base keeps the key-downs of Enter and Escape from the dialog manager
    // (which would turn them into IDOK and IDCANCEL commands) and hands them straight to the
    // window they were meant for, so an edit field inside the dialog still sees them.
    virtual bool FilterMessage(MSG& message);
    // Called by RunModal after each message of its loop has been handled, filtered or
    // dispatched: for a look that follows state which the handling of any message, in any of the
    // dialog's windows, may have changed.
    virtual void AfterMessage() {}

    // The default processing of the window's kind; before it, notifications that belong to a
    // child Window are reflected to it (kReflectedBase): DefWindowProcW, the control's own procedure
    // for subclassed controls, or the dialog manager's (deferred, see OnMessage).
    LRESULT Default(UINT message, WPARAM wParam, LPARAM lParam) noexcept;

private:
    enum class Kind { None, Own, Subclassed, Dialog };

    static LRESULT CALLBACK WindowProcedure(HWND, UINT, WPARAM, LPARAM) noexcept;
    static LRESULT CALLBACK SubclassProcedure(HWND, UINT, WPARAM, LPARAM) noexcept;
    static INT_PTR CALLBACK DialogProcedure(HWND, UINT, WPARAM, LPARAM) noexcept;

    void Attach(HWND window, Kind kind) noexcept;
    void Detach() noexcept;
    LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam, bool& deferred) noexcept;
    HWND CreateDialogWindow(HWND owner, DWORD style, DWORD exStyle) noexcept;
    static HWND CreatePlatformWindow(DWORD exStyle, const wchar_t* className, const wchar_t* title, DWORD style,
                                     const RECT& rectangle, HWND parent, int controlId, Window* self) noexcept;

    HWND handle_ = nullptr;
    Kind kind_ = Kind::None;
    WNDPROC original_ = nullptr;    // subclassed controls: their own procedure
    bool* deferDefault_ = nullptr;  // dialogs: set by Default() during the current dispatch
    bool modalEnded_ = false;
    INT_PTR modalResult_ = 0;
};

}  // namespace tavrin
