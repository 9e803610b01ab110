#include "option/skin/win32/profile_skin_reader.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <string>

#include "common/wide_text.h"
#include "testing/scratch_folder.h"

namespace tavrin {
namespace {

std::u16string PlatformRead(const std::wstring& path, const wchar_t* section, const wchar_t* key) {
    std::wstring value(kSkinValueUnits + 1, L'\0');
    const DWORD length = GetPrivateProfileStringW(section, key, L"", value.data(),
                                                  static_cast<DWORD>(value.size()), path.c_str());
    return FromWide(std::wstring_view(value.data(), length));
}

void Write(const std::wstring& path, const std::string& text) {
    std::ofstream(path.c_str(), std::ios::binary) << text;
}

// Whatever the file holds, the section read once gives each key what a platform read of the key
// gives.
TEST(ProfileSkinReaderTest, EveryKeyReadsAsThePlatformReadsIt) {
    const testing::ScratchFolder scratch;
    const std::wstring path = scratch.Prefix() + L"skin.ini";
    const std::string longValue(5000, 'x');
    Write(path,
          "; a comment\r\n"
          "[SCREEN]\r\n"
          "Normal=normal.bmp\r\n"
          "  Over  =  over.bmp  \r\n"
          "Quoted=\"with quotes\"\r\n"
          "Single='single'\r\n"
          "HalfQuoted=\"open\r\n"
          "Empty=\r\n"
          "NoValue\r\n"
          "; 7=commented\r\n"
          "Twice=first\r\n"
          "twice=second\r\n"
          "Equals=a=b\r\n"
          "Long=" + longValue + "\r\n"
          "[buttonpos]\r\n"
          "1=Ok,10,20,30,40,Tip\r\n"
          "12=x,1,2,3,4\r\n"
          "[ButtonPos]\r\n"
          "13=later section\r\n");
    const ProfileSkinReader reader;
    const struct {
        const wchar_t* section;
        const wchar_t* key;
    } cases[] = {
        {L"SCREEN", L"Normal"},     {L"screen", L"NORMAL"}, {L"SCREEN", L"Over"},    {L"SCREEN", L"Quoted"},
        {L"SCREEN", L"Single"},     {L"SCREEN", L"HalfQuoted"}, {L"SCREEN", L"Empty"}, {L"SCREEN", L"NoValue"},
        {L"SCREEN", L"; 7"},        {L"SCREEN", L"Twice"},  {L"SCREEN", L"Equals"},  {L"SCREEN", L"Long"},
        {L"SCREEN", L"Missing"},    {L"BUTTONPOS", L"1"},   {L"BUTTONPOS", L"12"},   {L"BUTTONPOS", L"13"},
        {L"Nowhere", L"1"},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(reader.ReadString(FromWide(path), FromWide(each.section), FromWide(each.key)),
                  PlatformRead(path, each.section, each.key))
            << ToWide(FromWide(each.section)) << L" " << each.key;
    }
    EXPECT_EQ(reader.ReadString(FromWide(path), u"SCREEN", u"Normal"), u"normal.bmp");
    EXPECT_EQ(reader.ReadString(FromWide(scratch.Prefix() + L"missing.ini"), u"SCREEN", u"Normal"), u"");
}

// A file written again after a read gives its new values.
TEST(ProfileSkinReaderTest, AFileWrittenAgainIsReadAgain) {
    const testing::ScratchFolder scratch;
    const std::wstring path = scratch.Prefix() + L"skin.ini";
    Write(path, "[SCREEN]\r\nNormal=old.bmp\r\n");
    const ProfileSkinReader reader;
    EXPECT_EQ(reader.ReadString(FromWide(path), u"SCREEN", u"Normal"), u"old.bmp");
    Write(path, "[SCREEN]\r\nNormal=the new one.bmp\r\n");
    EXPECT_EQ(reader.ReadString(FromWide(path), u"SCREEN", u"Normal"), u"the new one.bmp");
}

}  // namespace
}  // namespace tavrin
