#include "option/skin/skin_ini.h"

#include <string>

namespace tavrin {
namespace {

bool StartsWithButtonFolder(std::u16string_view name) {
    constexpr std::u16string_view folder = u"button\\";
    if (name.size() < folder.size()) return false;
    for (std::size_t i = 0; i < folder.size(); ++i) {
        char16_t c = name[i];
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
        if (c != folder[i]) return false;
    }
    return true;
}

std::u16string Decimal(int number) {
    const std::string digits = std::to_string(number);
    return std::u16string(digits.begin(), digits.end());
}

}  // namespace

std::u16string SkinFolderPath(std::u16string_view skinFolder, SkinFolderKind kind) {
    std::u16string folder(skinFolder);
    if (kind == SkinFolderKind::Button) folder += u"Button\\";
    return folder;
}

std::u16string SkinFilePath(std::u16string_view folder, std::u16string_view name) {
    std::u16string path(folder);
    if (StartsWithButtonFolder(name)) {
        path += u"Button\\";
        name.remove_prefix(7);
    }
    path += name;
    return path;
}

SkinIni::SkinIni(const SkinStringReader& reader, std::u16string_view folder, std::u16string_view fileName)
    : reader_(reader), path_(SkinFilePath(folder, fileName)) {
    const std::size_t slash = path_.find_last_of(u"\\/");
    folder_ = slash == std::u16string::npos ? std::u16string() : path_.substr(0, slash + 1);
}

std::u16string SkinIni::Read(std::u16string_view section, std::u16string_view key) const {
    std::u16string value = reader_.ReadString(path_, section, key);
    if (value.size() > kSkinValueUnits) value.resize(kSkinValueUnits);
    return value;
}

std::u16string SkinIni::PicturePath(std::u16string_view key) const {
    const std::u16string value = Read(u"SCREEN", key);
    return value.empty() ? std::u16string() : SkinFilePath(folder_, value);
}

ScreenPictures SkinIni::ReadScreen() const {
    return ScreenPictures{PicturePath(u"Mask"), PicturePath(u"Normal"), PicturePath(u"Over"),
                          PicturePath(u"Down"), PicturePath(u"Disable")};
}

PositionEntry SkinIni::ButtonPosition(int number) const { return Position(u"BUTTONPOS", Decimal(number)); }

PositionEntry SkinIni::Position(std::u16string_view section, std::u16string_view key) const {
    return ParsePositionEntry(Read(section, key));
}

}  // namespace tavrin
