#pragma once
// What a key does, in two layers: its "standardkey" byte, and for assignments that need more
// than one byte one of the profile's 30 KeyAssignment entries, pointed to by entry code 152 + n.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "common/language.h"
#include "option/keys/keyboard_layout.h"
#include "option/settings/key_assignment.h"
#include "option/settings/key_code.h"
#include "option/settings/settings_block.h"

namespace tavrin {

enum class AssignmentKind : std::uint8_t {
    DefaultKey = 1,
    MouseFunction = 2,
    KeyboardKey = 3,
    MediaFunction = 4,
    Macro = 5,
    LaunchApplication = 6,
    ProfileFunction = 7,
    Shortcut = 8,
    Disable = 9,
};

// Language strings that name each kind in the key function dialog, indexed by kind.
inline constexpr unsigned kAssignmentKindNameStrings[10] = {0, 100, 107, 101, 102, 103, 104, 108, 105, 106};

// The key function dialog's working result code that says "the assignment is the dialog's entry";
// it stays inside the dialog's working copy and is never stored.
inline constexpr KeyCode kResultInPendingEntry = 255;

// What a confirmed key function dialog gives its key: a one-byte code for its "standardkey" byte,
// or an assignment that needs one of the profile's entries.
using KeyFunctionResult = std::variant<KeyCode, KeyAssignment>;

inline constexpr std::uint8_t kActionPlainKey = 48;
inline constexpr std::uint8_t kActionCombination = 2;
inline constexpr std::uint8_t kActionMacro = 3;
inline constexpr std::uint8_t kActionLaunch = 11;
inline constexpr std::uint8_t kActionFirstProfileFunction = 16;  // 16..18
inline constexpr std::uint8_t kActionFirstShortcut = 49;         // 49..57
inline constexpr KeyCode kFirstMouseCode = 241;                  // 241..247
inline constexpr KeyCode kMediaCodes[6] = {104, 105, 106, 113, 114, 115};

constexpr bool IsEntryCode(KeyCode code) { return code >= kFirstEntryCode && code <= kLastEntryCode; }
constexpr int EntryOfCode(KeyCode code) { return code - kFirstEntryCode; }
constexpr KeyCode CodeOfEntry(int entry) { return static_cast<KeyCode>(kFirstEntryCode + entry); }

// An entry is in use exactly when some key of the profile points to it.
bool EntryInUse(const ProfileRecord& profile, int entry);
int CountEntriesInUse(const ProfileRecord& profile);

// The kind of key `key` as the key function dialog opens it; `pending` becomes a copy of the
// key's entry, or all zero for a plain assignment.
AssignmentKind DeriveAssignmentKind(const ProfileRecord& profile, KeyIndex key, KeyAssignment& pending);

// Whether the dialog may offer the kinds that need an entry to this key.
bool OffersEntryKinds(const ProfileRecord& profile, KeyIndex key);

// Puts `pending` into the key's own entry or the lowest free one. False, storing nothing, when
// all 30 entries are in use.
bool StoreEntry(ProfileRecord& profile, KeyIndex key, const KeyAssignment& pending);
// Gives the key a one-byte code, releasing its entry if it had one. An entry code is no plain
// code: it stores nothing and returns false, since it would point the key at an entry it does
// not own and miscount "TotalMacro".
bool StorePlainCode(ProfileRecord& profile, KeyIndex key, KeyCode code);
// The result that a working code and entry make: the entry for kResultInPendingEntry, else the code.
KeyFunctionResult KeyResultOf(KeyCode code, const KeyAssignment& entry);
// The dialog's OK: an entry result goes into the key's entry, a code into its "standardkey"
// byte; the current profile's StandardKeysChanged flag is set. False when nothing could be stored.
bool StoreKeyResult(SettingsBlock& working, KeyIndex key, const KeyFunctionResult& result);
// The same for profile `profileIndex`, current or not: the dialog runs its own message loop, in
// which the Monitor may switch profiles, and the key belongs to the profile it was opened for.
bool StoreKeyResult(SettingsBlock& working, int profileIndex, KeyIndex key, const KeyFunctionResult& result);

// Gives a macro key back its default code and frees its entry.
void RevertMacroKey(ProfileRecord& profile, int entry);

// Images from outside may carry a "TotalMacro" that is not the number of entries in use; the
// count is derived again from the entry codes.
void RepairTotalMacro(ProfileRecord& profile);

// Captured keys of the keyboard-key panel: one key is a plain code (returned), two to four fill
// `pending` as a combination and return kResultInPendingEntry.
KeyCode FillKeyCombination(KeyAssignment& pending, std::span<const KeyCode> keys);

// The text of a key combination: the names of its nonzero keys joined by "+" ("L_Shift+A").
std::u16string KeyCombinationText(const KeyAssignment& entry, const KeyboardLayout& layout,
                                  const LanguageLookup& language);

}  // namespace tavrin
