#pragma once
// On Windows the portable code's UTF-16 text and the platform's wide text are the same units;
// these only change the type.
#include <string>
#include <string_view>

namespace tavrin::monitor {

inline std::wstring Wide(std::u16string_view text) { return {text.begin(), text.end()}; }
inline std::u16string Utf16(std::wstring_view text) { return {text.begin(), text.end()}; }
// Names that are plain ASCII, such as the keys of config.ini.
inline std::wstring WideAscii(std::string_view ascii) { return {ascii.begin(), ascii.end()}; }

}  // namespace tavrin::monitor
