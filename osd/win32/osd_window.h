#pragma once
// The hidden window that receives the display requests, and the overlay window it shows.
#include <windows.h>

#include "common/osd_protocol.h"
#include "common/win32/handles.h"
#include "osd/osd_display.h"
#include "osd/win32/osd_config.h"

namespace tavrin::osd {

inline constexpr int kOsdIconResource = 101;

// Height of the shell's task bar, taken to lie along the bottom edge; 0 without one.
int MeasureTaskBarHeight();

class OsdWindow final : public OsdHost {
public:
    OsdWindow(HINSTANCE instance, OsdConfigFile config, int taskBarHeight);
    OsdWindow(const OsdWindow&) = delete;
    OsdWindow& operator=(const OsdWindow&) = delete;
    ~OsdWindow() override;

    // Registers the class and makes the hidden window; false when either fails.
    bool Create();

    // OsdHost
    std::optional<OsdScreen> CreateOverlay(std::uint8_t alpha) override;
    void DestroyOverlay() override;
    void PlaceOverlay(const OsdRect& placement) override;
    void StartTimer(int id, unsigned periodMs) override;
    void StopTimer(int id) override;
    void PostClose() override;
    std::u16string ReadMessageText() override;
    MacroSlot ReadMacroSlot() override;
    std::optional<OsdSize> MeasureText(std::u16string_view text, int fontHeight) override;
    void DrawFrame(const OsdFrame& frame) override;

private:
    using SetLayeredAttributes = BOOL(WINAPI*)(HWND, COLORREF, BYTE, DWORD);

    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    static void CALLBACK TimerProc(HWND window, UINT message, UINT_PTR id, DWORD time);
    LRESULT Handle(UINT message, WPARAM wparam, LPARAM lparam);
    void SetOpacity(HWND overlay, std::uint8_t alpha);
    void EndProgram();

    HINSTANCE instance_;
    OsdConfigFile config_;
    OsdDisplay display_;
    HWND window_ = nullptr;  // the hidden window, known from its first message on
    WindowHandle main_;
    WindowHandle overlay_;
    bool opacityLookedUp_ = false;
    SetLayeredAttributes setLayeredAttributes_ = nullptr;
};

}  // namespace tavrin::osd
