#include "option/lighting/lighting_page_model.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <memory>
#include <vector>

#include "common/language.h"

namespace tavrin {
namespace {

std::unique_ptr<ProfileRecord> DefaultProfile() {
    auto block = std::make_unique<SettingsBlock>();
    ClearSettingsBlock(*block);
    ResetToDefaults(*block, NoLanguage());
    return std::make_unique<ProfileRecord>(block->profiles[0]);
}

// The byte offsets where two records differ.
std::vector<std::size_t> ChangedBytes(const ProfileRecord& before, const ProfileRecord& after) {
    std::vector<std::size_t> changed;
    const auto* a = reinterpret_cast<const unsigned char*>(&before);
    const auto* b = reinterpret_cast<const unsigned char*>(&after);
    for (std::size_t i = 0; i < sizeof(ProfileRecord); ++i)
        if (a[i] != b[i]) changed.push_back(i);
    return changed;
}

TEST(LightingPageModelTest, MenusOfferTheirItemsInOrderAtTheirWidths) {
    struct Case {
        LightingMenu menu;
        int width;
        std::vector<unsigned> commands;
        std::vector<unsigned> texts;
    };
    const Case cases[] = {
        {LightingMenu::Mode, 180, {1004, 1005, 1003, 1001, 1007, 1006}, {64, 65, 63, 61, 69, 66}},
        {LightingMenu::Control, 136, {1011, 1012, 1013, 1014, 1015}, {72, 73, 74, 75, 76}},
        {LightingMenu::Pulsation, 136, {1021, 1022, 1023, 1024, 1025}, {67, 68, 69, 70, 71}},
        {LightingMenu::Timeout, 180, {1031, 1032, 1033, 1034, 1035, 1036, 1037},
         {145, 146, 147, 148, 149, 150, 151}},
    };
    for (const Case& c : cases) {
        const LightingMenuTable& table = MenuTable(c.menu);
        EXPECT_EQ(table.menu, c.menu);
        EXPECT_EQ(table.width, c.width);
        std::vector<unsigned> commands, texts;
        for (const LightingMenuItem& item : table.items) {
            commands.push_back(item.commandId);
            texts.push_back(item.textId);
        }
        EXPECT_EQ(commands, c.commands) << c.width;
        EXPECT_EQ(texts, c.texts) << c.width;
    }
}

TEST(LightingPageModelTest, EachCommandStoresItsValueInItsFieldAloneAndStrayCommandsStoreZero) {
    struct Case {
        unsigned command;
        LightingMenu menu;
        std::int32_t ProfileRecord::*field;
        std::int32_t stored;
    };
    using M = LightingMenu;
    const Case cases[] = {
        {1004, M::Mode, &ProfileRecord::LtSwitch, 3},
        {1005, M::Mode, &ProfileRecord::LtSwitch, 4},
        {1003, M::Mode, &ProfileRecord::LtSwitch, 2},
        {1001, M::Mode, &ProfileRecord::LtSwitch, 0},
        {1007, M::Mode, &ProfileRecord::LtSwitch, 6},
        {1006, M::Mode, &ProfileRecord::LtSwitch, 5},
        {1002, M::Mode, &ProfileRecord::LtSwitch, 1},  // no item, still a mode
        {1008, M::Mode, &ProfileRecord::LtSwitch, 0},
        {1010, M::Mode, &ProfileRecord::LtSwitch, 0},
        {1011, M::Control, &ProfileRecord::LtControl, 0},
        {1013, M::Control, &ProfileRecord::LtControl, 2},
        {1015, M::Control, &ProfileRecord::LtControl, 4},
        {1016, M::Control, &ProfileRecord::LtControl, 0},
        {1022, M::Pulsation, &ProfileRecord::LtPulsation, 1},
        {1025, M::Pulsation, &ProfileRecord::LtPulsation, 4},
        {1030, M::Pulsation, &ProfileRecord::LtPulsation, 0},
        {1031, M::Timeout, &ProfileRecord::LtTimeout, 0},
        {1033, M::Timeout, &ProfileRecord::LtTimeout, 2},
        {1037, M::Timeout, &ProfileRecord::LtTimeout, 6},
        {1038, M::Timeout, &ProfileRecord::LtTimeout, 0},
    };
    for (const Case& c : cases) {
        const auto before = DefaultProfile();
        before->LtSwitch = before->LtControl = before->LtPulsation = before->LtTimeout = 9;
        auto after = std::make_unique<ProfileRecord>(*before);
        ASSERT_EQ(MenuOfCommand(c.command), c.menu) << c.command;
        ChooseFromMenu(*after, c.menu, c.command);
        EXPECT_EQ((*after).*c.field, c.stored) << c.command;
        const auto fieldOffset = static_cast<std::size_t>(
            reinterpret_cast<const char*>(&((*after).*c.field)) - reinterpret_cast<const char*>(after.get()));
        for (const std::size_t changed : ChangedBytes(*before, *after)) {
            EXPECT_GE(changed, fieldOffset) << c.command;
            EXPECT_LT(changed, fieldOffset + 4) << c.command;
        }
    }
    for (const unsigned foreign : {0u, 1000u, 1041u, 101u, 201u, 202u}) EXPECT_FALSE(MenuOfCommand(foreign)) << foreign;
}

TEST(LightingPageModelTest, CaptionsCoverEveryStoredValueIncludingOnesNoItemStores) {
    struct Case {
        LightingMenu menu;
        std::int32_t value;
        unsigned caption;
    };
    using M = LightingMenu;
    const Case cases[] = {
        {M::Mode, 0, 61},       {M::Mode, 1, 62},       {M::Mode, 2, 63},       {M::Mode, 3, 64},
        {M::Mode, 4, 65},       {M::Mode, 5, 66},       {M::Mode, 6, 69},       {M::Mode, 7, 61},
        {M::Mode, -1, 61},      {M::Control, 0, 72},    {M::Control, 1, 73},    {M::Control, 2, 74},
        {M::Control, 3, 75},    {M::Control, 4, 76},    {M::Control, 5, 72},    {M::Control, 7, 72},
        {M::Control, 10, 72},   {M::Control, -3, 72},   {M::Pulsation, 0, 67},  {M::Pulsation, 1, 68},
        {M::Pulsation, 2, 69},  {M::Pulsation, 3, 70},  {M::Pulsation, 4, 71},  {M::Pulsation, 5, 67},
        {M::Pulsation, 10, 67}, {M::Timeout, 0, 145},   {M::Timeout, 1, 146},   {M::Timeout, 2, 147},
        {M::Timeout, 3, 148},   {M::Timeout, 4, 149},   {M::Timeout, 5, 150},   {M::Timeout, 6, 151},
        {M::Timeout, 7, 147},   {M::Timeout, 15, 147},  {M::Timeout, -1, 147},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CaptionOf(c.menu, c.value), c.caption) << static_cast<int>(c.menu) << " " << c.value;
    }
}

TEST(LightingPageModelTest, ModeLayoutTableAndModesOutsideItAreLaidOutAsModeZero) {
    struct Case {
        std::int32_t mode;
        LightingLayout layout;
    };
    //             mode  swatch select toggle direct slider5  grid   dirCov sliderCov
    const Case cases[] = {
        {0, {0, true, true, false, false, false, false, true, true}},
        {1, {1, true, true, false, false, true, false, true, false}},
        {2, {2, false, false, false, false, true, true, true, false}},
        {3, {3, false, false, false, true, true, true, false, false}},
        {4, {4, false, false, false, true, true, true, false, false}},
        {5, {5, true, false, true, false, true, false, true, false}},
        {6, {6, false, false, false, false, true, true, true, false}},
    };
    for (const Case& c : cases) EXPECT_EQ(LayoutOfMode(c.mode), c.layout) << c.mode;
    for (const std::int32_t odd : {-1, 7, 15, 1000}) {
        EXPECT_EQ(LayoutOfMode(odd), cases[0].layout) << odd;
        auto profile = DefaultProfile();
        profile->LtSwitch = odd;
        const LightingView view = ViewOfLighting(*profile);
        EXPECT_EQ(view.mode, odd);
        EXPECT_EQ(view.layout, cases[0].layout) << odd;
        EXPECT_EQ(view.captions[0], 61u) << odd;
        EXPECT_EQ(profile->LtSwitch, odd);
    }
    // The invalidated choice strip is narrower than its cover; the grid's rectangle takes the rest.
    EXPECT_EQ(kLayoutInvalidated[0], kGridCover);
    EXPECT_EQ(kLayoutInvalidated[1], (SkinRect{41, 110, 241, 155}));
    EXPECT_EQ(kLayoutInvalidated[2], kSliderCover);
    EXPECT_EQ(kDirectionCover, (SkinRect{41, 110, 282, 153}));
}

TEST(LightingPageModelTest, ViewOfTheDefaultsAndOfOddStoredValues) {
    auto profile = DefaultProfile();
    LightingView view = ViewOfLighting(*profile);
    EXPECT_EQ(view.mode, 3);
    EXPECT_EQ(view.captions, (std::array<unsigned, 4>{64, 76, 69, 147}));  // timeout 15 as 2
    EXPECT_EQ(view.controlSlider, 4);
    EXPECT_EQ(view.pulsationSlider, 2);
    EXPECT_EQ(view.rowOn, 0);
    EXPECT_EQ(view.directionOn, 1);
    EXPECT_EQ(view.rowFlags, (std::array<bool, 8>{true, true, true, true, true, true, true, false}));

    profile->LtSwitch = 1;
    profile->LtControl = 7;
    profile->LtPulsation = 12;
    profile->ColorOptions[0] = 8;
    profile->ColorOptions[1] = -1;
    profile->ColorFlag[7] = 2;
    view = ViewOfLighting(*profile);
    EXPECT_EQ(view.captions, (std::array<unsigned, 4>{62, 72, 67, 147}));
    EXPECT_EQ(view.controlSlider, 7);
    EXPECT_EQ(view.pulsationSlider, 10);  // the slider's end; the field keeps 12
    EXPECT_EQ(profile->LtPulsation, 12);
    EXPECT_EQ(view.rowOn, -1);
    EXPECT_EQ(view.directionOn, -1);
    EXPECT_TRUE(view.rowFlags[7]);
}

TEST(LightingPageModelTest, ControlEditsWriteTheirOwnBytesOnly) {
    struct Case {
        const char* label;
        void (*edit)(ProfileRecord&);
        std::size_t offset;
        std::size_t size;
        std::vector<unsigned char> bytes;
    };
    const Case cases[] = {
        {"slider 201", [](ProfileRecord& p) { EXPECT_TRUE(MoveSlider(p, kControlSliderId, 7)); }, 1536, 4, {7, 0, 0, 0}},
        {"slider 202", [](ProfileRecord& p) { EXPECT_TRUE(MoveSlider(p, kPulsationSliderId, 10)); }, 1516, 4,
         {10, 0, 0, 0}},
        {"swatch C5", [](ProfileRecord& p) { StoreSwatchColour(p, 2, 5, 0x00123456); }, 1556 + 32 * 2 + 4 * 5, 4,
         {0x56, 0x34, 0x12, 0}},
        {"swatch F7", [](ProfileRecord& p) { StoreSwatchColour(p, 5, 7, 0x00ABCDEF); }, 1556 + 32 * 5 + 4 * 7, 4,
         {0xEF, 0xCD, 0xAB, 0}},
        {"row 6", [](ProfileRecord& p) { ChooseColourRow(p, 6); }, 1748, 4, {6, 0, 0, 0}},
        {"row flag 2 off", [](ProfileRecord& p) { SetRowFlag(p, 2, false); }, 1772 + 2, 1, {0}},
        {"row flag 7 on", [](ProfileRecord& p) { SetRowFlag(p, 7, true); }, 1772 + 7, 1, {1}},
        {"direction 0", [](ProfileRecord& p) { ChooseDirection(p, 0); }, 1752, 4, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const auto before = DefaultProfile();
        auto after = std::make_unique<ProfileRecord>(*before);
        c.edit(*after);
        const auto* raw = reinterpret_cast<const unsigned char*>(after.get());
        EXPECT_EQ(std::vector<unsigned char>(raw + c.offset, raw + c.offset + c.size), c.bytes) << c.label;
        for (const std::size_t changed : ChangedBytes(*before, *after)) {
            EXPECT_GE(changed, c.offset) << c.label;
            EXPECT_LT(changed, c.offset + c.size) << c.label;
        }
    }
    // Notifications of other sliders, values no slider reports, and cells outside the grid,
    // store nothing.
    const auto before = DefaultProfile();
    auto after = std::make_unique<ProfileRecord>(*before);
    EXPECT_FALSE(MoveSlider(*after, 203, 5));
    EXPECT_FALSE(MoveSlider(*after, 8000, 5));
    for (const int outside : {-1, 11, 1000000, INT_MIN, INT_MAX}) {
        EXPECT_FALSE(MoveSlider(*after, kControlSliderId, outside)) << outside;
        EXPECT_FALSE(MoveSlider(*after, kPulsationSliderId, outside)) << outside;
    }
    StoreSwatchColour(*after, 6, 0, 1);
    StoreSwatchColour(*after, 0, 8, 1);
    StoreSwatchColour(*after, -1, 0, 1);
    SetRowFlag(*after, 8, true);
    for (const int outside : {-1, 8, INT_MAX}) ChooseColourRow(*after, outside);
    for (const int outside : {-1, 2, INT_MIN}) ChooseDirection(*after, outside);
    EXPECT_TRUE(ChangedBytes(*before, *after).empty());
    EXPECT_EQ(SwatchColourOf(*after, 6, 0), 0u);
}

TEST(LightingPageModelTest, SwatchKeysRunBySetThenRow) {
    struct Case {
        int key;
        bool valid;
        int set;
        int row;
    };
    for (const Case c : {Case{7, true, 0, 0}, Case{14, true, 0, 7}, Case{15, true, 1, 0}, Case{38, true, 3, 7},
                         Case{54, true, 5, 7}, Case{6, false, 0, 0}, Case{55, false, 0, 0}}) {
        int set = -1, row = -1;
        EXPECT_EQ(SwatchOfKey(c.key, set, row), c.valid) << c.key;
        if (!c.valid) continue;
        EXPECT_EQ(set, c.set) << c.key;
        EXPECT_EQ(row, c.row) << c.key;
    }
    auto profile = DefaultProfile();
    profile->DColor[3] = 0x00010203;
    EXPECT_EQ(SwatchColourOf(*profile, 3, 3), 0x00010203u);
}

}  // namespace
}  // namespace tavrin
