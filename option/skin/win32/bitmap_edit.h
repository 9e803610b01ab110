#pragma once
// A single-line edit field in the skin's colours that can keep its text to decimal or
// hexadecimal characters, sits its line centred vertically, keeps Enter and Escape from the
// dialog around it, and tells its parent about changes and focus loss.
//
// Messages to the parent, all posted: kMsgEditFocus (0, 0) twice when the focus leaves,
// kMsgEditFocus (13, 0) when Enter is released, and the registered "BitmapEdit_KillFocus"
// (0, 0) after every change of the text (after filtering). "BitmapEdit_Change" is registered
// for the owners that listen for it; nothing sends it.
#include <windows.h>

#include <string>

#include "common/display_scale.h"
#include "common/win32/accessible.h"
#include "common/win32/gdi_handles.h"
#include "common/win32/window.h"
#include "option/skin/edit_filter.h"

namespace tavrin {

inline constexpr UINT kMsgEditFocus = WM_USER + 92;
inline constexpr WPARAM kEditEnterReleased = 13;

struct BitmapEditMessages {
    UINT killFocus = 0;  // "BitmapEdit_KillFocus"
    UINT change = 0;     // "BitmapEdit_Change"
    // The window system gives the same numbers to every caller in the session.
    static BitmapEditMessages Register() noexcept;
};

// Accessibility tools read it as an editable text named by the window that places it, its value
// the text.
class BitmapEdit : public Window, public AccessibleSource {
public:
    static constexpr DWORD kDefaultStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL;

    BitmapEdit() : messages_(BitmapEditMessages::Register()) {}

    bool Create(HWND parent, const RECT& rectangle, int controlId, DWORD style = kDefaultStyle);
    void SetColours(COLORREF text, COLORREF background);
    void SetDecimalFilter(bool on) { filters_.decimal = on; }
    void SetHexFilter(bool on) { filters_.hex = on; }
    // "Arial", height 14 at 100 % taken to `scale`, normal weight, default character set; before
    // Create, the field is made with it.
    void ApplyFont(DisplayScale scale);

    std::u16string Text() const;
    // Selects everything, scrolls to the caret and replaces the selection, so the change takes
    // the same road as typing.
    void SetEditText(std::u16string_view text);
    const BitmapEditMessages& Messages() const { return messages_; }
    COLORREF TextColour() const { return textColour_; }
    COLORREF BackgroundColour() const { return backgroundColour_; }

    LONG AccessibleRole() const override { return ROLE_SYSTEM_TEXT; }
    // The given name; inside a control that has one (a spin), that control's.
    std::wstring AccessibleName() const override;
    std::optional<std::wstring> AccessibleValue() const override;

protected:
    bool OnCreate() override;
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    LRESULT Respond(UINT message, WPARAM wParam, LPARAM lParam);
    void CheckText();
    void EraseAndCentre(HDC dc);
    void Post(UINT message, WPARAM wParam) const;
    bool SingleLine() const;
    // A single-line edit draws its line at the top of its client area and takes no formatting
    // rectangle, so its client area is narrowed to the middle of the field; the strips above and
    // below belong to the frame and are painted in the background colour.
    void MeasureLine();
    void CentreClientArea(RECT& client);
    void PaintStrips();
    bool InStrip(POINT screen) const;

    BitmapEditMessages messages_;
    EditFilters filters_;
    COLORREF textColour_ = RGB(255, 255, 255);
    COLORREF backgroundColour_ = RGB(77, 77, 77);
    Brush background_;
    Font font_;
    DisplayScale scale_;
    std::u16string lastText_;
    struct LineMeasure {
        int cellHeight = 0;  // text height and external leading of the field's font
        int inkTop = 0;      // of a digit, below the top of the cell
        int inkHeight = 0;
    };
    LineMeasure line_;
    int stripAbove_ = 0;
    int stripBelow_ = 0;
    int depth_ = 0;
    bool checking_ = false;
};

}  // namespace tavrin
