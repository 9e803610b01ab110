#pragma once
// Takes a fuzz input apart into the pieces a target needs (small numbers, short texts, the
// rest as bytes), the same way under libFuzzer and in the seed replay, so a seed means the same
// thing to both.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace tavrin::testing {

// A broken invariant names its place, then ends the run as a finding.
[[noreturn]] inline void FuzzFailure(const char* file, int line) {
    std::fprintf(stderr, "invariant broken at %s:%d\n", file, line);
    std::abort();
}

#define FUZZ_CHECK(condition) \
    ((condition) ? static_cast<void>(0) : ::tavrin::testing::FuzzFailure(__FILE__, __LINE__))

class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool Empty() const { return at_ >= size_; }
    std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
    // 0..limit-1
    unsigned Below(unsigned limit) { return limit == 0 ? 0 : Byte() % limit; }
    // Low byte first; the two reads are sequenced, so every compiler takes them in this order.
    std::uint16_t Word() {
        const unsigned low = Byte();
        const unsigned high = Byte();
        return static_cast<std::uint16_t>(low | high << 8);
    }
    // Up to `maxBytes` bytes, the length taken from the input first.
    std::string Bytes(std::size_t maxBytes) {
        std::size_t n = Word() % (maxBytes + 1);
        if (n > size_ - at_) n = size_ - at_;
        std::string out(reinterpret_cast<const char*>(data_ + at_), n);
        at_ += n;
        return out;
    }
    // A short text: each byte a unit, with 0xD8..0xDF standing for surrogate halves and 0x01
    // for a character outside Latin-1, so encodings and broken pairs are reached.
    std::u16string Text(std::size_t maxUnits) {
        const std::size_t n = Below(static_cast<unsigned>(maxUnits + 1));
        std::u16string out;
        for (std::size_t i = 0; i < n && !Empty(); ++i) {
            const std::uint8_t b = Byte();
            if (b >= 0xD8 && b <= 0xDF)
                out.push_back(static_cast<char16_t>(b << 8 | 0x21));
            else if (b == 0x01)
                out.push_back(u'\u20AC');
            else
                out.push_back(b);
        }
        return out;
    }
    std::string_view Rest() {
        const std::string_view rest(reinterpret_cast<const char*>(data_ + at_), size_ - at_);
        at_ = size_;
        return rest;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

}  // namespace tavrin::testing
