#include "option/skin/win32/profile_skin_reader.h"

#include <windows.h>

#include <cwchar>
#include <string>
#include <vector>

#include "common/wide_text.h"

namespace tavrin {
namespace {

std::u16string Lowered(std::u16string_view text) {
    std::wstring wide = ToWide(text);
    if (!wide.empty()) CharLowerBuffW(wide.data(), static_cast<DWORD>(wide.size()));
    return FromWide(wide);
}

// The section's lines "key=value", each ending in a null, the whole list in a second one.
std::vector<wchar_t> SectionLines(const std::wstring& path, const std::wstring& section) {
    std::vector<wchar_t> lines(16384);
    for (;;) {
        const DWORD length =
            GetPrivateProfileSectionW(section.c_str(), lines.data(), static_cast<DWORD>(lines.size()), path.c_str());
        // A list that did not fit comes back cut, two short of the buffer's size.
        if (length + 2 < lines.size() || lines.size() >= (1u << 24)) {
            lines.resize(length + 1);
            lines[length] = L'\0';
            return lines;
        }
        lines.resize(lines.size() * 2);
    }
}

// The value as GetPrivateProfileStringW gives it: without the quotes that enclose it.
std::wstring_view Unquoted(std::wstring_view value) {
    if (value.size() >= 2 && (value.front() == L'"' || value.front() == L'\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

std::wstring_view Trimmed(std::wstring_view text) {
    const auto blank = [](wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

std::u16string PlatformRead(const std::wstring& path, std::u16string_view section, std::u16string_view key) {
    wchar_t value[kSkinValueUnits + 1] = {};
    const DWORD length = GetPrivateProfileStringW(ToWide(section).c_str(), ToWide(key).c_str(), L"", value,
                                                  static_cast<DWORD>(kSkinValueUnits + 1), path.c_str());
    return FromWide(std::wstring_view(value, length));
}

}  // namespace

std::u16string ProfileSkinReader::ReadString(std::u16string_view path, std::u16string_view section,
                                             std::u16string_view key) const {
    const std::wstring widePath = ToWide(path);
    // The section's list leaves out comment lines, which a read of the key still finds.
    if (!key.empty() && key.front() == u';') return PlatformRead(widePath, section, key);
    WIN32_FILE_ATTRIBUTE_DATA attributes{};
    if (!GetFileAttributesExW(widePath.c_str(), GetFileExInfoStandard, &attributes)) return {};
    const auto join = [](DWORD high, DWORD low) { return (static_cast<unsigned long long>(high) << 32) | low; };
    const unsigned long long written =
        join(attributes.ftLastWriteTime.dwHighDateTime, attributes.ftLastWriteTime.dwLowDateTime);
    const unsigned long long size = join(attributes.nFileSizeHigh, attributes.nFileSizeLow);

    Section& cached = sections_[Lowered(path) + u'\n' + Lowered(section)];
    // A file written since (a test's, an installer's) is read again.
    if (!cached.read || cached.written != written || cached.size != size) {
        cached.values.clear();
        cached.read = true;
        cached.written = written;
        cached.size = size;
        const std::vector<wchar_t> lines = SectionLines(widePath, ToWide(section));
        for (const wchar_t* line = lines.data(); *line != L'\0'; line += std::wcslen(line) + 1) {
            const std::wstring_view entry(line);
            const std::size_t equals = entry.find(L'=');
            if (equals == std::wstring_view::npos) continue;  // a line without a value names no key
            std::wstring_view value = Unquoted(Trimmed(entry.substr(equals + 1)));
            if (value.size() > kSkinValueUnits) value = value.substr(0, kSkinValueUnits);
            // The first of two equal keys is the one the platform reads.
            cached.values.emplace(Lowered(FromWide(std::wstring(Trimmed(entry.substr(0, equals))))),
                                  FromWide(std::wstring(value)));
        }
    }
    const auto found = cached.values.find(Lowered(key));
    return found != cached.values.end() ? found->second : std::u16string();
}

}  // namespace tavrin
