#pragma once
// Colour and transparency of the overlay: the two tables, the start-up record and the run-time
// appearance request.
#include <array>
#include <cstddef>
#include <cstdint>

#include "common/osd_protocol.h"

namespace tavrin {

inline constexpr int kOsdDefaultColourIndex = 6;
inline constexpr int kOsdDefaultTransparencyIndex = 5;
inline constexpr int kOsdColourCount = 7;
inline constexpr int kOsdTransparencyCount = 10;

struct OsdRgb {
    std::uint8_t r;
    std::uint8_t g;
    std::uint8_t b;
    friend bool operator==(const OsdRgb&, const OsdRgb&) = default;
};

// Background per colour index; the text is always white.
inline constexpr std::array<OsdRgb, kOsdColourCount> kOsdBackground = {{
    {53, 95, 119},
    {224, 127, 0},
    {255, 241, 0},
    {0, 153, 68},
    {29, 32, 136},
    {0, 160, 233},
    {143, 50, 240},
}};

// Whole-window alpha per transparency index (0 = opaque).
inline constexpr std::array<std::uint8_t, kOsdTransparencyCount> kOsdOpacity = {255, 225, 200, 175, 150,
                                                                                125, 100, 75,  50,  25};

// "OSDSetting"/"config" as this program reads it. The other bytes belong to whoever writes the
// record; only the two indices are taken from it.
struct OsdSettingRecord {
    std::uint8_t leading[24];
    std::int32_t colourIndex;        // 0..6
    std::int32_t transparencyIndex;  // 0..9
    std::uint8_t trailing[308];
};
static_assert(sizeof(OsdSettingRecord) == kOsdSettingRecordBytes);
static_assert(offsetof(OsdSettingRecord, colourIndex) == kOsdColourOffset);
static_assert(offsetof(OsdSettingRecord, transparencyIndex) == kOsdTransparencyOffset);
static_assert(offsetof(OsdSettingRecord, trailing) == 32);

struct OsdAppearance {
    int colourIndex = kOsdDefaultColourIndex;
    int transparencyIndex = kOsdDefaultTransparencyIndex;
    friend bool operator==(const OsdAppearance&, const OsdAppearance&) = default;
};

// Takes each index of the record that lies in its range and keeps the current value otherwise.
OsdAppearance ApplySettingRecord(OsdAppearance current, const OsdSettingRecord& record);

// The appearance request: high word colour index, low word transparency index, each taken
// when in range.
OsdAppearance ApplyAppearanceRequest(OsdAppearance current, std::uint32_t lparam);

}  // namespace tavrin
