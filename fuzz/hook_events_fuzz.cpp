// Sequences of hooked keys (any virtual key, any flag word, any tick) into the key capture and
// the macro recorder, with the box and the recording started, ended and restarted in between:
// a capture takes at most four keys, each a catalogue key code and none twice, and the hook is
// installed exactly while it captures; a recording keeps its events within the buffer, records
// only catalogue key codes (and 0xDD) as a press or a release, changes no event it did not
// insert but for the one delay before it, and that delay is the time since the previous event
// (65535 at most), set only while record delays are on.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "option/keys/key_capture.h"
#include "option/keys/key_catalogue.h"
#include "option/macros/macro_recorder.h"
#include "testing/fake_keyboard_hook.h"
#include "testing/fake_language.h"
#include "testing/table_keyboard_layout.h"

namespace tavrin {
namespace {

using testing::FuzzInput;

class SilentView final : public KeyCaptureView {
public:
    void SetBoxCaption(const std::u16string&) override {}
    void SetBoxOn(bool) override {}
};

const std::vector<TableKeyboardLayout>& Layouts() {
    static const std::vector<TableKeyboardLayout> layouts{UsLayout(), FrenchLayout(), GermanLayout()};
    return layouts;
}

// Every code a virtual key of the layout can stand for.
std::array<bool, 256> CatalogueCodes(const KeyboardLayout& layout) {
    std::array<bool, 256> codes{};
    for (unsigned vk = 0; vk < 256; ++vk)
        if (const auto code = KeyCodeFromVirtualKey(vk, layout)) codes[*code] = true;
    return codes;
}

HookedKey AnyKey(FuzzInput& input) {
    // Mostly keys a keyboard has, now and then anything a posted message can carry.
    std::uint32_t vk = input.Byte();
    if (input.Below(8) == 0) vk |= static_cast<std::uint32_t>(input.Word()) << 8;
    std::uint32_t flags = input.Below(4) == 0 ? input.Byte() : (input.Byte() & kHookedKeyFlagMask);
    return HookedKey{vk, flags};
}

void Capture(FuzzInput& input, const KeyboardLayout& layout, const std::array<bool, 256>& catalogue) {
    auto block = std::make_unique<SettingsBlock>();
    ClearSettingsBlock(*block);
    ResetToDefaults(*block, NoLanguage());
    ProfileRecord& profile = block->profiles[0];
    const std::string keys = input.Bytes(kKeyCount);
    std::memcpy(profile.standardkey, keys.data(), keys.size());
    profile.TotalMacro = static_cast<std::int32_t>(input.Below(kEntryCount + 2));
    KeyFunctionState state;
    state.keyIndex = static_cast<KeyIndex>(input.Below(kKeyCount));
    state.defaultCode = input.Byte();
    state.resultCode = input.Byte();
    state.kind = static_cast<int>(input.Below(10));
    KeyAssignment pending{};
    const std::string raw = input.Bytes(64);
    std::memcpy(&pending, raw.data(), raw.size());

    testing::FakeKeyboardHook hook;
    FakeLanguage language(FakeLanguage::Otherwise::Digits);
    SilentView view;
    KeyCapture capture(KeyCaptureSite{hook, layout, language, state, pending, profile, view});
    while (!input.Empty()) {
        switch (input.Below(8)) {
        case 0: capture.BoxCommand(true); break;
        case 1: capture.BoxCommand(false); break;
        case 2: capture.End(); break;
        case 3: capture.Show(); break;
        default: {
            const int before = capture.Count();
            const bool taken = hook.Deliver(AnyKey(input));
            if (taken) {
                FUZZ_CHECK(capture.Count() >= 1 && capture.Count() <= KeyCapture::kMaxKeys);
                FUZZ_CHECK(capture.Count() == before + 1 || capture.Count() == 1);
                FUZZ_CHECK(pending.count == capture.Count());
                for (int i = 0; i < pending.count; ++i) {
                    FUZZ_CHECK(pending.keys[i] != 0 && pending.keys[i] <= 0xFF && catalogue[pending.keys[i]]);
                    for (int j = 0; j < i; ++j) FUZZ_CHECK(pending.keys[i] != pending.keys[j]);
                }
                if (pending.count == 1) FUZZ_CHECK(state.resultCode == pending.keys[0]);
            } else {
                FUZZ_CHECK(capture.Count() == before);
            }
            break;
        }
        }
        FUZZ_CHECK(capture.Count() >= 0 && capture.Count() <= KeyCapture::kMaxKeys);
        FUZZ_CHECK(hook.IsInstalled() == capture.Capturing());
    }
}

void Record(FuzzInput& input, const KeyboardLayout& layout, const std::array<bool, 256>& catalogue) {
    MacroEditBuffer buffer;
    buffer.eventCount = static_cast<int>(input.Below(kMaxMacroEvents + 1));
    for (int i = 0; i < buffer.eventCount; ++i)
        buffer.events[i] = static_cast<std::uint32_t>(input.Word()) | static_cast<std::uint32_t>(input.Word())
                                                                          << 16;
    RecorderMemory memory;
    std::uint32_t now = static_cast<std::uint32_t>(input.Word()) << 16;
    bool recording = false;
    while (!input.Empty()) {
        const unsigned step = input.Below(8);
        if (step == 0) {
            // A recording starts: appending or inserting, with or without delays.
            recording = true;
            buffer.recordDelays = input.Below(2) == 1;
            const int at = static_cast<int>(input.Below(kMaxMacroEvents + 2)) - 1;
            buffer.insertionIndex = at <= buffer.eventCount ? at : -1;
            buffer.firstEventSeen = false;
            continue;
        }
        if (step == 1) {
            recording = false;
            memory.previousEventTimeMs = 0;
            continue;
        }
        if (!recording) continue;
        const std::uint32_t gap =
            input.Below(4) == 0 ? static_cast<std::uint32_t>(input.Word()) << 8 : input.Byte();
        now += gap;
        const HookedKey key = AnyKey(input);
        const HookedKey delivered{key.virtualKey, key.flags & kHookedKeyFlagMask};
        const MacroEditBuffer before = buffer;
        const std::uint32_t previousTime = memory.previousEventTimeMs;
        const RecordedKey result = RecordKey(buffer, memory, delivered, now, layout);

        FUZZ_CHECK(buffer.eventCount >= 0 && buffer.eventCount <= kMaxMacroEvents);
        FUZZ_CHECK(buffer.insertionIndex == -1 ||
                   (buffer.insertionIndex >= 0 && buffer.insertionIndex <= buffer.eventCount));
        if (!result.inserted) {
            FUZZ_CHECK(buffer.eventCount == before.eventCount);
            // A counted key into a full buffer may still give the last event its delay.
            if (!result.counted)
                FUZZ_CHECK(std::memcmp(buffer.events, before.events, sizeof buffer.events) == 0);
            continue;
        }
        FUZZ_CHECK(result.counted);
        FUZZ_CHECK(buffer.eventCount == before.eventCount + 1);
        const int at = buffer.lastChangedEvent;
        FUZZ_CHECK(at >= 0 && at < buffer.eventCount);
        const MacroEvent event = buffer.EventAt(at);
        FUZZ_CHECK(event.Code() == 0xDD || catalogue[event.Code()]);
        FUZZ_CHECK(event.Transition() == 1 || event.Transition() == 2);
        FUZZ_CHECK(event.IsPress() == ((delivered.flags & kHookedKeyReleased) == 0));
        FUZZ_CHECK(event.DelayMs() == 0);
        // The others are the old events in their order; only the one before may have a new delay.
        for (int i = 0, old = 0; i < buffer.eventCount; ++i) {
            if (i == at) continue;
            const MacroEvent shown = buffer.EventAt(i), was = before.EventAt(old++);
            if (i == at - 1 && before.recordDelays && before.firstEventSeen) {
                FUZZ_CHECK((shown.value & 0xFFFF) == (was.value & 0xFFFF));
                FUZZ_CHECK(shown.DelayMs() == std::min<std::uint32_t>(now - previousTime, 65535));
            } else {
                FUZZ_CHECK(shown.value == was.value);
            }
        }
    }
}

}  // namespace
}  // namespace tavrin

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tavrin;
    testing::FuzzInput input(data, size);
    const std::size_t which = input.Below(3);
    static std::array<bool, 256> catalogues[3];
    static bool made = false;
    if (!made) {
        for (std::size_t i = 0; i < 3; ++i) catalogues[i] = CatalogueCodes(Layouts()[i]);
        made = true;
    }
    const KeyboardLayout& layout = Layouts()[which];
    const std::array<bool, 256>& catalogue = catalogues[which];
    if (input.Below(2) == 0)
        Capture(input, layout, catalogue);
    else
        Record(input, layout, catalogue);
    return 0;
}
