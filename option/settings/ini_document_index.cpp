#include "option/settings/ini_document_index.h"

namespace tavrin {
namespace {

char16_t Fold(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 0x20) : c; }

}  // namespace

bool SameIniName(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Fold(a[i]) != Fold(b[i])) return false;
    }
    return true;
}

std::uint64_t IniNameHash(std::u16string_view name, std::size_t group) {
    // FNV-1a over the folded units, then the group, then a final mix so that the low bits, which
    // pick the slot, depend on every unit.
    std::uint64_t h = 0xCBF29CE484222325ull;
    for (const char16_t c : name) {
        h = (h ^ Fold(c)) * 0x100000001B3ull;
    }
    h ^= static_cast<std::uint64_t>(group) * 0x9E3779B97F4A7C15ull;
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    return h;
}

void IniNameTable::Clear(std::size_t names) {
    used_ = 0;
    if (2 * names > slots_.size()) {
        slots_.clear();
        Resize(2 * names);
    } else {
        slots_.assign(slots_.size(), Slot{});
    }
}

void IniNameTable::Resize(std::size_t atLeast) {
    std::size_t size = slots_.empty() ? 16 : 2 * slots_.size();
    while (size < atLeast) size *= 2;
    std::vector<Slot> old(size);
    old.swap(slots_);
    for (const Slot& slot : old) {
        if (slot.position != npos) Place(slot);
    }
}

void IniNameTable::Place(const Slot& slot) {
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = static_cast<std::size_t>(slot.hash) & mask;
    while (slots_[i].position != npos) i = (i + 1) & mask;
    slots_[i] = slot;
}

}  // namespace tavrin
