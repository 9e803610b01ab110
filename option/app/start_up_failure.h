#pragma once
// The message shown when Option cannot start. It must say something even when what failed is
// the language library or the skin, so it has fixed English texts to fall back on.
#include <string>

#include "common/language.h"

namespace tavrin {

// The message for a reason, given as one of the reason strings of lan/string_numbers.h (or any
// other string number whose text says why); the message itself is string 1152.
std::u16string StartUpFailureText(const LanguageLookup& language, unsigned reasonString);

}  // namespace tavrin
