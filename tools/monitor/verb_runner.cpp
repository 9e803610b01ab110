#include "tools/monitor/verb_runner.h"

#include <memory>

#include "common/osd_protocol.h"
#include "common/wide_text.h"
#include "common/win32/handles.h"
#include "common/win32/trace.h"
#include "option/device/device_channel.h"
#include "tools/monitor/device_edits.h"
#include "tools/monitor/option_window.h"

namespace tavrin::monitor {
namespace {

// Nothing when the file cannot be read or is not exactly one image long.
std::unique_ptr<SettingsBlock> ReadImageFile(const std::u16string& path) {
    FileHandle file(CreateFileW(ToWide(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
        TraceFailure(L"CreateFileW");
        return nullptr;
    }
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.Get(), &size) || size.QuadPart != sizeof(SettingsBlock)) return nullptr;
    auto loaded = std::make_unique<SettingsBlock>();
    DWORD read = 0;
    if (!ReadFile(file.Get(), loaded.get(), sizeof(SettingsBlock), &read, nullptr) ||
        read != sizeof(SettingsBlock))
        return nullptr;
    return loaded;
}

}  // namespace

int VerbRunner::Run(const VerbCommand& command) {
    switch (command.verb) {
    case Verb::Quit: window_.Close(); return kVerbDone;
    case Verb::Ping: return kVerbDone;
    case Verb::Profile: return SwitchProfile(command.number);
    case Verb::Keyboard: return ChangeKeyboard(command.fields);
    case Verb::Reload: return ReplaceImage(command.text, MSG_SETTINGS_RELOAD);
    case Verb::Changed: return ReplaceImage(command.text, MSG_SETTINGS_CHANGED);
    case Verb::Message: return ShowMessage(command.text);
    case Verb::Macro: return ShowMacro(command.number, command.text);
    case Verb::OsdAppearance:
        osd_.Post(kOsdAppearanceRequest, 0,
                  MAKELPARAM(static_cast<WORD>(command.second), static_cast<WORD>(command.number)));
        return kVerbDone;
    case Verb::OsdClear: osd_.Post(kOsdShowRequest, kOsdRemove, 0); return kVerbDone;
    case Verb::OsdClose: osd_.Post(kOsdShowRequest, kOsdClose, 0); return kVerbDone;
    case Verb::OsdSetting: return WriteOsdSetting(command.number, command.second);
    case Verb::AbandonMutex: return area_.AbandonMutex() ? kVerbDone : kVerbFailed;
    case Verb::DropMutex: area_.DropMutex(); return kVerbDone;
    case Verb::RestoreMutex: return area_.RestoreMutex() ? kVerbDone : kVerbFailed;
    case Verb::ShortMapping: return ReplaceMapping(static_cast<DWORD>(command.number));
    case Verb::FullMapping: return ReplaceMapping(static_cast<DWORD>(sizeof(SettingsBlock)));
    case Verb::ReplyDelay: replyDelay_ = command.replyDelay; return kVerbDone;
    }
    return kVerbRejected;
}

int VerbRunner::SwitchProfile(int profile) {
    if (!area_.Lock()) return kVerbFailed;
    area_.TakeArea();
    SwitchDeviceProfile(area_.Image(), profile);
    area_.PutArea();
    area_.Unlock();
    PostToOption(MSG_DEVICE_CHANGED);
    osd_.Post(kOsdShowRequest, kOsdProfile, MAKELPARAM(0, profile));
    return kVerbDone;
}

int VerbRunner::ChangeKeyboard(const std::vector<std::pair<DeviceField, int>>& fields) {
    if (!area_.Lock()) return kVerbFailed;
    area_.TakeArea();
    bool ok = true;
    for (const auto& [field, value] : fields) ok = SetDeviceValue(area_.Image(), field, value) && ok;
    area_.PutArea();
    area_.Unlock();
    if (!ok) return kVerbFailed;
    PostToOption(MSG_DEVICE_CHANGED);
    return kVerbDone;
}

int VerbRunner::ReplaceImage(const std::u16string& imageFile, UINT message) {
    if (imageFile.empty()) {
        folder_.FillImage(area_.Image());
    } else if (auto loaded = ReadImageFile(imageFile)) {
        area_.ReplaceImage(std::move(loaded));
    } else {
        return kVerbFailed;
    }
    if (!area_.PublishImage()) return kVerbFailed;
    PostToOption(message);
    return kVerbDone;
}

// The keys go into config.ini before the request, since OSD reads them when it arrives.
int VerbRunner::ShowMessage(const std::u16string& text) {
    if (!folder_.WriteConfig(kOsdMessageSection, kOsdMessageKey, ToWide(text))) return kVerbFailed;
    osd_.Post(kOsdShowRequest, kOsdMessage, 0);
    return kVerbDone;
}

int VerbRunner::ShowMacro(int number, const std::u16string& name) {
    if (!folder_.WriteConfig(kOsdMacroSection, kOsdMacroNumberKey, std::to_wstring(number)) ||
        !folder_.WriteConfig(kOsdMacroSection, kOsdMacroNameKey, ToWide(name)))
        return kVerbFailed;
    osd_.Post(kOsdShowRequest, kOsdMacro, 0);
    return kVerbDone;
}

int VerbRunner::WriteOsdSetting(int colour, int transparency) {
    OsdRecord record = MakeOsdRecord(colour, transparency);
    if (!folder_.WriteConfigStruct(kOsdSettingSection, kOsdSettingKey, record.data(),
                                   static_cast<UINT>(record.size())))
        return kVerbFailed;
    return kVerbDone;
}

int VerbRunner::ReplaceMapping(DWORD bytes) {
    const bool fresh = area_.CreateArea(bytes);
    const bool published = area_.PublishImage();
    return fresh && published ? kVerbDone : kVerbFailed;
}

}  // namespace tavrin::monitor
