// OSD's start-up record and any sequence of requests, appearance requests, scale changes and
// timer ticks, as any process can post them: the colour stays 0..6 and the transparency 0..9,
// every frame drawn is in the table's colours, shows a profile text only for profiles 0..4,
// meets the screen's right edge in a font of a real height, at most one overlay exists at a
// time and frames are drawn only into it, and nothing is shown after Close.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/display_scale.h"
#include "common/osd_protocol.h"
#include "fuzz/fuzz_input.h"
#include "osd/osd_display.h"
#include "osd/osd_text.h"

namespace tavrin {
namespace {

constexpr OsdSize kScreen{1280, 800};

class FuzzHost final : public OsdHost {
public:
    explicit FuzzHost(testing::FuzzInput& input) : input_(input) {}

    std::optional<OsdScreen> CreateOverlay(std::uint8_t alpha) override {
        FUZZ_CHECK(!overlay && !closed);
        bool known = false;
        for (std::uint8_t opacity : kOsdOpacity) known = known || opacity == alpha;
        FUZZ_CHECK(known);
        if (input_.Below(16) == 0) return std::nullopt;
        overlay = true;
        return OsdScreen{kScreen, ScaleOfDpi(input_.Word())};
    }
    void DestroyOverlay() override {
        FUZZ_CHECK(overlay);
        overlay = false;
    }
    void PlaceOverlay(const OsdRect&) override { FUZZ_CHECK(overlay && !closed); }
    void StartTimer(int id, unsigned periodMs) override {
        FUZZ_CHECK(!closed);
        FUZZ_CHECK(periodMs == kOsdRedrawPeriodMs || periodMs == kOsdEndPeriodMs);
        timers[id] = periodMs;
    }
    void StopTimer(int id) override { timers.erase(id); }
    void PostClose() override { closed = true; }
    // Never read as a profile text.
    std::u16string ReadMessageText() override { return u"m:" + input_.Text(40); }
    MacroSlot ReadMacroSlot() override {
        MacroSlot slot;
        slot.number = static_cast<std::uint32_t>(input_.Word()) | static_cast<std::uint32_t>(input_.Word())
                                                                      << 16;
        slot.name = input_.Text(30);
        return slot;
    }
    std::optional<OsdSize> MeasureText(std::u16string_view text, int fontHeight) override {
        FUZZ_CHECK(overlay);
        FUZZ_CHECK(fontHeight >= 1 && fontHeight <= OverlayFontHeight({800}));
        if (input_.Below(32) == 0) return std::nullopt;
        return OsdSize{static_cast<int>(text.size()) * fontHeight / 2, fontHeight};
    }
    void DrawFrame(const OsdFrame& frame) override {
        FUZZ_CHECK(overlay && !closed);
        bool known = false;
        for (const OsdRgb& colour : kOsdBackground) known = known || colour == frame.background;
        FUZZ_CHECK(known);
        FUZZ_CHECK(frame.placement.x + frame.placement.width == kScreen.width);
        FUZZ_CHECK(frame.fontHeight >= 1 && frame.fontHeight <= OverlayFontHeight({800}));
        frames.push_back(frame.text);
    }

    bool overlay = false;
    bool closed = false;
    std::map<int, unsigned> timers;
    std::vector<std::u16string> frames;

private:
    testing::FuzzInput& input_;
};

bool IsProfileText(const std::u16string& text) { return text.rfind(u"Profile ", 0) == 0; }

}  // namespace
}  // namespace tavrin

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tavrin;
    testing::FuzzInput input(data, size);
    FuzzHost host(input);
    OsdDisplay display(host);
    display.SetTaskBarHeight(static_cast<int>(input.Word()) - 0x8000);

    OsdSettingRecord record;
    const std::string raw = input.Bytes(sizeof record);
    std::memset(&record, 0, sizeof record);
    std::memcpy(&record, raw.data(), raw.size());
    display.ApplySetting(record);

    static const std::uint32_t kKinds[] = {kOsdRemove,  kOsdNoEffect, kOsdClose, kOsdProfile,
                                           kOsdMessage, kOsdMacro,    0,         99};
    static const int kTimers[] = {kOsdProfileRedrawTimer,
                                  kOsdMessageRedrawTimer,
                                  kOsdMessageEndTimer,
                                  kOsdProfileEndTimer,
                                  kOsdMacroRedrawTimer,
                                  kOsdMacroEndTimer,
                                  0,
                                  4};
    while (!input.Empty()) {
        const unsigned step = input.Below(5);
        const std::uint32_t lparam =
            static_cast<std::uint32_t>(input.Word()) | static_cast<std::uint32_t>(input.Word()) << 16;
        const std::size_t framesBefore = host.frames.size();
        if (step == 0) {
            const std::uint32_t kind = input.Below(8) == 0 ? lparam ^ input.Byte() : kKinds[input.Below(8)];
            display.OnShowRequest(kind, lparam);
        } else if (step == 1) {
            display.OnAppearanceRequest(lparam);
        } else if (step == 4) {
            display.OnScaleChanged(ScaleOfDpi(lparam >> 16), static_cast<int>(input.Word()) - 0x8000);
        } else {
            display.OnTimer(kTimers[input.Below(8)]);
        }
        const OsdAppearance& appearance = display.State().appearance;
        FUZZ_CHECK(appearance.colourIndex >= 0 && appearance.colourIndex < kOsdColourCount);
        FUZZ_CHECK(appearance.transparencyIndex >= 0 && appearance.transparencyIndex < kOsdTransparencyCount);
        FUZZ_CHECK(display.State().overlayExists == host.overlay);
        for (std::size_t i = framesBefore; i < host.frames.size(); ++i) {
            const std::u16string& text = host.frames[i];
            if (!IsProfileText(text)) continue;
            bool known = false;
            for (std::uint16_t p = 0; p < kOsdProfileCount; ++p) known = known || text == ProfileText(p);
            FUZZ_CHECK(known);
        }
        if (host.closed) {
            FUZZ_CHECK(!host.overlay && host.timers.empty());
        }
    }
    return 0;
}
