#include "osd/win32/osd_config.h"

#include "common/osd_protocol.h"
#include "common/win32/trace.h"

namespace tavrin::osd {
namespace {

// Texts in the file are at most 99 characters.
constexpr DWORD kTextBuffer = 100;

std::u16string FromCodePage(const char* text) {
    const int length = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    if (length <= 1) return {};
    std::u16string wide(static_cast<std::size_t>(length), u'\0');
    MultiByteToWideChar(CP_ACP, 0, text, -1, reinterpret_cast<wchar_t*>(wide.data()), length);
    wide.resize(static_cast<std::size_t>(length - 1));
    return wide;
}

}  // namespace

OsdConfigFile OsdConfigFile::BesideProgram() {
    char module[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameA(nullptr, module, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) TraceFailure(L"GetModuleFileNameA");
    std::string folder(module, length < MAX_PATH ? length : 0);
    const auto slash = folder.find_last_of("\\/");
    folder.resize(slash == std::string::npos ? 0 : slash + 1);
    return OsdConfigFile(folder + "config.ini");
}

std::optional<OsdSettingRecord> OsdConfigFile::ReadSettingRecord() const {
    OsdSettingRecord record{};
    if (!GetPrivateProfileStructA(kOsdSettingSection, kOsdSettingKey, &record, sizeof record,
                                  path_.c_str())) {
        return std::nullopt;
    }
    return record;
}

std::u16string OsdConfigFile::ReadText(const char* section, const char* key) const {
    char text[kTextBuffer] = {};
    GetPrivateProfileStringA(section, key, "", text, kTextBuffer, path_.c_str());
    return FromCodePage(text);
}

std::u16string OsdConfigFile::ReadMessageText() const { return ReadText(kOsdMessageSection, kOsdMessageKey); }

MacroSlot OsdConfigFile::ReadMacroSlot() const {
    MacroSlot slot;
    slot.number = GetPrivateProfileIntA(kOsdMacroSection, kOsdMacroNumberKey, 0, path_.c_str());
    slot.name = ReadText(kOsdMacroSection, kOsdMacroNameKey);
    return slot;
}

}  // namespace tavrin::osd
