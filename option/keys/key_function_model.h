#pragma once
// The rules of the key function dialog that need no window: which kinds its menu offers, which
// panel and caption belong to a kind, and what each panel adopts from the dialog's working copy
// (its state and its entry) when it is shown or clicked. The Win32 dialog and its panels only call these.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "option/keys/assignment_entry.h"
#include "option/keys/key_function_state.h"
#include "option/settings/key_assignment.h"
#include "option/settings/settings_block.h"

namespace tavrin {

// The commands of the kind menu's items, and what the menu holds for separators.
inline constexpr int kFirstKindCommand = 1001;
inline constexpr int kLastKindCommand = 1009;
inline constexpr int kKindMenuSeparator = 2048;  // the skinned menu's separator id

struct KindMenuItem {
    int command;      // kFirstKindCommand.. or kKindMenuSeparator
    unsigned textId;  // 0 for a separator
};

// The working copy for key `key` of `profile` as the dialog opens on it: the key's code, factory
// code and kind, and a copy of its entry (all zero when it has none).
KeyFunctionEdit OpenKeyFunctionEdit(const ProfileRecord& profile, KeyIndex key);
// What the confirmed dialog gives the key: the edit's entry when its result code says so, else
// the code.
KeyFunctionResult ResultOf(const KeyFunctionEdit& edit);

// The items of the kind menu for `key` of `profile`: the entry kinds only when the key owns an
// entry or a free one is left.
std::vector<KindMenuItem> KindMenuItems(const ProfileRecord& profile, KeyIndex key);

// The kind an item's command sets; 0 for any other command.
int KindOfCommand(int command);

enum class KindPanel {
    None,
    DefaultOrDisable,
    KeyCapture,
    Mouse,
    Media,
    Macro,
    Launch,
    ProfileFunction,
    Shortcut
};

// The panel that shows `kind`; None for a number that names no kind (the visible panel stays).
KindPanel PanelOfKind(int kind);
// The kind selector's caption string for `kind`; 0 (an empty caption) for no kind.
unsigned KindCaptionString(int kind);

// The default key and disable panel's show: the default code for kind 1, 0 for kind 9.
void ShowDefaultOrDisable(KeyFunctionState& state);

// One row of mutually exclusive buttons. Mouse and media store a result code; profile function
// and shortcut store an `action` into the dialog's entry and leave the result at 255.
struct ChoiceTable {
    AssignmentKind kind;
    std::u16string_view skinFile;
    unsigned firstCaption;  // button i shows string firstCaption + i
    std::span<const std::uint8_t> values;
    bool inPendingEntry;
};

extern const ChoiceTable kMouseChoices;
extern const ChoiceTable kMediaChoices;
extern const ChoiceTable kProfileFunctionChoices;
extern const ChoiceTable kShortcutChoices;

// The table of a choice panel; nullptr for the other panels.
const ChoiceTable* ChoiceTableOf(KindPanel panel);

// The choice panel's show: adopts what the state or the dialog's entry already holds, or writes
// the panel's first value. Returns the button to light; none when the held code or action lies
// outside the row (an image or profile file can carry those), which is then kept as it is.
std::optional<int> ShowChoice(const ChoiceTable& table, KeyFunctionState& state, KeyAssignment& entry);
// A click on button `button`: stores its value. False, changing nothing, outside the row.
bool ChooseChoice(const ChoiceTable& table, int button, KeyFunctionState& state, KeyAssignment& entry);

// The launch panel's show: adopts the entry's program or starts an empty one; returns the path
// to show.
std::u16string ShowLaunch(KeyFunctionState& state, KeyAssignment& entry);
// The path held by the entry, up to its first zero or the field's end.
std::u16string LaunchPathOf(const KeyAssignment& entry);
// Takes a chosen program into the dialog's entry. A path that does not fit the field whole (a
// cut path would start another program, or none) is refused: false, and the entry is unchanged.
bool AdoptProgramPath(KeyAssignment& entry, std::u16string_view path);

}  // namespace tavrin
