#pragma once
// The macro manager: the macro list with New and Delete, the event list of the selected macro
// with its context menu and in-place delay editor, and the recording column (Record, record
// delays, repeat toggle and count). One class serves twice: as the main window's Macros page,
// created once and refilled on every refresh, and as the modal window of the main window's
// macro button. The model (MacroEditor) decides everything; this window turns messages into
// its calls and shows what it asks for. A recording under way when the window goes away, by any
// road, is stopped first, so the keyboard hook never outlives the window it feeds.
#include <windows.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "option/macros/macro_editor.h"
#include "option/macros/macro_manager_flow.h"
#include "option/skin/win32/bitmap_button.h"
#include "option/skin/win32/bitmap_edit.h"
#include "option/skin/win32/editable_list.h"
#include "option/skin/win32/skinned_page.h"

namespace tavrin {

enum class MacroManagerForm { Page, Modal };

// What the program lends the manager. The two dialogs live with the main window's dialogs,
// which this floor cannot reach, so they come as calls.
struct MacroManagerServices {
    MacroLibrary& library;
    SettingsBlock& working;
    const KeyAssignment& pendingEntry;
    MacroLibraryStore& store;
    KeyboardHook& hook;
    const TickClock& clock;
    const KeyboardLayout& layout;
    MacroManagerMemory& memory;
    PageHost& host;
    std::function<void(HWND owner)> showNoMacroSelected;
    std::function<bool(HWND owner)> confirmDeleteMacro;  // true when the user confirmed
};

class MacroManagerWindow final : public SkinnedPage, private MacroManagerView {
public:
    // Control ids: buttons are their skin key + kButtonIdBase, clear of the menu's 1001..1034
    // and of the dialog manager's 1 and 2.
    static constexpr int kButtonIdBase = 100;
    static constexpr int kMacroListId = 4096;
    static constexpr int kEventListId = 4097;
    static constexpr int kRepeatEditId = 4010;
    static constexpr const wchar_t* kClassName = L"TavrinMacroManager";

    MacroManagerWindow(SkinContext& context, MacroManagerForm form, const MacroManagerServices& services);
    ~MacroManagerWindow() override;

    // The modal form over `owner`: IDOK when it ended with OK (the library was saved), IDCANCEL
    // otherwise (the library was loaded again from its file).
    INT_PTR RunManager(HWND owner);

    // The page form's refresh: a recording under way ends first, then both lists are filled.
    void Refresh() override;
    // A recording ends, into its macro, when its page can no longer be seen: the keys typed
    // elsewhere must reach the program in front again. (A recording while another program is in
    // front stays: the capture is system-wide on purpose.)
    void OnPageHidden() override;

    // For tests.
    MacroEditor* Editor() const { return editor_.get(); }
    const EditableList& MacroList() const { return macroList_; }
    const EditableList& EventList() const { return eventList_; }
    const BitmapButton& Button(int key) const;
    const std::u16string& RecordCount() const { return recordCount_; }

protected:
    const wchar_t* PageClassName() const override { return kClassName; }
    std::u16string SkinFileName() const override { return u"skin_macro_manager.ini"; }
    bool CreateControls(const SkinSource& skin) override;
    void PaintExtra(HDC dc) override;
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // MacroManagerView
    void ShowMacroList(const std::vector<std::u16string>& names, int selected) override;
    void ShowEventList(const std::vector<EventLine>& lines, int caretLine) override;
    void ShowRepeat(std::u16string_view boxText, bool toggleOn) override;
    void ShowRecording(bool recording) override;
    void ShowRecordCount(std::u16string_view text) override;
    void ShowNoMacroSelected() override;
    bool ConfirmDeleteMacro() override;
    void StartDelayEdit(int line) override;

    bool CreateButtons(const SkinSource& skin);
    bool CreateLists(const SkinSource& skin);
    bool CreateRepeatEdit(const SkinSource& skin);
    void OnButton(int key);
    void Close(bool keep);
    void OpenEventMenu();
    void OnMenuCommand(int command);
    void OnEventLineDeleted();
    void CommitRepeatBox();
    void EndRecordingForGood();
    BitmapButton& ButtonOf(int key) { return *buttons_[key - 1]; }

    MacroManagerForm form_;
    MacroManagerServices services_;
    // Keys 1..5 and 7..9 of the skin; 6, 10 and 11 are the lists and the repeat box.
    std::array<std::unique_ptr<BitmapButton>, 9> buttons_;
    EditableList macroList_;
    EditableList eventList_;
    BitmapEdit repeatEdit_;
    std::unique_ptr<MacroEditor> editor_;
    std::unique_ptr<MacroManagerFlow> flow_;
    std::u16string recordCount_;
};

}  // namespace tavrin
