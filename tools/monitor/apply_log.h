#pragma once
// One line of the stand-in's apply log: the apply kind, the image's current profile and which
// change flags of its tail were set. Tests read the line back with ParseApplyLine.
#include <string>
#include <string_view>

#include "option/settings/settings_block.h"

namespace tavrin::monitor {

// Without line end. A flag counts as set when it is not 0.
std::string FormatApplyLine(int applyKind, const SettingsBlock& image);

// Reads a line made by FormatApplyLine: fills `applyKind`, `image.CurrentProfile` and the whole
// tail of `image` (each flag 0 or 1); the profiles are left alone. False, with `image` and
// `applyKind` unchanged, for any other line.
bool ParseApplyLine(std::string_view line, int& applyKind, SettingsBlock& image);

}  // namespace tavrin::monitor
