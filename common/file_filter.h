#pragma once
// The platform's file dialogs take their file types as pairs of texts (what the user reads, the
// patterns), each text ended by a NUL and the list by one more. Filters are written with '|'
// where the NULs go.
#include <string>
#include <string_view>

namespace tavrin {

// Each '|' becomes a NUL, and the list ends with two NULs whether or not the last part had its
// closing '|'. Both NULs lie inside the string, so data() + size() is a third.
std::u16string NulSeparatedFilter(std::u16string_view barSeparated);

}  // namespace tavrin
