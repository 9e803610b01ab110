#pragma once
// The program folder the stand-in serves, where Option.exe, OSD.exe, config.ini and the log
// live, and the configuration and profile files its image is filled from.
#include <windows.h>

#include <string>

#include "common/language.h"
#include "common/win32/language_library.h"
#include "option/settings/config_file.h"
#include "option/settings/settings_block.h"
#include "option/settings/win32/ansi_codec.h"
#include "option/settings/win32/win32_file_store.h"

namespace tavrin::monitor {

class ServedFolder {
public:
    // `folder` empty: the folder of Monitor.exe.
    explicit ServedFolder(const std::u16string& folder);
    ServedFolder(const ServedFolder&) = delete;
    ServedFolder& operator=(const ServedFolder&) = delete;

    // The full path, with a trailing backslash.
    const std::wstring& Path() const { return path_; }
    std::wstring File(const wchar_t* name) const { return path_ + name; }

    // What the folder's files hold, defaults where they are missing (image_fill.h).
    void FillImage(SettingsBlock& image) const;
    // One key of config.ini through the platform's profile functions, as the device service
    // writes it; false when it could not be written.
    bool WriteConfig(const char* section, const char* key, const std::wstring& value) const;
    bool WriteConfigStruct(const char* section, const char* key, void* data, UINT bytes) const;

private:
    SettingsFiles Files() const;

    std::wstring path_;
    // The folder's lan.dll, as Option reads it: a profile the files lack gets the same default
    // name in the image the stand-in serves as Option would give it.
    LanguageLibrary language_;
    AnsiCodePageCodec codec_;
    Win32FileStore store_;
};

}  // namespace tavrin::monitor
