#include "option/macros/macro_file.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "option/settings/text_field.h"

namespace tavrin {
namespace {

constexpr std::u16string_view kSection = u"Macros";
constexpr std::u16string_view kNumberKey = u"number";

std::u16string Decimal(std::size_t value) {
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

// The positions below `number` that a key of the section names, in increasing order. Records
// are the keys "0" up to the count less one, so these are all the records the file can hold,
// however large a damaged count is, and they come in the order a walk up to the count meets them.
std::vector<std::size_t> RecordPositions(const std::vector<std::u16string>& keys,
                                         std::size_t number) {
    std::vector<std::size_t> positions;
    for (const std::u16string& key : keys) {
        // Only the spelling that Decimal gives: no sign, no leading zero, at most ten digits.
        if (key.empty() || key.size() > 10 || (key.size() > 1 && key[0] == u'0')) continue;
        std::uint64_t value = 0;  // ten digits overflow a 32-bit size_t
        bool digits = true;
        for (const char16_t c : key) {
            digits = digits && c >= u'0' && c <= u'9';
            value = value * 10 + static_cast<std::uint64_t>(c - u'0');
        }
        if (digits && value < number) positions.push_back(static_cast<std::size_t>(value));
    }
    std::sort(positions.begin(), positions.end());
    return positions;
}

// A file that holds macros the load cannot read must outlive the save that follows every load
// at start-up: it moves to "sequence.dat.unreadable", or the first of ".unreadable.1", ".2" ...
// that is free, so that no earlier one is lost either. When even that fails the file stays; a
// store that cannot rename it (locked, no right to the folder) cannot replace it either.
void MoveAside(const IniFile& file) {
    constexpr int kTries = 1000;
    for (int n = 0; n < kTries; ++n) {
        // Built by appending, which GCC 12's -Wrestrict does not misread.
        std::string suffix = ".unreadable";
        if (n > 0) suffix.append(".").append(std::to_string(n));
        std::filesystem::path aside = file.Path();
        aside += suffix;
        if (file.Ports().store.Rename(file.Path(), aside) != RenameResult::TargetExists) return;
    }
}

}  // namespace

std::filesystem::path MacroFilePath(const std::filesystem::path& programFolder) {
    return programFolder / "config" / "sequence.dat";
}

void LoadMacroLibrary(MacroLibrary& library, const IniFile& file) {
    library.FreeMacroLibrary();
    std::string bytes;
    switch (file.Ports().store.Read(file.Path(), bytes)) {
        case ReadResult::Read: break;
        case ReadResult::Missing: return;
        case ReadResult::Unreadable: MoveAside(file); return;
    }
    const IniDocument document = IniDocument::Parse(bytes, file.Ports().codec);
    const std::int32_t number = document.ReadInt(kSection, kNumberKey, -1);
    if (number <= 0) return;
    // A damaged count must not make the load walk up to two billion absent keys.
    for (const std::size_t i :
         RecordPositions(document.KeyNames(kSection), static_cast<std::size_t>(number))) {
        MacroRecord record{};
        if (!document.ReadStruct(kSection, Decimal(i), &record, sizeof record)) continue;
        TerminateText(record.name);
        library.Append(record);
    }
    if (library.empty()) MoveAside(file);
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
