#pragma once
// The lookup table behind IniDocument's reads: names to positions by open addressing, so that
// building it for a file of many keys costs no allocation per name. It holds hashes and
// positions only; whether the name at a position is the one asked for, the caller tells it.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace tavrin {

// Names of sections and keys compare as the platform's reader compares them: ASCII letters
// without regard to case, every other unit as it is ("\u00e9" is not "\u00c9").
bool SameIniName(std::u16string_view a, std::u16string_view b);
// The same for every spelling that SameIniName takes as one, and different per group.
std::uint64_t IniNameHash(std::u16string_view name, std::size_t group);

class IniNameTable {
public:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    // Empties the table, keeping room for `names` without growing.
    void Clear(std::size_t names);
    // The position stored under `group` and `hash` whose name `isName(position)` accepts;
    // npos when there is none.
    template <typename IsName>
    std::size_t Find(std::size_t group, std::uint64_t hash, IsName isName) const {
        if (slots_.empty()) return npos;
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = static_cast<std::size_t>(hash) & mask;; i = (i + 1) & mask) {
            const Slot& slot = slots_[i];
            if (slot.position == npos) return npos;
            if (slot.hash == hash && slot.group == group && isName(slot.position)) {
                return slot.position;
            }
        }
    }
    // Stores `position` unless a position of the same name is stored already: the first wins.
    // True when it was stored.
    template <typename IsName>
    bool Add(std::size_t group, std::uint64_t hash, std::size_t position, IsName isName) {
        if (2 * (used_ + 1) > slots_.size()) Resize(2 * (used_ + 1));
        const std::size_t mask = slots_.size() - 1;
        std::size_t i = static_cast<std::size_t>(hash) & mask;
        for (; slots_[i].position != npos; i = (i + 1) & mask) {
            const Slot& slot = slots_[i];
            if (slot.hash == hash && slot.group == group && isName(slot.position)) return false;
        }
        slots_[i] = Slot{hash, group, position};
        ++used_;
        return true;
    }

private:
    struct Slot {
        std::uint64_t hash = 0;
        std::size_t group = 0;
        std::size_t position = npos;  // npos: a free slot
    };
    void Resize(std::size_t atLeast);
    void Place(const Slot& slot);

    std::vector<Slot> slots_;  // a power of two in size, at most half of it in use
    std::size_t used_ = 0;
};

}  // namespace tavrin
