// What the message handlers pass on, as any process can post it: any integers (and for the
// lists any line text) into the portable models the handlers call. The lighting sliders store
// only 0..10; the colour dialog's colour stays a colour and its channels 0..255; the slider,
// spin, bar and plane translations stay within their ranges; the macro manager's rename and
// delay edit, given any line, leave the library as it was or change just the one macro the
// user could have edited, with a name of its rules and delays of 1..65535.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "option/lighting/colour_select_model.h"
#include "option/lighting/lighting_page_model.h"
#include "option/skin/colour_bar_model.h"
#include "option/skin/colour_mode.h"
#include "option/skin/colour_plane_model.h"
#include "option/skin/number_spin_model.h"
#include "option/skin/slider_model.h"
#include "testing/macro_editor_harness.h"

namespace tavrin {
namespace {

using testing::FuzzInput;

std::int32_t AnyInt(FuzzInput& input) {
    if (input.Below(4) != 0) return static_cast<std::int32_t>(input.Byte()) - 16;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(input.Word()) |
                                     static_cast<std::uint32_t>(input.Word()) << 16);
}
// A coordinate of a posted mouse message: any signed 16-bit value.
int AnyCoordinate(FuzzInput& input) { return static_cast<std::int16_t>(input.Word()); }

// The ranges the program gives its sliders, spins and bars.
const SliderScale kScales[] = {{0, 10, 1}, {0, 100, 5}, {0, 255, 1}, {0, 3599, 10}, {0, 1000, 10}};
const SpinRange kSpins[] = {{0, 255, 1}, {0, 10, 1}, {0, 1000, 10}, {-5, 10, 1}, {1, 65535, 1}};

bool InScale(int value, const SliderScale& scale) { return value >= scale.minimum && value <= scale.maximum; }

void Lighting(FuzzInput& input) {
    auto profile = std::make_unique<ProfileRecord>();
    DefaultProfile(*profile, 0, NoLanguage());
    while (!input.Empty()) {
        const int id = input.Below(2) ? 200 + static_cast<int>(input.Below(4)) : AnyInt(input);
        MoveSlider(*profile, id, AnyInt(input));
        FUZZ_CHECK(profile->LtControl >= kSliderMinimum && profile->LtControl <= kSliderMaximum);
        FUZZ_CHECK(profile->LtPulsation >= kSliderMinimum && profile->LtPulsation <= kSliderMaximum);
    }
}

void ColourDialog(FuzzInput& input) {
    ColourSelectModel model(static_cast<std::uint32_t>(AnyInt(input)));
    while (!input.Empty()) {
        switch (input.Below(4)) {
        case 0:
            model.SetChannel(input.Below(2) ? 400 + static_cast<int>(input.Below(5)) : AnyInt(input),
                             AnyInt(input));
            break;
        case 1: model.SetPreset(static_cast<std::size_t>(static_cast<std::uint32_t>(AnyInt(input)))); break;
        case 2: model.SetHex(input.Text(9)); break;
        default: model.Pick(static_cast<std::uint32_t>(AnyInt(input))); break;
        }
        FUZZ_CHECK(model.Colour() <= 0xFFFFFF);
        for (ColourChannel channel : {ColourChannel::Red, ColourChannel::Green, ColourChannel::Blue})
            FUZZ_CHECK(model.Channel(channel) >= 0 && model.Channel(channel) <= 255);
        FUZZ_CHECK(ParseHexColour(model.Label()) == model.Colour());
    }
}

void Controls(FuzzInput& input) {
    while (!input.Empty()) {
        const SliderScale& scale = kScales[input.Below(5)];
        const SpinRange& spin = kSpins[input.Below(5)];
        const int left = static_cast<int>(input.Below(400)), width = 20 + static_cast<int>(input.Below(400));
        const SliderTravel travel{0, width, 1 + static_cast<int>(input.Below(19))};
        switch (input.Below(8)) {
        case 0: {
            const SliderClick click =
                SliderClickValue(AnyCoordinate(input), left, left + width, scale, input.Below(2));
            FUZZ_CHECK(InScale(click.stored, scale) && InScale(click.reported, scale));
            FUZZ_CHECK(click.reported % scale.step == 0);
            break;
        }
        case 1: {
            const auto next = SliderWheelValue(ClampToScale(AnyInt(input), scale), AnyCoordinate(input),
                                               1 + static_cast<int>(input.Below(10)), scale);
            if (next) FUZZ_CHECK(InScale(*next, scale));
            break;
        }
        case 2: {
            const int thumbLeft = SliderDragLeft(AnyCoordinate(input), AnyCoordinate(input), travel);
            FUZZ_CHECK(thumbLeft >= travel.leftLimit &&
                       thumbLeft <= std::max(travel.leftLimit, travel.rightLimit - travel.thumbWidth));
            FUZZ_CHECK(InScale(SliderDragValue(thumbLeft, scale, travel), scale));
            const SliderRelease release = SliderReleaseValue(thumbLeft, scale, travel, input.Below(2));
            FUZZ_CHECK(InScale(release.value, scale));
            if (release.snapped)
                FUZZ_CHECK(InScale(*release.snapped, scale) && *release.snapped % scale.step == 0);
            break;
        }
        case 3: {
            const int typed = AnyInt(input);
            const int snapped = SpinSnap(typed, spin);
            FUZZ_CHECK(snapped >= spin.minimum && snapped <= spin.maximum);
            const auto up = SpinUp(typed, spin), down = SpinDown(typed, spin);
            if (up) FUZZ_CHECK(*up >= spin.minimum && *up <= spin.maximum);
            if (down) FUZZ_CHECK(*down >= spin.minimum && *down <= spin.maximum);
            break;
        }
        case 4: {
            const int read = ReadLeadingInt(input.Text(14));
            FUZZ_CHECK(ReadLeadingInt(FormatInt(read)) == read);
            break;
        }
        case 5: {
            const int modeValue = static_cast<int>(input.Byte());
            const auto mode = ParseColourMode(modeValue);
            if (!mode) break;
            const int z = PlaneZOfBarValue(*mode, static_cast<std::uint32_t>(AnyInt(input)));
            FUZZ_CHECK(z >= 0 && z <= BarComponentEnd(mode->model));
            const BarRange range = BarRangeFor(mode->model);
            const BarLayout bar =
                BarLayoutFor(10 + static_cast<int>(input.Below(300)), 10 + static_cast<int>(input.Below(300)),
                             input.Below(2), DisplayScale{kSkinScalePercents[input.Below(4)]});
            const int value = BarValueAt(range, bar, AnyCoordinate(input));
            FUZZ_CHECK(value >= range.first && value <= range.last);
            break;
        }
        default: {
            const int model = static_cast<int>(input.Below(6));
            const PlaneGeometry plane{PlaneInnerRect(3 + static_cast<int>(input.Below(300)),
                                                     3 + static_cast<int>(input.Below(300))),
                                      PlaneXEnd(model), PlaneYEnd(model)};
            const PlaneXY point = PlanePointAt(plane, AnyCoordinate(input), AnyCoordinate(input));
            FUZZ_CHECK(point.x >= 0 && point.x <= plane.xEnd && point.y >= 0 && point.y <= plane.yEnd);
            break;
        }
        }
    }
}

bool SameLibrary(const MacroLibrary& a, const MacroLibrary& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::memcmp(&a[i], &b[i], sizeof(MacroRecord)) != 0) return false;
    return true;
}

MacroLibrary Copy(const MacroLibrary& library) {
    MacroLibrary copy;
    for (std::size_t i = 0; i < library.size(); ++i) copy.Append(library[i]);
    return copy;
}

void MacroLists(FuzzInput& input) {
    testing::MacroEditorHarness harness;
    std::vector<MacroRecord> records;
    const unsigned count = 1 + input.Below(4);
    for (unsigned i = 0; i < count; ++i) {
        std::vector<std::uint32_t> events;
        const unsigned n = input.Below(6);
        for (unsigned e = 0; e < n; ++e)
            events.push_back(testing::PressOf(static_cast<KeyCode>(4 + e), input.Byte()));
        records.push_back(
            testing::MakeMacro(u"macro " + std::u16string(1, static_cast<char16_t>(u'a' + i)), events));
    }
    harness.UseLibrary(records);
    MacroEditor& editor = harness.Editor();
    editor.FillMacroList();
    editor.SelectMacro(static_cast<int>(input.Below(count)));
    while (!input.Empty()) {
        const MacroLibrary before = Copy(harness.library);
        const int line = AnyInt(input);
        // The list's own text at that line, or any text a posted message makes it read.
        std::u16string text = input.Below(2) ? input.Text(24) : std::u16string(u"   17");
        // A list's item text and an edit field's text end at their first zero.
        text.resize(std::min(text.size(), text.find(u'\0')));
        switch (input.Below(4)) {
        case 0: {
            const bool renamed = editor.RenameMacro(line, text);
            if (!renamed) {
                FUZZ_CHECK(SameLibrary(before, harness.library));
            } else {
                FUZZ_CHECK(line >= 0 && static_cast<std::size_t>(line) < before.size());
                FUZZ_CHECK(harness.library.size() == before.size());
                for (std::size_t i = 0; i < before.size(); ++i)
                    if (static_cast<int>(i) != line)
                        FUZZ_CHECK(std::memcmp(&before[i], &harness.library[i], sizeof(MacroRecord)) == 0);
                const std::u16string_view name = TextIn(harness.library[static_cast<std::size_t>(line)].name);
                FUZZ_CHECK(!name.empty() && name.size() <= kMaxMacroNameLength);
            }
            break;
        }
        case 1: editor.BeginDelayEdit(line); break;
        case 2: editor.CommitDelayEdit(line, text); break;
        default: editor.SelectMacro(line); break;
        }
        FUZZ_CHECK(harness.library.size() == before.size());
        for (std::size_t i = 0; i < harness.library.size(); ++i) {
            const MacroRecord& record = harness.library[i];
            FUZZ_CHECK(record.eventCount == before[i].eventCount);
            for (int e = 0; e < record.eventCount; ++e) {
                const MacroEvent now{record.events[e]}, was{before[i].events[e]};
                FUZZ_CHECK(now.Code() == was.Code() && now.Transition() == was.Transition());
                FUZZ_CHECK(now.DelayMs() == was.DelayMs() || now.DelayMs() >= 1);
            }
        }
    }
}

}  // namespace
}  // namespace tavrin

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tavrin;
    testing::FuzzInput input(data, size);
    switch (input.Below(4)) {
    case 0: Lighting(input); break;
    case 1: ColourDialog(input); break;
    case 2: Controls(input); break;
    default: MacroLists(input); break;
    }
    return 0;
}
