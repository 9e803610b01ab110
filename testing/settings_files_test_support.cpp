#include "testing/settings_files_test_support.h"

#include <cstring>
#include <fstream>

#include "option/settings/text_field.h"

namespace tavrin::testing {

void FillProfile(ProfileRecord& record, int seed) {
    std::memset(&record, 0, sizeof record);
    static const char16_t* const kNames[] = {
        u"Race \u00e9t\u00e9 ",                                    // blank at the end, Latin-1 letters
        u"\"Quoted\"",                                             // a pair of quotes the reader would strip
        u"\u65e5\u672c\u8a9e \u30d7\u30ed",                        // CJK
        u"\u041f\u0440\u043e\u0444\u0438\u043b\u044c \U0001F3AE",  // Cyrillic, a surrogate pair
        u"  Plain ASCII name",
    };
    SetText(record.ProFileName, kNames[seed % 5]);
    // Seeds 2 and 3 need more than the Western code page; the others fit it.
    std::u16string game = seed == 2 || seed == 3
                              ? u"C:\\Games\\\u0395\u03bb\u03bb\u03b7\u03bd\u03b9\u03ba\u03ac\\"
                              : u"C:\\Program Files\\Caf\u00e9 \u20ac\\";
    game += static_cast<char16_t>(u'A' + seed);
    game += u"\\game.exe";
    SetText(record.GameFile, game);
    record.TotalMacro = kEntryCount;
    std::int32_t* ints[] = {&record.MediaOption, &record.HDDKeyboard,  &record.LtSwitch,
                            &record.LtPulsation, &record.LtEffectType, &record.LtFlag,
                            &record.LtColor,     &record.LtControl,    &record.LtSaving,
                            &record.LtTimeout,   &record.PollingRate,  &record.ReportDelayTimes};
    int n = 0;
    for (std::int32_t* field : ints) {
        *field = seed * 100 + n - (n % 3 == 0 ? 1000 : 0);
        ++n;
    }
    auto* colours = reinterpret_cast<unsigned char*>(record.AColor);
    for (std::size_t i = 0; i < 6 * sizeof record.AColor; ++i) {
        colours[i] = static_cast<unsigned char>(i * 7 + seed);
    }
    for (int i = 0; i < 6; ++i) record.ColorOptions[i] = i + seed;
    for (int i = 0; i < 8; ++i) record.ColorFlag[i] = static_cast<std::uint8_t>((i + seed) & 1);
    for (int i = 0; i < 6; ++i) record.ModifyKey[i] = (i + seed) % 2;
    for (int i = 0; i < kKeyCount; ++i) {
        record.standardkey[i] = static_cast<KeyCode>(DefaultKeyTable[i] ^ seed);
    }
    for (int j = 0; j < kEntryCount; ++j) {
        KeyAssignment& entry = record.MacroKeyInfo[j];
        auto* bytes = reinterpret_cast<unsigned char*>(&entry);
        for (std::size_t i = 0; i < sizeof entry; ++i) {
            bytes[i] = static_cast<unsigned char>(i * 31 + j * 17 + seed);
        }
        entry.key = static_cast<std::uint8_t>(j);
        entry.kind = 6;
    }
}

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteAll(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace tavrin::testing
