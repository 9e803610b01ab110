#include "option/macros/win32/macro_manager_window.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "option/keys/win32/system_keyboard_layout.h"
#include "option/settings/text_field.h"
#include "testing/fake_keyboard_hook.h"
#include "testing/fake_macro_manager.h"
#include "testing/win32/control_test_support.h"
#include "testing/win32/ui_test_support.h"

namespace tavrin {
namespace {

constexpr int kRecordKey = 7;
constexpr int kNewKey = 4;
constexpr int kDeleteKey = 5;

MacroRecord Macro(std::u16string_view name, int events = 0, std::uint16_t delay = 0) {
    MacroRecord record{};
    SetText(record.name, name);
    record.repeatCount = 1;
    for (int i = 0; i < events; ++i) {
        const auto transition = i % 2 == 0 ? KeyTransition::Press : KeyTransition::Release;
        record.events[i] = MacroEvent::Make(4, transition, delay).value;
    }
    record.eventCount = events;
    return record;
}

// The manager over fakes, with the program's two dialogs answered here.
class MacroManagerWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(skin.language.Loaded());
        ClearSettingsBlock(*working);
        ResetToDefaults(*working, NoLanguage());
    }

    void UseLibrary(const std::vector<MacroRecord>& records) {
        for (const MacroRecord& record : records) library.Append(record);
        store.file = records;
    }

    // The modal form, created without its modal loop.
    std::unique_ptr<MacroManagerWindow> Open() {
        const MacroManagerServices services{library, *working, pending, store, hook, clock, layout, memory, host,
                                            [this](HWND owner) { notices.push_back(owner); },
                                            [this](HWND owner) {
                                                questions.push_back(owner);
                                                return confirm;
                                            }};
        auto window = std::make_unique<MacroManagerWindow>(skin.context, MacroManagerForm::Modal, services);
        if (!window->CreateModeless(nullptr)) return nullptr;
        ShowWindow(window->Handle(), SW_SHOWNA);
        UpdateWindow(window->Handle());
        return window;
    }

    static void Press(const MacroManagerWindow& window, int key) {
        SendMessageW(window.Handle(), WM_COMMAND, MAKEWPARAM(MacroManagerWindow::kButtonIdBase + key, BN_CLICKED),
                     reinterpret_cast<LPARAM>(window.Button(key).Handle()));
    }

    test::StagedSkin skin;
    MacroLibrary library;
    std::unique_ptr<SettingsBlock> working = std::make_unique<SettingsBlock>();
    KeyAssignment pending{};
    testing::MemoryMacroStore store;
    testing::FakeKeyboardHook hook;
    testing::FakeTickClock clock;
    SystemKeyboardLayout layout;
    MacroManagerMemory memory;
    testing::FakePageHost host;
    std::vector<HWND> notices;
    std::vector<HWND> questions;
    bool confirm = false;
};

TEST_F(MacroManagerWindowTest, GoingAwayWhileRecordingRemovesTheHookAndKeepsWhatWasRecorded) {
    UseLibrary({Macro(u"Macro01")});
    auto window = Open();
    ASSERT_NE(window, nullptr);
    Press(*window, kRecordKey);
    ASSERT_TRUE(hook.IsInstalled());
    EXPECT_FALSE(IsWindowEnabled(window->MacroList().Handle()));
    EXPECT_FALSE(IsWindowEnabled(window->Button(1).Handle()));
    hook.Tap('A');
    EXPECT_EQ(window->EventList().Count(), 2);
    EXPECT_EQ(window->RecordCount(), u"2 / 50");

    DestroyWindow(window->Handle());
    EXPECT_FALSE(hook.IsInstalled());
    ASSERT_EQ(store.file.size(), 1u);
    EXPECT_EQ(store.file[0].eventCount, 2);
    EXPECT_EQ(window->Editor(), nullptr) << "the model outlived its window";
}

// While recording, nothing may change which macro is recorded into: New and Delete are off with
// OK and the macro list, and on again once the recording stops.
TEST_F(MacroManagerWindowTest, NewAndDeleteAreOffWhileRecording) {
    UseLibrary({Macro(u"Macro01"), Macro(u"Macro02")});
    auto window = Open();
    ASSERT_NE(window, nullptr);
    const int keys[] = {1, kNewKey, kDeleteKey};
    for (const int key : keys) EXPECT_TRUE(IsWindowEnabled(window->Button(key).Handle())) << key;
    Press(*window, kRecordKey);
    ASSERT_TRUE(hook.IsInstalled());
    for (const int key : keys) EXPECT_FALSE(IsWindowEnabled(window->Button(key).Handle())) << key;
    Press(*window, kRecordKey);
    ASSERT_FALSE(hook.IsInstalled());
    for (const int key : keys) EXPECT_TRUE(IsWindowEnabled(window->Button(key).Handle())) << key;
}

// The count of places used ("17 / 50") is painted again on the screen after every recorded key,
// not only when something else repaints the window.
TEST_F(MacroManagerWindowTest, TheRecordCountOnTheScreenFollowsEachRecordedKey) {
    UseLibrary({Macro(u"Macro01")});
    auto window = Open();
    ASSERT_NE(window, nullptr);
    constexpr RECT kCountBox{536, 12, 636, 30};  // where the window paints the count
    const auto countPixels = [&] { return test::ScreenPixelsOf(window->Handle()).Part(kCountBox); };
    Press(*window, kRecordKey);
    ASSERT_TRUE(hook.IsInstalled());
    std::vector<std::vector<std::uint32_t>> shown{countPixels().colours};
    for (int events = 1; events <= 17; ++events) {
        SCOPED_TRACE(events);
        if (events % 2 == 1) {
            hook.Press('A' + events / 2);
        } else {
            hook.Release('A' + events / 2 - 1);
        }
        const std::string count = std::to_string(events) + " / 50";
        ASSERT_EQ(window->RecordCount(), std::u16string(count.begin(), count.end()));
        shown.push_back(countPixels().colours);
        EXPECT_NE(shown[shown.size() - 1], shown[shown.size() - 2]) << "the count on the screen stayed";
    }
    EXPECT_EQ(window->RecordCount(), u"17 / 50");
    // What shows is the count, in white: a fresh paint of the window shows the same.
    InvalidateRect(window->Handle(), nullptr, TRUE);
    EXPECT_EQ(countPixels().colours, shown.back());
    Press(*window, kRecordKey);
}

TEST_F(MacroManagerWindowTest, TheProgramsDialogsAnswerOverTheManager) {
    {
        auto empty = Open();
        ASSERT_NE(empty, nullptr);
        Press(*empty, kRecordKey);
        ASSERT_EQ(notices, std::vector<HWND>{empty->Handle()});
        EXPECT_FALSE(hook.IsInstalled());
        EXPECT_FALSE(empty->Button(kRecordKey).OnState());
    }

    UseLibrary({Macro(u"Macro01", 2), Macro(u"Macro02")});
    auto window = Open();
    ASSERT_NE(window, nullptr);
    Press(*window, kDeleteKey);
    ASSERT_EQ(questions, std::vector<HWND>{window->Handle()});
    EXPECT_EQ(window->MacroList().Count(), 2) << "a refused delete kept nothing of it";

    confirm = true;
    Press(*window, kDeleteKey);
    EXPECT_EQ(window->MacroList().Count(), 1);
    EXPECT_EQ(window->MacroList().ItemText(0), u"Macro02");
    EXPECT_GE(host.keyButtonRefreshes, 1);
}

// Counts what the event list draws: the parent receives every item drawing, the list its erases.
class DrawCounter {
public:
    explicit DrawCounter(HWND list) : list_(list) {
        active_ = this;
        hook_ = SetWindowsHookExW(WH_CALLWNDPROC, Visit, nullptr, GetCurrentThreadId());
    }
    ~DrawCounter() {
        if (hook_ != nullptr) UnhookWindowsHookEx(hook_);
        active_ = nullptr;
    }
    bool Hooked() const { return hook_ != nullptr; }
    std::map<UINT, int> drawsPerItem;
    int erases = 0;

private:
    static LRESULT CALLBACK Visit(int code, WPARAM wParam, LPARAM lParam) {
        const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (code == HC_ACTION && active_ != nullptr) {
            if (sent->message == WM_DRAWITEM) {
                const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(sent->lParam);
                if (item->hwndItem == active_->list_ && (item->itemAction & ODA_DRAWENTIRE) != 0)
                    ++active_->drawsPerItem[item->itemID];
            } else if (sent->message == WM_ERASEBKGND && sent->hwnd == active_->list_) {
                ++active_->erases;
            }
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    static inline DrawCounter* active_ = nullptr;
    HWND list_;
    HHOOK hook_ = nullptr;
};

TEST_F(MacroManagerWindowTest, AFullEventListIsShownAgainInOnePaint) {
    UseLibrary({Macro(u"Macro01", kMaxMacroEvents, 30)});
    auto window = Open();
    ASSERT_NE(window, nullptr);
    HWND list = window->EventList().Handle();
    ASSERT_EQ(window->EventList().Count(), 2 * kMaxMacroEvents);

    DrawCounter counter(list);
    ASSERT_TRUE(counter.Hooked());
    window->Editor()->RenderEventList();
    UpdateWindow(list);
    EXPECT_LE(counter.erases, 1);
    ASSERT_FALSE(counter.drawsPerItem.empty()) << "the list was not drawn again";
    for (const auto& [item, draws] : counter.drawsPerItem) EXPECT_EQ(draws, 1) << "line " << item;
}

}  // namespace
}  // namespace tavrin
