#include "option/settings/win32/ansi_codec.h"

#include <windows.h>

#include <string>

#include "common/win32/trace.h"

namespace tavrin {
namespace {

void ReportFailure(const wchar_t* function) { TraceFailure(function, GetLastError(), L"the ANSI code page"); }

}  // namespace

// One conversion call per text: no code page yields more UTF-16 units than it has bytes, and
// none needs more than four bytes for one unit.
std::u16string AnsiCodePageCodec::Decode(std::string_view bytes) const {
    if (bytes.empty()) return {};
    const int length = static_cast<int>(bytes.size());
    std::u16string text(bytes.size(), u'\0');
    const int units =
        MultiByteToWideChar(CP_ACP, 0, bytes.data(), length, reinterpret_cast<wchar_t*>(text.data()), length);
    if (units <= 0) {
        ReportFailure(L"MultiByteToWideChar");
        return {};
    }
    text.resize(static_cast<std::size_t>(units));
    return text;
}

bool AnsiCodePageCodec::Encode(std::u16string_view text, std::string& out) const {
    if (text.empty()) return true;
    const auto* wide = reinterpret_cast<const wchar_t*>(text.data());
    const int length = static_cast<int>(text.size());
    // A character without its own form in the code page must not become a look-alike or '?'.
    const bool utf8 = GetACP() == CP_UTF8;
    const DWORD flags = utf8 ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS;
    BOOL usedDefault = FALSE;
    const std::size_t at = out.size();
    const int room = 4 * length;
    out.resize(at + static_cast<std::size_t>(room));
    const int size = WideCharToMultiByte(CP_ACP, flags, wide, length, out.data() + at, room, nullptr,
                                         utf8 ? nullptr : &usedDefault);
    if (size <= 0 || usedDefault) {
        out.resize(at);
        return false;
    }
    out.resize(at + static_cast<std::size_t>(size));
    return true;
}

}  // namespace tavrin
