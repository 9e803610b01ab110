#include "option/app/start_up_failure.h"

#include <string_view>

#include "lan/string_numbers.h"

namespace tavrin {
namespace {

std::u16string_view FixedReason(unsigned reasonString) {
    switch (reasonString) {
    case kOutOfMemoryReasonString: return u"there is not enough memory";
    case kMainWindowFailedReasonString: return u"its window could not be made from the skin files";
    default: return u"an unexpected error occurred";
    }
}

}  // namespace

std::u16string StartUpFailureText(const LanguageLookup& language, unsigned reasonString) {
    std::u16string reason = language.Text(reasonString);
    if (reason.empty()) reason = FixedReason(reasonString);
    std::u16string pattern = language.Text(kStartUpFailedString);
    if (pattern.find(u"%s") == std::u16string::npos) pattern = u"TAVRIN VX60 Option cannot start: %s.";
    const std::size_t at = pattern.find(u"%s");
    return pattern.substr(0, at) + reason + pattern.substr(at + 2);
}

}  // namespace tavrin
