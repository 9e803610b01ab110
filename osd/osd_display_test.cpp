#include "osd/osd_display.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace tavrin {
namespace {

constexpr OsdSize kScreen{1280, 800};
constexpr int kCharWidth = 11;
constexpr int kTextHeight = 25;

// The window system as the display sees it: a fake clock that fires periodic timers, an
// overlay that is only a record of what was done to it, a screen at a display scale, and a
// measurer of 11 pixels a character in the font of 25 pixels, as high as its font.
class FakeHost : public OsdHost {
public:
    struct Timer {
        unsigned period;
        long long due;
    };

    OsdDisplay* display = nullptr;
    long long now = 0;
    std::map<int, Timer> timers;
    bool overlay = false;
    bool failCreate = false;
    DisplayScale scale;  // the screen's, measured with each new overlay
    int created = 0;
    int destroyed = 0;
    std::vector<std::uint8_t> alphas;
    std::vector<OsdRect> placements;
    std::vector<OsdFrame> frames;
    int closes = 0;
    int measureFailures = 0;  // the next n measurements find no drawing context
    std::u16string message;
    MacroSlot macro;

    std::optional<OsdScreen> CreateOverlay(std::uint8_t alpha) override {
        EXPECT_FALSE(overlay) << "a second overlay window";
        if (failCreate) return std::nullopt;
        overlay = true;
        ++created;
        alphas.push_back(alpha);
        return OsdScreen{kScreen, scale};
    }
    void DestroyOverlay() override {
        EXPECT_TRUE(overlay);
        overlay = false;
        ++destroyed;
    }
    void PlaceOverlay(const OsdRect& placement) override {
        EXPECT_TRUE(overlay);
        placements.push_back(placement);
    }
    void StartTimer(int id, unsigned periodMs) override { timers[id] = {periodMs, now + periodMs}; }
    void StopTimer(int id) override { timers.erase(id); }
    void PostClose() override { ++closes; }
    std::u16string ReadMessageText() override { return message; }
    MacroSlot ReadMacroSlot() override { return macro; }
    std::optional<OsdSize> MeasureText(std::u16string_view text, int fontHeight) override {
        EXPECT_TRUE(overlay);
        if (measureFailures > 0) {
            --measureFailures;
            return std::nullopt;
        }
        return OsdSize{static_cast<int>(text.size()) * kCharWidth * fontHeight / kTextHeight, fontHeight};
    }
    void DrawFrame(const OsdFrame& frame) override {
        EXPECT_TRUE(overlay);
        placements.push_back(frame.placement);
        frames.push_back(frame);
    }

    // Moves the clock to `until`, firing every timer that falls due on the way, earliest first.
    void RunUntil(long long until) {
        for (;;) {
            auto next = timers.end();
            for (auto it = timers.begin(); it != timers.end(); ++it) {
                if (next == timers.end() || it->second.due < next->second.due) next = it;
            }
            if (next == timers.end() || next->second.due > until) break;
            now = next->second.due;
            next->second.due += next->second.period;
            display->OnTimer(next->first);
        }
        now = until;
    }
};

class OsdDisplayTest : public ::testing::Test {
protected:
    OsdDisplayTest() { host.display = &display; }

    void Show(std::uint32_t kind, std::uint32_t lparam = 0) { display.OnShowRequest(kind, lparam); }
    bool Running(int id) const { return host.timers.count(id) != 0; }

    FakeHost host;
    OsdDisplay display{host};
};

TEST_F(OsdDisplayTest, ProfileOverlayShowsForTwoSeconds) {
    display.SetTaskBarHeight(40);
    Show(kOsdProfile, 4u << 16);
    EXPECT_TRUE(display.State().showing);
    EXPECT_EQ(host.alphas, std::vector<std::uint8_t>{125});
    EXPECT_TRUE(Running(kOsdProfileRedrawTimer));
    EXPECT_TRUE(Running(kOsdProfileEndTimer));
    EXPECT_TRUE(host.frames.empty()) << "drawn before the first tick";

    host.RunUntil(50);
    ASSERT_EQ(host.frames.size(), 1u);
    const OsdFrame& frame = host.frames[0];
    EXPECT_EQ(frame.text, u"Profile 5");
    const int width = 9 * kCharWidth + 60;
    EXPECT_EQ(frame.placement, (OsdRect{1280 - width, 800 - 40 - 56, width, 56}));
    EXPECT_EQ(frame.background, (OsdRgb{143, 50, 240}));
    EXPECT_EQ(frame.textX, 30);
    EXPECT_EQ(frame.textY, (56 - kTextHeight) / 2);
    EXPECT_EQ(frame.fontHeight, 25);

    host.RunUntil(1999);
    EXPECT_TRUE(host.overlay);
    host.RunUntil(2000);
    EXPECT_FALSE(host.overlay);
    EXPECT_FALSE(display.State().showing);
    EXPECT_TRUE(host.timers.empty());
    EXPECT_EQ(display.State().lastKind, kOsdProfile) << "the last kind is never reset";
}

TEST_F(OsdDisplayTest, RepeatedRequestKeepsTheOverlayTwoSecondsAfterTheLatest) {
    Show(kOsdProfile, 0);
    host.RunUntil(1500);
    Show(kOsdProfile, 2u << 16);
    host.RunUntil(1550);
    EXPECT_EQ(host.frames.back().text, u"Profile 3");
    host.RunUntil(3499);
    EXPECT_TRUE(host.overlay);
    host.RunUntil(3500);
    EXPECT_FALSE(host.overlay);
    EXPECT_EQ(host.created, 1);
    EXPECT_EQ(host.destroyed, 1);
}

TEST_F(OsdDisplayTest, AnotherKindReplacesTheOverlayAtOnce) {
    host.message = u"Saved";
    Show(kOsdProfile, 0);
    host.RunUntil(500);
    Show(kOsdMessage);
    EXPECT_EQ(host.created, 2);
    EXPECT_EQ(host.destroyed, 1);
    EXPECT_FALSE(Running(kOsdProfileRedrawTimer));
    EXPECT_FALSE(Running(kOsdProfileEndTimer));
    EXPECT_TRUE(Running(kOsdMessageRedrawTimer));
    EXPECT_TRUE(Running(kOsdMessageEndTimer));
    host.RunUntil(2499);
    EXPECT_TRUE(host.overlay) << "the message keeps its own two seconds";
    host.RunUntil(2500);
    EXPECT_FALSE(host.overlay);
}

TEST_F(OsdDisplayTest, MessageIsFirstPlaced236WideThenSizedToTheWiderText) {
    struct Case {
        const char* what;
        std::u16string message;
        bool profileFirst;
        int textWidth;  // of the redrawn overlay
    };
    const Case cases[] = {
        {"short message, no profile yet", u"Hi", false, 2 * kCharWidth},
        {"long message", u"A long message text here", false, 24 * kCharWidth},
        {"short message after a profile", u"Hi", true, 9 * kCharWidth},
        {"empty message after a profile", u"", true, 9 * kCharWidth},
        {"empty message", u"", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FakeHost h;
        OsdDisplay d(h);
        h.display = &d;
        h.message = c.message;
        if (c.profileFirst) {
            d.OnShowRequest(kOsdProfile, 0);
            h.RunUntil(h.now + 100);
        }
        const std::size_t before = h.placements.size();
        d.OnShowRequest(kOsdMessage, 0);
        ASSERT_EQ(h.placements.size(), before + 1);
        EXPECT_EQ(h.placements.back(), (OsdRect{1280 - 236, 800 - 56, 236, 56}));
        h.RunUntil(h.now + 50);
        ASSERT_FALSE(h.frames.empty());
        EXPECT_EQ(h.frames.back().text, c.message);
        EXPECT_EQ(h.frames.back().placement, OverlayPlacement({kScreen, {}}, 0, c.textWidth));
    }
}

TEST_F(OsdDisplayTest, MacroOverlayReadsItsSlot) {
    host.macro = {22, u"Combo"};
    Show(kOsdMacro);
    host.RunUntil(50);
    ASSERT_EQ(host.frames.size(), 1u);
    EXPECT_EQ(host.frames[0].text, u"F_03: Combo");
    EXPECT_TRUE(Running(kOsdMacroRedrawTimer));
    EXPECT_TRUE(Running(kOsdMacroEndTimer));
    host.macro = {0, u""};
    Show(kOsdMacro);  // read again on every request
    host.RunUntil(100);
    EXPECT_EQ(host.frames.back().text, u"M_01: ");
    EXPECT_EQ(host.created, 1);
}

TEST_F(OsdDisplayTest, RequestsThatEndOrKeepAnOverlay) {
    struct Case {
        const char* what;
        std::uint32_t kind;
        bool overlayAfter;
        int closes;
    };
    const Case cases[] = {
        {"kind 10 removes it", kOsdRemove, false, 0},
        {"kind 20 while showing changes nothing", kOsdNoEffect, true, 0},
        {"kind 30 removes it and ends the program", kOsdClose, false, 1},
        {"an unknown kind removes it", 99, false, 0},
        {"kind 0 removes it", 0, false, 0},
        {"the same kind keeps it", kOsdProfile, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FakeHost h;
        OsdDisplay d(h);
        h.display = &d;
        d.OnShowRequest(kOsdProfile, 0);
        h.RunUntil(100);
        d.OnShowRequest(c.kind, 0);
        EXPECT_EQ(h.overlay, c.overlayAfter);
        EXPECT_EQ(h.closes, c.closes);
        EXPECT_EQ(h.timers.empty(), !c.overlayAfter);
        // Whatever was left must still end on time and leave nothing behind.
        h.RunUntil(10000);
        EXPECT_FALSE(h.overlay);
        EXPECT_TRUE(h.timers.empty());
    }
}

TEST_F(OsdDisplayTest, KindsWithoutAnOverlayDoNothing) {
    for (std::uint32_t kind : {std::uint32_t{kOsdRemove}, std::uint32_t{kOsdNoEffect}, 99u}) {
        Show(kind);
        EXPECT_EQ(host.created, 0);
        EXPECT_EQ(host.closes, 0);
        EXPECT_FALSE(display.State().showing);
        EXPECT_EQ(display.State().lastKind, 0u);
    }
}

// Any process can post requests: a profile the keyboard does not have shows nothing and keeps
// what shows, and nothing is shown once a close came, whatever is still queued behind it.
TEST_F(OsdDisplayTest, ProfilesOutsideZeroToFourAndRequestsAfterACloseShowNothing) {
    for (const std::uint32_t lparam : {5u << 16, 0xFFFFu << 16, 0xFFFFFFFFu}) {
        Show(kOsdProfile, lparam);
        host.RunUntil(host.now + 50);
        EXPECT_EQ(host.created, 0) << std::hex << lparam;
        EXPECT_TRUE(host.frames.empty()) << std::hex << lparam;
    }
    Show(kOsdProfile, 4u << 16);
    host.RunUntil(host.now + 50);
    ASSERT_EQ(host.frames.size(), 1u);
    Show(kOsdProfile, 9u << 16);
    host.RunUntil(host.now + 50);
    EXPECT_EQ(host.frames.back().text, u"Profile 5");

    Show(kOsdClose);
    EXPECT_EQ(host.closes, 1);
    EXPECT_FALSE(host.overlay);
    const std::size_t frames = host.frames.size();
    for (const std::uint32_t kind :
         {std::uint32_t{kOsdProfile}, std::uint32_t{kOsdMessage}, std::uint32_t{kOsdMacro}})
        Show(kind, 0);
    host.RunUntil(host.now + 3000);
    EXPECT_EQ(host.created, 1);
    EXPECT_FALSE(host.overlay);
    EXPECT_EQ(host.frames.size(), frames);
}

TEST_F(OsdDisplayTest, NoEffectKindAfterTheOverlayEndedIsHarmless) {
    Show(kOsdProfile, 0);
    host.RunUntil(2000);
    Show(kOsdNoEffect);
    Show(kOsdProfile, 1u << 16);  // same kind as the last: a fresh overlay all the same
    EXPECT_EQ(host.created, 2);
    host.RunUntil(2050);
    EXPECT_EQ(host.frames.back().text, u"Profile 2");
}

TEST_F(OsdDisplayTest, ColourChangesAtTheNextRedrawTransparencyWithTheNextOverlay) {
    Show(kOsdProfile, 0);
    host.RunUntil(50);
    display.OnAppearanceRequest(0x00030002);
    host.RunUntil(100);
    EXPECT_EQ(host.frames.back().background, (OsdRgb{0, 153, 68}));
    EXPECT_EQ(host.alphas, std::vector<std::uint8_t>{125});
    Show(kOsdRemove);
    Show(kOsdProfile, 0);
    EXPECT_EQ(host.alphas, (std::vector<std::uint8_t>{125, 200}));
}

TEST_F(OsdDisplayTest, StartUpRecordSetsBothIndices) {
    OsdSettingRecord record{};
    record.colourIndex = 0;
    record.transparencyIndex = 0;
    display.ApplySetting(record);
    Show(kOsdMacro);
    host.RunUntil(50);
    EXPECT_EQ(host.alphas, std::vector<std::uint8_t>{255});
    EXPECT_EQ(host.frames.back().background, (OsdRgb{53, 95, 119}));
}

TEST_F(OsdDisplayTest, TickWithoutDrawingContextIsSkipped) {
    Show(kOsdProfile, 0);
    host.measureFailures = 1;
    host.RunUntil(50);
    EXPECT_TRUE(host.frames.empty());
    host.RunUntil(100);
    EXPECT_EQ(host.frames.size(), 1u);
}

TEST_F(OsdDisplayTest, OverlayThatCouldNotBeMadeIsNeverDrawnButStillEnds) {
    host.failCreate = true;
    host.message = u"x";
    Show(kOsdMessage);
    EXPECT_TRUE(host.placements.empty());
    host.RunUntil(1000);
    EXPECT_TRUE(host.frames.empty());
    EXPECT_TRUE(display.State().showing);
    host.RunUntil(2000);
    EXPECT_FALSE(display.State().showing);
    EXPECT_TRUE(host.timers.empty());
    EXPECT_EQ(host.destroyed, 0);
}

// Every kind at the scale of the screen its overlay was made on: the overlay's lengths and the
// font's height scaled, the text measured in that font.
TEST_F(OsdDisplayTest, EachKindIsDrawnAtTheScaleOfItsScreen) {
    struct Case {
        int percent;
        int height;
        int margin;
        int firstWidth;
        int fontHeight;
    };
    const Case cases[] = {
        {100, 56, 30, 236, 25},  {125, 70, 38, 295, 31}, {150, 84, 45, 354, 38},
        {200, 112, 60, 472, 50}, {175, 98, 53, 413, 44},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.percent);
        FakeHost h;
        OsdDisplay d(h);
        h.display = &d;
        h.scale = {c.percent};
        h.message = u"Saved";
        h.macro = {3, u"Jump"};
        d.SetTaskBarHeight(40);
        const int top = 800 - 40 - c.height;
        struct Shown {
            std::uint32_t kind;
            std::u16string text;
            std::size_t widthChars;  // the message is as wide as the profile text before it
        };
        const Shown shown[] = {
            {kOsdProfile, u"Profile 2", 9}, {kOsdMessage, u"Saved", 9}, {kOsdMacro, u"M_04: Jump", 10}};
        for (const auto& s : shown) {
            d.OnShowRequest(s.kind, 1u << 16);
            if (s.kind == kOsdMessage) {
                EXPECT_EQ(h.placements.back(), (OsdRect{1280 - c.firstWidth, top, c.firstWidth, c.height}));
            }
            h.RunUntil(h.now + 50);
            ASSERT_FALSE(h.frames.empty());
            const OsdFrame& frame = h.frames.back();
            EXPECT_EQ(frame.text, s.text);
            EXPECT_EQ(frame.fontHeight, c.fontHeight);
            const int width = static_cast<int>(s.widthChars) * kCharWidth * c.fontHeight / 25 + 2 * c.margin;
            EXPECT_EQ(frame.placement, (OsdRect{1280 - width, top, width, c.height}));
            EXPECT_EQ(frame.textX, c.margin);
            EXPECT_EQ(frame.textY, (c.height - c.fontHeight) / 2);
        }
    }
}

TEST_F(OsdDisplayTest, ScaleChangeRedrawsTheShowingOverlayAtOnceAndANewOverlayMeasuresAgain) {
    display.OnScaleChanged({150}, 40);  // no overlay: nothing to draw, the task bar taken
    EXPECT_TRUE(host.frames.empty());
    EXPECT_EQ(host.created, 0);

    Show(kOsdProfile, 0);
    host.RunUntil(50);
    ASSERT_EQ(host.frames.size(), 1u);
    EXPECT_EQ(host.frames[0].fontHeight, 25) << "the scale of the screen the overlay was made on";

    display.OnScaleChanged({200}, 80);  // the task bar grew with the scale
    ASSERT_EQ(host.frames.size(), 2u) << "not drawn again at once";
    const int width = 9 * kCharWidth * 2 + 120;
    EXPECT_EQ(host.frames[1].placement, (OsdRect{1280 - width, 800 - 80 - 112, width, 112}));
    EXPECT_EQ(host.frames[1].fontHeight, 50);
    EXPECT_EQ(host.frames[1].textX, 60);
    host.RunUntil(100);
    EXPECT_EQ(host.frames.back().placement, host.frames[1].placement) << "the next tick went back";
    Show(kOsdProfile, 1u << 16);  // the same overlay keeps the new scale
    host.RunUntil(150);
    EXPECT_EQ(host.frames.back().fontHeight, 50);

    // Back to where it was: the first frame again, to the pixel.
    display.OnScaleChanged({100}, 40);
    const OsdFrame& back = host.frames.back();
    EXPECT_EQ(back.placement, host.frames[0].placement);
    EXPECT_EQ(back.fontHeight, host.frames[0].fontHeight);
    EXPECT_EQ(back.textX, host.frames[0].textX);
    EXPECT_EQ(back.textY, host.frames[0].textY);
    host.RunUntil(200);
    Show(kOsdRemove);
    host.scale = {125};
    Show(kOsdMacro);
    host.RunUntil(250);
    EXPECT_EQ(host.frames.back().fontHeight, 31) << "a new overlay takes its screen's scale";
    EXPECT_EQ(host.frames.back().placement.y, 800 - 40 - 70) << "the task bar's last height";

    Show(kOsdClose);
    const std::size_t frames = host.frames.size();
    display.OnScaleChanged({150}, 0);
    EXPECT_EQ(host.frames.size(), frames) << "drawn after the close";
}

}  // namespace
}  // namespace tavrin
