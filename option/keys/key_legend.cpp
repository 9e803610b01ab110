#include "option/keys/key_legend.h"

#include <algorithm>
#include <string>
#include <tuple>
#include <utility>

#include "lan/string_numbers.h"
#include "option/keys/assignment_entry.h"
#include "option/keys/key_catalogue.h"
#include "option/settings/text_field.h"

namespace tavrin {
namespace {

// Strings of the choices, as the key function dialog offers them.
constexpr unsigned kMouseStrings[] = {111, 112, 113, 114, 115, 116, 117};  // codes 241..247
constexpr unsigned kFirstProfileFunctionString = 121;                      // actions 16..18
constexpr unsigned kFirstShortcutString = 91;                              // actions 49..57
constexpr unsigned kFirstPlayModeString = 125;                             // play modes 0..2
constexpr int kProfileFunctions = 3;
constexpr int kShortcuts = 9;
constexpr int kPlayModes = 3;

struct MediaString {
    KeyCode code;
    unsigned text;
};
constexpr MediaString kMediaStrings[] = {{106, 85}, {114, 86}, {113, 87}, {115, 88}, {104, 89}, {105, 90}};

unsigned KindString(AssignmentKind kind) { return kAssignmentKindNameStrings[static_cast<int>(kind)]; }

// The caption of the choice, or with `onCap` its short form for the cap's second line.
std::u16string MouseText(KeyCode code, const LanguageLookup& language, bool onCap = false) {
    const int i = code - kFirstMouseCode;
    if (i < 0 || i >= static_cast<int>(std::size(kMouseStrings))) return {};
    return language.Text(onCap ? kFirstCapMouseString + static_cast<unsigned>(i) : kMouseStrings[i]);
}

std::u16string MediaText(KeyCode code, const LanguageLookup& language, bool onCap = false) {
    for (std::size_t i = 0; i < std::size(kMediaStrings); ++i) {
        if (kMediaStrings[i].code != code) continue;
        return language.Text(onCap ? kFirstCapMediaString + static_cast<unsigned>(i) : kMediaStrings[i].text);
    }
    return {};
}

// A key's name without the side of the keyboard it sits on ("L_Ctrl" as "Ctrl"): in a
// combination on a cap the side says least.
std::u16string WithoutSide(std::u16string name) {
    if (name.size() > 2 && (name[0] == u'L' || name[0] == u'R') && name[1] == u'_') name.erase(0, 2);
    return name;
}

// A combination as its cap shows it: "Ctrl+C".
std::u16string CapCombinationText(const KeyAssignment& entry, const KeyboardLayout& layout,
                                  const LanguageLookup& language) {
    std::u16string text;
    for (const std::uint16_t key : entry.keys) {
        if (key == 0 || key > 0xFF) continue;
        if (!text.empty()) text += u'+';
        text += WithoutSide(KeyDisplayName(static_cast<KeyCode>(key), layout, language));
    }
    return text;
}

// A program as its cap shows it: its file name without ".exe", which every program has.
std::u16string ProgramName(std::u16string file) {
    constexpr std::u16string_view kExe = u".exe";
    if (file.size() > kExe.size()) {
        bool exe = true;
        for (std::size_t i = 0; i < kExe.size(); ++i) {
            char16_t c = file[file.size() - kExe.size() + i];
            if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
            exe = exe && c == kExe[i];
        }
        if (exe) file.resize(file.size() - kExe.size());
    }
    return file;
}

std::u16string ActionText(int action, int first, int count, unsigned firstString,
                          const LanguageLookup& language) {
    const int i = action - first;
    return i >= 0 && i < count ? language.Text(firstString + static_cast<unsigned>(i)) : u"";
}

std::u16string FileNameOf(std::u16string_view path) {
    const std::size_t slash = path.find_last_of(u"\\/");
    return std::u16string(slash == std::u16string_view::npos ? path : path.substr(slash + 1));
}

std::u16string Joined(std::u16string kind, std::u16string_view detail) {
    if (detail.empty()) return kind;
    return kind + u": " + std::u16string(detail);
}

std::u16string NumberText(int value) {
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

// The tool tip is "kind: detail", or the kind alone when there is no detail.
struct Description {
    std::u16string doesNow;
    std::u16string kind;
    std::u16string detail;
};

Description DescribeEntry(const KeyAssignment& entry, const KeyboardLayout& layout,
                          const LanguageLookup& language) {
    const auto kindText = [&](AssignmentKind kind) { return language.Text(KindString(kind)); };
    switch (static_cast<AssignmentKind>(entry.kind)) {
    case AssignmentKind::KeyboardKey: {
        const std::u16string keys = KeyCombinationText(entry, layout, language);
        return {CapCombinationText(entry, layout, language), kindText(AssignmentKind::KeyboardKey), keys};
    }
    case AssignmentKind::Macro: {
        KeyAssignment copy = entry;
        TerminateText(copy.macroName);
        const std::u16string name(TextIn(copy.macroName));
        std::u16string detail = name;
        const std::u16string mode = ActionText(entry.playMode, 0, kPlayModes, kFirstPlayModeString, language);
        if (!mode.empty()) {
            detail += (detail.empty() ? u"" : u", ") + mode;
            // Only a macro played a number of times has a count that says anything.
            if (entry.playMode == 0) detail += u" " + NumberText(entry.repeatCount);
        }
        return {name.empty() ? kindText(AssignmentKind::Macro) : name,
                kindText(AssignmentKind::Macro), detail};
    }
    case AssignmentKind::LaunchApplication: {
        KeyAssignment copy = entry;
        TerminateText(copy.path);
        const std::u16string_view path = TextIn(copy.path);
        const std::u16string file = FileNameOf(path);
        return {file.empty() ? kindText(AssignmentKind::LaunchApplication) : ProgramName(file),
                kindText(AssignmentKind::LaunchApplication), std::u16string(path)};
    }
    case AssignmentKind::ProfileFunction: {
        const std::u16string text = ActionText(entry.action, kActionFirstProfileFunction, kProfileFunctions,
                                               kFirstProfileFunctionString, language);
        return {text.empty() ? kindText(AssignmentKind::ProfileFunction)
                             : ActionText(entry.action, kActionFirstProfileFunction, kProfileFunctions,
                                          kFirstCapProfileFunctionString, language),
                kindText(AssignmentKind::ProfileFunction), text};
    }
    case AssignmentKind::Shortcut: {
        const std::u16string text =
            ActionText(entry.action, kActionFirstShortcut, kShortcuts, kFirstShortcutString, language);
        return {text.empty() ? kindText(AssignmentKind::Shortcut) : text,
                kindText(AssignmentKind::Shortcut), text};
    }
    default:
        // An entry of no kind the dialog makes: the key is taken, but says nothing more.
        return {u"", kindText(AssignmentKind::KeyboardKey), u""};
    }
}

Description Describe(const ProfileRecord& profile, KeyIndex key, const KeyboardLayout& layout,
                     const LanguageLookup& language) {
    const KeyCode code = profile.standardkey[key];
    const auto kindText = [&](AssignmentKind kind) { return language.Text(KindString(kind)); };
    if (IsEntryCode(code)) return DescribeEntry(profile.MacroKeyInfo[EntryOfCode(code)], layout, language);
    if (code == DefaultKeyTable[key]) return {u"", kindText(AssignmentKind::DefaultKey), u""};
    KeyAssignment scratch{};
    switch (DeriveAssignmentKind(profile, key, scratch)) {
    case AssignmentKind::MouseFunction: {
        const std::u16string text = MouseText(code, language);
        return {text.empty() ? kindText(AssignmentKind::MouseFunction) : MouseText(code, language, true),
                kindText(AssignmentKind::MouseFunction), text};
    }
    case AssignmentKind::MediaFunction: {
        const std::u16string text = MediaText(code, language);
        return {text.empty() ? kindText(AssignmentKind::MediaFunction) : MediaText(code, language, true),
                kindText(AssignmentKind::MediaFunction), text};
    }
    case AssignmentKind::Disable:
        return {language.Text(kDisabledKeyLegendString), kindText(AssignmentKind::Disable), u""};
    default: {
        const std::u16string name = KeyDisplayName(code, layout, language);
        return {name, kindText(AssignmentKind::KeyboardKey), name};
    }
    }
}

using Split = std::pair<std::u16string, std::u16string>;

constexpr int kTwoLinesGain = 3;  // pixels of font height (at 100 %) that two lines must gain over one

// Where a two-line legend breaks by itself: after a space (which goes), after "_" or "/" (which
// stay), or before a capital that follows a small letter ("Back|Space").
std::vector<Split> NaturalBreaks(std::u16string_view text) {
    std::vector<Split> breaks;
    for (std::size_t i = 1; i < text.size(); ++i) {
        const char16_t before = text[i - 1];
        const char16_t at = text[i];
        if (at == u' ') {
            breaks.emplace_back(text.substr(0, i), text.substr(i + 1));
        } else if (before == u'_' || before == u'/') {
            breaks.emplace_back(text.substr(0, i), text.substr(i));
        } else if (before >= u'a' && before <= u'z' && at >= u'A' && at <= u'Z') {
            breaks.emplace_back(text.substr(0, i), text.substr(i));
        }
    }
    return breaks;
}

// The largest font at which one of `breaks` fits in two lines, with that break; font 0 if none.
std::pair<int, Split> BestTwoLines(const std::vector<Split>& breaks, int width, int height,
                                   const MeasureLegend& measure, DisplayScale scale) {
    for (int font = scale.Px(kLegendLargestFont); font >= scale.Px(kLegendSmallestFont); --font) {
        if (2 * font > height) continue;
        for (const Split& split : breaks) {
            if (measure(split.first, font) <= width && measure(split.second, font) <= width)
                return {font, split};
        }
    }
    return {0, {}};
}

}  // namespace

std::u16string PositionName(KeyIndex key, const KeyboardLayout& layout, const LanguageLookup& language) {
    if (key >= kKeyCount) return {};
    return KeyDisplayName(DefaultKeyTable[key], layout, language);
}

KeyFace FaceOfKey(const ProfileRecord& profile, KeyIndex key, const KeyboardLayout& layout,
                  const LanguageLookup& language) {
    KeyFace face;
    if (key >= kKeyCount) return face;
    face.assigned = profile.standardkey[key] != DefaultKeyTable[key];
    face.legend = PositionName(key, layout, language);
    Description description = Describe(profile, key, layout, language);
    face.doesNow = std::move(description.doesNow);
    face.toolTip = Joined(description.kind, description.detail);
    if (!description.detail.empty()) {
        face.doesInFull = std::move(description.detail);
    } else if (!face.doesNow.empty()) {
        face.doesInFull = face.doesNow;
    } else if (face.assigned) {
        face.doesInFull = std::move(description.kind);  // taken, but says nothing more
    }
    return face;
}

std::u16string SpokenName(const KeyFace& face) {
    if (face.doesInFull.empty()) return face.legend;
    return face.legend + u": " + face.doesInFull;
}

std::vector<KeyIndex> KeyFaces::Refresh(const ProfileRecord& profile, const KeyboardLayout& layout,
                                        const LanguageLookup& language) {
    std::vector<KeyIndex> changed;
    for (int k = 0; k < kKeyCount; ++k) {
        KeyFace face = FaceOfKey(profile, static_cast<KeyIndex>(k), layout, language);
        if (face == faces_[k]) continue;
        faces_[k] = std::move(face);
        changed.push_back(static_cast<KeyIndex>(k));
    }
    return changed;
}

bool KeyFaces::Set(KeyIndex key, KeyFace face) {
    if (key >= kKeyCount || faces_[key] == face) return false;
    faces_[key] = std::move(face);
    return true;
}

LegendFit FitLegend(std::u16string_view text, int width, int height, const MeasureLegend& measure,
                    DisplayScale scale) {
    LegendFit fit;
    const int largest = scale.Px(kLegendLargestFont);
    const int smallest = scale.Px(kLegendSmallestFont);
    if (text.empty()) {
        fit.fontHeight = largest;
        fit.fits = true;
        return fit;
    }
    int oneLine = 0;
    for (int font = largest; font >= smallest && oneLine == 0; --font) {
        if (font <= height && measure(text, font) <= width) oneLine = font;
    }
    // The gain is taken down to whole pixels: the fonts are rounded to the nearest, so a cap keeps
    // the lines it has at 100 % where the rounding alone makes the difference.
    const int gain = kTwoLinesGain * scale.percent / 100;
    // Two lines where the name breaks by itself win when they allow a clearly larger font ("Num_"
    // over "7"), so that caps of one row keep one line; a word is cut in the middle only when
    // nothing else fits. Where not even the largest font could gain enough, two lines are not
    // measured at all: a refresh lays out a hundred caps.
    int twoLines = 0;
    Split split;
    if (oneLine == 0 || oneLine + gain <= largest)
        std::tie(twoLines, split) = BestTwoLines(NaturalBreaks(text), width, height, measure, scale);
    if (oneLine == 0 && twoLines == 0 && text.size() > 1) {
        const std::size_t half = text.size() / 2;
        std::tie(twoLines, split) =
            BestTwoLines({Split(text.substr(0, half), text.substr(half))}, width, height, measure, scale);
    }
    if (oneLine > 0 && oneLine + gain > twoLines) {
        fit.lines = {std::u16string(text)};
        fit.fontHeight = oneLine;
        fit.fits = true;
    } else if (twoLines > 0) {
        fit.lines = {split.first, split.second};
        fit.fontHeight = twoLines;
        fit.fits = true;
    } else {
        // Nothing fits: the smallest font on one line; the drawing clips what runs over.
        fit.lines = {std::u16string(text)};
        fit.fontHeight = smallest;
    }
    return fit;
}

}  // namespace tavrin
