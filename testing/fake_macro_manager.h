#pragma once
// The macro manager's ports for tests: a view that keeps what it was last told to show, a
// library file in memory, and a clock the test sets.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "option/macros/macro_ports.h"
#include "option/skin/page_host.h"

namespace tavrin::testing {

class FakeMacroManagerView final : public MacroManagerView {
public:
    void ShowMacroList(const std::vector<std::u16string>& names, int selected) override {
        macroNames = names;
        selectedMacro = selected;
    }
    void ShowEventList(const std::vector<EventLine>& shown, int caret) override {
        lines = shown;
        caretLine = caret;
        ++eventListShows;
    }
    void ShowRepeat(std::u16string_view text, bool on) override {
        repeatText = text;
        repeatToggle = on;
    }
    void ShowRecording(bool on) override {
        if (onShowRecording) onShowRecording(on);
        recording = on;
    }
    void ShowRecordCount(std::u16string_view text) override { recordCount = text; }
    void ShowNoMacroSelected() override { ++noMacroNotices; }
    bool ConfirmDeleteMacro() override {
        ++deleteQuestions;
        return confirmDelete;
    }
    void StartDelayEdit(int line) override { delayEditLine = line; }

    std::vector<std::u16string> macroNames;
    int selectedMacro = -1;
    std::vector<EventLine> lines;
    int caretLine = -1;
    int eventListShows = 0;
    std::u16string repeatText;
    bool repeatToggle = false;
    bool recording = false;
    std::u16string recordCount;
    int noMacroNotices = 0;
    int deleteQuestions = 0;
    bool confirmDelete = true;  // the user's answer
    int delayEditLine = -1;
    std::function<void(bool on)> onShowRecording;  // what else holds at the moment it shows
};

// sequence.dat as the records it holds.
class MemoryMacroStore final : public MacroLibraryStore {
public:
    void LoadMacroLibrary(MacroLibrary& library) override {
        library.FreeMacroLibrary();
        for (const MacroRecord& record : file) library.Append(record);
    }
    void SaveMacroLibrary(MacroLibrary& library) override {
        file.clear();
        for (std::size_t i = 0; i < library.size(); ++i) file.push_back(library[i]);
        ++saves;
    }

    std::vector<MacroRecord> file;
    int saves = 0;
};

class FakeTickClock final : public TickClock {
public:
    std::uint32_t NowMs() const override { return nowMs; }
    std::uint32_t nowMs = 1000;
};

class FakePageHost final : public PageHost {
public:
    void RefreshAll() override { ++refreshes; }
    void RefreshAllKeyButtons() override { ++keyButtonRefreshes; }
    int refreshes = 0;
    int keyButtonRefreshes = 0;
};

}  // namespace tavrin::testing
