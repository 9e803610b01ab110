#pragma once
// The keyboard map's key buttons. The skin's caps carry no legends, so each button draws its
// key's legend for the active layout, fitted to the cap, and under it a smaller line with what
// the key does instead when it no longer does its own job (its short form; the tool tip says it
// in full). A key that does not send its factory
// code rests in the pressed look: its pictures serve as down, over, down, disabled.
//
// KeyCapButton is the rectangular cap; EnterKeyButton the shaped Enter cap, which reacts only
// inside its outline. Both show their face as their window text too (legend, then the second
// line after a line break), so that other programs can read what a key shows; accessibility
// tools read them as push buttons named "A: Ctrl+C", described by their tool tip.
#include <windows.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "common/win32/gdi_handles.h"
#include "common/win32/handles.h"
#include "option/keys/key_legend.h"
#include "option/skin/win32/bitmap_button.h"
#include "option/skin/win32/region_button.h"
#include "option/skin/win32/state_pictures.h"

namespace tavrin {

// The legend fonts of every cap, made once per page, and the context the caps measure their
// texts in: a hundred caps laid out at each refresh, each asking for the screen's context
// several times, cost as much as the page's whole paint.
class LegendFonts {
public:
    // The scale of the page's skin: the caps' fonts and margins are drawn at it. Set before the
    // first cap is laid out.
    void SetScale(DisplayScale scale) {
        scale_ = scale;
        for (Font& font : fonts_) font = Font();
    }
    DisplayScale Scale() const { return scale_; }
    // A font of `height` pixels (at the scale), at most the largest legend font.
    HFONT Get(int height);
    // A memory context of the screen's kind; null when it cannot be made.
    HDC MeasuringDc();

private:
    DisplayScale scale_;
    // Room for the largest font up to twice the size of 100 %.
    std::array<Font, 2 * kLegendLargestFont + 1> fonts_;
    MemoryDc measuring_;
};

// The page's four pictures, window-sized; every cap shows its own part of them. The page's own
// instead of four pieces per cap: cutting 416 pieces was most of the page's creation. The normal
// one is the page's background; the others are read when a cap first shows them, and then kept.
struct KeyPictures {
    const Picture* normal = nullptr;
    std::shared_ptr<StatePictures> states;
    const Picture& For(ButtonPicture which) const;
};

// The tool tips of every cap: one tool tip window for the page, one tool per cap. A window per
// cap would make the page's creation a hundred windows longer. The window, and each cap's tool,
// are made when the pointer first comes to a cap: most caps are never pointed at in a session,
// and a hundred tools added at the start cost more than the start's own paint of a cap.
class KeyToolTips {
public:
    // The text of the cap's tip, from now on.
    void Set(HWND cap, const std::u16string& text);
    // A mouse message of `cap`: the first makes the cap's tool, and goes on to the tip, which
    // hears the cap's later messages itself.
    void OnMouse(HWND cap, UINT message, WPARAM wParam, LPARAM lParam);

private:
    struct Tool {
        HWND cap = nullptr;
        std::wstring text;  // the tip keeps a copy of its own
        bool added = false;
    };
    Tool* Find(HWND cap);

    OwnedWindow window_;
    std::vector<Tool> tools_;
};

// How a face sits on a cap: the legend fitted into the cap's upper part, the second line below
// it inside the pressed face, at the largest of its fonts that holds it.
struct CapLayout {
    LegendFit legend;
    RECT legendBox{};
    RECT secondLineBox{};
    int secondLineFont = 0;
};
CapLayout LayOutCap(const KeyFace& face, const RECT& cap, LegendFonts& fonts);
// The face drawn over the cap's picture, which `dc` already holds.
void DrawCapFace(HDC dc, const KeyFace& face, const CapLayout& layout, LegendFonts& fonts);

class KeyCapButton final : public BitmapButton {
public:
    KeyCapButton(SkinContext& context, LegendFonts& fonts, KeyToolTips& toolTips, const KeyPictures& pictures)
        : BitmapButton(context), fonts_(fonts), toolTips_(toolTips), pictures_(pictures) {}

    // A visible cap with `text` as its window text from the start: a cap made with the text of
    // its first face (the key's legend, for a key at its own job) is spared setting it again.
    bool Create(HWND parent, const RECT& rectangle, int controlId, const std::u16string& text);
    // Shows `face` at once: picture roles, legend, second line, window text and tool tip.
    void ShowFace(const KeyFace& face);
    // Which of the four cut pictures the button shows now (for tests).
    ButtonPicture ShownPicture() const;
    bool LegendFits() const { return layout_.legend.fits; }

    std::wstring AccessibleName() const override;
    std::wstring AccessibleDescription() const override;

protected:
    // A cap is made without the note of a hover's end that other buttons post when they are made:
    // no cap is hovered yet, and a hundred notes posted at the start are each fetched again and
    // passed through the dialog manager before the first paint.
    bool OnCreate() override { return true; }
    void Draw(const DRAWITEMSTRUCT& item) override;
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // The look of the cap: caps keep their look while the window is inactive, so the active
    // window, a round trip to the window system a cap at every paint, is never asked.
    BitmapButtonLook CapLook(bool pressed, bool disabled) const;

    LegendFonts& fonts_;
    KeyToolTips& toolTips_;
    const KeyPictures& pictures_;
    KeyFace face_;
    CapLayout layout_;
};

class EnterKeyButton final : public CaptionedRegionButton {
public:
    EnterKeyButton(SkinContext& context, LegendFonts& fonts, KeyToolTips& toolTips)
        : CaptionedRegionButton(context), fonts_(fonts), toolTips_(toolTips) {}

    void ShowFace(const KeyFace& face);
    ButtonPicture ShownPicture() const;
    bool LegendFits() const { return layout_.legend.fits; }

    std::wstring AccessibleName() const override;
    std::wstring AccessibleDescription() const override;

protected:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void Paint();

    LegendFonts& fonts_;
    KeyToolTips& toolTips_;
    KeyFace face_;
    CapLayout layout_;
};

}  // namespace tavrin
