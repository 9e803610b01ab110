#pragma once
// What the on-screen display does with its requests and timers. The window system is reached
// only through OsdHost, so the whole behaviour runs against a fake clock and a fake measurer.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/osd_protocol.h"
#include "osd/osd_appearance.h"
#include "osd/osd_geometry.h"

namespace tavrin {

// Timer ids: one redraw and one end timer per overlay kind.
enum OsdTimer : int {
    kOsdProfileRedrawTimer = 2,
    kOsdMessageRedrawTimer = 3,
    kOsdMessageEndTimer = 5,
    kOsdProfileEndTimer = 6,
    kOsdMacroRedrawTimer = 7,
    kOsdMacroEndTimer = 8,
};
inline constexpr unsigned kOsdRedrawPeriodMs = 50;
inline constexpr unsigned kOsdEndPeriodMs = 2000;
// Profile requests name profiles 0..4.
inline constexpr std::uint32_t kOsdProfileCount = 5;

struct MacroSlot {
    std::uint32_t number = 0;
    std::u16string name;
};

// One frame of the overlay: placed (shown, top-most, not activated), filled with the
// background, the text drawn in white at the given point in the font of the given cell height.
struct OsdFrame {
    OsdRect placement;
    OsdRgb background;
    std::u16string text;
    int textX = 0;
    int textY = 0;
    int fontHeight = 0;
};

class OsdHost {
public:
    virtual ~OsdHost() = default;
    // Creates the overlay window (screen-sized, hidden, layered with this alpha) and reports the
    // primary screen's size and display scale measured for it; nothing when the window could
    // not be made.
    virtual std::optional<OsdScreen> CreateOverlay(std::uint8_t alpha) = 0;
    virtual void DestroyOverlay() = 0;
    virtual void PlaceOverlay(const OsdRect& placement) = 0;
    virtual void StartTimer(int id, unsigned periodMs) = 0;
    virtual void StopTimer(int id) = 0;
    virtual void PostClose() = 0;
    virtual std::u16string ReadMessageText() = 0;
    virtual MacroSlot ReadMacroSlot() = 0;
    // Size of the text in the overlay's font of this cell height; nothing when no drawing
    // context is available.
    virtual std::optional<OsdSize> MeasureText(std::u16string_view text, int fontHeight) = 0;
    virtual void DrawFrame(const OsdFrame& frame) = 0;
};

struct OsdState {
    OsdAppearance appearance;
    int taskBarHeight = 0;
    OsdScreen screen;
    bool overlayExists = false;
    bool showing = false;
    bool closing = false;  // a close request came: nothing is shown again
    std::uint32_t lastKind = 0;
    std::u16string profileText;
    std::u16string messageText;
    std::u16string macroText;
};

class OsdDisplay {
public:
    explicit OsdDisplay(OsdHost& host) : host_(host) {}

    void SetTaskBarHeight(int height) { state_.taskBarHeight = height; }
    void ApplySetting(const OsdSettingRecord& record);
    void OnShowRequest(std::uint32_t kind, std::uint32_t lparam);
    void OnAppearanceRequest(std::uint32_t lparam);
    void OnTimer(int id);
    // The screen's display scale changed: an overlay on it is drawn again at once at the new
    // scale, above the task bar of the new height.
    void OnScaleChanged(DisplayScale scale, int taskBarHeight);

    const OsdState& State() const { return state_; }

private:
    void RemoveOverlay();
    void EnsureOverlay();
    void Redraw(std::uint32_t kind);
    void EndOverlay(int redrawTimer, int endTimer);

    OsdHost& host_;
    OsdState state_;
};

}  // namespace tavrin
