#pragma once
// The one message box of the device channel goes through this port, so that the Win32 shell
// shows it and tests only record it.
#include <string_view>

namespace tavrin {

class NoticePort {
public:
    virtual ~NoticePort() = default;
    virtual void ShowNotice(std::u16string_view text) = 0;
};

inline constexpr std::u16string_view kViewNotMappedNotice = u"Could not map view of file.";

}  // namespace tavrin
