#pragma once
// The arithmetic of a number field with arrows: what the arrows make of the text, how typed
// text snaps to the step and the range, how long the text may be, and how text reads as a
// number.
#include <optional>
#include <string>
#include <string_view>

namespace tavrin {

struct SpinRange {
    int minimum = 0;
    int maximum = 10;
    int step = 1;  // a step below 1 counts as 1
};

// The value after an arrow press on text that reads `current`; nothing for a press beyond the
// range (up above the maximum, down below the minimum). The result is the nearest multiple of
// the step.
std::optional<int> SpinUp(int current, const SpinRange& range);
std::optional<int> SpinDown(int current, const SpinRange& range);

// Typed text's value: the nearest multiple of the step, then kept inside the range.
int SpinSnap(int typed, const SpinRange& range);

// Characters the field accepts: the digits of the maximum written with "%d", one more for a
// minus sign when the minimum is negative.
int SpinTextLimit(int minimum, int maximum);

// Leading blanks skipped, an optional sign, then the leading digits; 0 when there are none.
// Numbers beyond the int range saturate.
int ReadLeadingInt(std::u16string_view text);

// `value` written with "%d".
std::u16string FormatInt(int value);

// Equal when they differ only in the case of ASCII letters.
bool SameTextIgnoringCase(std::u16string_view a, std::u16string_view b);

}  // namespace tavrin
