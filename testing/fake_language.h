#pragma once
// A language library for tests: the texts a case needs, by number. Any other number reads as
// empty, as from a library without that string, or with Otherwise::Digits as its own digits, so
// that a case sees which string was asked for without listing them all.
#include <initializer_list>
#include <map>
#include <string>
#include <utility>

#include "common/language.h"

namespace tavrin {

class FakeLanguage final : public LanguageLookup {
public:
    enum class Otherwise { Empty, Digits };

    FakeLanguage() = default;
    FakeLanguage(std::initializer_list<std::pair<const unsigned, std::u16string>> table,
                 Otherwise rest = Otherwise::Empty)
        : texts(table), otherwise(rest) {}
    explicit FakeLanguage(Otherwise rest) : otherwise(rest) {}

    std::u16string Text(unsigned number) const override {
        const auto found = texts.find(number);
        if (found != texts.end()) return found->second;
        if (otherwise == Otherwise::Empty) return {};
        const std::string digits = std::to_string(number);
        return std::u16string(digits.begin(), digits.end());
    }

    std::map<unsigned, std::u16string> texts;
    Otherwise otherwise = Otherwise::Empty;
};

}  // namespace tavrin
