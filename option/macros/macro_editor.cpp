#include "option/macros/macro_editor.h"

namespace tavrin {

std::u16string NewMacroName(const MacroLibrary&) { return {}; }
int FirstSelectedMacro(const MacroLibrary&, const KeyAssignment&) { return -1; }

MacroEditor::MacroEditor(const MacroEditorPorts& ports) : ports_(ports) {}
MacroEditor::~MacroEditor() = default;
void MacroEditor::FillMacroList() {}
void MacroEditor::Refresh() {}
void MacroEditor::SelectMacro(int) {}
void MacroEditor::LoadEditorForMacro(int) {}
void MacroEditor::NewMacro() {}
bool MacroEditor::RenameMacro(int, std::u16string_view) { return false; }
void MacroEditor::DeleteSelectedMacro() {}
void MacroEditor::SaveLibrary() {}
void MacroEditor::ReloadLibrary() {}
void MacroEditor::OnImageReplaced() {}
void MacroEditor::OnRecordButton() {}
void MacroEditor::SetRecordDelays(bool) {}
void MacroEditor::StartRecording() {}
void MacroEditor::StopRecording() {}
bool MacroEditor::OnRecordedKey(HookedKey) { return false; }
bool MacroEditor::RunMenuCommand(int, int) { return false; }
void MacroEditor::RecordBefore(int) {}
void MacroEditor::RecordAfter(int) {}
void MacroEditor::InsertDelay(int) {}
void MacroEditor::BeginDelayEdit(int) {}
void MacroEditor::CommitDelayEdit(int, std::u16string_view) {}
void MacroEditor::CancelDelayEdit() {}
void MacroEditor::DeleteEventLine(int) {}
void MacroEditor::InsertMouseEvent(int, int) {}
void MacroEditor::CommitRepeatText(std::u16string_view) {}
void MacroEditor::SetRepeatToggle(bool) {}
void MacroEditor::CommitBuffer() {}
void MacroEditor::RenderEventList() {}
bool MacroEditor::HasMacro() const { return false; }
void MacroEditor::WriteRepeatIntoMacro() {}
void MacroEditor::ShowRepeat() {}
std::vector<std::u16string> MacroEditor::MacroNames() const { return {}; }
int MacroEditor::EventOfSelectedLine(int) const { return -1; }

}  // namespace tavrin
