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

struct StoredRecord {
    std::size_t position;
    std::u16string_view value;
};

// The keys of the section that name a position below `number`, in increasing order. Records
// are the keys "0" up to the count less one, so these are all the records the file can hold,
// however large a damaged count is, and they come in the order a walk up to the count meets them.
std::vector<StoredRecord> StoredRecords(const std::vector<IniDocument::KeyView>& keys, std::size_t number) {
    std::vector<StoredRecord> records;
    records.reserve(keys.size());
    for (const IniDocument::KeyView& key : keys) {
        const std::u16string_view name = key.name;
        // Only the spelling that Decimal gives: no sign, no leading zero, at most ten digits.
        if (!key.hasValue || name.empty() || name.size() > 10) continue;
        if (name.size() > 1 && name[0] == u'0') continue;
        std::uint64_t position = 0;  // ten digits overflow a 32-bit size_t
        bool digits = true;
        for (const char16_t c : name) {
            digits = digits && c >= u'0' && c <= u'9';
            position = position * 10 + static_cast<std::uint64_t>(c - u'0');
        }
        if (digits && position < number) {
            records.push_back(StoredRecord{static_cast<std::size_t>(position), key.value});
        }
    }
    std::sort(records.begin(), records.end(),
              [](const StoredRecord& a, const StoredRecord& b) { return a.position < b.position; });
    return records;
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
    for (const StoredRecord& stored :
         StoredRecords(document.Keys(kSection), static_cast<std::size_t>(number))) {
        MacroRecord record{};
        if (!IniDocument::DecodeStruct(stored.value, &record, sizeof record)) continue;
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
