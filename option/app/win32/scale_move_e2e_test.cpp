// The real Option.exe moved to a monitor of another scale: WM_DPICHANGED sent from this process,
// as no system sends it under Wine. The window is made again from the skin set of that scale,
// with the pages that really carry state of their own, and answers real input at the new set's
// places.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "common/wide_text.h"
#include "option/macros/macro_file.h"
#include "option/settings/win32/ansi_codec.h"
#include "option/settings/win32/win32_file_store.h"
#include "option/skin/win32/picture.h"
#include "option/skin/win32/profile_skin_reader.h"
#include "testing/win32/option_e2e_fixture.h"

namespace tavrin {
namespace {

using namespace e2e;

constexpr wchar_t kAdvancedSkin[] = L"skin_Advance.ini";
constexpr int kFastestPollingKey = 4;  // PollingRate 3
constexpr int kMacroListId = 4096;
constexpr int kMacroLineHeight = 20;  // the skinned list's line at 100 %

MacroRecord NamedMacro(const std::u16string& name) {
    MacroRecord record{};
    for (std::size_t i = 0; i < name.size() && i + 1 < kMacroRecordNameUnits; ++i) record.name[i] = name[i];
    record.repeatCount = 1;
    return record;
}

class ScaleMoveEndToEnd : public OptionEndToEndTest {
protected:
    void SetUp() override {
        OptionEndToEndTest::SetUp();
        // The moves below start from the 100 % set; at another prefix scale Option starts elsewhere.
        if (test::TestSkinScale().percent != 100) GTEST_SKIP() << "moves from the 100 % set, where Option starts only at 96 DPI";
        const fs::path set = monitor_testing::BinFolder() / L"skins_150";
        ASSERT_TRUE(fs::exists(set / L"skin_Config.ini")) << "the 150 % skin set is not staged in the bin folder";
        fs::copy(set, folder.Path() / L"skins_150", fs::copy_options::recursive);
    }
    // The main window's skin file of the set in `setFolder` ("skins", "skins_150").
    SkinIni MainIni(const wchar_t* setFolder) const {
        return SkinIni(reader, FromWide((folder.Path() / setFolder).wstring() + L"\\"), u"skin_Config.ini");
    }
    Picture SetPicture(const wchar_t* setFolder, std::u16string_view state) const {
        return LoadPicture(ToWide(MainIni(setFolder).PicturePath(state)).c_str());
    }
    // The visible page at the page area of the set in `setFolder`.
    HWND PageIn(const wchar_t* setFolder) const {
        return ChildAt(main, MainIni(setFolder).Position(u"PAGEPOSITION", u"1").rect);
    }
    bool SizedAs(const Picture& normal) const {
        RECT place{};
        GetWindowRect(main, &place);
        return place.right - place.left == normal.width && place.bottom - place.top == normal.height;
    }
    // Apply shows its lit look (or its plain one), of the set in `setFolder`, at that set's place.
    bool ApplyShowsIn(const wchar_t* setFolder, bool lit) const {
        const RECT place = ToRect(MainIni(setFolder).ButtonPosition(main_key::kApply).rect);
        RECT onScreen = place;
        MapWindowPoints(main, nullptr, reinterpret_cast<POINT*>(&onScreen), 2);
        const test::Pixels over = test::PicturePixels(SetPicture(setFolder, u"Over"), place);
        const test::Pixels normal = test::PicturePixels(SetPicture(setFolder, u"Normal"), place);
        return test::ShowsRatherThan(test::ScreenPixels(onScreen), lit ? over : normal, lit ? normal : over);
    }
    int ProfileInt(int profile, const wchar_t* key) const {
        const fs::path file = folder.Path() / L"config" / (L"Default" + std::to_wstring(profile) + L".gkp");
        return static_cast<int>(GetPrivateProfileIntW(L"Setting", key, -9, file.wstring().c_str()));
    }
    int ConfigInt(const wchar_t* key) const {
        return static_cast<int>(
            GetPrivateProfileIntW(L"Setting", key, -9, (folder.Path() / L"config.ini").wstring().c_str()));
    }
    static RECT ToRect(const SkinRect& rect) { return RECT{rect.left, rect.top, rect.right, rect.bottom}; }

    ProfileSkinReader reader;
};

// To 144 DPI and back, with an unapplied edit of profile 3 and the third macro selected: each
// time the window takes the new set's size and look, shows the macro page with the same line,
// and keeps the edit, which Apply, clicked where the 150 % set has it, then applies.
TEST_F(ScaleMoveEndToEnd, TheMovedWindowKeepsPageProfileSelectionAndEditAndAppliesAtTheNewPlaces) {
    {
        AnsiCodePageCodec codec;
        Win32FileStore store;
        MacroLibrary library;
        for (const char16_t* name : {u"Alpha", u"Beta", u"Gamma"}) library.Append(NamedMacro(name));
        ASSERT_TRUE(SaveMacroLibrary(library, IniFile(MacroFilePath(folder.Path()), {codec, store})));
    }
    ASSERT_NE(StartOption(), nullptr);
    const Picture normal100 = SetPicture(L"skins", u"Normal");
    const Picture normal150 = SetPicture(L"skins_150", u"Normal");
    ASSERT_TRUE(normal100 && normal150);
    ASSERT_TRUE(SizedAs(normal100)) << "started at 96 DPI, the 100 % set";

    ClickMain(ProfileSelectorKey(2));
    ClickMain(main_key::kAdvancedPage);
    HWND advanced = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (advanced = PageIn(L"skins")) != nullptr; }));
    ClickButton(advanced, SkinButton(folder.Path(), kAdvancedSkin, kFastestPollingKey));
    ClickMain(main_key::kMacroPage);
    HWND list = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        HWND page = PageIn(L"skins");
        return page != nullptr && (list = GetDlgItem(page, kMacroListId)) != nullptr;
    }));
    RECT lines{};
    GetWindowRect(list, &lines);
    ClickAt(POINT{lines.left + 30, lines.top + 2 * kMacroLineHeight + kMacroLineHeight / 2});
    ASSERT_TRUE(WaitUntil([&] { return SendMessageW(list, LB_GETCURSEL, 0, 0) == 2; }));
    ASSERT_TRUE(WaitUntil([&] { return ApplyShowsIn(L"skins", true); }));

    // Far enough up and left that Apply of the larger window is on the 1280 x 800 screen.
    SetWindowPos(main, nullptr, -300, -150, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    const struct {
        unsigned dpi;
        const wchar_t* setFolder;
        const Picture& normal;
        bool applyLit;  // Apply is clicked in the first set
    } moves[] = {{144, L"skins_150", normal150, true}, {96, L"skins", normal100, false}};
    for (const auto& move : moves) {
        SCOPED_TRACE(move.dpi);
        // From another process: the rectangle's address means nothing in Option's, which keeps
        // its own corner.
        RECT suggested{500, 400, 900, 700};
        SendMessageW(main, WM_DPICHANGED, MAKEWPARAM(move.dpi, move.dpi), reinterpret_cast<LPARAM>(&suggested));
        ASSERT_TRUE(WaitUntil([&] { return SizedAs(move.normal); })) << "not the set's size";
        RECT place{};
        GetWindowRect(main, &place);
        EXPECT_EQ(place.left, -300);
        EXPECT_EQ(place.top, -150);
        HWND page = nullptr;
        ASSERT_TRUE(WaitUntil([&] {
            page = PageIn(move.setFolder);
            return page != nullptr && (list = GetDlgItem(page, kMacroListId)) != nullptr;
        })) << "the macro page is not shown";
        EXPECT_TRUE(WaitUntil([&] { return SendMessageW(list, LB_GETCURSEL, 0, 0) == 2; }))
            << "the selected macro was not kept";
        EXPECT_TRUE(WaitUntil([&] { return ApplyShowsIn(move.setFolder, move.applyLit); })) << "Apply's look";
        if (move.dpi != 144) continue;
        RECT area{0, 0, 1280, 800};
        EXPECT_TRUE(test::SaveScreenshot(area, L"main_window_moved_to_150"));
        // The selector and the edit were those of before the move.
        ClickButton(main, MainIni(L"skins_150").ButtonPosition(main_key::kApply).rect);
        EXPECT_TRUE(WaitUntil([&] { return ProfileInt(2, L"PollingRate") == 3; })) << "the edit was not applied";
        EXPECT_EQ(ConfigInt(L"CurrentProfile"), 2);
        SetCursorPos(0, 0);  // the pointer off Apply, which it would light
        EXPECT_TRUE(WaitUntil([&] { return ApplyShowsIn(move.setFolder, false); }));
    }

    // Posted, the rectangle's pointer is never read; a figure beyond any screen counts as 100 %.
    for (const auto& [dpi, normal] : {std::pair<unsigned, const Picture&>{0xFFFF, normal100}, {144, normal150}}) {
        SCOPED_TRACE(dpi);
        PostMessageW(main, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), 0x10);
        ASSERT_TRUE(WaitUntil([&] { return SizedAs(normal); }));
        Settle(option.Process());
        EXPECT_TRUE(SizedAs(normal));
        RECT place{};
        GetWindowRect(main, &place);
        EXPECT_EQ(place.left, -300);
        EXPECT_EQ(place.top, -150);
    }
}

}  // namespace
}  // namespace tavrin
