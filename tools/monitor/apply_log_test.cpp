#include "tools/monitor/apply_log.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace tavrin::monitor {
namespace {

std::unique_ptr<SettingsBlock> Cleared() {
    auto block = std::make_unique<SettingsBlock>();
    ClearSettingsBlock(*block);
    return block;
}

bool SameTail(const SettingsBlock& a, const SettingsBlock& b) {
    const auto* pa = reinterpret_cast<const unsigned char*>(&a) + kSettingsTailOffset;
    const auto* pb = reinterpret_cast<const unsigned char*>(&b) + kSettingsTailOffset;
    return std::memcmp(pa, pb, sizeof(SettingsBlock) - kSettingsTailOffset) == 0;
}

TEST(ApplyLogTest, LineNamesKindProfileAndEachSetFlag) {
    auto image = Cleared();
    image->CurrentProfile = 3;
    image->CurrentProfileChanged = 1;
    image->LightingChanged[2] = 1;
    image->LightingChanged[0] = 1;
    image->KeyEntryChanged[4][29] = 1;
    image->KeyEntryChanged[0][1] = 1;
    EXPECT_EQ(FormatApplyLine(0, *image),
              "apply kind=0 profile=3 CurrentProfileChanged=1 HDDKeyboardChanged=0 "
              "LightingChanged=0,2 StandardKeysChanged=- ModifyKeysChanged=- ProfileImported=- "
              "ReservedChanged=- PollingChanged=- KeyEntryChanged=0.1,4.29");
}

TEST(ApplyLogTest, TailsRoundTrip) {
    auto marked = Cleared();
    marked->CurrentProfile = 0;
    MarkAllChanged(*marked);
    marked->ProfileImported[1] = 1;
    marked->HDDKeyboardChanged = 1;

    auto sparse = Cleared();
    sparse->CurrentProfile = 4;
    sparse->PollingChanged[4] = 1;
    sparse->ModifyKeysChanged[1] = 1;
    sparse->StandardKeysChanged[3] = 1;
    sparse->ReservedChanged[0] = 1;
    sparse->KeyEntryChanged[2][31] = 1;

    auto empty = Cleared();
    for (const SettingsBlock* source : {marked.get(), sparse.get(), empty.get()}) {
        const std::string line = FormatApplyLine(1, *source);
        auto back = Cleared();
        back->CurrentProfile = 99;
        int kind = -1;
        ASSERT_TRUE(ParseApplyLine(line + "\r\n", kind, *back)) << line;
        EXPECT_EQ(kind, 1);
        EXPECT_EQ(back->CurrentProfile, source->CurrentProfile);
        EXPECT_TRUE(SameTail(*back, *source)) << line;
    }
}

TEST(ApplyLogTest, OtherLinesLeaveTheImageAlone) {
    auto good = Cleared();
    good->CurrentProfile = 1;
    const std::string line = FormatApplyLine(0, *good);
    const std::string bad[] = {
        "",
        "apply",
        "mutex timeout",
        line.substr(0, line.size() - 2),
        "apply kind=0 profile=1 CurrentProfileChanged=2 HDDKeyboardChanged=0 LightingChanged=- "
        "StandardKeysChanged=- ModifyKeysChanged=- ProfileImported=- ReservedChanged=- "
        "PollingChanged=- KeyEntryChanged=-",
        "apply kind=0 profile=1 CurrentProfileChanged=0 HDDKeyboardChanged=0 LightingChanged=5 "
        "StandardKeysChanged=- ModifyKeysChanged=- ProfileImported=- ReservedChanged=- "
        "PollingChanged=- KeyEntryChanged=-",
        "apply kind=0 profile=1 CurrentProfileChanged=0 HDDKeyboardChanged=0 LightingChanged=- "
        "StandardKeysChanged=- ModifyKeysChanged=- ProfileImported=- ReservedChanged=- "
        "PollingChanged=- KeyEntryChanged=0.32",
        "apply profile=1 kind=0 CurrentProfileChanged=0 HDDKeyboardChanged=0 LightingChanged=- "
        "StandardKeysChanged=- ModifyKeysChanged=- ProfileImported=- ReservedChanged=- "
        "PollingChanged=- KeyEntryChanged=-",
    };
    for (const auto& text : bad) {
        auto image = Cleared();
        image->LightingChanged[3] = 1;
        image->CurrentProfile = 7;
        int kind = 42;
        EXPECT_FALSE(ParseApplyLine(text, kind, *image)) << text;
        EXPECT_EQ(kind, 42);
        EXPECT_EQ(image->CurrentProfile, 7);
        EXPECT_EQ(image->LightingChanged[3], 1);
    }
}

}  // namespace
}  // namespace tavrin::monitor
