#pragma once
// An owner-drawn list box in the skin's colours, with an optional icon per item, hot tracking,
// wheel scrolling, locked keys and in-place editing of an item.
//
// Messages to the notify window (the parent at creation), all posted: kMsgListNewItem and
// kMsgListRenamed (new index, list id) when an in-place edit is committed with text, and
// kMsgListRightClick (0, list id) when the right button goes down on the list.
//
// A list keeps its parent when it loses the focus; only a list made a drop-down
// (SetKeepOpen(false)) hides and destroys its parent then. The parent's object must not free
// the list while the list closes it.
#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/win32/accessible.h"
#include "common/win32/gdi_handles.h"
#include "common/win32/window.h"
#include "common/display_scale.h"
#include "option/skin/list_item_layout.h"

namespace tavrin {

inline constexpr UINT kMsgListNewItem = WM_USER + 500;
inline constexpr UINT kMsgListRenamed = WM_USER + 502;
inline constexpr UINT kMsgListRightClick = WM_USER + 700;
inline constexpr int kInPlaceEditLimit = 20;

// Accessibility tools read it as a list of its lines' texts, named by the window that places it.
class EditableList final : public Window, public AccessibleSource {
public:
    static constexpr DWORD kDefaultStyle =
        WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY;

    EditableList();
    ~EditableList() override;

    // The list box style must have owner drawing and strings; the editor needs WS_CLIPCHILDREN,
    // which is added.
    bool Create(HWND parent, const RECT& rectangle, int controlId, DWORD style = kDefaultStyle);
    // Before Create: the scale of the skin the list sits in; its font, item height, margins and
    // icons (pictures made for 100 %) are drawn at it.
    void SetScale(DisplayScale scale) { scale_ = scale; }

    // Appends; the data is set only when appending worked. LB_ERR on failure.
    int AddItem(std::u16string_view text, std::uint32_t data);
    int InsertItem(int index, std::u16string_view text, std::uint32_t data);
    void SetColours(COLORREF selection, COLORREF background);
    void SetTextColours(COLORREF text, COLORREF selectedText);
    // 0: no in-place editing; 1: a double click renames.
    void SetEditing(int mode) { editing_ = mode; }
    void SetKeepOpen(bool keepOpen) { keepOpen_ = keepOpen; }
    void SetKeysLocked(bool locked) { keysLocked_ = locked; }
    void SetListId(int id) { listId_ = id; }
    void SetNotifyWindow(HWND window) { notify_ = window; }
    // What a line's icon says, spoken after its text ("A, Press"): the icon's picture id and
    // its word.
    void SetIconName(std::uint16_t icon, std::wstring name) { iconNames_.emplace_back(icon, std::move(name)); }
    // Edits the selected item in a numbers-only editor; a rename only when editing is enabled,
    // otherwise the item counts as a new one (Escape or empty text removes it).
    void BeginRenameCurrent();

    std::u16string ItemText(int index) const;
    std::uint32_t ItemData(int index) const;
    int Count() const;
    int HotItem() const { return hotItem_; }
    int EditedItem() const { return editedItem_; }
    bool Renaming() const { return rename_; }
    // The open editor, or nullptr.
    HWND Editor() const;

    LONG AccessibleRole() const override { return ROLE_SYSTEM_LIST; }
    bool HasAccessibleItems() const override { return true; }
    int AccessibleItemCount() const override { return Count(); }
    std::wstring AccessibleItemName(int index) const override;
    bool AccessibleItemSelected(int index) const override;
    RECT AccessibleItemRect(int index) const override;

protected:
    bool OnCreate() override;
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    class InPlaceEditor;

    void Draw(const DRAWITEMSTRUCT& item);
    void TrackHot(LPARAM point);
    void BeginEdit(int index, bool numbersOnly, bool rename);
    void CommitEdit();
    void CancelEdit();
    void CloseEditor();
    SkinRect ItemRect(int index) const;
    void RedrawItem(int index) const;

    int ItemHeight() const { return scale_.Px(kItemHeight); }
    int IconWidth() const { return scale_.Px(kIconWidth); }

    // At 100 %.
    static constexpr int kItemHeight = 20;
    static constexpr int kIconWidth = 16;

    Font font_;
    DisplayScale scale_;
    COLORREF textColour_;
    COLORREF selectedTextColour_;
    COLORREF selectionColour_;
    Brush background_;
    HWND notify_ = nullptr;
    int listId_ = 0;
    int hotItem_ = -1;
    int editedItem_ = -1;
    std::unique_ptr<InPlaceEditor> editor_;
    int editing_ = 0;
    bool rename_ = false;
    bool keepOpen_ = true;
    bool keysLocked_ = false;
    bool leaveTracking_ = false;
    std::vector<std::pair<std::uint16_t, std::wstring>> iconNames_;
};

}  // namespace tavrin
