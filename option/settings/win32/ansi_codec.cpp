#include "option/settings/win32/ansi_codec.h"

#include <windows.h>

#include <string>

namespace tavrin {
namespace {

void ReportFailure(const wchar_t* function) {
    const DWORD error = GetLastError();
    const std::wstring line =
        std::wstring(L"AnsiCodePageCodec: ") + function + L" failed, GetLastError=" +
        std::to_wstring(error) + L"\n";
    OutputDebugStringW(line.c_str());
}

}  // namespace

std::u16string AnsiCodePageCodec::Decode(std::string_view bytes) const {
    if (bytes.empty()) return {};
    const int length = static_cast<int>(bytes.size());
    const int units = MultiByteToWideChar(CP_ACP, 0, bytes.data(), length, nullptr, 0);
    if (units <= 0) {
        ReportFailure(L"MultiByteToWideChar");
        return {};
    }
    std::u16string text(static_cast<std::size_t>(units), u'\0');
    MultiByteToWideChar(CP_ACP, 0, bytes.data(), length, reinterpret_cast<wchar_t*>(text.data()),
                        units);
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
    BOOL* used = utf8 ? nullptr : &usedDefault;
    const int size = WideCharToMultiByte(CP_ACP, flags, wide, length, nullptr, 0, nullptr, used);
    if (size <= 0 || usedDefault) return false;
    const std::size_t at = out.size();
    out.resize(at + static_cast<std::size_t>(size));
    if (WideCharToMultiByte(CP_ACP, flags, wide, length, out.data() + at, size, nullptr, used) !=
        size) {
        ReportFailure(L"WideCharToMultiByte");
        out.resize(at);
        return false;
    }
    return true;
}

}  // namespace tavrin
