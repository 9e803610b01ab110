// The lighting page of the real Option.exe against the real Monitor stand-in, in a fresh program
// folder per case, driven by real input at the places of the skin files; what it sets is read
// back from the profile files and the stand-in's log after Apply.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "option/device/win32/monitor_names.h"
#include "option/lighting/lighting_page_model.h"
#include "option/settings/config_file.h"
#include "option/settings/win32/ansi_codec.h"
#include "option/settings/win32/win32_file_store.h"
#include "testing/scratch_folder.h"
#include "testing/win32/option_e2e_fixture.h"
#include "testing/win32/option_e2e_support.h"
#include "tools/monitor/apply_log.h"

namespace tavrin {
namespace {

using namespace e2e;
using monitor_testing::LogLines;
using monitor_testing::StandIn;
using testing::ScratchFolder;

constexpr wchar_t kLightingSkin[] = L"Skin_color_control.ini";
constexpr wchar_t kColourSkin[] = L"skin_Color_Select.ini";
constexpr int kCurrent = 2;
constexpr int kRedSpinId = 401;  // green and blue follow; the number field inside has the same id
constexpr int kConfirmKey = 14;
constexpr int kCancelKey = 15;
constexpr int kBluePresetKey = 11;

// Bright, distinct colours unlike anything of the skin, different in every profile.
Colour GridColour(int profile, int set, int row) {
    return RGB(200 + set * 9, 40 + row * 25, 250 - set * 30 - profile * 4);
}
std::uint32_t OnScreen(Colour colour) {
    return ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
}

std::unique_ptr<SettingsBlock> NewBlock() {
    auto block = std::make_unique<SettingsBlock>();
    ClearSettingsBlock(*block);
    return block;
}

// Five profiles with their own colours, profile 2 current in mode `mode`.
std::unique_ptr<SettingsBlock> WriteProfiles(const fs::path& folder, std::int32_t mode) {
    AnsiCodePageCodec codec;
    Win32FileStore store;
    auto block = NewBlock();
    ResetToDefaults(*block, NoLanguage());
    block->CurrentProfile = kCurrent;
    for (int i = 0; i < kProfileCount; ++i)
        for (int set = 0; set < kColourSets; ++set)
            for (int row = 0; row < kColourRows; ++row)
                StoreSwatchColour(block->profiles[i], set, row, GridColour(i, set, row));
    block->profiles[kCurrent].LtSwitch = mode;
    EXPECT_TRUE(SaveAllSettings(*block, SettingsFiles{folder, {codec, store}}));
    return block;
}

std::wstring ProfileFile(const fs::path& folder, int profile) {
    return (folder / L"config" / (L"Default" + std::to_wstring(profile) + L".gkp")).wstring();
}
int ProfileInt(const fs::path& folder, int profile, const wchar_t* key) {
    return static_cast<int>(GetPrivateProfileIntW(L"Setting", key, -9, ProfileFile(folder, profile).c_str()));
}
// A block key of the profile file as the platform reads it back; empty when it fails its check.
template <std::size_t N>
std::array<std::uint8_t, N> ProfileBlock(const fs::path& folder, int profile, const wchar_t* key) {
    std::array<std::uint8_t, N> bytes{};
    if (!GetPrivateProfileStructW(L"Setting", key, bytes.data(), N, ProfileFile(folder, profile).c_str()))
        bytes.fill(0xEE);
    return bytes;
}
std::array<std::int32_t, 6> ColorOptionsInFile(const fs::path& folder, int profile) {
    const auto bytes = ProfileBlock<24>(folder, profile, L"ColorOptions");
    std::array<std::int32_t, 6> options{};
    std::memcpy(options.data(), bytes.data(), sizeof options);
    return options;
}
std::array<Colour, 8> ColoursInFile(const fs::path& folder, int profile, const wchar_t* key) {
    const auto bytes = ProfileBlock<32>(folder, profile, key);
    std::array<Colour, 8> colours{};
    std::memcpy(colours.data(), bytes.data(), sizeof colours);
    return colours;
}

class LightingEndToEnd : public OptionEndToEndTest {
public:

    // The stand-in serving the written profiles (they live only in its area from then on), and
    // Option on the lighting page.
    HWND StartOnLightingPage(std::int32_t mode) {
        written = WriteProfiles(folder.Path(), mode);
        if (!standIn.Start(folder.Path())) return nullptr;
        fs::remove_all(folder.Path() / L"config");
        fs::create_directories(folder.Path() / L"config");
        if ((window = StartOption()) == nullptr) return nullptr;
        ClickMain(main_key::kLightingPage);
        Settle(option.Process());
        return window;
    }
    // A control of the lighting page in the main window's client coordinates.
    SkinRect Place(int key) const {
        const SkinRect area = SkinPosition(folder.Path(), kMainSkin, L"PAGEPOSITION", L"1");
        SkinRect place = SkinButton(folder.Path(), kLightingSkin, key);
        place.left += area.left;
        place.right += area.left;
        place.top += area.top;
        place.bottom += area.top;
        return place;
    }
    void ClickPage(int key) {
        ClickButton(window, Place(key));
        Settle(option.Process());
    }
    // The chooser's menu, item `index` taken with the keys.
    void ChooseInMenu(int chooserKey, int index, const wchar_t* screenshot = nullptr) {
        Sleep(250);  // past the quiet time of the last menu
        ClickButton(window, Place(chooserKey));
        HWND menu = option.WaitWindow(nullptr, 5000, L"#32768");
        ASSERT_NE(menu, nullptr) << chooserKey;
        Settle(option.Process());
        if (screenshot != nullptr) {
            EXPECT_TRUE(Screenshot({window, menu}, screenshot));
        }
        EXPECT_TRUE(ChooseMenuItemByKeys(menu, index + 1)) << chooserKey;
        ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(menu); }));
        Settle(option.Process());
    }
    // A click on a slider's track at the place of `value`, a little to its right.
    void ClickSlider(int key, int value) {
        const SkinRect track = Place(key);
        POINT at{track.left + track.Width() * (2 * value + 1) / 20, (track.top + track.bottom) / 2};
        ClientToScreen(window, &at);
        ClickAt(at);
        Settle(option.Process());
    }
    POINT SwatchCentre(int set, int row) const {
        const SkinRect place = Place(kFirstSwatchKey + set * kColourRows + row);
        POINT centre{(place.left + place.right) / 2, (place.top + place.bottom) / 2};
        ClientToScreen(window, &centre);
        return centre;
    }
    std::uint32_t ScreenAt(POINT screen) const {
        const test::Pixels one = test::ScreenPixels(RECT{screen.x, screen.y, screen.x + 1, screen.y + 1});
        return one.At(0, 0);
    }
    int SwatchesShowingTheirColour(int profile) const {
        int showing = 0;
        for (int set = 0; set < kColourSets; ++set)
            for (int row = 0; row < kColourRows; ++row)
                if (ScreenAt(SwatchCentre(set, row)) == OnScreen(GridColour(profile, set, row))) ++showing;
        return showing;
    }
    // Whether any pixel of the grid area shows a colour of the grid, and whether all are black.
    void GridOnScreen(bool& anyGridColour, bool& allBlack) const {
        std::set<std::uint32_t> colours;
        for (int set = 0; set < kColourSets; ++set)
            for (int row = 0; row < kColourRows; ++row) colours.insert(OnScreen(GridColour(kCurrent, set, row)));
        const SkinRect area = SkinPosition(folder.Path(), kMainSkin, L"PAGEPOSITION", L"1");
        RECT grid{area.left + kGridCover.left, area.top + kGridCover.top, area.left + kGridCover.right,
                  area.top + kGridCover.bottom};
        MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&grid), 2);
        const test::Pixels shown = test::ScreenPixels(grid);
        anyGridColour = false;
        allBlack = !shown.Empty();
        for (const std::uint32_t pixel : shown.colours) {
            anyGridColour = anyGridColour || colours.count(pixel) != 0;
            allBlack = allBlack && pixel == 0;
        }
    }
    bool GridCovered() const {
        bool anyGridColour = true, allBlack = false;
        GridOnScreen(anyGridColour, allBlack);
        return allBlack && !anyGridColour;
    }
    bool WaitApplyEnabled() {
        HWND apply = ChildAt(window, MainRect(main_key::kApply));
        return apply != nullptr && WaitUntil([&] { return IsWindowEnabled(apply) != FALSE; });
    }
    // Apply, and the one apply line of the stand-in's log: only the current profile's lighting
    // changed. Once Apply is enabled again the files hold the apply.
    void ApplyAndExpectLightingOfTheCurrentProfileOnly() {
        ClickButton(window, MainRect(main_key::kApply));
        const auto lines = WaitLog(folder.Path(), 1);
        ASSERT_EQ(lines.size(), 1u);
        ASSERT_TRUE(WaitApplyEnabled()) << "the apply did not end";
        int kind = -1;
        auto applied = NewBlock();
        ASSERT_TRUE(monitor::ParseApplyLine(lines[0], kind, *applied)) << lines[0];
        auto expected = NewBlock();
        expected->LightingChanged[kCurrent] = 1;
        EXPECT_EQ(applied->CurrentProfile, kCurrent);
        EXPECT_EQ(std::memcmp(reinterpret_cast<const char*>(applied.get()) + kSettingsTailOffset,
                              reinterpret_cast<const char*>(expected.get()) + kSettingsTailOffset,
                              sizeof(SettingsBlock) - kSettingsTailOffset),
                  0)
            << lines[0];
    }
    // Every lighting key of the other profiles' files is as written.
    void ExpectOtherProfilesAsWritten() {
        for (const int other : {0, 1, 3, 4}) {
            const ProfileRecord& record = written->profiles[other];
            EXPECT_EQ(ProfileInt(folder.Path(), other, L"LtSwitch"), record.LtSwitch) << other;
            EXPECT_EQ(ProfileInt(folder.Path(), other, L"LtControl"), record.LtControl) << other;
            EXPECT_EQ(ProfileInt(folder.Path(), other, L"LtPulsation"), record.LtPulsation) << other;
            EXPECT_EQ(ProfileInt(folder.Path(), other, L"LtTimeout"), record.LtTimeout) << other;
            EXPECT_EQ(ColorOptionsInFile(folder.Path(), other)[0], record.ColorOptions[0]) << other;
            EXPECT_EQ(ColoursInFile(folder.Path(), other, L"BColor")[3], record.BColor[3]) << other;
        }
    }

    StandIn standIn;
    HWND window = nullptr;  // the main window
    std::unique_ptr<SettingsBlock> written;
};

TEST_F(LightingEndToEnd, ModeTwoCoversTheGridModeZeroShowsItAndSliderFourReachesTheProfileFile) {
    ASSERT_NE(StartOnLightingPage(0), nullptr);
    EXPECT_TRUE(WaitUntil([&] { return SwatchesShowingTheirColour(kCurrent) == 48; }))
        << SwatchesShowingTheirColour(kCurrent);
    EXPECT_TRUE(Screenshot(window, L"lighting_page_mode_0"));

    ChooseInMenu(kModeChooserKey, 2, L"lighting_mode_menu");  // the third item: mode 2
    EXPECT_TRUE(WaitUntil([&] { return GridCovered(); })) << "the swatch colours are still on the screen";
    EXPECT_TRUE(Screenshot(window, L"lighting_page_mode_2"));

    ChooseInMenu(kModeChooserKey, 3);  // the fourth: mode 0
    EXPECT_TRUE(WaitUntil([&] { return SwatchesShowingTheirColour(kCurrent) == 48; }))
        << SwatchesShowingTheirColour(kCurrent);

    ClickSlider(kControlSliderKey, 7);
    ApplyAndExpectLightingOfTheCurrentProfileOnly();
    EXPECT_EQ(ProfileInt(folder.Path(), kCurrent, L"LtControl"), 7);
    EXPECT_EQ(ProfileInt(folder.Path(), kCurrent, L"LtSwitch"), 0);
    ExpectOtherProfilesAsWritten();
    auto image = NewBlock();
    ASSERT_TRUE(ReadSharedImage(*image));
    EXPECT_EQ(image->profiles[kCurrent].LtControl, 7);
}

TEST_F(LightingEndToEnd, AModeSetOnTheKeyboardShowsAtTheNextRefresh) {
    ASSERT_NE(StartOnLightingPage(2), nullptr);
    EXPECT_TRUE(WaitUntil([&] { return GridCovered(); }));
    ASSERT_EQ(standIn.Verb({u"keyboard", u"LtSwitch", u"5"}), 0);
    // Mode 5: the swatches with their colours and the row toggles, no row selectors.
    EXPECT_TRUE(WaitUntil([&] { return SwatchesShowingTheirColour(kCurrent) == 48; }))
        << SwatchesShowingTheirColour(kCurrent);
    // The visible control under the lamp of row 0, a child of the page.
    const SkinRect lampPlace = Place(kFirstRowToggleKey);
    HWND page = ChildAt(window, lampPlace);
    ASSERT_NE(page, nullptr);
    POINT centre{(lampPlace.left + lampPlace.right) / 2, (lampPlace.top + lampPlace.bottom) / 2};
    MapWindowPoints(window, page, &centre, 1);
    HWND lamp = ChildWindowFromPointEx(page, centre, CWP_SKIPINVISIBLE);
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(GetDlgCtrlID(lamp), 100 + kFirstRowToggleKey);
    EXPECT_TRUE(IsWindowEnabled(lamp));
    EXPECT_TRUE(Screenshot(window, L"lighting_page_mode_5"));
}

// One field of the page set through the real program, and the profile-file value it must give.
struct FieldCase {
    const char* label;
    std::int32_t mode;
    std::function<void(LightingEndToEnd&)> act;
    std::function<int(const fs::path&)> read;
    int expected;
};
void PrintTo(const FieldCase& c, std::ostream* out) { *out << c.label; }

class LightingFieldEndToEnd : public LightingEndToEnd, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(LightingFieldEndToEnd, ReachesTheProfileFileOnApply) {
    const FieldCase& c = GetParam();
    ASSERT_NE(StartOnLightingPage(c.mode), nullptr);
    c.act(*this);
    ApplyAndExpectLightingOfTheCurrentProfileOnly();
    EXPECT_EQ(c.read(folder.Path()), c.expected);
    ExpectOtherProfilesAsWritten();
}

int Int(const fs::path& folder, const wchar_t* key) { return ProfileInt(folder, kCurrent, key); }

INSTANTIATE_TEST_SUITE_P(
    , LightingFieldEndToEnd,
    ::testing::Values(
        FieldCase{"ChooserC", 1, [](LightingEndToEnd& driven) { driven.ChooseInMenu(kPulsationChooserKey, 4); },
                  [](const fs::path& f) { return Int(f, L"LtPulsation"); }, 4},
        FieldCase{"ChooserD", 1, [](LightingEndToEnd& driven) { driven.ChooseInMenu(kTimeoutChooserKey, 5); },
                  [](const fs::path& f) { return Int(f, L"LtTimeout"); }, 5},
        FieldCase{"ChooserB", 1, [](LightingEndToEnd& driven) { driven.ChooseInMenu(kControlChooserKey, 0); },
                  [](const fs::path& f) { return Int(f, L"LtControl"); }, 0},
        FieldCase{"SliderFive", 1, [](LightingEndToEnd& driven) { driven.ClickSlider(kPulsationSliderKey, 9); },
                  [](const fs::path& f) { return Int(f, L"LtPulsation"); }, 9},
        FieldCase{"RowSelector", 0, [](LightingEndToEnd& driven) { driven.ClickPage(kFirstRowSelectorKey + 6); },
                  [](const fs::path& f) { return ColorOptionsInFile(f, kCurrent)[0]; }, 6},
        FieldCase{"RowToggleOff", 5, [](LightingEndToEnd& driven) { driven.ClickPage(kFirstRowToggleKey + 3); },
                  [](const fs::path& f) { return int{ProfileBlock<8>(f, kCurrent, L"ColorFlag")[3]}; }, 0},
        FieldCase{"RowToggleOn", 5, [](LightingEndToEnd& driven) { driven.ClickPage(kFirstRowToggleKey + 7); },
                  [](const fs::path& f) { return int{ProfileBlock<8>(f, kCurrent, L"ColorFlag")[7]}; }, 1},
        FieldCase{"TwoWayChoice", 3, [](LightingEndToEnd& driven) { driven.ClickPage(kFirstDirectionKey); },
                  [](const fs::path& f) { return ColorOptionsInFile(f, kCurrent)[1]; }, 0}),
    [](const ::testing::TestParamInfo<FieldCase>& each) { return std::string(each.param.label); });

// The swatch's dialog: a colour typed into the channel fields and one taken from a preset are
// stored when confirmed; a cancelled pick leaves the swatch as it was.
TEST_F(LightingEndToEnd, ASwatchTakesTheColourConfirmedInTheColourDialog) {
    ASSERT_NE(StartOnLightingPage(0), nullptr);
    ASSERT_TRUE(WaitUntil([&] { return SwatchesShowingTheirColour(kCurrent) == 48; }));
    const auto openDialog = [&](int set, int row) -> HWND {
        ClickAt(SwatchCentre(set, row));
        HWND dialog = option.WaitOtherWindow(window);
        if (dialog != nullptr) Settle(option.Process());
        return dialog;
    };
    const auto clickDialog = [&](HWND dialog, int key) {
        ClickButton(dialog, SkinButton(folder.Path(), kColourSkin, key));
    };

    HWND dialog = openDialog(1, 3);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(Screenshot({window, dialog}, L"lighting_colour_dialog"));
    const wchar_t* typed[] = {L"18", L"171", L"15"};
    for (int channel = 0; channel < 3; ++channel) {
        HWND field = GetDlgItem(GetDlgItem(dialog, kRedSpinId + channel), kRedSpinId);
        ASSERT_NE(field, nullptr) << channel;
        RECT place{};
        GetClientRect(field, &place);
        POINT centre{place.right / 2, place.bottom / 2};
        ClientToScreen(field, &centre);
        ClickAt(centre);
        PressKey(VK_END);
        for (int i = 0; i < 3; ++i) PressKey(VK_BACK);
        TypeText(typed[channel]);
        PressKey(VK_TAB);
    }
    Settle(option.Process());
    clickDialog(dialog, kConfirmKey);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(dialog) || !IsWindowVisible(dialog); }));
    EXPECT_TRUE(WaitUntil([&] { return ScreenAt(SwatchCentre(1, 3)) == 0x12AB0Fu; }))
        << std::hex << ScreenAt(SwatchCentre(1, 3));

    dialog = openDialog(4, 0);
    ASSERT_NE(dialog, nullptr);
    clickDialog(dialog, kBluePresetKey);
    Settle(option.Process());
    clickDialog(dialog, kConfirmKey);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(dialog) || !IsWindowVisible(dialog); }));
    EXPECT_TRUE(WaitUntil([&] { return ScreenAt(SwatchCentre(4, 0)) == 0x0000FFu; }));

    dialog = openDialog(5, 7);
    ASSERT_NE(dialog, nullptr);
    clickDialog(dialog, kBluePresetKey);
    Settle(option.Process());
    clickDialog(dialog, kCancelKey);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(dialog) || !IsWindowVisible(dialog); }));
    Settle(option.Process());
    EXPECT_EQ(ScreenAt(SwatchCentre(5, 7)), OnScreen(GridColour(kCurrent, 5, 7)));

    ApplyAndExpectLightingOfTheCurrentProfileOnly();
    std::array<Colour, 8> b{}, e{}, f{};
    for (int row = 0; row < 8; ++row) {
        b[row] = GridColour(kCurrent, 1, row);
        e[row] = GridColour(kCurrent, 4, row);
        f[row] = GridColour(kCurrent, 5, row);
    }
    b[3] = RGB(18, 171, 15);
    e[0] = RGB(0, 0, 255);
    EXPECT_EQ(ColoursInFile(folder.Path(), kCurrent, L"BColor"), b);
    EXPECT_EQ(ColoursInFile(folder.Path(), kCurrent, L"EColor"), e);
    EXPECT_EQ(ColoursInFile(folder.Path(), kCurrent, L"FColor"), f);
    ExpectOtherProfilesAsWritten();
}

}  // namespace
}  // namespace tavrin
