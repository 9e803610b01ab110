#pragma once
// The Unicode encodings of the configuration files: UTF-8 and UTF-16 of either byte order, byte
// order marks left to the caller. Decoding never fails: what is not well-formed becomes U+FFFD,
// so every line still has a text and the bytes themselves can be kept beside it.
#include <string>
#include <string_view>

namespace tavrin {

// As the platform's decoder reads a file: one U+FFFD for each sequence that breaks off (its
// lead byte and the continuation bytes it took), for each byte that starts nothing, and for a
// sequence that the end of the input cuts, which takes every byte left with it. Input that is
// one line of a file (`endOfInput` false) is taken as followed by its line break.
std::u16string DecodeUtf8(std::string_view bytes, bool endOfInput = true);
// A surrogate without its partner has no UTF-8 form and is written as U+FFFD.
void AppendUtf8(std::u16string_view text, std::string& out);

// The text as it reads back from its UTF-8 form: each surrogate without its partner becomes
// U+FFFD, one unit for one, so positions in the text stay where they were.
void ReplaceLoneSurrogates(std::u16string& text);

// An odd last byte is no unit and is left out.
std::u16string DecodeUtf16Le(std::string_view bytes);
void AppendUtf16Le(std::u16string_view text, std::string& out);
std::u16string DecodeUtf16Be(std::string_view bytes);
void AppendUtf16Be(std::u16string_view text, std::string& out);

}  // namespace tavrin
