#pragma once
// "config.ini" in the program's own folder, read with the platform's 8-bit profile functions:
// the file is shared with the device service, which writes it in the system code page (or in
// UTF-16, which those functions also read).
#include <windows.h>

#include <optional>
#include <string>

#include "osd/osd_appearance.h"
#include "osd/osd_display.h"

namespace tavrin::osd {

class OsdConfigFile {
public:
    // The file "config.ini" beside the running program.
    static OsdConfigFile BesideProgram();
    explicit OsdConfigFile(std::string path) : path_(std::move(path)) {}

    const std::string& Path() const { return path_; }
    // "OSDSetting"/"config" when it holds a 340-byte record with a good checksum.
    std::optional<OsdSettingRecord> ReadSettingRecord() const;
    std::u16string ReadMessageText() const;
    MacroSlot ReadMacroSlot() const;

private:
    std::u16string ReadText(const char* section, const char* key) const;

    std::string path_;
};

}  // namespace tavrin::osd
