#include "option/skin/skin_ini.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>

namespace tavrin {
namespace {

// A file system of skin files: (path, section, key) -> value.
class TableReader final : public SkinStringReader {
public:
    std::map<std::tuple<std::u16string, std::u16string, std::u16string>, std::u16string> values;
    mutable std::u16string lastPath;

    std::u16string ReadString(std::u16string_view path, std::u16string_view section,
                              std::u16string_view key) const override {
        lastPath = path;
        const auto found = values.find({std::u16string(path), std::u16string(section), std::u16string(key)});
        return found == values.end() ? std::u16string() : found->second;
    }
};

constexpr char16_t kSkins[] = u"C:\\Option\\skins\\";

TEST(SkinIniTest, ButtonFolderIsOneFolderInEitherSpelling) {
    struct Case {
        const char16_t* name;
        const char16_t* path;
    };
    const Case cases[] = {
        {u"button\\skin_Keyboard_button.ini", u"C:\\Option\\skins\\Button\\skin_Keyboard_button.ini"},
        {u"Button\\skin_Keyboard_button.ini", u"C:\\Option\\skins\\Button\\skin_Keyboard_button.ini"},
        {u"BUTTON\\skin_Keyboard_button.ini", u"C:\\Option\\skins\\Button\\skin_Keyboard_button.ini"},
        {u"skin_Config.ini", u"C:\\Option\\skins\\skin_Config.ini"},
        {u"buttons\\x.ini", u"C:\\Option\\skins\\buttons\\x.ini"},
    };
    for (const Case& c : cases) EXPECT_EQ(SkinFilePath(kSkins, c.name), std::u16string(c.path));
    EXPECT_EQ(SkinFolderPath(kSkins, SkinFolderKind::Button), u"C:\\Option\\skins\\Button\\");
    EXPECT_EQ(SkinFolderPath(kSkins, SkinFolderKind::Skin), kSkins);
}

TEST(SkinIniTest, PicturesAreRelativeToTheFolderOfTheFile) {
    TableReader reader;
    const std::u16string file = u"C:\\Option\\skins\\Button\\skin_Keyboard_button.ini";
    reader.values[{file, u"SCREEN", u"Mask"}] = u"kb_mask.bmp";
    reader.values[{file, u"SCREEN", u"Normal"}] = u"kb_normal.jpg";
    reader.values[{file, u"SCREEN", u"Over"}] = u"";
    const SkinIni ini(reader, kSkins, u"button\\skin_Keyboard_button.ini");
    EXPECT_EQ(ini.Folder(), u"C:\\Option\\skins\\Button\\");
    const ScreenPictures pictures = ini.ReadScreen();
    EXPECT_EQ(pictures.mask, u"C:\\Option\\skins\\Button\\kb_mask.bmp");
    // Appended unchanged: no extension is added or replaced.
    EXPECT_EQ(pictures.normal, u"C:\\Option\\skins\\Button\\kb_normal.jpg");
    // Missing and empty keys leave the picture empty rather than naming the folder.
    EXPECT_EQ(pictures.over, u"");
    EXPECT_EQ(pictures.down, u"");
}

TEST(SkinIniTest, ButtonPositionsAreReadByDecimalKey) {
    TableReader reader;
    const std::u16string file = u"C:\\Option\\skins\\skin_Config.ini";
    reader.values[{file, u"BUTTONPOS", u"19"}] = u"BUTTON_EXIT,277,4,22,22,";
    reader.values[{file, u"BUTTONPOS", u"1"}] = u"garbage";
    const SkinIni ini(reader, kSkins, u"skin_Config.ini");
    EXPECT_EQ(ini.ButtonPosition(19).rect, (SkinRect{277, 4, 299, 26}));
    EXPECT_EQ(ini.ButtonPosition(1).rect, (SkinRect{}));
    EXPECT_EQ(ini.ButtonPosition(2).rect, (SkinRect{}));  // missing key: an invisible button
}

TEST(SkinIniTest, LongValuesAreCut) {
    TableReader reader;
    const std::u16string file = u"C:\\Option\\skins\\skin_main.ini";
    reader.values[{file, u"SCREEN", u"Normal"}] = std::u16string(5000, u'a');
    const SkinIni ini(reader, kSkins, u"skin_main.ini");
    EXPECT_EQ(ini.Read(u"SCREEN", u"Normal").size(), kSkinValueUnits);
}

}  // namespace
}  // namespace tavrin
