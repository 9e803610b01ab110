#pragma once
// What a skinned control tells screen readers and other accessibility tools about itself. The
// system's standard object of a window reads the window text as its name and, for windows of
// our own classes and under Wine for every class, calls each one a plain client area; a control
// drawn from pictures shows neither its caption nor its kind that way. So a control that is an
// AccessibleSource answers WM_GETOBJECT with an object of its own that asks the control at every
// call: the name follows the control's state without the control telling anyone, and what the
// control does not know about itself (position, parent, navigation) comes from the system's
// object.
#include <windows.h>
#include <oleacc.h>

#include <optional>
#include <string>

namespace tavrin {

class AccessibleSource {
public:
    // ROLE_SYSTEM_*.
    virtual LONG AccessibleRole() const = 0;
    // The name the control shows now; the one given by SetAccessibleName when it shows none.
    virtual std::wstring AccessibleName() const { return givenName_; }
    // Sliders and spins: their value as text; nothing leaves the value to the system's object.
    virtual std::optional<std::wstring> AccessibleValue() const { return std::nullopt; }
    // A longer text than the name (a key's tool tip); empty for none.
    virtual std::wstring AccessibleDescription() const { return {}; }
    // STATE_SYSTEM_* flags added to what the system sees of the window (checked, pressed).
    virtual LONG AccessibleState() const { return 0; }

    // Lists: their lines as simple children (ids 1..count), in list item roles.
    virtual bool HasAccessibleItems() const { return false; }
    virtual int AccessibleItemCount() const { return 0; }
    virtual std::wstring AccessibleItemName(int /*index*/) const { return {}; }
    virtual bool AccessibleItemSelected(int /*index*/) const { return false; }
    // In the control's client coordinates.
    virtual RECT AccessibleItemRect(int /*index*/) const { return RECT{}; }

    // For a control that shows no name of its own (a slider under its heading, an edit field):
    // the name the window that places it gives it.
    void SetAccessibleName(std::wstring name) { givenName_ = std::move(name); }
    const std::wstring& GivenAccessibleName() const { return givenName_; }

protected:
    AccessibleSource() = default;
    ~AccessibleSource() = default;

private:
    std::wstring givenName_;
};

// The answer of `source`'s window to WM_GETOBJECT: for the client object, a reference to an
// object that asks `source` (through the window, so an object a tool keeps after the window is
// gone asks nobody); 0, for the default processing, for other objects or when it could not be
// made. COM is started on the window's thread the first time a tool asks, so a program that
// nobody reads pays nothing at start-up.
LRESULT AnswerAccessibleObject(HWND window, WPARAM wParam, LPARAM lParam) noexcept;

// Tells listening tools that the name (or value) of `window`'s client object changed, so that a
// screen reader reads the new one; costs nothing while no tool listens.
void NotifyAccessibleNameChanged(HWND window) noexcept;
void NotifyAccessibleValueChanged(HWND window) noexcept;

// A colour's name: "#RRGGBB", red first, as web colours are written.
std::wstring ColourName(COLORREF colour);

}  // namespace tavrin
