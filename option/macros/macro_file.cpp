#include "option/macros/macro_file.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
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

// The keys of the section that name a position, in increasing order, each with its value.
// Records are the keys "0" up to the count less one, but a damaged count must neither hide
// records nor make the load walk up to two billion absent keys: every such key is taken.
std::vector<StoredRecord> StoredRecords(const std::vector<IniDocument::KeyView>& keys, std::size_t& others) {
    std::vector<StoredRecord> records;
    records.reserve(keys.size());
    for (const IniDocument::KeyView& key : keys) {
        const std::u16string_view name = key.name;
        // Only the spelling that Decimal gives: no sign, no leading zero, at most ten digits.
        bool position = key.hasValue && !name.empty() && name.size() <= 10 && !(name.size() > 1 && name[0] == u'0');
        std::uint64_t value = 0;  // ten digits overflow a 32-bit size_t
        for (const char16_t c : name) {
            position = position && c >= u'0' && c <= u'9';
            value = value * 10 + static_cast<std::uint64_t>(c - u'0');
        }
        if (position && value <= 0xFFFFFFFFu) {
            records.push_back(StoredRecord{static_cast<std::size_t>(value), key.value});
        } else if (!NamesMatch(kNumberKey, name)) {
            ++others;
        }
    }
    std::sort(records.begin(), records.end(),
              [](const StoredRecord& a, const StoredRecord& b) { return a.position < b.position; });
    return records;
}

bool OnlyBlanks(std::string_view bytes) {
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
}

// A file that holds macros the load cannot read must outlive the save that follows every load
// at start-up: it moves to "sequence.dat.unreadable", or the first of ".unreadable.1", ".2" ...
// that is free, so that no earlier one is lost either. False when it keeps its name (locked, no
// right to the folder): then nothing may replace it.
bool MoveAside(const IniFile& file) {
    constexpr int kTries = 1000;
    for (int n = 0; n < kTries; ++n) {
        // Built by appending, which GCC 12's -Wrestrict does not misread.
        std::string suffix = ".unreadable";
        if (n > 0) suffix.append(".").append(std::to_string(n));
        std::filesystem::path aside = file.Path();
        aside += suffix;
        switch (file.Ports().store.Rename(file.Path(), aside)) {
        case RenameResult::Renamed: return true;
        case RenameResult::TargetExists: break;
        case RenameResult::Failed: return false;
        }
    }
    return false;
}

// The records of the file that can be read, and whether they are all it holds.
MacroFileLoad ReadMacroFile(const IniFile& file, std::vector<MacroRecord>& records) {
    records.clear();
    std::string bytes;
    switch (file.Ports().store.Read(file.Path(), bytes)) {
    case ReadResult::Read: break;
    case ReadResult::Missing: return MacroFileLoad::Missing;
    case ReadResult::Unreadable: return MoveAside(file) ? MacroFileLoad::KeptAside : MacroFileLoad::Held;
    }
    const IniDocument document = IniDocument::Parse(bytes, file.Ports().codec);
    const std::int32_t number = document.ReadInt(kSection, kNumberKey, -1);
    std::size_t others = 0;
    const std::vector<StoredRecord> stored = StoredRecords(document.Keys(kSection), others);
    for (const StoredRecord& each : stored) {
        MacroRecord record{};
        if (!IniDocument::DecodeStruct(each.value, &record, sizeof record)) continue;
        TerminateText(record.name);
        records.push_back(record);
    }
    // What a save writes: the count, and one readable record under each position below it.
    // An empty file holds nothing to lose.
    const bool whole = (number >= 0 && static_cast<std::size_t>(number) == records.size() &&
                        records.size() == stored.size() && others == 0 &&
                        (records.empty() || stored.back().position + 1 == records.size())) ||
                       (records.empty() && stored.empty() && others == 0 && OnlyBlanks(bytes));
    if (whole) return MacroFileLoad::Whole;
    return MoveAside(file) ? MacroFileLoad::KeptAside : MacroFileLoad::Held;
}

}  // namespace

std::filesystem::path MacroFilePath(const std::filesystem::path& programFolder) {
    return programFolder / "config" / "sequence.dat";
}

MacroFileLoad LoadMacroLibrary(MacroLibrary& library, const IniFile& file) {
    library.FreeMacroLibrary();
    std::vector<MacroRecord> records;
    const MacroFileLoad load = ReadMacroFile(file, records);
    for (const MacroRecord& record : records) library.Append(record);
    return load;
}

MacroFileLoad TakeInMacroFile(MacroLibrary& library, const IniFile& file) {
    std::vector<MacroRecord> records;
    const MacroFileLoad load = ReadMacroFile(file, records);
    for (const MacroRecord& record : records) {
        if (!MacroNameExists(library, TrimmedName(TextIn(record.name)))) library.Append(record);
    }
    return load;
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
