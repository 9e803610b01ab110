#pragma once
// The phases of Option's start, for the start-up benchmark and for whoever reads the debug
// output. Each phase's end goes to the debug output as "start-up: <phase> at <ms> ms" (since the
// process was created) and, when the environment names a file in TAVRIN_START_UP_TRACE, as a
// line "<phase>\t<performance counter>" in that file: the benchmark holds its own counter at
// process creation against it, which the debug output's milliseconds cannot give as finely.
namespace tavrin {

inline constexpr wchar_t kStartUpTraceVariable[] = L"TAVRIN_START_UP_TRACE";

// The end of `phase`; a phase name has no tab or line break.
void MarkStartUp(const wchar_t* phase) noexcept;

}  // namespace tavrin
