#include "option/macros/macro_file.h"

#include <algorithm>
#include <string>

#include "option/settings/text_field.h"

namespace tavrin {
namespace {

constexpr std::u16string_view kSection = u"Macros";
constexpr std::u16string_view kNumberKey = u"number";

std::u16string Decimal(std::size_t value) {
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

}  // namespace

std::filesystem::path MacroFilePath(const std::filesystem::path& programFolder) {
    return programFolder / "config" / "sequence.dat";
}

void LoadMacroLibrary(MacroLibrary& library, const IniFile& file) {
    library.FreeMacroLibrary();
    std::string bytes;
    if (file.Ports().store.Read(file.Path(), bytes) != ReadResult::Read) return;
    const IniDocument document = IniDocument::Parse(bytes, file.Ports().codec);
    const std::int32_t number = document.ReadInt(kSection, kNumberKey, -1);
    if (number <= 0) return;
    // Every record takes more than 600 bytes of the file, so a count beyond that can only be
    // damage: it must not make the load walk billions of absent keys.
    const std::size_t possible = bytes.size() / 600 + 1;
    const std::size_t count = std::min<std::size_t>(static_cast<std::size_t>(number), possible);
    for (std::size_t i = 0; i < count; ++i) {
        MacroRecord record{};
        if (!document.ReadStruct(kSection, Decimal(i), &record, sizeof record)) continue;
        TerminateText(record.name);
        library.Append(record);
    }
}

bool SaveMacroLibrary(const MacroLibrary& library, const IniFile& file) {
    IniDocument document(file.Ports().codec);
    document.WriteInt(kSection, kNumberKey, static_cast<std::int32_t>(library.size()));
    for (std::size_t i = 0; i < library.size(); ++i) {
        document.WriteStruct(kSection, Decimal(i), &library[i], sizeof(MacroRecord));
    }
    std::error_code ignored;
    std::filesystem::create_directories(file.Path().parent_path(), ignored);
    return file.Save(document);
}

MacroRecord& AddEmptyMacro(MacroLibrary& library, std::u16string_view name, const IniFile& file) {
    MacroRecord& record = AppendEmptyMacro(library, name);
    SaveMacroLibrary(library, file);
    return record;
}

}  // namespace tavrin
