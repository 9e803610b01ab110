#include "osd/win32/osd_window.h"

#include "common/display_scale.h"
#include "common/wide_text.h"
#include "common/win32/display_awareness.h"
#include "common/win32/gdi_handles.h"
#include "common/win32/trace.h"

namespace tavrin::osd {
namespace {

Font OverlayFont(int cellHeight) {
    // The system's default face, made at the scaled cell height rather than stretched.
    Font font(CreateFontW(cellHeight, 0, 0, 0, FW_DONTCARE, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                          OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, L""));
    if (!font) TraceFailure(L"CreateFontW");
    return font;
}

// The overlay shows on the primary screen, whose top-left corner is 0,0.
DisplayScale PrimaryScreenScale() { return ScaleOfDpi(DpiAtPoint(POINT{0, 0})); }

}  // namespace

int MeasureTaskBarHeight() {
    HWND taskBar = FindWindowW(L"Shell_TrayWnd", nullptr);
    RECT rect{};
    if (taskBar == nullptr || !GetWindowRect(taskBar, &rect)) return 0;
    return rect.bottom - rect.top;
}

OsdWindow::OsdWindow(HINSTANCE instance, OsdConfigFile config, int taskBarHeight)
    : instance_(instance), config_(std::move(config)), display_(*this) {
    display_.SetTaskBarHeight(taskBarHeight);
}

OsdWindow::~OsdWindow() {
    overlay_.Reset();
    if (main_) {
        // Messages sent while the window goes away must not reach this object any more.
        SetWindowLongPtrW(main_.Get(), GWLP_USERDATA, 0);
        main_.Reset();
    }
}

bool OsdWindow::Create() {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = &OsdWindow::WindowProc;
    windowClass.hInstance = instance_;
    windowClass.hIcon = LoadIconW(instance_, MAKEINTRESOURCEW(kOsdIconResource));
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kOsdWindowName;
    if (RegisterClassExW(&windowClass) == 0) {
        TraceFailure(L"RegisterClassExW");
        return false;
    }
    HWND window = CreateWindowExW(0, kOsdWindowName, kOsdWindowName, WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                  instance_, this);
    if (window == nullptr) {
        TraceFailure(L"CreateWindowExW");
        return false;
    }
    main_.Reset(window);  // from here on the window is owned
    SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ShowWindow(window, SW_HIDE);
    return true;
}

LRESULT CALLBACK OsdWindow::WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<const CREATESTRUCTW*>(lparam);
        auto* self = static_cast<OsdWindow*>(create->lpCreateParams);
        self->window_ = window;  // WM_CREATE already needs its own window
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<OsdWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self == nullptr) return DefWindowProcW(window, message, wparam, lparam);
    try {
        return self->Handle(message, wparam, lparam);
    } catch (...) {
        TraceLine(L"OSD: a window message failed\n");
        return 0;
    }
}

void CALLBACK OsdWindow::TimerProc(HWND window, UINT, UINT_PTR id, DWORD) {
    auto* self = reinterpret_cast<OsdWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self == nullptr) return;
    try {
        self->display_.OnTimer(static_cast<int>(id));
    } catch (...) {
        TraceLine(L"OSD: a timer failed\n");
    }
}

LRESULT OsdWindow::Handle(UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case kOsdShowRequest:
        display_.OnShowRequest(static_cast<std::uint32_t>(wparam), static_cast<std::uint32_t>(lparam));
        return 0;
    case kOsdAppearanceRequest: display_.OnAppearanceRequest(static_cast<std::uint32_t>(lparam)); return 0;
    case WM_KEYDOWN:
        // Only another program can post these: the window is never shown.
        if (wparam == VK_ESCAPE) PostMessageW(window_, WM_CLOSE, 0, 0);
        if (wparam == VK_F12) PostMessageW(window_, kOsdShowRequest, kOsdClose, 0);
        if (wparam == VK_F1) PostMessageW(window_, kOsdShowRequest, kOsdRemove, 0);
        return 0;
    case WM_CREATE:
        if (const auto record = config_.ReadSettingRecord()) display_.ApplySetting(*record);
        return 0;
    case WM_DPICHANGED:
        // The new scale comes in the message (any process can send it: ScaleOfDpi refuses what
        // no screen has). The hidden window keeps its empty rectangle; the task bar, drawn at
        // the new scale by the shell, is measured again so that the overlay stays on it.
        display_.OnScaleChanged(ScaleOfDpi(HIWORD(wparam)), MeasureTaskBarHeight());
        return 0;
    case WM_CLOSE: EndProgram(); return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    case WM_PAINT: {
        const PaintDc paint(window_);
        return 0;
    }
    case WM_ACTIVATEAPP:
    case WM_DISPLAYCHANGE:
    case WM_TIMER:  // the timers run through TimerProc; a posted WM_TIMER means nothing here
        return 0;
    default: return DefWindowProcW(window_, message, wparam, lparam);
    }
}

void OsdWindow::EndProgram() {
    // Leave no trace of an overlay on the desktop.
    RedrawWindow(nullptr, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    PostQuitMessage(0);
}

std::optional<OsdScreen> OsdWindow::CreateOverlay(std::uint8_t alpha) {
    const OsdScreen screen{{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)},
                           PrimaryScreenScale()};
    WNDCLASSEXW overlayClass{};
    overlayClass.cbSize = sizeof overlayClass;
    overlayClass.lpfnWndProc = &DefWindowProcW;
    overlayClass.hInstance = instance_;
    overlayClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    overlayClass.lpszClassName = kOsdOverlayClass;
    if (RegisterClassExW(&overlayClass) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
        TraceFailure(L"RegisterClassExW");
    }
    HWND overlay =
        CreateWindowExW(0, kOsdOverlayClass, L"", WS_POPUP | WS_CLIPSIBLINGS, 0, 0, screen.size.width,
                        screen.size.height, nullptr, nullptr, instance_, nullptr);
    if (overlay == nullptr) {
        TraceFailure(L"CreateWindowExW");
        return std::nullopt;
    }
    overlay_.Reset(overlay);
    SetWindowLongW(overlay, GWL_EXSTYLE, WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_WINDOWEDGE);
    const LONG extended = GetWindowLongW(overlay, GWL_EXSTYLE);
    if ((extended & WS_EX_LAYERED) == 0) {
        SetWindowLongW(overlay, GWL_EXSTYLE, extended | WS_EX_LAYERED);
    }
    SetOpacity(overlay, alpha);
    return screen;
}

void OsdWindow::SetOpacity(HWND overlay, std::uint8_t alpha) {
    if (!opacityLookedUp_) {
        opacityLookedUp_ = true;
        if (HMODULE user32 = GetModuleHandleW(L"User32.DLL")) {
            if (FARPROC proc = GetProcAddress(user32, "SetLayeredWindowAttributes")) {
                setLayeredAttributes_ =
                    reinterpret_cast<SetLayeredAttributes>(reinterpret_cast<void (*)()>(proc));
            }
        }
        if (setLayeredAttributes_ == nullptr) TraceFailure(L"GetProcAddress");
    }
    if (setLayeredAttributes_ != nullptr && !setLayeredAttributes_(overlay, 0, alpha, LWA_ALPHA)) {
        TraceFailure(L"SetLayeredWindowAttributes");
    }
}

void OsdWindow::DestroyOverlay() { overlay_.Reset(); }

void OsdWindow::PlaceOverlay(const OsdRect& placement) {
    if (!SetWindowPos(overlay_.Get(), HWND_TOPMOST, placement.x, placement.y, placement.width,
                      placement.height, SWP_SHOWWINDOW | SWP_NOACTIVATE)) {
        TraceFailure(L"SetWindowPos");
    }
}

void OsdWindow::StartTimer(int id, unsigned periodMs) {
    if (SetTimer(window_, static_cast<UINT_PTR>(id), periodMs, &OsdWindow::TimerProc) == 0) {
        TraceFailure(L"SetTimer");
    }
}

void OsdWindow::StopTimer(int id) { KillTimer(window_, static_cast<UINT_PTR>(id)); }

void OsdWindow::PostClose() { PostMessageW(window_, WM_CLOSE, 0, 0); }

std::u16string OsdWindow::ReadMessageText() { return config_.ReadMessageText(); }

MacroSlot OsdWindow::ReadMacroSlot() { return config_.ReadMacroSlot(); }

std::optional<OsdSize> OsdWindow::MeasureText(std::u16string_view text, int fontHeight) {
    WindowDc dc(overlay_.Get());
    if (!dc) return std::nullopt;
    const Font font = OverlayFont(fontHeight);
    const Selection selected(dc.Get(), font.Get());
    SIZE size{};
    const std::wstring wide = ToWide(text);
    if (!GetTextExtentPoint32W(dc.Get(), wide.c_str(), static_cast<int>(wide.size()), &size)) {
        TraceFailure(L"GetTextExtentPoint32W");
        return std::nullopt;
    }
    return OsdSize{size.cx, size.cy};
}

void OsdWindow::DrawFrame(const OsdFrame& frame) {
    WindowDc dc(overlay_.Get());
    if (!dc) return;
    // Placed before filling, so that the first frame covers the overlay's final size at once.
    PlaceOverlay(frame.placement);
    RECT client{};
    GetClientRect(overlay_.Get(), &client);
    const Brush brush(CreateSolidBrush(RGB(frame.background.r, frame.background.g, frame.background.b)));
    if (brush) {
        FillRect(dc.Get(), &client, brush.Get());
    } else {
        TraceFailure(L"CreateSolidBrush");
    }
    SetBkMode(dc.Get(), TRANSPARENT);
    SetTextColor(dc.Get(), RGB(255, 255, 255));
    const Font font = OverlayFont(frame.fontHeight);
    const Selection selected(dc.Get(), font.Get());
    const std::wstring text = ToWide(frame.text);
    TextOutW(dc.Get(), frame.textX, frame.textY, text.c_str(), static_cast<int>(text.size()));
}

}  // namespace tavrin::osd
