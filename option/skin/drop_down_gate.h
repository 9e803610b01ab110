#pragma once
// The rule that keeps a drop-down from reopening at once: the click that closes a menu by
// landing on its anchor button would otherwise open it again. One gate serves every drop-down
// of the program, since a click on any anchor can be the one that closed a menu.
#include <cstdint>
#include <optional>

namespace tavrin {

class DropDownGate {
public:
    static constexpr std::uint32_t kQuietMs = 200;

    // True when no menu has closed yet or more than kQuietMs have passed since the last one
    // did. Tick counts wrap after 49.7 days; the difference is taken modulo 2^32.
    bool MayOpen(std::uint32_t nowMs) const {
        return !lastClosed_ || static_cast<std::uint32_t>(nowMs - *lastClosed_) > kQuietMs;
    }
    void Closed(std::uint32_t nowMs) { lastClosed_ = nowMs; }

private:
    std::optional<std::uint32_t> lastClosed_;
};

}  // namespace tavrin
