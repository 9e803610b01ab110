#include "osd/osd_display.h"

#include <algorithm>

#include "osd/osd_text.h"

namespace tavrin {
namespace {

constexpr int kAllTimers[] = {kOsdProfileRedrawTimer, kOsdMessageRedrawTimer, kOsdMessageEndTimer,
                              kOsdProfileEndTimer,    kOsdMacroRedrawTimer,   kOsdMacroEndTimer};

}  // namespace

void OsdDisplay::ApplySetting(const OsdSettingRecord& record) {
    state_.appearance = ApplySettingRecord(state_.appearance, record);
}

void OsdDisplay::OnAppearanceRequest(std::uint32_t lparam) {
    state_.appearance = ApplyAppearanceRequest(state_.appearance, lparam);
}

void OsdDisplay::RemoveOverlay() {
    for (int id : kAllTimers) host_.StopTimer(id);
    if (state_.overlayExists) {
        host_.DestroyOverlay();
        state_.overlayExists = false;
    }
}

void OsdDisplay::EnsureOverlay() {
    if (state_.overlayExists) return;
    const auto screen =
        host_.CreateOverlay(kOsdOpacity[static_cast<std::size_t>(state_.appearance.transparencyIndex)]);
    if (!screen) return;
    state_.screen = *screen;
    state_.overlayExists = true;
}

void OsdDisplay::OnShowRequest(std::uint32_t kind, std::uint32_t lparam) {
    // Requests still queued behind a close would show an overlay that nothing removes any more.
    if (state_.closing) return;
    // Any process can post the request: a profile the keyboard does not have is no request.
    if (kind == kOsdProfile && (lparam >> 16) >= kOsdProfileCount) return;
    if (kind != state_.lastKind) {
        if (state_.showing && kind == kOsdNoEffect) return;
        RemoveOverlay();
    }

    int redrawTimer = 0;
    int endTimer = 0;
    switch (kind) {
    case kOsdClose:
        state_.closing = true;
        host_.PostClose();
        return;
    case kOsdProfile:
        EnsureOverlay();
        state_.profileText = ProfileText(static_cast<std::uint16_t>(lparam >> 16));
        redrawTimer = kOsdProfileRedrawTimer;
        endTimer = kOsdProfileEndTimer;
        break;
    case kOsdMessage:
        EnsureOverlay();
        if (state_.overlayExists) {
            host_.PlaceOverlay(MessageFirstPlacement(state_.screen, state_.taskBarHeight));
        }
        state_.messageText = host_.ReadMessageText();
        redrawTimer = kOsdMessageRedrawTimer;
        endTimer = kOsdMessageEndTimer;
        break;
    case kOsdMacro: {
        EnsureOverlay();
        const MacroSlot slot = host_.ReadMacroSlot();
        state_.macroText = MacroText(slot.number, slot.name);
        redrawTimer = kOsdMacroRedrawTimer;
        endTimer = kOsdMacroEndTimer;
        break;
    }
    default: return;
    }

    host_.StartTimer(redrawTimer, kOsdRedrawPeriodMs);
    host_.StartTimer(endTimer, kOsdEndPeriodMs);
    state_.showing = true;
    state_.lastKind = kind;
}

void OsdDisplay::Redraw(std::uint32_t kind) {
    // Without an overlay window a drawing context would be the whole screen's.
    if (!state_.overlayExists) return;
    const std::u16string& text = kind == kOsdProfile   ? state_.profileText
                                 : kind == kOsdMessage ? state_.messageText
                                                       : state_.macroText;
    const DisplayScale scale = state_.screen.scale;
    const int fontHeight = OverlayFontHeight(scale);
    const auto size = host_.MeasureText(text, fontHeight);
    if (!size) return;
    int width = size->width;
    if (kind == kOsdMessage) {
        const auto profileSize = host_.MeasureText(state_.profileText, fontHeight);
        if (!profileSize) return;
        width = std::max(width, profileSize->width);
    }
    host_.DrawFrame({OverlayPlacement(state_.screen, state_.taskBarHeight, width),
                     kOsdBackground[static_cast<std::size_t>(state_.appearance.colourIndex)], text,
                     TextLeft(scale), TextTop(size->height, scale), fontHeight});
}

void OsdDisplay::OnScaleChanged(DisplayScale scale, int taskBarHeight) {
    state_.screen.scale = scale;
    state_.taskBarHeight = taskBarHeight;
    // Waiting for the next tick would show one frame at the old scale.
    if (state_.showing && !state_.closing) Redraw(state_.lastKind);
}

void OsdDisplay::EndOverlay(int redrawTimer, int endTimer) {
    host_.StopTimer(redrawTimer);
    if (state_.overlayExists) {
        host_.DestroyOverlay();
        state_.overlayExists = false;
    }
    host_.StopTimer(endTimer);
    state_.showing = false;
}

void OsdDisplay::OnTimer(int id) {
    if (state_.closing) return;
    switch (id) {
    case kOsdProfileRedrawTimer: Redraw(kOsdProfile); break;
    case kOsdMessageRedrawTimer: Redraw(kOsdMessage); break;
    case kOsdMacroRedrawTimer: Redraw(kOsdMacro); break;
    case kOsdProfileEndTimer: EndOverlay(kOsdProfileRedrawTimer, kOsdProfileEndTimer); break;
    case kOsdMessageEndTimer: EndOverlay(kOsdMessageRedrawTimer, kOsdMessageEndTimer); break;
    case kOsdMacroEndTimer: EndOverlay(kOsdMacroRedrawTimer, kOsdMacroEndTimer); break;
    default: break;
    }
}

}  // namespace tavrin
