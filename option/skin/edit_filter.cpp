#include "option/skin/edit_filter.h"

#include <algorithm>

namespace tavrin {
namespace {

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool IsDecimal(char16_t c) { return IsDigit(c) || c == u'.' || c == u','; }
bool IsHex(char16_t c) { return IsDigit(c) || (c >= u'A' && c <= u'F'); }

template <class Allowed>
bool Keep(std::u16string& text, Allowed allowed) {
    const auto end = std::remove_if(text.begin(), text.end(), [&](char16_t c) { return !allowed(c); });
    const bool changed = end != text.end();
    text.erase(end, text.end());
    return changed;
}

}  // namespace

std::optional<std::u16string> FilterEditText(std::u16string_view text, const EditFilters& filters) {
    std::u16string kept(text);
    bool changed = false;
    if (filters.decimal) changed |= Keep(kept, IsDecimal);
    if (filters.hex) changed |= Keep(kept, IsHex);
    if (!changed) return std::nullopt;
    return kept;
}

SkinRect CentredFormattingRect(const SkinRect& client, int externalLeading, int textHeight,
                               DisplayScale scale) {
    const int down = (client.Height() - externalLeading - textHeight) / 2;
    const int right = scale.Px(2);
    return SkinRect{client.left + right, client.top + down, client.right + right, client.bottom + down};
}

}  // namespace tavrin
