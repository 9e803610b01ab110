#include "osd/osd_appearance.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>

namespace tavrin {
namespace {

TEST(OsdAppearance, RecordTakesEachIndexOnlyInRange) {
    struct Case {
        std::int32_t colour;
        std::int32_t transparency;
        OsdAppearance expected;
    };
    const Case cases[] = {
        {0, 0, {0, 0}},
        {3, 9, {3, 9}},
        {6, 2, {6, 2}},
        {7, 2, {6, 2}},
        {2, 10, {2, 5}},
        {-1, -1, {6, 5}},
        {INT_MIN, INT_MAX, {6, 5}},
    };
    for (const auto& c : cases) {
        OsdSettingRecord record{};
        record.colourIndex = c.colour;
        record.transparencyIndex = c.transparency;
        EXPECT_EQ(ApplySettingRecord({}, record), c.expected) << c.colour << "/" << c.transparency;
    }
}

TEST(OsdAppearance, RecordFieldsAreLittleEndianAtTheirOffsets) {
    unsigned char bytes[340] = {};
    bytes[24] = 3;
    bytes[28] = 8;
    OsdSettingRecord record;
    static_assert(sizeof bytes == sizeof record);
    std::memcpy(&record, bytes, sizeof record);
    EXPECT_EQ(ApplySettingRecord({}, record), (OsdAppearance{3, 8}));
}

TEST(OsdAppearance, RequestTakesEachWordOnlyInRange) {
    struct Case {
        std::uint32_t lparam;
        OsdAppearance expected;
    };
    const OsdAppearance start{1, 4};
    const Case cases[] = {
        {0x00030002, {3, 2}}, {0x00000000, {0, 0}},
        {0x00060009, {6, 9}}, {0x00070002, {1, 2}},  // colour 7 kept, transparency still applied
        {0x0003000A, {3, 4}},                        // transparency 10 kept
        {0xFFFFFFFF, {1, 4}},  // both words compared unsigned: 0xFFFF is out of range, not -1
        {0x8000FFFF, {1, 4}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ApplyAppearanceRequest(start, c.lparam), c.expected) << std::hex << c.lparam;
    }
}

}  // namespace
}  // namespace tavrin
