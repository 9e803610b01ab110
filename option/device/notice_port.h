#pragma once
// The one message box of the device channel goes through this port, so that the Win32 shell
// shows it and tests only record it.
#include <string>
#include <string_view>

namespace tavrin {

class NoticePort {
public:
    virtual ~NoticePort() = default;
    virtual void ShowNotice(std::u16string_view text) = 0;
};

inline constexpr std::u16string_view kViewNotMappedNotice = u"Could not map view of file.";

// A language string with its "%s" filled in. A missing string still says what it is about:
// the value alone.
inline std::u16string FillIn(std::u16string_view pattern, std::u16string_view value) {
    const std::size_t at = pattern.find(u"%s");
    if (at == std::u16string_view::npos) return pattern.empty() ? std::u16string(value) : std::u16string(pattern);
    std::u16string text(pattern.substr(0, at));
    text += value;
    text += pattern.substr(at + 2);
    return text;
}

}  // namespace tavrin
