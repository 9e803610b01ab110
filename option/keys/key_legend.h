#pragma once
// What the keyboard map shows on a key: its legend (the name the active layout gives the key's
// position, since the caps carry none), a second line with what the key does instead when it no
// longer does its own job, and a tool tip that says in full words what it does now.
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/display_scale.h"
#include "common/language.h"
#include "option/keys/keyboard_layout.h"
#include "option/settings/key_code.h"
#include "option/settings/settings_block.h"

namespace tavrin {

// The name of key position `key` under the active layout: a French layout names the key right
// of Tab "A".
std::u16string PositionName(KeyIndex key, const KeyboardLayout& layout, const LanguageLookup& language);

struct KeyFace {
    bool assigned = false;   // not at its factory code: the key rests in the pressed look
    std::u16string legend;   // PositionName
    // What the key does instead, in the fewest letters that tell it ("Ctrl+C", a program's name
    // without ".exe"); empty while the key does its own job.
    std::u16string doesNow;
    std::u16string toolTip;
    // The same in full words, as the tool tip says it after the kind ("Previous profile" where
    // the cap says "Prof -"); empty while the key does its own job.
    std::u16string doesInFull;
    bool operator==(const KeyFace&) const = default;
};

KeyFace FaceOfKey(const ProfileRecord& profile, KeyIndex key, const KeyboardLayout& layout,
                  const LanguageLookup& language);

// What a screen reader calls the key: its legend, and what it does instead in full words when it
// no longer does its own job ("A: L_Ctrl+C"); the tool tip is its longer description.
std::u16string SpokenName(const KeyFace& face);

// The faces of all 104 keys as last refreshed.
class KeyFaces {
public:
    // Takes the faces of `profile` under `layout` as they are now; the keys whose face changed.
    std::vector<KeyIndex> Refresh(const ProfileRecord& profile, const KeyboardLayout& layout,
                                  const LanguageLookup& language);
    const KeyFace& Face(KeyIndex key) const { return faces_[key < kKeyCount ? key : 0]; }
    // One key's face, set on its own; true when it changed.
    bool Set(KeyIndex key, KeyFace face);

private:
    std::array<KeyFace, kKeyCount> faces_{};
};

// The pixel width of `text` in the legend font of `fontHeight` pixels (a line's height).
using MeasureLegend = std::function<int(std::u16string_view text, int fontHeight)>;

// A legend laid out in a box: one line, or two when one line of the smallest font is too wide.
struct LegendFit {
    std::vector<std::u16string> lines;
    int fontHeight = 0;
    bool fits = false;  // false: even the smallest font in two lines is too wide or too high
};

// At 100 %.
inline constexpr int kLegendLargestFont = 14;
inline constexpr int kLegendSmallestFont = 9;

// `text` in the box (in the pixels of `scale`) at the largest font from kLegendLargestFont down
// to kLegendSmallestFont, both taken to `scale`: on one line, or on two broken after a space, "_"
// or "/" or between a small and a capital letter when that allows a larger font, or cut in the
// middle when nothing else fits. Nothing of the text is left out or replaced. The fit's font
// height is in the pixels of `scale`.
LegendFit FitLegend(std::u16string_view text, int width, int height, const MeasureLegend& measure,
                    DisplayScale scale);

}  // namespace tavrin
