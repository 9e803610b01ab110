#pragma once
// Fixed UTF-16 text buffers of the records. Text read from them stops at the first zero or at
// the end of the buffer, whichever comes first, so an unterminated buffer is never overrun.
#include <cstddef>
#include <string>
#include <string_view>

namespace tavrin {

inline std::u16string_view TextIn(const char16_t* buffer, std::size_t units) {
    std::size_t n = 0;
    while (n < units && buffer[n] != u'\0') ++n;
    return {buffer, n};
}

template <std::size_t N>
std::u16string_view TextIn(const char16_t (&buffer)[N]) {
    return TextIn(buffer, N);
}

// Longest prefix of `text` that fits `units` code units without splitting a surrogate pair.
inline std::u16string_view FitText(std::u16string_view text, std::size_t units) {
    if (text.size() <= units) return text;
    std::size_t n = units;
    if (n > 0 && text[n - 1] >= 0xD800 && text[n - 1] <= 0xDBFF) --n;
    return text.substr(0, n);
}

// Stores `text` cut to N - 1 units, zero-filling the rest of the buffer.
template <std::size_t N>
void SetText(char16_t (&buffer)[N], std::u16string_view text) {
    const std::u16string_view fitted = FitText(text, N - 1);
    std::size_t i = 0;
    for (; i < fitted.size(); ++i) buffer[i] = fitted[i];
    for (; i < N; ++i) buffer[i] = u'\0';
}

// Makes sure the buffer holds a terminating zero, touching nothing when it already does.
template <std::size_t N>
void TerminateText(char16_t (&buffer)[N]) {
    if (TextIn(buffer).size() != N) return;
    buffer[N - 1] = u'\0';
    if (N > 1 && buffer[N - 2] >= 0xD800 && buffer[N - 2] <= 0xDBFF) buffer[N - 2] = u'\0';
}

}  // namespace tavrin
