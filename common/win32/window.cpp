#include "common/win32/window.h"

#include <cstddef>
#include <unordered_map>
#include <utility>

#include "common/win32/trace.h"

namespace tavrin {
namespace {

// Which Window owns which HWND, for the whole process. Not a window property: under Wine every
// GetPropW is a round trip to the server, and the procedures look their object up for every
// message (a hundred key caps painted asked a thousand times at start-up). Not GWLP_USERDATA
// either, because subclassed standard controls and other code may use the user data for
// themselves. Windows of other code and other processes are simply not in the table.
class WindowTable {
public:
    Window* Find(HWND window) noexcept {
        AcquireSRWLockShared(&lock_);
        const auto found = windows_.find(window);
        Window* const owner = found != windows_.end() ? found->second : nullptr;
        ReleaseSRWLockShared(&lock_);
        return owner;
    }
    bool Add(HWND window, Window* owner) noexcept {
        AcquireSRWLockExclusive(&lock_);
        bool added = true;
        try {
            windows_[window] = owner;
        } catch (...) {
            added = false;
        }
        ReleaseSRWLockExclusive(&lock_);
        return added;
    }
    void Remove(HWND window) noexcept {
        AcquireSRWLockExclusive(&lock_);
        windows_.erase(window);
        ReleaseSRWLockExclusive(&lock_);
    }

private:
    SRWLOCK lock_ = SRWLOCK_INIT;
    std::unordered_map<HWND, Window*> windows_;
};

// Never destroyed: windows of objects with static storage may outlive any static table.
WindowTable& Windows() noexcept {
    static WindowTable* const table = new WindowTable;
    return *table;
}

// Messages whose dialog-procedure result is the answer itself rather than TRUE/FALSE with the
// answer in DWLP_MSGRESULT.
bool AnswersDirectly(UINT message) {
    switch (message) {
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
    case WM_COMPAREITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_QUERYDRAGICON:
    case WM_INITDIALOG: return true;
    default: return false;
    }
}

// A dialog template without controls, menu, class or title; the skin sizes the window.
struct DialogTemplate {
    DLGTEMPLATE header;
    WORD menu;
    WORD windowClass;
    WORD title;
};
static_assert(sizeof(DLGTEMPLATE) == 18);
static_assert(offsetof(DialogTemplate, menu) == 18);
static_assert(offsetof(DialogTemplate, title) == 22);

void CentreOver(HWND window, HWND owner) {
    RECT area{};
    HWND root = owner != nullptr ? GetAncestor(owner, GA_ROOT) : nullptr;
    if (root == nullptr || !GetWindowRect(root, &area)) {
        if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0)) {
            area = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        }
    }
    RECT own{};
    GetWindowRect(window, &own);
    const int width = own.right - own.left;
    const int height = own.bottom - own.top;
    const int x = area.left + (area.right - area.left - width) / 2;
    const int y = area.top + (area.bottom - area.top - height) / 2;
    SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

Window::~Window() {
    if (handle_ != nullptr) {
        HWND window = handle_;
        Detach();
        DestroyWindow(window);
    }
}

Window* Window::FromHandle(HWND window) noexcept {
    return window != nullptr ? Windows().Find(window) : nullptr;
}

bool Window::RegisterWindowClass(WNDCLASSEXW windowClass) noexcept {
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = &Window::WindowProcedure;
    if (windowClass.hInstance == nullptr) windowClass.hInstance = GetModuleHandleW(nullptr);
    WNDCLASSEXW existing{};
    existing.cbSize = sizeof existing;
    if (GetClassInfoExW(windowClass.hInstance, windowClass.lpszClassName, &existing)) return true;
    if (RegisterClassExW(&windowClass) == 0) {
        TraceFailure(L"RegisterClassExW");
        return false;
    }
    return true;
}

// The one call both ways of creation make: `self` goes to WM_NCCREATE for a window of our own
// class, and is null for a standard control that is subclassed once it exists.
HWND Window::CreatePlatformWindow(DWORD exStyle, const wchar_t* className, const wchar_t* title, DWORD style,
                                  const RECT& rectangle, HWND parent, int controlId, Window* self) noexcept {
    const auto menu =
        (style & WS_CHILD) != 0 ? reinterpret_cast<HMENU>(static_cast<INT_PTR>(controlId)) : nullptr;
    HWND window = CreateWindowExW(exStyle, className, title, style, rectangle.left, rectangle.top,
                                  rectangle.right - rectangle.left, rectangle.bottom - rectangle.top, parent,
                                  menu, GetModuleHandleW(nullptr), self);
    if (window == nullptr) TraceFailure(L"CreateWindowExW");
    return window;
}

bool Window::Create(DWORD exStyle, const wchar_t* className, const wchar_t* title, DWORD style,
                    const RECT& rectangle, HWND parent, int controlId) noexcept {
    return CreatePlatformWindow(exStyle, className, title, style, rectangle, parent, controlId, this) != nullptr;
}

bool Window::CreateSubclassed(DWORD exStyle, const wchar_t* className, const wchar_t* title, DWORD style,
                              const RECT& rectangle, HWND parent, int controlId) noexcept {
    HWND window = CreatePlatformWindow(exStyle, className, title, style, rectangle, parent, controlId, nullptr);
    if (window == nullptr) return false;
    Attach(window, Kind::Subclassed);
    bool created = false;
    try {
        created = OnCreate();
    } catch (...) {
        TraceLine(L"exception while creating a subclassed control\n");
    }
    if (!created) {
        Detach();
        DestroyWindow(window);
        return false;
    }
    return true;
}

HWND Window::CreateDialogWindow(HWND owner, DWORD style, DWORD exStyle) noexcept {
    DialogTemplate dialogTemplate{};
    dialogTemplate.header.style = style & ~static_cast<DWORD>(WS_VISIBLE);
    dialogTemplate.header.dwExtendedStyle = exStyle;
    HWND window = CreateDialogIndirectParamW(GetModuleHandleW(nullptr), &dialogTemplate.header, owner,
                                             &Window::DialogProcedure, reinterpret_cast<LPARAM>(this));
    if (window == nullptr) {
        TraceFailure(L"CreateDialogIndirectParamW");
        return nullptr;
    }
    if (handle_ != window) {  // OnCreate refused the dialog
        if (IsWindow(window)) DestroyWindow(window);
        return nullptr;
    }
    return window;
}

bool Window::CreateModeless(HWND owner, DWORD style, DWORD exStyle) noexcept {
    HWND window = CreateDialogWindow(owner, style, exStyle);
    if (window == nullptr) return false;
    CentreOver(window, owner);
    return true;
}

INT_PTR Window::RunModal(HWND owner, DWORD style, DWORD exStyle) noexcept {
    modalEnded_ = false;
    modalResult_ = -1;
    HWND window = CreateDialogWindow(owner, style, exStyle);
    if (window == nullptr) return -1;
    CentreOver(window, owner);
    HWND root = owner != nullptr ? GetAncestor(owner, GA_ROOT) : nullptr;
    const bool disabledOwner = root != nullptr && IsWindowEnabled(root);
    if (disabledOwner) EnableWindow(root, FALSE);
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);

    while (!modalEnded_ && handle_ == window) {
        MSG message;
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0) {  // WM_QUIT belongs to the outer loop
            PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        if (got == -1) {
            TraceFailure(L"GetMessageW");
            break;
        }
        bool filtered = false;
        try {
            filtered = FilterMessage(message);
        } catch (...) {
            TraceLine(L"exception in a dialog's message filter\n");
        }
        if (!filtered && (handle_ == nullptr || !IsDialogMessageW(handle_, &message))) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        if (modalEnded_ || handle_ != window) continue;
        try {
            AfterMessage();
        } catch (...) {
            TraceLine(L"exception after a dialog's message\n");
        }
    }
    // The owner comes back before the dialog goes, so activation returns to it.
    if (disabledOwner) EnableWindow(root, TRUE);
    if (handle_ == window) DestroyWindow(window);
    return modalEnded_ ? modalResult_ : -1;
}

void Window::EndModal(INT_PTR result) noexcept {
    modalResult_ = result;
    modalEnded_ = true;
    // Wakes GetMessageW when EndModal was called from outside a message.
    if (handle_ != nullptr) PostMessageW(handle_, WM_NULL, 0, 0);
}

bool Window::FilterMessage(MSG& message) {
    if (message.message != WM_KEYDOWN || !IsEnterOrEscape(message.wParam)) return false;
    if (message.hwnd != handle_ && !IsChild(handle_, message.hwnd)) return false;
    TranslateMessage(&message);
    DispatchMessageW(&message);
    return true;
}

LRESULT Window::Default(UINT message, WPARAM wParam, LPARAM lParam) noexcept {
    HWND child = nullptr;
    switch (message) {
    case WM_DRAWITEM: {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (item->CtlType != ODT_MENU) child = item->hwndItem;
        break;
    }
    case WM_MEASUREITEM: {
        const auto* item = reinterpret_cast<const MEASUREITEMSTRUCT*>(lParam);
        if (item->CtlType != ODT_MENU && handle_ != nullptr)
            child = GetDlgItem(handle_, static_cast<int>(item->CtlID));
        break;
    }
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC: child = reinterpret_cast<HWND>(lParam); break;
    default: break;
    }
    if (child != nullptr && child != handle_ && FromHandle(child) != nullptr) {
        const LRESULT reflected = SendMessageW(child, kReflectedBase + message, wParam, lParam);
        if (message == WM_DRAWITEM || message == WM_MEASUREITEM) return TRUE;
        if (reflected != 0) return reflected;  // a colour brush; 0 means the control left it
    }
    switch (kind_) {
    case Kind::Dialog:
        if (deferDefault_ != nullptr) *deferDefault_ = true;
        return 0;
    case Kind::Subclassed: return CallWindowProcW(original_, handle_, message, wParam, lParam);
    default: return DefWindowProcW(handle_, message, wParam, lParam);
    }
}

void Window::Attach(HWND window, Kind kind) noexcept {
    handle_ = window;
    kind_ = kind;
    if (!Windows().Add(window, this)) TraceLine(L"Window::Attach: out of memory\n");
    if (kind == Kind::Subclassed) {
        original_ = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Window::SubclassProcedure)));
    }
}

void Window::Detach() noexcept {
    if (handle_ == nullptr) return;
    Windows().Remove(handle_);
    if (kind_ == Kind::Subclassed && original_ != nullptr &&
        GetWindowLongPtrW(handle_, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&Window::SubclassProcedure)) {
        SetWindowLongPtrW(handle_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original_));
    }
    handle_ = nullptr;
}

LRESULT Window::Dispatch(UINT message, WPARAM wParam, LPARAM lParam, bool& deferred) noexcept {
    bool* const outer = std::exchange(deferDefault_, &deferred);
    LRESULT result = 0;
    try {
        result = OnMessage(message, wParam, lParam);
    } catch (...) {
        TraceLine(L"exception in a window procedure\n");
        result = Default(message, wParam, lParam);
    }
    deferDefault_ = outer;
    return result;
}

LRESULT CALLBACK Window::WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
    Window* self = FromHandle(window);
    if (message == WM_NCCREATE && self == nullptr) {
        self = static_cast<Window*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        if (self != nullptr) self->Attach(window, Kind::Own);
    }
    if (self == nullptr) return DefWindowProcW(window, message, wParam, lParam);
    bool deferred = false;
    if (message == WM_CREATE) {
        if (DefWindowProcW(window, message, wParam, lParam) == -1) return -1;
        bool created = false;
        try {
            created = self->OnCreate();
        } catch (...) {
            TraceLine(L"exception while creating a window\n");
        }
        return created ? 0 : -1;
    }
    const LRESULT result = self->Dispatch(message, wParam, lParam, deferred);
    if (message == WM_NCDESTROY) self->Detach();
    return result;
}

LRESULT CALLBACK Window::SubclassProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
    Window* self = FromHandle(window);
    if (self == nullptr) return DefWindowProcW(window, message, wParam, lParam);
    bool deferred = false;
    const LRESULT result = self->Dispatch(message, wParam, lParam, deferred);
    if (message == WM_NCDESTROY) self->Detach();
    return result;
}

INT_PTR CALLBACK Window::DialogProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
    if (message == WM_INITDIALOG) {
        auto* self = reinterpret_cast<Window*>(lParam);
        if (self == nullptr) return TRUE;
        self->Attach(window, Kind::Dialog);
        bool created = false;
        try {
            created = self->OnCreate();
        } catch (...) {
            TraceLine(L"exception while creating a dialog\n");
        }
        if (!created) self->Detach();  // CreateDialogWindow sees the refusal and destroys it
        return TRUE;
    }
    Window* self = FromHandle(window);
    if (self == nullptr) return FALSE;
    bool deferred = false;
    const LRESULT result = self->Dispatch(message, wParam, lParam, deferred);
    if (message == WM_NCDESTROY) self->Detach();
    if (deferred) return FALSE;
    if (AnswersDirectly(message)) return static_cast<INT_PTR>(result);
    SetWindowLongPtrW(window, DWLP_MSGRESULT, result);
    return TRUE;
}

}  // namespace tavrin
