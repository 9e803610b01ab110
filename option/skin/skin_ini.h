#pragma once
// A window's skin description file: which pictures draw the window ("SCREEN") and where its
// buttons sit ("BUTTONPOS"). Values come through a SkinStringReader, so the model reads a
// file through the platform's profile-string functions in the programs and a table in tests.
#include <cstddef>
#include <string>
#include <string_view>

#include "option/skin/position_entry.h"

namespace tavrin {

// Every value is read as at most this many units; longer values are cut.
inline constexpr std::size_t kSkinValueUnits = 4095;

class SkinStringReader {
public:
    virtual ~SkinStringReader() = default;
    // The value of `key` in `section` of the file at `path`; empty when the file, the section
    // or the key is missing.
    virtual std::u16string ReadString(std::u16string_view path, std::u16string_view section,
                                      std::u16string_view key) const = 0;
};

enum class SkinFolderKind {
    Skin,    // the skin folder itself
    Button,  // its "Button\" folder, home of the key-assignment dialogs' skins
};

// `skinFolder` (ending in a backslash) or its "Button\" folder.
std::u16string SkinFolderPath(std::u16string_view skinFolder, SkinFolderKind kind);

// folder + name. A name that starts with "button\" in any spelling of its case is written with
// "Button\", so that one folder serves both spellings on a case-sensitive file system too.
std::u16string SkinFilePath(std::u16string_view folder, std::u16string_view name);

// Full paths of the five pictures of "SCREEN"; a path is empty when its key is missing or empty.
struct ScreenPictures {
    std::u16string mask;
    std::u16string normal;
    std::u16string over;
    std::u16string down;
    std::u16string disable;
};

class SkinIni {
public:
    // The file `fileName` in `folder`; pictures named by the file are relative to the folder the
    // file lies in (so "button\x.ini" below the skin folder has its pictures in "Button\").
    SkinIni(const SkinStringReader& reader, std::u16string_view folder, std::u16string_view fileName);

    const std::u16string& Path() const { return path_; }
    const std::u16string& Folder() const { return folder_; }

    std::u16string Read(std::u16string_view section, std::u16string_view key) const;
    ScreenPictures ReadScreen() const;
    // The picture path of "SCREEN" `key`, or empty.
    std::u16string PicturePath(std::u16string_view key) const;
    // "BUTTONPOS" entry `number` (the key is the decimal number without leading zeros).
    PositionEntry ButtonPosition(int number) const;
    PositionEntry Position(std::u16string_view section, std::u16string_view key) const;

private:
    const SkinStringReader& reader_;
    std::u16string path_;
    std::u16string folder_;
};

}  // namespace tavrin
