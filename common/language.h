#pragma once
// The language lookup: every user-visible text of Option is a numbered string of lan.dll.
// Portable code asks through this interface; the Win32 shell serves it from the library and
// tests serve it from a table.
#include <cstddef>
#include <string>

namespace tavrin {

// Texts arrive in buffers of this many UTF-16 units, the terminating zero included, unless the
// caller asks for a buffer of its own.
inline constexpr std::size_t kLanguageTextUnits = 260;

class LanguageLookup {
public:
    virtual ~LanguageLookup() = default;
    // The text of string `number`, cut to kLanguageTextUnits - 1 units; empty when the library
    // is not loaded or holds no such string.
    virtual std::u16string Text(unsigned number) const = 0;
    // The same text as it arrives in a buffer of `units` units, the terminating zero included:
    // cut to units - 1. For the few texts a window shows longer than the common buffer holds.
    // The default serves lookups that hold their texts whole.
    virtual std::u16string TextInBuffer(unsigned number, std::size_t units) const {
        std::u16string text = Text(number);
        if (text.size() >= units) text.resize(units > 0 ? units - 1 : 0);
        return text;
    }
};

// The lookup of a program whose library could not be loaded: every text is empty.
class NoLanguage final : public LanguageLookup {
public:
    std::u16string Text(unsigned) const override { return {}; }
};

}  // namespace tavrin
