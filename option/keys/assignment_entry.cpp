#include "option/keys/assignment_entry.h"

#include <algorithm>
#include <cstring>

#include "option/keys/key_catalogue.h"

namespace tavrin {
namespace {

bool CodeInTable(const ProfileRecord& profile, KeyCode code) {
    return std::find(std::begin(profile.standardkey), std::end(profile.standardkey), code) !=
           std::end(profile.standardkey);
}

void DecrementTotal(ProfileRecord& profile) {
    if (profile.TotalMacro > 0) --profile.TotalMacro;
}

bool ValidKey(KeyIndex key) { return key < kKeyCount; }

}  // namespace

bool EntryInUse(const ProfileRecord& profile, int entry) {
    return entry >= 0 && entry < kEntryCount && CodeInTable(profile, CodeOfEntry(entry));
}

int CountEntriesInUse(const ProfileRecord& profile) {
    int n = 0;
    for (int entry = 0; entry < kEntryCount; ++entry) n += EntryInUse(profile, entry) ? 1 : 0;
    return n;
}

AssignmentKind DeriveAssignmentKind(const ProfileRecord& profile, KeyIndex key, KeyAssignment& pending) {
    std::memset(&pending, 0, sizeof pending);
    if (!ValidKey(key)) return AssignmentKind::KeyboardKey;
    const KeyCode b = profile.standardkey[key];
    if (IsEntryCode(b)) {
        pending = profile.MacroKeyInfo[EntryOfCode(b)];
        const std::uint8_t kind = pending.kind;
        // An entry whose kind byte names no kind is shown as a keyboard key, like any code
        // that no rule recognises.
        return kind >= 1 && kind <= 9 ? static_cast<AssignmentKind>(kind) : AssignmentKind::KeyboardKey;
    }
    if (b >= 241 && b <= 249) return AssignmentKind::MouseFunction;
    if ((b >= 104 && b <= 106) || (b >= 112 && b <= 115)) return AssignmentKind::MediaFunction;
    if (b == 0) return AssignmentKind::Disable;
    if (b == DefaultKeyTable[key]) return AssignmentKind::DefaultKey;
    return AssignmentKind::KeyboardKey;
}

bool OffersEntryKinds(const ProfileRecord& profile, KeyIndex key) {
    if (ValidKey(key) && IsEntryCode(profile.standardkey[key])) return true;
    return profile.TotalMacro <= kEntryCount - 1;
}

bool StoreEntry(ProfileRecord& profile, KeyIndex key, const KeyAssignment& pending) {
    if (!ValidKey(key)) return false;
    const KeyCode b = profile.standardkey[key];
    if (IsEntryCode(b)) {
        KeyAssignment& entry = profile.MacroKeyInfo[EntryOfCode(b)];
        entry = pending;
        entry.key = key;
        return true;
    }
    for (int n = 0; n < kEntryCount; ++n) {
        const KeyCode c = DefaultKeyTable[kKeyCount + n];
        if (CodeInTable(profile, c)) continue;
        profile.standardkey[key] = c;
        profile.TotalMacro = std::min(profile.TotalMacro + 1, kEntryCount);
        KeyAssignment& entry = profile.MacroKeyInfo[EntryOfCode(c)];
        entry = pending;
        entry.key = key;
        return true;
    }
    return false;
}

bool StorePlainCode(ProfileRecord& profile, KeyIndex key, KeyCode code) {
    // An entry whose kind byte names no kind opens as a keyboard key with its entry code as the
    // result; confirmed untouched, that code must not come back through here.
    if (!ValidKey(key) || IsEntryCode(code)) return false;
    if (IsEntryCode(profile.standardkey[key])) DecrementTotal(profile);
    profile.standardkey[key] = code;
    return true;
}

KeyFunctionResult KeyResultOf(KeyCode code, const KeyAssignment& entry) {
    if (code == kResultInPendingEntry) return entry;
    return code;
}

bool StoreKeyResult(SettingsBlock& working, KeyIndex key, const KeyFunctionResult& result) {
    return StoreKeyResult(working, working.CurrentProfile, key, result);
}

bool StoreKeyResult(SettingsBlock& working, int profileIndex, KeyIndex key, const KeyFunctionResult& result) {
    if (profileIndex < 0 || profileIndex >= kProfileCount || !ValidKey(key)) return false;
    ProfileRecord& profile = working.profiles[profileIndex];
    if (const KeyAssignment* entry = std::get_if<KeyAssignment>(&result)) {
        if (!StoreEntry(profile, key, *entry)) return false;
    } else if (!StorePlainCode(profile, key, std::get<KeyCode>(result))) {
        return false;
    }
    working.StandardKeysChanged[profileIndex] = 1;
    return true;
}

void RevertMacroKey(ProfileRecord& profile, int entry) {
    if (entry < 0 || entry >= kEntryCount) return;
    KeyAssignment& e = profile.MacroKeyInfo[entry];
    e.action = kActionPlainKey;
    e.kind = static_cast<std::uint8_t>(AssignmentKind::DefaultKey);
    if (ValidKey(e.key)) profile.standardkey[e.key] = DefaultKeyTable[e.key];
    DecrementTotal(profile);
}

void RepairTotalMacro(ProfileRecord& profile) { profile.TotalMacro = CountEntriesInUse(profile); }

KeyCode FillKeyCombination(KeyAssignment& pending, std::span<const KeyCode> keys) {
    if (keys.size() <= 1) {
        pending.action = kActionPlainKey;
        return keys.empty() ? KeyCode{0} : keys[0];
    }
    const std::size_t n = std::min<std::size_t>(keys.size(), kComboKeySlots);
    pending.action = kActionCombination;
    pending.kind = static_cast<std::uint8_t>(AssignmentKind::KeyboardKey);
    for (std::size_t i = 0; i < kComboKeySlots; ++i) pending.keys[i] = i < n ? keys[i] : 0;
    pending.count = static_cast<std::uint16_t>(n);
    return kResultInPendingEntry;
}

std::u16string KeyCombinationText(const KeyAssignment& entry, const KeyboardLayout& layout,
                                  const LanguageLookup& language) {
    std::u16string text;
    for (const std::uint16_t key : entry.keys) {
        // Slots past the count are 0; anything above a byte is no key code.
        if (key == 0 || key > 0xFF) continue;
        if (!text.empty()) text += u'+';
        text += KeyDisplayName(static_cast<KeyCode>(key), layout, language);
    }
    return text;
}

}  // namespace tavrin
