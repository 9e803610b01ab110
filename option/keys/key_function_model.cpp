#include "option/keys/key_function_model.h"

#include <algorithm>
#include <array>

namespace tavrin {
namespace {

constexpr int AsInt(AssignmentKind kind) { return static_cast<int>(kind); }
constexpr std::uint8_t AsByte(AssignmentKind kind) { return static_cast<std::uint8_t>(kind); }

constexpr KindMenuItem kSeparator{kKindMenuSeparator, 0};

// Commands 1001..1009 in command order, each with the kind it sets.
constexpr std::array<AssignmentKind, 9> kKindOfCommand = {
    AssignmentKind::DefaultKey,        AssignmentKind::KeyboardKey, AssignmentKind::MouseFunction,
    AssignmentKind::MediaFunction,     AssignmentKind::Macro,       AssignmentKind::ProfileFunction,
    AssignmentKind::LaunchApplication, AssignmentKind::Shortcut,    AssignmentKind::Disable,
};

constexpr KindMenuItem Item(int command) {
    return {command, kAssignmentKindNameStrings[AsInt(kKindOfCommand[command - kFirstKindCommand])]};
}

constexpr std::uint8_t kMouseValues[] = {241, 242, 243, 244, 245, 246, 247};
constexpr std::uint8_t kMediaValues[] = {106, 114, 113, 115, 104, 105};
constexpr std::uint8_t kProfileFunctionValues[] = {16, 17, 18};
constexpr std::uint8_t kShortcutValues[] = {49, 50, 51, 52, 53, 54, 55, 56, 57};

constexpr bool IsMediaCode(KeyCode code) {
    return (code >= 104 && code <= 106) || (code >= 112 && code <= 115);
}
constexpr bool IsMouseCode(KeyCode code) { return code >= 241 && code <= 249; }

std::optional<int> ButtonOf(const ChoiceTable& table, std::uint8_t value) {
    const auto found = std::find(table.values.begin(), table.values.end(), value);
    if (found == table.values.end()) return std::nullopt;
    return static_cast<int>(found - table.values.begin());
}

}  // namespace

const ChoiceTable kMouseChoices{AssignmentKind::MouseFunction, u"skin_set_mouse.ini", 111, kMouseValues,
                                false};
const ChoiceTable kMediaChoices{AssignmentKind::MediaFunction, u"skin_set_media.ini", 85, kMediaValues,
                                false};
const ChoiceTable kProfileFunctionChoices{AssignmentKind::ProfileFunction, u"skin_set_profile.ini", 121,
                                          kProfileFunctionValues, true};
const ChoiceTable kShortcutChoices{AssignmentKind::Shortcut, u"skin_set_shortcut.ini", 91, kShortcutValues,
                                   true};

KeyFunctionEdit OpenKeyFunctionEdit(const ProfileRecord& profile, KeyIndex key) {
    KeyFunctionEdit edit;
    edit.state.resultCode = key < kKeyCount ? profile.standardkey[key] : KeyCode{0};
    edit.state.defaultCode = key < kKeyCount ? DefaultKeyTable[key] : KeyCode{0};
    edit.state.keyIndex = key;
    edit.state.kind = static_cast<int>(DeriveAssignmentKind(profile, key, edit.entry));
    return edit;
}

KeyFunctionResult ResultOf(const KeyFunctionEdit& edit) {
    return KeyResultOf(edit.state.resultCode, edit.entry);
}

std::vector<KindMenuItem> KindMenuItems(const ProfileRecord& profile, KeyIndex key) {
    std::vector<KindMenuItem> items = {Item(1001), kSeparator, Item(1002), Item(1003), Item(1004)};
    if (OffersEntryKinds(profile, key)) {
        items.insert(items.end(), {Item(1005), kSeparator, Item(1006), Item(1007), Item(1008)});
    }
    items.insert(items.end(), {kSeparator, Item(1009)});
    return items;
}

int KindOfCommand(int command) {
    if (command < kFirstKindCommand || command > kLastKindCommand) return 0;
    return AsInt(kKindOfCommand[command - kFirstKindCommand]);
}

KindPanel PanelOfKind(int kind) {
    switch (kind) {
    case AsInt(AssignmentKind::DefaultKey):
    case AsInt(AssignmentKind::Disable): return KindPanel::DefaultOrDisable;
    case AsInt(AssignmentKind::MouseFunction): return KindPanel::Mouse;
    case AsInt(AssignmentKind::KeyboardKey): return KindPanel::KeyCapture;
    case AsInt(AssignmentKind::MediaFunction): return KindPanel::Media;
    case AsInt(AssignmentKind::Macro): return KindPanel::Macro;
    case AsInt(AssignmentKind::LaunchApplication): return KindPanel::Launch;
    case AsInt(AssignmentKind::ProfileFunction): return KindPanel::ProfileFunction;
    case AsInt(AssignmentKind::Shortcut): return KindPanel::Shortcut;
    default: return KindPanel::None;
    }
}

unsigned KindCaptionString(int kind) {
    if (PanelOfKind(kind) == KindPanel::None) return 0;
    return kAssignmentKindNameStrings[kind];
}

void ShowDefaultOrDisable(KeyFunctionState& state) {
    if (state.kind == AsInt(AssignmentKind::DefaultKey)) state.resultCode = state.defaultCode;
    if (state.kind == AsInt(AssignmentKind::Disable)) state.resultCode = 0;
}

const ChoiceTable* ChoiceTableOf(KindPanel panel) {
    switch (panel) {
    case KindPanel::Mouse: return &kMouseChoices;
    case KindPanel::Media: return &kMediaChoices;
    case KindPanel::ProfileFunction: return &kProfileFunctionChoices;
    case KindPanel::Shortcut: return &kShortcutChoices;
    default: return nullptr;
    }
}

std::optional<int> ShowChoice(const ChoiceTable& table, KeyFunctionState& state, KeyAssignment& entry) {
    if (table.inPendingEntry) {
        state.resultCode = kResultInPendingEntry;
        if (entry.kind == AsByte(table.kind)) return ButtonOf(table, entry.action);
        entry.kind = AsByte(table.kind);
        entry.action = table.values[0];
        return 0;
    }
    const KeyCode code = state.resultCode;
    if (table.kind == AssignmentKind::MouseFunction && IsMouseCode(code)) return ButtonOf(table, code);
    if (table.kind == AssignmentKind::MediaFunction && IsMediaCode(code)) {
        // The media codes without a button of their own (106, 112) show as the first button.
        return ButtonOf(table, code).value_or(0);
    }
    state.resultCode = table.values[0];
    return 0;
}

bool ChooseChoice(const ChoiceTable& table, int button, KeyFunctionState& state, KeyAssignment& entry) {
    if (button < 0 || static_cast<std::size_t>(button) >= table.values.size()) return false;
    const std::uint8_t value = table.values[static_cast<std::size_t>(button)];
    if (table.inPendingEntry) {
        entry.action = value;
    } else {
        state.resultCode = value;
    }
    return true;
}

std::u16string ShowLaunch(KeyFunctionState& state, KeyAssignment& entry) {
    state.resultCode = kResultInPendingEntry;
    if (entry.kind == AsByte(AssignmentKind::LaunchApplication)) return LaunchPathOf(entry);
    entry.kind = AsByte(AssignmentKind::LaunchApplication);
    entry.action = kActionLaunch;
    return {};
}

std::u16string LaunchPathOf(const KeyAssignment& entry) {
    const char16_t* begin = entry.path;
    const char16_t* end = std::find(begin, begin + kLaunchPathUnits, u'\0');
    return std::u16string(begin, end);
}

bool AdoptProgramPath(KeyAssignment& entry, std::u16string_view path) {
    // The field keeps its terminating zero, so 259 units is the longest path it holds.
    if (path.size() >= static_cast<std::size_t>(kLaunchPathUnits)) return false;
    std::fill(std::begin(entry.path), std::end(entry.path), u'\0');
    std::copy(path.begin(), path.end(), entry.path);
    entry.kind = AsByte(AssignmentKind::LaunchApplication);
    entry.action = kActionLaunch;
    return true;
}

}  // namespace tavrin
