#include "option/skin/win32/editable_list.h"

#include <windowsx.h>

#include <vector>

#include "common/wide_text.h"
#include "common/win32/trace.h"
#include "option/skin/win32/bitmap_button.h"

namespace tavrin {

// The edit field over an item. Enter and Escape are acted on when released; their presses and
// characters stop here, so the field neither beeps nor lets a dialog close.
class EditableList::InPlaceEditor final : public Window {
public:
    explicit InPlaceEditor(EditableList& list) : list_(list) {}

protected:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        switch (message) {
        case WM_GETDLGCODE: {
            LRESULT code = Default(message, wParam, lParam);
            const auto* pending = reinterpret_cast<const MSG*>(lParam);
            if (pending != nullptr && pending->message == WM_KEYDOWN && IsEnterOrEscape(pending->wParam)) {
                code |= DLGC_WANTMESSAGE;
            }
            return code;
        }
        case WM_KEYDOWN:
            if (IsEnterOrEscape(wParam)) return 0;
            return Default(message, wParam, lParam);
        case WM_CHAR:
            if (IsEnterOrEscapeChar(wParam)) return 0;
            return Default(message, wParam, lParam);
        case WM_KEYUP:
            if (wParam == VK_RETURN) {
                list_.CommitEdit();
                return 0;
            }
            if (wParam == VK_ESCAPE) {
                list_.CancelEdit();
                return 0;
            }
            return Default(message, wParam, lParam);
        default: return Default(message, wParam, lParam);
        }
    }

private:
    EditableList& list_;
};

EditableList::EditableList()
    : textColour_(GetSysColor(COLOR_WINDOWTEXT)),
      selectedTextColour_(GetSysColor(COLOR_HIGHLIGHTTEXT)),
      selectionColour_(GetSysColor(COLOR_HIGHLIGHT)) {}

EditableList::~EditableList() = default;

bool EditableList::Create(HWND parent, const RECT& rectangle, int controlId, DWORD style) {
    notify_ = parent;
    return CreateSubclassed(0, L"LISTBOX", L"", style | WS_CLIPCHILDREN, rectangle, parent, controlId);
}

bool EditableList::OnCreate() {
    font_.Reset(CreateArialFont(scale_.Px(15), 0, DEFAULT_CHARSET));
    SendMessageW(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font_.Get()), FALSE);
    // The list asked its parent for the item height while it was created, before it was ours.
    SendMessageW(Handle(), LB_SETITEMHEIGHT, 0, ItemHeight());
    return true;
}

int EditableList::AddItem(std::u16string_view text, std::uint32_t data) {
    const std::wstring wide = ToWide(text);
    const auto index =
        static_cast<int>(SendMessageW(Handle(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide.c_str())));
    if (index >= 0)
        SendMessageW(Handle(), LB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data));
    return index;
}

int EditableList::InsertItem(int index, std::u16string_view text, std::uint32_t data) {
    const std::wstring wide = ToWide(text);
    const auto at = static_cast<int>(SendMessageW(Handle(), LB_INSERTSTRING, static_cast<WPARAM>(index),
                                                  reinterpret_cast<LPARAM>(wide.c_str())));
    if (at >= 0) SendMessageW(Handle(), LB_SETITEMDATA, static_cast<WPARAM>(at), static_cast<LPARAM>(data));
    return at;
}

void EditableList::SetColours(COLORREF selection, COLORREF background) {
    selectionColour_ = selection;
    background_.Reset(CreateSolidBrush(background));
    InvalidateRect(Handle(), nullptr, TRUE);
}

void EditableList::SetTextColours(COLORREF text, COLORREF selectedText) {
    textColour_ = text;
    selectedTextColour_ = selectedText;
    InvalidateRect(Handle(), nullptr, TRUE);
}

std::u16string EditableList::ItemText(int index) const {
    const auto length = SendMessageW(Handle(), LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length < 0) return {};
    std::vector<wchar_t> buffer(static_cast<std::size_t>(length) + 1, L'\0');
    const auto got = SendMessageW(Handle(), LB_GETTEXT, static_cast<WPARAM>(index),
                                  reinterpret_cast<LPARAM>(buffer.data()));
    if (got < 0) return {};
    return FromWide(std::wstring_view(buffer.data(), static_cast<std::size_t>(got)));
}

std::uint32_t EditableList::ItemData(int index) const {
    return static_cast<std::uint32_t>(SendMessageW(Handle(), LB_GETITEMDATA, static_cast<WPARAM>(index), 0));
}

int EditableList::Count() const { return static_cast<int>(SendMessageW(Handle(), LB_GETCOUNT, 0, 0)); }

HWND EditableList::Editor() const { return editor_ != nullptr ? editor_->Handle() : nullptr; }

SkinRect EditableList::ItemRect(int index) const {
    RECT rect{};
    SendMessageW(Handle(), LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&rect));
    return ToSkinRect(rect);
}

void EditableList::RedrawItem(int index) const {
    if (index < 0) return;
    const RECT rect = ToRect(ItemRect(index));
    InvalidateRect(Handle(), &rect, TRUE);
}

void EditableList::Draw(const DRAWITEMSTRUCT& item) {
    if (item.itemID == static_cast<UINT>(-1)) return;
    const int index = static_cast<int>(item.itemID);
    ListItemState state;
    state.action = (item.itemAction & ODA_SELECT) != 0  ? ListItemState::Action::Select
                   : (item.itemAction & ODA_FOCUS) != 0 ? ListItemState::Action::Focus
                                                        : ListItemState::Action::DrawEntire;
    state.selected = (item.itemState & ODS_SELECTED) != 0;
    state.focused = (item.itemState & ODS_FOCUS) != 0;
    state.disabled = (item.itemState & ODS_DISABLED) != 0;
    const std::uint32_t data = static_cast<std::uint32_t>(item.itemData);
    const ListItemDrawing drawing = LayoutListItem(ToSkinRect(item.rcItem), data, IconWidth(), state, scale_);
    HDC dc = item.hDC;

    if (drawing.eraseWhole) {
        FillRect(dc, &item.rcItem, background_ ? background_.Get() : GetSysColorBrush(COLOR_WINDOW));
    }
    if (drawing.fillInner) {
        Brush selection(CreateSolidBrush(selectionColour_));
        const RECT inner = ToRect(drawing.inner);
        FillRect(dc, &inner, selection.Get());
    }
    switch (drawing.textColour) {
    case ListItemDrawing::TextColour::Normal: SetTextColor(dc, textColour_); break;
    case ListItemDrawing::TextColour::Selected: SetTextColor(dc, selectedTextColour_); break;
    case ListItemDrawing::TextColour::Disabled: SetTextColor(dc, GetSysColor(COLOR_BTNSHADOW)); break;
    }
    SetBkMode(dc, TRANSPARENT);
    if (drawing.drawIcon) {
        // A picture id that does not load leaves the room empty.
        Bitmap icon(static_cast<HBITMAP>(LoadImageW(
            GetModuleHandleW(nullptr), MAKEINTRESOURCEW(ItemIconId(data)), IMAGE_BITMAP, 0, 0, 0)));
        BITMAP size{};
        if (icon && GetObjectW(icon.Get(), sizeof size, &size) != 0) {
            MemoryDc source(dc);
            Selection selected(source.Get(), icon.Get());
            // The pictures are made for 100 %: whole source pixels at the scale, so that nothing
            // blurs and no edge blends into the transparent magenta.
            const int oldStretch = SetStretchBltMode(dc, COLORONCOLOR);
            // TransparentBlt by its drawing library's name (see ColourSwatchButton's blend).
            GdiTransparentBlt(dc, drawing.iconX, drawing.iconY, scale_.Px(size.bmWidth),
                              scale_.Px(size.bmHeight), source.Get(), 0, 0, size.bmWidth, size.bmHeight,
                              RGB(255, 0, 255));
            SetStretchBltMode(dc, oldStretch);
        }
    }
    const std::wstring wide = ToWide(ItemText(index));
    RECT box = item.rcItem;
    box.left = drawing.textLeft;
    Selection fontSelected(dc, font_.Get());
    DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &box,
              DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

void EditableList::TrackHot(LPARAM point) {
    if (!leaveTracking_) {
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, Handle(), 0};
        if (TrackMouseEvent(&track)) leaveTracking_ = true;
    }
    if (Editor() != nullptr) return;
    const auto hit = static_cast<DWORD>(SendMessageW(Handle(), LB_ITEMFROMPOINT, 0, point));
    int hot = HIWORD(hit) != 0 ? -1 : static_cast<int>(LOWORD(hit));
    if (hot >= Count()) hot = -1;
    if (hot == hotItem_) return;
    RedrawItem(hotItem_);
    RedrawItem(hot);
    hotItem_ = hot;
}

void EditableList::BeginRenameCurrent() {
    const auto current = static_cast<int>(SendMessageW(Handle(), LB_GETCURSEL, 0, 0));
    if (current < 0) return;
    BeginEdit(current, true, editing_ == 1);
}

void EditableList::BeginEdit(int index, bool numbersOnly, bool rename) {
    if (Editor() != nullptr) CommitEdit();  // one edit at a time
    RedrawItem(index);
    const std::wstring wide = ToWide(ItemText(index));
    const RECT place =
        ToRect(InPlaceEditorRect(ItemRect(index), ItemData(index), IconWidth(), numbersOnly, scale_));
    auto editor = std::make_unique<InPlaceEditor>(*this);
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL | (numbersOnly ? ES_NUMBER : 0);
    if (!editor->CreateSubclassed(0, L"EDIT", wide.c_str(), style, place, Handle(), 0)) return;
    editor_ = std::move(editor);
    HWND field = editor_->Handle();
    SendMessageW(field, WM_SETFONT, reinterpret_cast<WPARAM>(font_.Get()), TRUE);
    SendMessageW(field, EM_SETSEL, 0, -1);
    SendMessageW(field, EM_LIMITTEXT, kInPlaceEditLimit, 0);
    editedItem_ = index;
    rename_ = rename;
    SetFocus(field);
}

void EditableList::CloseEditor() {
    HWND field = Editor();
    if (field == nullptr) return;
    // The focus comes back to the list before the field goes, while no edit is marked, so the
    // list does not take it for a click that commits.
    if (GetFocus() == field) SetFocus(Handle());
    // The editor's object stays until the next edit: this may run inside its own procedure.
    DestroyWindow(field);
}

void EditableList::CommitEdit() {
    const int index = editedItem_;
    HWND field = Editor();
    if (index < 0 || field == nullptr) return;
    const int length = GetWindowTextLengthW(field);
    std::vector<wchar_t> buffer(static_cast<std::size_t>(length) + 1, L'\0');
    GetWindowTextW(field, buffer.data(), length + 1);
    const std::u16string text = FromWide(std::wstring_view(buffer.data(), static_cast<std::size_t>(length)));
    const std::uint32_t data = ItemData(index);
    const bool rename = rename_;
    editedItem_ = -1;

    const InPlaceCommit commit = DecideInPlaceCommit(text, rename);
    if (commit.removeOld) SendMessageW(Handle(), LB_DELETESTRING, static_cast<WPARAM>(index), 0);
    int at = index;
    if (commit.insert) at = InsertItem(index, text, data);
    SendMessageW(Handle(), LB_SETCURSEL, static_cast<WPARAM>(at), 0);
    CloseEditor();
    if (commit.insert && notify_ != nullptr && at >= 0) {
        const UINT notice =
            commit.notice == InPlaceCommit::Notice::Renamed ? kMsgListRenamed : kMsgListNewItem;
        PostMessageW(notify_, notice, static_cast<WPARAM>(at), listId_);
    }
    rename_ = false;
}

void EditableList::CancelEdit() {
    const int index = editedItem_;
    if (index < 0) return;
    editedItem_ = -1;
    if (CancelRemovesItem(rename_)) SendMessageW(Handle(), LB_DELETESTRING, static_cast<WPARAM>(index), 0);
    CloseEditor();
    rename_ = false;
}

std::wstring EditableList::AccessibleItemName(int index) const {
    std::wstring name = ToWide(ItemText(index));
    const std::uint16_t icon = ItemIconId(ItemData(index));
    for (const auto& [id, word] : iconNames_)
        if (id == icon) return name + L", " + word;
    return name;
}

bool EditableList::AccessibleItemSelected(int index) const {
    return SendMessageW(Handle(), LB_GETSEL, static_cast<WPARAM>(index), 0) > 0;
}

RECT EditableList::AccessibleItemRect(int index) const {
    RECT rect{};
    SendMessageW(Handle(), LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&rect));
    return rect;
}

LRESULT EditableList::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_GETOBJECT:
        if (const LRESULT answer = AnswerAccessibleObject(Handle(), wParam, lParam)) return answer;
        return Default(message, wParam, lParam);
    case kReflectedBase + WM_DRAWITEM: Draw(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)); return TRUE;
    case kReflectedBase + WM_MEASUREITEM:
        reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = static_cast<UINT>(ItemHeight());
        return TRUE;
    case kReflectedBase + WM_CTLCOLORLISTBOX:
        return reinterpret_cast<LRESULT>(background_.Get());  // 0 until set: the default colours
    case WM_MOUSEMOVE: TrackHot(lParam); return Default(message, wParam, lParam);
    case WM_MOUSELEAVE: leaveTracking_ = false; return Default(message, wParam, lParam);
    case WM_MOUSEWHEEL: {
        const int lines = ListWheelLines(GET_WHEEL_DELTA_WPARAM(wParam));
        for (int i = 0; i < (lines < 0 ? -lines : lines); ++i) {
            SendMessageW(Handle(), WM_VSCROLL, lines > 0 ? SB_LINEDOWN : SB_LINEUP, 0);
        }
        return 0;
    }
    case WM_KEYDOWN:
    case WM_KEYUP:
        if (keysLocked_ && wParam != VK_UP && wParam != VK_DOWN) return 0;
        return Default(message, wParam, lParam);
    case WM_CHAR:
        // Typed letters would move the selection by prefix search.
        if (keysLocked_) return 0;
        return Default(message, wParam, lParam);
    case WM_RBUTTONDOWN:
        if (notify_ != nullptr) PostMessageW(notify_, kMsgListRightClick, 0, listId_);
        return Default(message, wParam, lParam);
    case WM_LBUTTONDBLCLK: {
        const LRESULT result = Default(message, wParam, lParam);
        if (editing_ == 1) {
            const auto hit = static_cast<DWORD>(SendMessageW(Handle(), LB_ITEMFROMPOINT, 0, lParam));
            const int index = static_cast<int>(LOWORD(hit));
            if (HIWORD(hit) == 0 && index < Count()) BeginEdit(index, false, true);
        }
        return result;
    }
    case WM_SETFOCUS: {
        const LRESULT result = Default(message, wParam, lParam);
        // Back from the editor: the user clicked elsewhere in the list.
        if (editedItem_ >= 0 && reinterpret_cast<HWND>(wParam) == Editor()) {
            CommitEdit();
            InvalidateRect(Handle(), nullptr, TRUE);
        }
        return result;
    }
    case WM_KILLFOCUS: {
        const LRESULT result = Default(message, wParam, lParam);
        HWND parent = GetParent(Handle());
        if (!keepOpen_ && parent != nullptr && reinterpret_cast<HWND>(wParam) != Editor()) {
            ShowWindow(parent, SW_HIDE);
            DestroyWindow(parent);  // destroys this list too: nothing of it is touched after
        }
        return result;
    }
    default: return Default(message, wParam, lParam);
    }
}

}  // namespace tavrin
