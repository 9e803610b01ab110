#include "option/keys/win32/keyboard_map_page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/wide_text.h"
#include "option/keys/assignment_entry.h"
#include "option/keys/key_function_model.h"
#include "option/settings/text_field.h"
#include "testing/table_keyboard_layout.h"
#include "testing/win32/control_test_support.h"
#include "testing/win32/ui_test_support.h"

namespace tavrin {
namespace {

constexpr int kCurrent = 1;
constexpr KeyIndex kKeyA = 45;
constexpr KeyIndex kEnter = KeyboardMapPage::kEnterKey;

class CountingHost final : public PageHost {
public:
    void RefreshAll() override { ++refreshAll; }
    void RefreshAllKeyButtons() override { ++refreshKeys; }
    int refreshAll = 0;
    int refreshKeys = 0;
};

// A press on the page's picture reaches its window as the start of a move.
class DragHost final : public test::RecordingHost {
public:
    std::atomic<int> presses{0};

protected:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_NCLBUTTONDOWN && wParam == HTCAPTION) ++presses;
        return RecordingHost::OnMessage(message, wParam, lParam);
    }
};

// What the page handed to the key function dialog, seen when it ran.
struct DialogCall {
    HWND owner;
    KeyFunctionState state;
    KeyAssignment pending;
};

// A page on a host window as the main window has it, with the key function dialog played by
// `answer` (false: cancelled).
struct OpenPage {
    OpenPage(test::StagedSkin& skin, SettingsBlock& working, KeyAssignment& pending,
             const KeyboardLayout& layout)
        : page(skin.context, working, pending, layout,
               [this](HWND owner, KeyFunctionEdit& edit,
                      const ProfileRecord&) -> std::optional<KeyFunctionResult> {
                   calls.push_back({owner, edit.state, edit.entry});
                   // Played as the dialog does: the answer changes the working copy, and a
                   // confirmed one hands back the result made from it.
                   if (!answer || !answer(edit.state, edit.entry)) return std::nullopt;
                   return ResultOf(edit);
               }) {
        const SkinIni main(skin.reader, skin.context.skinFolder, u"skin_Config.ini");
        const RECT area = ToRect(main.Position(u"PAGEPOSITION", u"1").rect);
        opened =
            host.Open(area.right + 10, area.bottom + 10) && page.CreatePage(host.Handle(), area, pageHost);
        if (opened) ShowWindow(page.Handle(), SW_SHOW);
        test::Settle(100);
    }
    // The pointer off the keys, waiting until `key` is no longer lit by it.
    void PointerAway(KeyIndex key) {
        test::PointerTo(host.Handle(), POINT{2, 2});
        const DWORD start = GetTickCount();
        while (page.ShownPicture(key) == ButtonPicture::Over && GetTickCount() - start < 3000)
            test::Settle(20);
    }
    // Waits until the dialog ran `count` times in all.
    bool WaitCalls(std::size_t count) {
        const DWORD start = GetTickCount();
        while (calls.size() < count && GetTickCount() - start < 3000) test::Settle(20);
        return calls.size() == count;
    }
    void ClickKey(KeyIndex key, POINT client) { test::LeftClick(page.KeyWindow(key), client); }
    void ClickKey(KeyIndex key) {
        RECT r{};
        GetClientRect(page.KeyWindow(key), &r);
        ClickKey(key, POINT{r.right / 2, r.bottom / 4});  // the upper part: inside the Enter cap too
    }
    RECT Area() const {
        RECT area{};
        GetWindowRect(page.Handle(), &area);
        return area;
    }

    DragHost host;
    CountingHost pageHost;
    std::vector<DialogCall> calls;
    std::function<bool(KeyFunctionState&, KeyAssignment&)> answer;
    KeyboardMapPage page;
    bool opened = false;
};

class KeyboardMapPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(skin.language.Loaded());
        ClearSettingsBlock(*working);
        ResetToDefaults(*working, skin.language);
        working->CurrentProfile = kCurrent;
        SetCursorPos(0, 0);  // no key lit by the pointer
    }
    ProfileRecord& Current() { return working->profiles[kCurrent]; }
    std::unique_ptr<OpenPage> Open(const KeyboardLayout& layout) {
        auto open = std::make_unique<OpenPage>(skin, *working, pending, layout);
        EXPECT_TRUE(open->opened);
        return open;
    }
    SkinRect KeyRect(int key) const {
        const SkinIni ini(skin.reader, skin.context.skinFolder, u"skin_main.ini");
        return ini.ButtonPosition(40 + key).rect;
    }
    Picture PagePicture(std::u16string_view key) const {
        const SkinIni ini(skin.reader, skin.context.skinFolder, u"skin_main.ini");
        return LoadPicture(ToWide(ini.PicturePath(key)).c_str());
    }
    // The keys the screen shows in the pressed look, and "?" for a key it shows in neither.
    std::string PressedOnScreen(const KeyboardMapPage& page, const std::vector<KeyIndex>& keys) {
        const Picture normal = PagePicture(u"Normal");
        const Picture down = PagePicture(u"Down");
        const test::Pixels screen = test::ScreenPixelsOf(page.Handle());
        std::string pressed;
        for (const KeyIndex key : keys) {
            const RECT place = ToRect(KeyRect(key));
            const test::Pixels shown = screen.Part(place);
            const test::Pixels lookNormal = test::PicturePixels(normal, place);
            const test::Pixels lookDown = test::PicturePixels(down, place);
            if (test::ShowsRatherThan(shown, lookDown, lookNormal))
                pressed += std::to_string(key) + " ";
            else if (!test::ShowsRatherThan(shown, lookNormal, lookDown))
                pressed += "? ";
        }
        return pressed;
    }
    std::string WaitPressedOnScreen(const KeyboardMapPage& page, const std::vector<KeyIndex>& keys,
                                    const std::string& expected) {
        const DWORD start = GetTickCount();
        std::string shown = PressedOnScreen(page, keys);
        while (shown != expected && GetTickCount() - start < 3000) {
            test::Settle(20);
            shown = PressedOnScreen(page, keys);
        }
        return shown;
    }

    test::StagedSkin skin;
    std::unique_ptr<SettingsBlock> working = std::make_unique<SettingsBlock>();
    KeyAssignment pending{};
    const TableKeyboardLayout us = UsLayout();
};

TEST_F(KeyboardMapPageTest, EveryKeySitsOnItsSkinRectangleAndShowsItsLegend) {
    auto open = Open(us);
    KeyboardMapPage& page = open->page;
    for (int k = 0; k < kKeyCount; ++k) {
        HWND key = page.KeyWindow(static_cast<KeyIndex>(k));
        ASSERT_NE(key, nullptr) << k;
        EXPECT_TRUE(IsWindowVisible(key)) << k;
        RECT placed{};
        GetWindowRect(key, &placed);
        MapWindowPoints(nullptr, page.Handle(), reinterpret_cast<POINT*>(&placed), 2);
        const RECT expected = ToRect(KeyRect(k));
        EXPECT_TRUE(EqualRect(&placed, &expected)) << k;
    }
    EXPECT_EQ(test::TextOf(page.KeyWindow(kEnter)), L"Enter");
    // Under the Enter cap the plain cap of its position is hidden.
    HWND plainEnter = GetDlgItem(page.Handle(), KeyboardMapPage::kKeyIdBase + kEnter);
    ASSERT_NE(plainEnter, nullptr);
    EXPECT_FALSE(IsWindowVisible(plainEnter));
    struct Case {
        KeyIndex key;
        const wchar_t* text;
    };
    for (const Case c :
         {Case{31, L"Q"}, Case{kKeyA, L"A"}, Case{1, L"F1"}, Case{57, L"L_Shift"}, Case{103, L"Num_Enter"}})
        EXPECT_EQ(test::TextOf(page.KeyWindow(c.key)), c.text) << int(c.key);
    EXPECT_TRUE(test::SaveScreenshot(open->Area(), L"keyboard_page_defaults"));
}

TEST_F(KeyboardMapPageTest, AConfirmedKeyIsStoredAndRestsInThePressedLookACancelChangesNothing) {
    auto open = Open(us);
    KeyboardMapPage& page = open->page;
    std::memset(&pending, 0xAB, sizeof pending);  // left over from an earlier dialog
    open->answer = [](KeyFunctionState& state, KeyAssignment& entry) {
        state.resultCode = kResultInPendingEntry;  // the third shortcut
        entry.kind = static_cast<std::uint8_t>(AssignmentKind::Shortcut);
        entry.action = kActionFirstShortcut + 2;
        return true;
    };
    open->ClickKey(kKeyA);
    ASSERT_TRUE(open->WaitCalls(1));
    const DialogCall& first = open->calls[0];
    EXPECT_EQ(first.owner, open->host.Handle());
    EXPECT_EQ(first.state.resultCode, 4);
    EXPECT_EQ(first.state.defaultCode, 4);
    EXPECT_EQ(first.state.keyIndex, kKeyA);
    EXPECT_EQ(first.state.kind, static_cast<int>(AssignmentKind::DefaultKey));
    const KeyAssignment zero{};
    EXPECT_EQ(std::memcmp(&first.pending, &zero, sizeof zero), 0) << "the pending entry was not cleared";

    EXPECT_EQ(Current().standardkey[kKeyA], 152);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&Current().MacroKeyInfo[0]);
    EXPECT_EQ(bytes[0], 45);
    EXPECT_EQ(bytes[1], 51);
    EXPECT_EQ(bytes[2], 8);
    EXPECT_EQ(Current().TotalMacro, 1);
    EXPECT_EQ(working->StandardKeysChanged[kCurrent], 1);
    open->PointerAway(kKeyA);
    EXPECT_EQ(page.ShownPicture(kKeyA), ButtonPicture::Down);
    EXPECT_EQ(test::TextOf(page.KeyWindow(kKeyA)), L"A\n" + ToWide(skin.language.Text(93)));
    EXPECT_EQ(WaitPressedOnScreen(page, {44, kKeyA, 46}, "45 "), "45 ");

    // Opened again it starts from the key's entry; cancelled, nothing changes.
    const auto before = std::make_unique<SettingsBlock>(*working);
    open->answer = [](KeyFunctionState& state, KeyAssignment& entry) {
        state.resultCode = 0;
        entry.action = 99;
        return false;
    };
    open->ClickKey(kKeyA);
    ASSERT_TRUE(open->WaitCalls(2));
    EXPECT_EQ(open->calls[1].state.resultCode, 152);
    EXPECT_EQ(open->calls[1].state.kind, static_cast<int>(AssignmentKind::Shortcut));
    EXPECT_EQ(std::memcmp(&open->calls[1].pending, &Current().MacroKeyInfo[0], sizeof(KeyAssignment)), 0);
    EXPECT_EQ(std::memcmp(working.get(), before.get(), sizeof(SettingsBlock)), 0);
    open->PointerAway(kKeyA);
    EXPECT_EQ(page.ShownPicture(kKeyA), ButtonPicture::Down);

    // Given its own code again it frees the entry and looks as it did.
    open->answer = [](KeyFunctionState& state, KeyAssignment&) {
        state.resultCode = state.defaultCode;
        return true;
    };
    open->ClickKey(kKeyA);
    ASSERT_TRUE(open->WaitCalls(3));
    EXPECT_EQ(Current().standardkey[kKeyA], 4);
    EXPECT_EQ(Current().TotalMacro, 0);
    open->PointerAway(kKeyA);
    EXPECT_EQ(page.ShownPicture(kKeyA), ButtonPicture::Normal);
    EXPECT_EQ(test::TextOf(page.KeyWindow(kKeyA)), L"A");
    EXPECT_EQ(WaitPressedOnScreen(page, {44, kKeyA, 46}, ""), "");
}

// The dialog runs its own message loop, in which the Monitor may switch profiles: the key belongs
// to the profile whose key the user clicked, and the new profile's keys stay as they are.
TEST_F(KeyboardMapPageTest, AProfileSwitchWhileTheDialogRunsLeavesTheEditWithTheProfileItWasOpenedFor) {
    auto open = Open(us);
    constexpr int kSwitchedTo = kCurrent + 1;
    open->answer = [this](KeyFunctionState& state, KeyAssignment&) {
        working->CurrentProfile = kSwitchedTo;
        state.resultCode = 0;  // disable
        return true;
    };
    open->ClickKey(kKeyA);
    ASSERT_TRUE(open->WaitCalls(1));
    EXPECT_EQ(Current().standardkey[kKeyA], 0);
    EXPECT_EQ(working->StandardKeysChanged[kCurrent], 1);
    EXPECT_EQ(working->profiles[kSwitchedTo].standardkey[kKeyA], 4);
    EXPECT_EQ(working->StandardKeysChanged[kSwitchedTo], 0);
    open->PointerAway(kKeyA);
    EXPECT_EQ(open->page.ShownPicture(kKeyA), ButtonPicture::Normal) << "the shown profile's key is unchanged";
}

TEST_F(KeyboardMapPageTest, TheEnterCapTakesClicksOnlyInsideItsOutline) {
    auto open = Open(us);
    HWND enter = open->page.KeyWindow(kEnter);
    Region shape(CreateRectRgn(0, 0, 0, 0));
    ASSERT_NE(GetWindowRgn(enter, shape.Get()), ERROR);
    RECT r{};
    GetClientRect(enter, &r);
    // Left of the cap's foot lies the "\\" key and the gap around it: a point of that gap belongs
    // to the page's picture.
    const auto onAnotherKey = [&](POINT client) {
        POINT onPage = client;
        MapWindowPoints(enter, open->page.Handle(), &onPage, 1);
        for (int k = 0; k < kKeyCount; ++k) {
            const RECT key = ToRect(KeyRect(k));
            if (k != kEnter && PtInRect(&key, onPage)) return true;
        }
        return false;
    };
    POINT outside{-1, -1};
    for (int y = r.bottom - 3; y > r.bottom / 2 && outside.x < 0; --y)
        for (int x = 0; x < r.right / 2 && outside.x < 0; ++x)
            if (!PtInRegion(shape.Get(), x, y) && !onAnotherKey(POINT{x, y})) outside = POINT{x, y};
    ASSERT_GE(outside.x, 0) << "no point of the Enter rectangle outside its outline and off the other keys";
    const POINT inside{r.right - 4, r.bottom - 3};
    ASSERT_TRUE(PtInRegion(shape.Get(), inside.x, inside.y));
    open->answer = [](KeyFunctionState&, KeyAssignment&) { return false; };
    // The press goes through to the page's picture, which starts a move of the window; the
    // release, once that move runs, ends it.
    test::InputScript press([&] {
        test::PointerTo(enter, outside);
        test::LeftDown();
        const DWORD start = GetTickCount();
        while (open->host.presses == 0 && GetTickCount() - start < 3000) Sleep(10);
        test::LeftUp();
    });
    ASSERT_TRUE(test::PumpWhileScripting(press));
    press.Join();
    ASSERT_EQ(open->host.presses, 1);
    EXPECT_TRUE(open->calls.empty());
    open->ClickKey(kEnter, inside);
    ASSERT_TRUE(open->WaitCalls(1));
    EXPECT_EQ(open->calls[0].state.keyIndex, kEnter);
    EXPECT_EQ(open->calls[0].state.defaultCode, 40);
    EXPECT_EQ(open->host.presses, 1);
}

TEST_F(KeyboardMapPageTest, RefreshShowsTheNowCurrentProfileOnEveryKey) {
    ProfileRecord& other = working->profiles[4];
    other.standardkey[0] = 0;
    KeyAssignment combination{};
    FillKeyCombination(combination, std::vector<KeyCode>{225, 4});
    ASSERT_TRUE(StoreEntry(other, kEnter, combination));
    Current().standardkey[kKeyA] = 241;
    auto open = Open(us);
    KeyboardMapPage& page = open->page;
    EXPECT_EQ(page.ShownPicture(kKeyA), ButtonPicture::Down);
    EXPECT_EQ(page.ShownPicture(0), ButtonPicture::Normal);
    EXPECT_EQ(test::TextOf(page.KeyWindow(kKeyA)).rfind(L"A\n", 0), 0u) << test::TextOf(page.KeyWindow(kKeyA));
    EXPECT_EQ(test::TextOf(page.KeyWindow(0)), L"Esc");

    working->CurrentProfile = 4;
    page.Refresh();
    EXPECT_EQ(page.ShownPicture(kKeyA), ButtonPicture::Normal);
    EXPECT_EQ(test::TextOf(page.KeyWindow(kKeyA)), L"A");  // back at its own job: the legend alone
    EXPECT_EQ(page.ShownPicture(0), ButtonPicture::Down);
    EXPECT_EQ(page.ShownPicture(kEnter), ButtonPicture::Down);
    EXPECT_EQ(test::TextOf(page.KeyWindow(0)), L"Esc\n" + ToWide(skin.language.Text(1070)));
    EXPECT_EQ(test::TextOf(page.KeyWindow(kEnter)), L"Enter\nShift+A");
    for (int k = 1; k < kKeyCount; ++k) {
        if (k == kEnter) continue;
        EXPECT_EQ(page.ShownPicture(static_cast<KeyIndex>(k)), ButtonPicture::Normal) << k;
    }
    EXPECT_EQ(WaitPressedOnScreen(page, {0, 1, kEnter, kKeyA}, "0 43 "), "0 43 ");
    EXPECT_EQ(open->pageHost.refreshAll + open->pageHost.refreshKeys, 0);
}

TEST_F(KeyboardMapPageTest, LegendsFitTheirCapsOnEveryLayoutAlsoOverASecondLine) {
    const TableKeyboardLayout french = FrenchLayout();
    const TableKeyboardLayout german = GermanLayout();
    struct Layout {
        const char* name;
        const KeyboardLayout& layout;
        KeyIndex key;
        const wchar_t* legend;
    };
    for (const Layout l :
         {Layout{"us", us, 58, L"Z"}, Layout{"fr", french, 31, L"A"}, Layout{"de", german, 58, L"Y"}}) {
        for (const bool secondLine : {false, true}) {
            ResetToDefaults(*working, skin.language);
            working->CurrentProfile = kCurrent;
            if (secondLine) std::memset(Current().standardkey, 0, sizeof Current().standardkey);
            auto open = Open(l.layout);
            std::string misfits;
            for (int k = 0; k < kKeyCount; ++k) {
                if (!open->page.LegendFits(static_cast<KeyIndex>(k)))
                    misfits +=
                        std::to_string(k) + " " +
                        ToUtf8(FromWide(test::TextOf(open->page.KeyWindow(static_cast<KeyIndex>(k))))) + "; ";
            }
            EXPECT_EQ(misfits, "") << l.name << (secondLine ? " with second lines" : "");
            EXPECT_EQ(test::TextOf(open->page.KeyWindow(l.key)).substr(0, 1), l.legend) << l.name;
        }
    }
}

// Where a cap's picture ends its face in column x: the first row, going down from inside the
// face, whose colour jumps from the row above (the face's own gradient changes slowly). Inside
// the face is half a cap's height down, or 16 pixels on a taller cap (the Enter cap's upper part).
int LowerBorderRow(const test::Pixels& cap, int x) {
    const auto distance = [](std::uint32_t a, std::uint32_t b) {
        int sum = 0;
        for (int shift : {0, 8, 16}) sum += std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF));
        return sum;
    };
    for (int y = std::min(cap.height / 2, 16) + 1; y < cap.height; ++y)
        if (distance(cap.At(x, y), cap.At(x, y - 1)) > 24) return y;
    return cap.height;
}

// Every value of every kind, each on a cap of its own, with the longest texts a key can show
// (letters that reach below the line included): the second line sits inside the cap's face, no
// text ink on or below the face's lower border (its rounded corners included), on the English
// and the French layout. The ink is where the screen differs from the cap's picture, found by
// the cap's rectangle; the tool tips keep the whole text.
TEST_F(KeyboardMapPageTest, NoTextOfAnAssignedCapFallsOnOrBelowItsLowerBorder) {
    ProfileRecord& p = Current();
    std::vector<KeyIndex> caps;
    // The caps of the number, Q, A and Z rows (32 pixels square), a function key (taller),
    // Backspace (wider) and the shaped Enter cap.
    std::vector<KeyIndex> free;
    for (int k : {1, 29, int{kEnter}}) free.push_back(static_cast<KeyIndex>(k));
    for (int k = 16; k <= 67; ++k)
        if (k != 29 && k != 30 && k != kEnter && k != 44 && k != 56 && k != 57)
            free.push_back(static_cast<KeyIndex>(k));
    std::size_t next = 0;
    const auto nextCap = [&] {
        const KeyIndex key = free.at(next++);
        caps.push_back(key);
        return key;
    };
    const auto give = [&](const KeyAssignment& entry) { ASSERT_TRUE(StoreEntry(p, nextCap(), entry)); };
    KeyAssignment entry{};
    for (const std::vector<KeyCode>& keys :
         {std::vector<KeyCode>{228, 230, 229, 71}, std::vector<KeyCode>{224, 6}, std::vector<KeyCode>{226, 78}}) {
        entry = KeyAssignment{};
        FillKeyCombination(entry, keys);
        give(entry);
    }
    entry = KeyAssignment{};
    entry.kind = static_cast<std::uint8_t>(AssignmentKind::Macro);
    entry.action = kActionMacro;
    SetText(entry.macroName, std::u16string(kMacroNameUnits - 1, u'g'));
    give(entry);
    SetText(entry.macroName, u"Jump by Quy");
    give(entry);
    entry = KeyAssignment{};
    entry.kind = static_cast<std::uint8_t>(AssignmentKind::LaunchApplication);
    entry.action = kActionLaunch;
    SetText(entry.path, u"C:\\Program Files\\" + std::u16string(200, u'y') + u".exe");
    give(entry);
    SetText(entry.path, u"C:/Games/qjpg.exe");
    give(entry);
    entry.path[0] = 0;  // no program chosen: the kind's name
    give(entry);
    for (int action = 16; action <= 18; ++action) {
        entry = KeyAssignment{};
        entry.kind = static_cast<std::uint8_t>(AssignmentKind::ProfileFunction);
        entry.action = static_cast<std::uint8_t>(action);
        give(entry);
    }
    for (int action = 49; action <= 57; ++action) {
        entry = KeyAssignment{};
        entry.kind = static_cast<std::uint8_t>(AssignmentKind::Shortcut);
        entry.action = static_cast<std::uint8_t>(action);
        give(entry);
    }
    for (int code : {241, 242, 243, 244, 245, 246, 247, 104, 105, 106, 113, 114, 115, 0, 235, 70, 78, 208})
        p.standardkey[nextCap()] = static_cast<KeyCode>(code);

    const Picture down = PagePicture(u"Down");
    // Around the shaped Enter cap the page itself shows, in its normal look.
    const Picture pageNormal = PagePicture(u"Normal");
    const TableKeyboardLayout french = FrenchLayout();
    for (const TableKeyboardLayout* layout : {&us, &french}) {
        SCOPED_TRACE(layout == &us ? "us" : "fr");
        auto open = Open(*layout);
        std::string pressed;
        for (const KeyIndex key : caps) pressed += std::to_string(key) + " ";
        ASSERT_EQ(WaitPressedOnScreen(open->page, caps, pressed), pressed);
        const test::Pixels screen = test::ScreenPixelsOf(open->page.Handle());
        std::string misplaced, blank;
        for (const KeyIndex key : caps) {
            RECT place{};
            GetWindowRect(open->page.KeyWindow(key), &place);
            MapWindowPoints(nullptr, open->page.Handle(), reinterpret_cast<POINT*>(&place), 2);
            const test::Pixels shown = screen.Part(place);
            const test::Pixels picture = test::PicturePixels(down, place);
            const test::Pixels page = test::PicturePixels(pageNormal, place);
            ASSERT_EQ(shown.colours.size(), picture.colours.size()) << int(key);
            // The closest any column's ink comes to that column's border: a second line sits just
            // above it, a legend alone well above.
            int closest = shown.height;
            std::string onBorder;
            for (int x = 0; x < shown.width && onBorder.empty(); ++x) {
                const int border = LowerBorderRow(picture, x);
                for (int y = 0; y < shown.height; ++y) {
                    if (shown.At(x, y) == picture.At(x, y) || shown.At(x, y) == page.At(x, y)) continue;
                    closest = std::min(closest, border - y);
                    if (y >= border && onBorder.empty())
                        onBorder = std::to_string(key) + " (ink at " + std::to_string(x) + "," + std::to_string(y) +
                                   ", border row " + std::to_string(border) + "); ";
                }
            }
            misplaced += onBorder;
            if (closest > 6) blank += std::to_string(key) + " ";
        }
        EXPECT_EQ(misplaced, "");
        EXPECT_EQ(blank, "") << "caps without a second line";
        if (layout == &us) {
            EXPECT_TRUE(test::SaveScreenshot(open->Area(), L"keyboard_page_long_assignments"));
        }
    }
}

// The pointer resting on a cap shows a tip that says in full what the key does, whatever the
// cap's second line shortens; a key at its own job says so.
TEST_F(KeyboardMapPageTest, ThePointerRestingOnACapShowsWhatTheKeyDoesInItsTip) {
    ProfileRecord& p = Current();
    KeyAssignment combination{};
    FillKeyCombination(combination, std::vector<KeyCode>{225, 4});
    ASSERT_TRUE(StoreEntry(p, 58, combination));
    KeyAssignment launch{};
    launch.kind = static_cast<std::uint8_t>(AssignmentKind::LaunchApplication);
    launch.action = kActionLaunch;
    SetText(launch.path, u"C:\\Windows\\notepad.exe");
    ASSERT_TRUE(StoreEntry(p, 59, launch));
    p.standardkey[47] = 106;
    const auto text = [&](unsigned number) { return ToWide(skin.language.Text(number)); };
    struct Case {
        KeyIndex key;
        std::wstring tip;
    } cases[] = {
        {58, text(101) + L": L_Shift+A"},
        {59, text(104) + L": C:\\Windows\\notepad.exe"},
        {47, text(102) + L": " + text(85)},
        {kKeyA, text(100)},
        {kEnter, text(100)},
    };
    auto open = Open(us);
    const DWORD thread = GetCurrentThreadId();
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.key));
        open->PointerAway(c.key);
        const DWORD start = GetTickCount();
        while (!test::ShownToolTipText(thread).empty() && GetTickCount() - start < 3000) test::Settle(20);
        RECT cap{};
        GetClientRect(open->page.KeyWindow(c.key), &cap);
        test::PointerTo(open->page.KeyWindow(c.key), POINT{cap.right / 2, cap.bottom / 4});
        std::wstring shown;
        while (shown != c.tip && GetTickCount() - start < 8000) {
            test::Settle(20);
            shown = test::ShownToolTipText(thread);
        }
        EXPECT_EQ(shown, c.tip);
    }
    open->PointerAway(kKeyA);
}

TEST_F(KeyboardMapPageTest, ScreenshotOfSeveralKindsAssigned) {
    ProfileRecord& p = Current();
    KeyAssignment combination{};
    FillKeyCombination(combination, std::vector<KeyCode>{225, 4});
    ASSERT_TRUE(StoreEntry(p, 58, combination));
    KeyAssignment macro{};
    macro.kind = static_cast<std::uint8_t>(AssignmentKind::Macro);
    macro.action = kActionMacro;
    SetText(macro.macroName, u"Rapid fire");
    ASSERT_TRUE(StoreEntry(p, 59, macro));
    KeyAssignment launch{};
    launch.kind = static_cast<std::uint8_t>(AssignmentKind::LaunchApplication);
    launch.action = kActionLaunch;
    SetText(launch.path, u"C:\\Windows\\notepad.exe");
    ASSERT_TRUE(StoreEntry(p, 60, launch));
    KeyAssignment shortcut{};
    shortcut.kind = static_cast<std::uint8_t>(AssignmentKind::Shortcut);
    shortcut.action = kActionFirstShortcut + 1;
    ASSERT_TRUE(StoreEntry(p, 61, shortcut));
    p.standardkey[kKeyA] = 20;
    p.standardkey[46] = 241;
    p.standardkey[47] = 106;
    p.standardkey[48] = 0;
    auto open = Open(us);
    EXPECT_EQ(
        WaitPressedOnScreen(open->page, {kKeyA, 46, 47, 48, 49, 58, 59, 60, 61}, "45 46 47 48 58 59 60 61 "),
        "45 46 47 48 58 59 60 61 ");
    EXPECT_TRUE(test::SaveScreenshot(open->Area(), L"keyboard_page_assigned"));
}

}  // namespace
}  // namespace tavrin
