// The page models over any profile record (a settings image can carry any bytes): the lighting
// and advanced pages' views, the keyboard map's faces, the key function dialog's kind menu and
// choice rows, and the set-macro choice. Every index, caption and slider value they show is in
// its range and every caption one of the page's own strings; then any edit the pages can make,
// with any integer where a message or a click passes one on, leaves each field it touches at a
// value its control stands for.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <set>
#include <string>

#include "fuzz/fuzz_input.h"
#include "option/keys/assignment_entry.h"
#include "option/keys/key_function_model.h"
#include "option/keys/key_legend.h"
#include "option/lighting/advanced_settings.h"
#include "option/lighting/lighting_page_model.h"
#include "option/macros/set_macro_choice.h"
#include "option/settings/text_field.h"
#include "testing/fake_language.h"
#include "testing/table_keyboard_layout.h"

namespace tavrin {
namespace {

using testing::FuzzInput;

int AnyInt(FuzzInput& input) {
    // Small values near the ranges most of the time, any 32-bit value now and then.
    if (input.Below(4) != 0) return static_cast<int>(input.Byte()) - 16;
    return static_cast<int>(static_cast<std::uint32_t>(input.Word()) |
                            static_cast<std::uint32_t>(input.Word()) << 16);
}

bool Terminated(std::u16string_view text) { return text.find(u'\0') == std::u16string_view::npos; }

void CheckLightingView(const ProfileRecord& profile) {
    const LightingView view = ViewOfLighting(profile);
    FUZZ_CHECK(view.layout.mode >= 0 && view.layout.mode <= 6);
    FUZZ_CHECK(view.layout == LayoutOfMode(view.layout.mode));
    for (const LightingMenuTable& table : kLightingMenus) {
        const unsigned caption = view.captions[static_cast<std::size_t>(table.menu)];
        bool own = table.menu == LightingMenu::Mode && caption == 62;  // the mode without an item
        for (const LightingMenuItem& item : table.items) own = own || item.textId == caption;
        FUZZ_CHECK(own);
    }
    FUZZ_CHECK(view.controlSlider >= kSliderMinimum && view.controlSlider <= kSliderMaximum);
    FUZZ_CHECK(view.pulsationSlider >= kSliderMinimum && view.pulsationSlider <= kSliderMaximum);
    FUZZ_CHECK(view.rowOn >= -1 && view.rowOn < kColourRows);
    FUZZ_CHECK(view.directionOn >= -1 && view.directionOn < kDirectionChoices);
}

void CheckAdvancedView(const ProfileRecord& profile) {
    const AdvancedView view = ViewOfAdvanced(profile);
    FUZZ_CHECK(view.pollingOn >= -1 && view.pollingOn < kPollingChoices);
    FUZZ_CHECK(view.switchOn >= -1 && view.switchOn < kSwitchChoices);
    bool own = false;
    for (const ReportDelayItem& item : kReportDelayItems)
        own = own || item.captionId == view.reportDelayCaption;
    FUZZ_CHECK(own);
}

bool InMenuValues(LightingMenu menu, std::int32_t value) {
    if (value == 0 || (menu == LightingMenu::Mode && value == 1)) return true;
    for (const LightingMenuItem& item : MenuTable(menu).items)
        if (item.value == value) return true;
    return false;
}

// One edit of the lighting or advanced page; each field it may touch is either as it was or in
// its control's range afterwards.
void EditPages(FuzzInput& input, ProfileRecord& profile) {
    const auto before = std::make_unique<ProfileRecord>(profile);
    switch (input.Below(8)) {
    case 0: {
        const unsigned command =
            input.Below(2) ? 1000u + input.Below(48) : static_cast<unsigned>(AnyInt(input));
        if (const auto menu = MenuOfCommand(command)) {
            ChooseFromMenu(profile, *menu, command);
            FUZZ_CHECK(InMenuValues(*menu, FieldOf(profile, *menu)));
        }
        break;
    }
    case 1: {
        const int id = input.Below(2) ? 200 + static_cast<int>(input.Below(4)) : AnyInt(input);
        const int value = AnyInt(input);
        const bool stored = MoveSlider(profile, id, value);
        FUZZ_CHECK(stored == ((id == kControlSliderId || id == kPulsationSliderId) &&
                              value >= kSliderMinimum && value <= kSliderMaximum));
        if (stored) FUZZ_CHECK((id == kControlSliderId ? profile.LtControl : profile.LtPulsation) == value);
        break;
    }
    case 2: {
        const int set = AnyInt(input), row = AnyInt(input);
        const Colour colour = static_cast<Colour>(AnyInt(input));
        StoreSwatchColour(profile, set, row, colour);
        if (set >= 0 && set < kColourSets && row >= 0 && row < kColourRows)
            FUZZ_CHECK(SwatchColourOf(profile, set, row) == colour);
        break;
    }
    case 3:
        ChooseColourRow(profile, AnyInt(input));
        FUZZ_CHECK(profile.ColorOptions[0] == before->ColorOptions[0] ||
                   (profile.ColorOptions[0] >= 0 && profile.ColorOptions[0] < kColourRows));
        break;
    case 4:
        ChooseDirection(profile, AnyInt(input));
        FUZZ_CHECK(profile.ColorOptions[1] == before->ColorOptions[1] ||
                   (profile.ColorOptions[1] >= 0 && profile.ColorOptions[1] < kDirectionChoices));
        break;
    case 5: SetRowFlag(profile, AnyInt(input), input.Below(2) == 1); break;
    case 6:
        ChoosePollingRate(profile, AnyInt(input));
        FUZZ_CHECK(profile.PollingRate == before->PollingRate ||
                   (profile.PollingRate >= 0 && profile.PollingRate < kPollingChoices));
        ChooseDeviceSwitch(profile, AnyInt(input));
        FUZZ_CHECK(profile.ModifyKey[kAdvancedSwitchIndex] == before->ModifyKey[kAdvancedSwitchIndex] ||
                   (profile.ModifyKey[kAdvancedSwitchIndex] >= 0 &&
                    profile.ModifyKey[kAdvancedSwitchIndex] < kSwitchChoices));
        break;
    default: {
        const unsigned command =
            input.Below(2) ? 1000u + input.Below(12) : static_cast<unsigned>(AnyInt(input));
        if (IsReportDelayCommand(command)) {
            ChooseReportDelay(profile, command);
            bool own = false;
            for (const ReportDelayItem& item : kReportDelayItems)
                own = own || item.value == profile.ReportDelayTimes;
            FUZZ_CHECK(own);
        }
        break;
    }
    }
    for (int r = 0; r < kColourRows; ++r)
        FUZZ_CHECK(profile.ColorFlag[r] == before->ColorFlag[r] || profile.ColorFlag[r] <= 1);
    CheckLightingView(profile);
    CheckAdvancedView(profile);
}

void CheckFaces(const ProfileRecord& profile, const KeyboardLayout& layout, const LanguageLookup& language) {
    KeyFaces faces;
    faces.Refresh(profile, layout, language);
    for (int k = 0; k < kKeyCount; ++k) {
        const KeyFace& face = faces.Face(static_cast<KeyIndex>(k));
        FUZZ_CHECK(face.assigned == (profile.standardkey[k] != DefaultKeyTable[k]));
        FUZZ_CHECK(face.legend == PositionName(static_cast<KeyIndex>(k), layout, language));
        // A key at its factory code does its own job.
        if (!face.assigned) FUZZ_CHECK(face.doesNow.empty());
        FUZZ_CHECK(Terminated(face.legend) && Terminated(face.doesNow) && Terminated(face.toolTip));
    }
    // A second refresh of the same profile changes nothing.
    FUZZ_CHECK(faces.Refresh(profile, layout, language).empty());
}

void KeyFunction(FuzzInput& input, const ProfileRecord& profile) {
    const KeyIndex key = static_cast<KeyIndex>(input.Below(kKeyCount));
    for (const KindMenuItem& item : KindMenuItems(profile, key)) {
        if (item.command == kKindMenuSeparator) {
            FUZZ_CHECK(item.textId == 0);
            continue;
        }
        FUZZ_CHECK(item.command >= kFirstKindCommand && item.command <= kLastKindCommand);
        FUZZ_CHECK(item.textId != 0 && item.textId == KindCaptionString(KindOfCommand(item.command)));
    }
    const int command =
        input.Below(2) ? kFirstKindCommand - 2 + static_cast<int>(input.Below(14)) : AnyInt(input);
    const int kind = KindOfCommand(command);
    FUZZ_CHECK(kind >= 0 && kind <= 9);
    FUZZ_CHECK((kind == 0) == (command < kFirstKindCommand || command > kLastKindCommand));
    FUZZ_CHECK((PanelOfKind(kind) == KindPanel::None) == (kind == 0));

    KeyFunctionState state;
    state.keyIndex = key;
    state.resultCode = profile.standardkey[key];
    state.defaultCode = DefaultKeyTable[key];
    state.kind = AnyInt(input);
    auto pending = std::make_unique<KeyAssignment>();
    const std::string raw = input.Bytes(sizeof(KeyAssignment));
    std::memcpy(pending.get(), raw.data(), raw.size());
    const KindPanel panel = PanelOfKind(static_cast<int>(input.Below(11)));
    if (const ChoiceTable* table = ChoiceTableOf(panel)) {
        const std::optional<int> lit = ShowChoice(*table, state, *pending);
        if (lit) FUZZ_CHECK(*lit >= 0 && static_cast<std::size_t>(*lit) < table->values.size());
        const int button = AnyInt(input);
        const auto pendingBefore = std::make_unique<KeyAssignment>(*pending);
        const KeyFunctionState stateBefore = state;
        const bool chosen = ChooseChoice(*table, button, state, *pending);
        FUZZ_CHECK(chosen == (button >= 0 && static_cast<std::size_t>(button) < table->values.size()));
        if (!chosen) {
            FUZZ_CHECK(std::memcmp(pending.get(), pendingBefore.get(), sizeof(KeyAssignment)) == 0);
            FUZZ_CHECK(state.resultCode == stateBefore.resultCode);
        } else {
            const std::uint8_t value = table->values[static_cast<std::size_t>(button)];
            FUZZ_CHECK(table->inPendingEntry ? pending->action == value : state.resultCode == value);
        }
    } else if (panel == KindPanel::Launch) {
        const std::u16string path = ShowLaunch(state, *pending);
        FUZZ_CHECK(path.size() < kLaunchPathUnits + 1 && Terminated(path));
        FUZZ_CHECK(path.empty() || path == LaunchPathOf(*pending));
    } else if (panel == KindPanel::DefaultOrDisable) {
        ShowDefaultOrDisable(state);
    }
}

void SetMacro(FuzzInput& input) {
    MacroLibrary library;
    const unsigned macros = input.Below(6);
    for (unsigned i = 0; i < macros; ++i) {
        MacroRecord record{};
        const std::string raw = input.Bytes(sizeof record);
        std::memcpy(&record, raw.data(), raw.size());
        // As every load and edit leaves a library record.
        TerminateText(record.name);
        library.Append(record);
    }
    KeyFunctionState state;
    auto pending = std::make_unique<KeyAssignment>();
    const std::string raw = input.Bytes(sizeof(KeyAssignment));
    std::memcpy(pending.get(), raw.data(), raw.size());
    const SetMacroList list = ShowSetMacroChoice(library, state, *pending);
    FUZZ_CHECK(list.names.size() == library.size());
    FUZZ_CHECK(list.selected >= -1 && list.selected < static_cast<int>(library.size()));
    for (const std::u16string& name : list.names)
        FUZZ_CHECK(Terminated(name) && name.size() < kMacroRecordNameUnits);
    FUZZ_CHECK(state.resultCode == kResultInPendingEntry);
    FUZZ_CHECK(pending->libraryIndex == list.selected);

    const int line = AnyInt(input);
    const auto pendingBefore = std::make_unique<KeyAssignment>(*pending);
    const bool chosen = ChooseMacro(library, line, *pending);
    FUZZ_CHECK(chosen == (line >= 0 && static_cast<std::size_t>(line) < library.size()));
    if (!chosen) {
        FUZZ_CHECK(std::memcmp(pending.get(), pendingBefore.get(), sizeof(KeyAssignment)) == 0);
    } else {
        FUZZ_CHECK(pending->libraryIndex == line);
        FUZZ_CHECK(pending->count <= kMaxMacroEvents);
        FUZZ_CHECK(TextIn(pending->macroName).size() < kMacroNameUnits);
    }
    const unsigned command = static_cast<unsigned>(AnyInt(input));
    ChoosePlayMode(command, *pending);
    FUZZ_CHECK(pending->playMode >= 0 && pending->playMode <= 2);
    const unsigned caption = PlayModeCaption(static_cast<std::int32_t>(AnyInt(input)));
    FUZZ_CHECK(std::find(kPlayModeStrings.begin(), kPlayModeStrings.end(), caption) !=
               kPlayModeStrings.end());
}

}  // namespace
}  // namespace tavrin

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tavrin;
    static const TableKeyboardLayout layouts[] = {UsLayout(), FrenchLayout(), GermanLayout()};
    static const FakeLanguage language(FakeLanguage::Otherwise::Digits);
    testing::FuzzInput input(data, size);
    const KeyboardLayout& layout = layouts[input.Below(3)];
    const unsigned part = input.Below(4);

    // A profile of the defaults, then any bytes over any part of it.
    auto profile = std::make_unique<ProfileRecord>();
    DefaultProfile(*profile, static_cast<int>(input.Below(kProfileCount)), NoLanguage());
    const unsigned patches = input.Below(8);
    for (unsigned i = 0; i < patches; ++i) {
        const std::size_t at = (static_cast<std::size_t>(input.Word()) * 7) % sizeof(ProfileRecord);
        const std::string bytes = input.Bytes(std::min<std::size_t>(256, sizeof(ProfileRecord) - at));
        std::memcpy(reinterpret_cast<char*>(profile.get()) + at, bytes.data(), bytes.size());
    }
    TerminateTextFields(*profile);

    switch (part) {
    case 0:
        CheckLightingView(*profile);
        CheckAdvancedView(*profile);
        while (!input.Empty()) EditPages(input, *profile);
        break;
    case 1: CheckFaces(*profile, layout, language); break;
    case 2: KeyFunction(input, *profile); break;
    default: SetMacro(input); break;
    }
    return 0;
}
