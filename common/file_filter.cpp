#include "common/file_filter.h"

namespace tavrin {

std::u16string NulSeparatedFilter(std::u16string_view barSeparated) {
    std::u16string filter(barSeparated);
    for (char16_t& unit : filter) {
        if (unit == u'|') unit = u'\0';
    }
    // Ended by two NULs: the last part's own and the list's.
    if (filter.empty() || filter.back() != u'\0') filter.push_back(u'\0');
    filter.push_back(u'\0');
    return filter;
}

}  // namespace tavrin
