// Any process can post to the windows of Option.exe. This test is such a process: it posts the
// messages that carry values, with values their controls cannot produce, to the real program
// served by the stand-in, and reads the working image back from the next apply. Each message
// is posted once with a value its control does produce first, so a message that never arrives
// shows as a failure too.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "option/device/win32/monitor_names.h"
#include "option/lighting/colour_select_model.h"
#include "option/lighting/lighting_page_model.h"
#include "option/macros/macro_file.h"
#include "option/settings/config_file.h"
#include "option/settings/win32/ansi_codec.h"
#include "option/settings/win32/win32_file_store.h"
#include "testing/scratch_folder.h"
#include "testing/win32/option_e2e_support.h"

namespace tavrin {
namespace {

using namespace e2e;
using monitor_testing::LogLines;
using monitor_testing::StandIn;
using testing::ScratchFolder;

constexpr int kCurrent = 3;
constexpr UINT kMsgSliderMoved = WM_USER + 70;
constexpr UINT kMsgListNewItem = WM_USER + 500;
constexpr UINT kMsgListRenamed = WM_USER + 502;
constexpr int kMacroListId = 4096;
constexpr int kEventListId = 4097;
constexpr std::int32_t kWrittenControl = 3;
constexpr std::int32_t kWrittenPulsation = 6;
constexpr Colour kWrittenColour = 0x00203040;
constexpr wchar_t kLightingSkin[] = L"Skin_color_control.ini";
constexpr wchar_t kColourSkin[] = L"skin_Color_Select.ini";
constexpr int kColourConfirmKey = 14;
constexpr UINT kMsgSpinChanged = WM_USER + 90;
constexpr UINT kMsgColourPicked = WM_USER + 91;
constexpr UINT kMsgColourChanged = WM_USER + 270;

struct Post {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// One receiving window of the program, what is posted to it, and what the applied profile
// must then hold.
struct PostedCase {
    const char* label;
    const wchar_t* windowClass;
    std::vector<Post> posts;
    std::function<void(const ProfileRecord&)> expect;
};
void PrintTo(const PostedCase& c, std::ostream* out) { *out << c.label; }

std::string ReadFileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> WaitLog(const fs::path& folder, std::size_t count, DWORD timeoutMs = 8000) {
    const DWORD start = GetTickCount();
    auto lines = LogLines(folder);
    while (lines.size() < count && GetTickCount() - start < timeoutMs) {
        Sleep(50);
        lines = LogLines(folder);
    }
    return lines;
}

class PostedValuesFixture : public ::testing::Test {
public:
    void SetUp() override { StageProgramFolder(folder.Path()); }

    fs::path MacroFile() const { return folder.Path() / L"config" / L"sequence.dat"; }

    // Profiles with the lighting values above and a library of two macros; the stand-in serves
    // the profiles, Option shows them.
    HWND Start() {
        AnsiCodePageCodec codec;
        Win32FileStore store;
        const SettingsFiles files{folder.Path(), {codec, store}};
        auto block = std::make_unique<SettingsBlock>();
        ClearSettingsBlock(*block);
        ResetToDefaults(*block, NoLanguage());
        block->CurrentProfile = kCurrent;
        for (ProfileRecord& profile : block->profiles) {
            profile.LtSwitch = 0;  // the mode that shows the swatches
            profile.LtControl = kWrittenControl;
            profile.LtPulsation = kWrittenPulsation;
            profile.AColor[0] = kWrittenColour;
        }
        if (!SaveAllSettings(*block, files)) return nullptr;
        MacroLibrary library;
        AppendEmptyMacro(library, u"alpha");
        AppendEmptyMacro(library, u"beta");
        if (!SaveMacroLibrary(library, IniFile(MacroFile(), files.ports))) return nullptr;
        if (!standIn.Start(folder.Path())) return nullptr;
        if (!option.Start(folder.Path())) return nullptr;
        window = option.WaitWindow(kOptionWindowTitle);
        if (window != nullptr) Settle(option.Process(), 500);
        return window;
    }

    // The image the next apply put into the stand-in's area, once the stand-in has logged it.
    std::unique_ptr<SettingsBlock> Apply() {
        ClickButton(window, SkinButton(folder.Path(), kMainSkin, main_key::kApply));
        if (WaitLog(folder.Path(), 1).size() != 1) return nullptr;
        auto applied = std::make_unique<SettingsBlock>();
        if (!ReadSharedImage(*applied)) return nullptr;
        return applied;
    }

    bool StillRunning() const {
        DWORD exitCode = 0;
        return GetExitCodeProcess(option.Process(), &exitCode) && exitCode == STILL_ACTIVE;
    }

    ScratchFolder folder;
    StandIn standIn;
    OptionProcess option;
    HWND window = nullptr;
};

class PostedValuesEndToEnd : public PostedValuesFixture, public ::testing::WithParamInterface<PostedCase> {};

TEST_P(PostedValuesEndToEnd, OutOfRangeValuesLeaveTheWorkingImageAsTheControlsLeftIt) {
    const PostedCase& c = GetParam();
    ASSERT_NE(Start(), nullptr);
    HWND receiver = FindWindowExW(window, nullptr, c.windowClass, nullptr);
    ASSERT_NE(receiver, nullptr) << "no window of class " << fs::path(c.windowClass).string();
    const std::string macrosBefore = ReadFileBytes(MacroFile());
    for (const Post& post : c.posts)
        ASSERT_TRUE(PostMessageW(receiver, post.message, post.wParam, post.lParam));
    Settle(option.Process());
    ASSERT_TRUE(StillRunning()) << "Option ended on the posted messages";

    const auto applied = Apply();
    ASSERT_NE(applied, nullptr) << "no apply reached the stand-in";
    c.expect(applied->profiles[kCurrent]);
    // No posted rename or delay reached the library.
    EXPECT_EQ(ReadFileBytes(MacroFile()), macrosBefore);
}

Post Slider(int value, int sliderId) {
    return Post{kMsgSliderMoved, static_cast<WPARAM>(value), static_cast<LPARAM>(sliderId)};
}
Post List(UINT message, long long line, int listId) {
    return Post{message, static_cast<WPARAM>(line), static_cast<LPARAM>(listId)};
}

INSTANTIATE_TEST_SUITE_P(
    , PostedValuesEndToEnd,
    ::testing::Values(
        PostedCase{
            "ControlSlider",
            L"TavrinLightingPage",
            {Slider(7, kControlSliderId), Slider(1000000, kControlSliderId), Slider(-1, kControlSliderId),
             Slider(11, kControlSliderId), Slider(INT_MIN, kControlSliderId)},
            [](const ProfileRecord& p) {
                EXPECT_EQ(p.LtControl, 7);
                EXPECT_EQ(p.LtPulsation, kWrittenPulsation);
            }},
        PostedCase{"PulsationSlider",
                   L"TavrinLightingPage",
                   {Slider(0, kPulsationSliderId), Slider(INT_MAX, kPulsationSliderId),
                    Slider(-5, kPulsationSliderId), Slider(10, 8000), Slider(4, 203)},
                   [](const ProfileRecord& p) {
                       EXPECT_EQ(p.LtPulsation, 0);
                       EXPECT_EQ(p.LtControl, kWrittenControl);
                   }},
        // The list's own messages name lines it holds; posted ones may name any line of either
        // list, or none.
        PostedCase{"MacroListAndEventList",
                   L"TavrinMacroManager",
                   {List(kMsgListRenamed, 2, kMacroListId), List(kMsgListRenamed, -1, kMacroListId),
                    List(kMsgListRenamed, 1, kMacroListId), List(kMsgListRenamed, 0x7FFFFFFF, kMacroListId),
                    List(kMsgListNewItem, 0, kEventListId), List(kMsgListNewItem, -1, kEventListId),
                    List(kMsgListNewItem, 1000, kEventListId), List(kMsgListRenamed, 0, kEventListId)},
                   [](const ProfileRecord& p) {
                       EXPECT_EQ(p.LtControl, kWrittenControl);
                       EXPECT_EQ(p.LtPulsation, kWrittenPulsation);
                   }}),
    [](const ::testing::TestParamInfo<PostedCase>& each) { return std::string(each.param.label); });

// The colour dialog's controls take a change message's lparam as the address of a record: a
// posted one with any address must change nothing and end nothing. The channel fields' message
// carries the value itself.
using PostedToTheColourDialog = PostedValuesFixture;

TEST_F(PostedToTheColourDialog, AddressesAndChannelValuesNoControlSentChangeNothing) {
    ASSERT_NE(Start(), nullptr);
    ClickButton(window, SkinButton(folder.Path(), kMainSkin, main_key::kLightingPage));
    Settle(option.Process());
    const SkinRect area = SkinPosition(folder.Path(), kMainSkin, L"PAGEPOSITION", L"1");
    const SkinRect swatch = SkinButton(folder.Path(), kLightingSkin, kFirstSwatchKey);
    POINT centre{area.left + (swatch.left + swatch.right) / 2, area.top + (swatch.top + swatch.bottom) / 2};
    ClientToScreen(window, &centre);
    ClickAt(centre);
    HWND dialog = option.WaitOtherWindow(window);
    ASSERT_NE(dialog, nullptr) << "the colour dialog did not open";
    Settle(option.Process());

    std::vector<std::pair<HWND, Post>> posts{{dialog, Post{kMsgSpinChanged, 0x12, kRedFieldId}}};
    for (const wchar_t* control : {L"Tavrin Colour Plane", L"Tavrin Colour Bar", L"Tavrin Colour Swatch"}) {
        HWND child = FindWindowExW(dialog, nullptr, control, nullptr);
        ASSERT_NE(child, nullptr) << fs::path(control).string();
        for (const LPARAM address : {LPARAM{0x10}, LPARAM{0x7FFF0000}, LPARAM{-1}})
            posts.push_back({child, Post{kMsgColourChanged, 100, address}});
    }
    for (const Post post :
         {Post{kMsgSpinChanged, 256, kGreenFieldId}, Post{kMsgSpinChanged, WPARAM(-1), kBlueFieldId},
          Post{kMsgSpinChanged, 0x7FFFFFFF, kRedFieldId}, Post{kMsgSpinChanged, 7, 404},
          Post{kMsgColourPicked, 0x123456, 0x123456}})
        posts.push_back({dialog, post});
    for (const auto& [receiver, post] : posts)
        ASSERT_TRUE(PostMessageW(receiver, post.message, post.wParam, post.lParam));
    Settle(option.Process());
    ASSERT_TRUE(StillRunning()) << "Option ended on the posted messages";

    ClickButton(dialog, SkinButton(folder.Path(), kColourSkin, kColourConfirmKey));
    for (const DWORD start = GetTickCount();
         IsWindow(dialog) && IsWindowVisible(dialog) && GetTickCount() - start < 8000;)
        Sleep(30);
    ASSERT_FALSE(IsWindow(dialog) && IsWindowVisible(dialog)) << "the colour dialog did not close";
    Settle(option.Process());
    // A fault in a handler ends the process only once the platform's crash handling is done.
    ASSERT_TRUE(StillRunning() && IsWindow(window)) << "Option ended on the posted messages";
    const auto applied = Apply();
    ASSERT_NE(applied, nullptr) << "no apply reached the stand-in";
    // Red from the one value a channel field can send; green and blue as written.
    EXPECT_EQ(applied->profiles[kCurrent].AColor[0], (kWrittenColour & 0xFFFF00u) | 0x12u);
}

}  // namespace
}  // namespace tavrin
