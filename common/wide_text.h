#pragma once
// Text between the forms the programs meet: UTF-16 (char16_t, the settings and the language
// texts), the platform's wide text (wchar_t: the Win32 calls) and UTF-8 (std::string: files of
// the tools, readable test messages).
//
// wchar_t is 16 bits on Windows, where the wide forms are the UTF-16 units copied one for one;
// where it is 32 bits (a native build), a surrogate pair becomes one code point and back.
// An unpaired surrogate is carried over as its own unit in both directions, as the platform's
// wide functions carry it, so nothing read from a file name or a profile is lost on the way.
#include <optional>
#include <string>
#include <string_view>

namespace tavrin {

std::wstring ToWide(std::u16string_view text);
std::u16string FromWide(std::wstring_view text);

// An unpaired surrogate becomes U+FFFD, so the result is always well-formed UTF-8.
std::string ToUtf8(std::u16string_view text);
// Nothing when the bytes are not well-formed UTF-8: a cut or overlong sequence, an encoded
// surrogate, a value above U+10FFFF or a byte that starts no sequence.
std::optional<std::u16string> FromUtf8(std::string_view text);

}  // namespace tavrin
