#include "option/keys/key_capture.h"

#include <algorithm>

#include "option/keys/assignment_entry.h"
#include "option/keys/key_catalogue.h"

namespace tavrin {
namespace {

constexpr std::uint32_t kKeypadEnterVirtualKey = 108;  // VK_SEPARATOR: no key of its own sends it
constexpr std::uint32_t kEnterVirtualKey = 13;

}  // namespace

KeyCapture::~KeyCapture() {
    // The view may be gone already; only the hook and the dialog's entry are seen to.
    if (capturing_) Stop(false);
}

bool KeyCapture::CombinationPossible() const { return OffersEntryKinds(site_.profile, site_.state.keyIndex); }

std::u16string KeyCapture::SlotsText(int slots) const {
    std::u16string text;
    for (int i = 0; i < slots && i < kComboKeySlots; ++i) {
        const std::uint16_t key = site_.entry.keys[i];
        if (key == 0 || key > 0xFF) continue;  // an empty slot, or nothing a key code can be
        if (!text.empty()) text += u'+';
        text += KeyDisplayName(static_cast<KeyCode>(key), site_.layout, site_.language);
    }
    return text;
}

void KeyCapture::SetCaption(std::u16string text) {
    caption_ = std::move(text);
    site_.view.SetBoxCaption(caption_);
}

void KeyCapture::Show() {
    if (capturing_) Stop();
    KeyAssignment& entry = site_.entry;
    if (entry.kind == static_cast<std::uint8_t>(AssignmentKind::KeyboardKey)) {
        SetCaption(SlotsText(kComboKeySlots));
        // One key captured earlier in this dialog is a plain code: the key itself, in slot 0.
        site_.state.resultCode = entry.action == kActionPlainKey ? static_cast<KeyCode>(entry.keys[0] & 0xFF)
                                                                 : kResultInPendingEntry;
    } else {
        // Choosing this kind and confirming without a capture keeps the key's plain code.
        SetCaption(KeyDisplayName(site_.state.resultCode, site_.layout, site_.language));
    }
    site_.view.SetBoxOn(false);
}

void KeyCapture::BoxCommand(bool boxOn) {
    if (boxOn) {
        if (capturing_) Stop();
        Start();
    } else if (capturing_) {
        Stop();
    } else {
        count_ = 0;
    }
}

void KeyCapture::End() {
    if (capturing_) Stop();
    site_.view.SetBoxOn(false);
}

void KeyCapture::Start() {
    KeyAssignment& entry = site_.entry;
    std::copy(std::begin(entry.keys), std::end(entry.keys), startKeys_.begin());
    startCount_ = entry.count;
    startCaption_ = caption_;
    std::fill(std::begin(entry.keys), std::end(entry.keys), std::uint16_t{0});
    SetCaption(u"");
    count_ = 0;
    capturing_ = true;
    // A refused hook leaves the box on with no key arriving; the user ends it with a click, as
    // with any capture.
    site_.hook.InstallKeyHook(*this);
}

void KeyCapture::Stop(bool showIt) {
    site_.hook.RemoveKeyHook();
    capturing_ = false;
    if (count_ == 0) {
        // Nothing captured: the slots as they were, not an empty combination.
        KeyAssignment& entry = site_.entry;
        std::copy(startKeys_.begin(), startKeys_.end(), std::begin(entry.keys));
        entry.count = startCount_;
        caption_ = startCaption_;
        if (showIt) site_.view.SetBoxCaption(caption_);
    }
    count_ = 0;
}

bool KeyCapture::OnHookedKey(HookedKey key) {
    // A key posted before the capture ended; the fourth key has ended it already.
    if (!capturing_) return false;
    std::uint32_t virtualKey = key.virtualKey;
    const std::uint32_t flags = key.flags & kHookedKeyFlagMask;
    if (virtualKey == kEnterVirtualKey && (flags & kHookedKeyExtended) != 0) virtualKey = kKeypadEnterVirtualKey;
    // Releases are dropped: those of extended keys by the slot test below, since the key was
    // captured when it went down.
    if (flags == kHookedKeyReleased) return false;
    const std::optional<KeyCode> code = KeyCodeFromVirtualKey(virtualKey, site_.layout);
    if (!code) return false;
    KeyAssignment& entry = site_.entry;
    // A held key repeats its press; a key goes into one slot only.
    if (std::find(std::begin(entry.keys), std::end(entry.keys), *code) != std::end(entry.keys)) return false;

    entry.kind = static_cast<std::uint8_t>(AssignmentKind::KeyboardKey);
    // Without an entry to hold a combination the key gets a plain code: its first key ends it.
    const bool plainOnly = !CombinationPossible();
    const int slot = plainOnly ? 0 : count_;
    const bool last = plainOnly || slot == kMaxKeys - 1;
    entry.keys[slot] = *code;

    if (slot > 0) {
        entry.action = kActionCombination;
        site_.state.resultCode = kResultInPendingEntry;
    } else {
        site_.state.resultCode = *code;
        entry.action = kActionPlainKey;
    }
    entry.count = static_cast<std::uint16_t>(slot + 1);
    SetCaption(SlotsText(slot + 1));
    count_ = slot + 1;
    if (last) {
        site_.hook.RemoveKeyHook();
        capturing_ = false;
        site_.view.SetBoxOn(false);
    }
    return true;
}

}  // namespace tavrin
