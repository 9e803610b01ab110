// The macro file against any content: a load never fails hard, replaces whatever the library
// held, ends every name inside its buffer and yields no more records than the file has lines
// long enough to hold one and its count allows; what was loaded, with records added, saves and
// loads back record for record, and saving it again writes the same bytes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "option/macros/macro_file.h"
#include "option/settings/text_field.h"
#include "testing/memory_file_store.h"

namespace tavrin {
namespace {

const Windows1252Codec kCodec;
// Without a folder, so that the save's making of the folder has nothing to make on the disk.
const std::filesystem::path kPath = "sequence.dat";

// 308 bytes as 616 hexadecimal digits and two of the sum.
constexpr std::size_t kValueDigits = 2 * sizeof(MacroRecord) + 2;

// Lines whose text could hold one record's value: a record needs a line of its own.
std::size_t LongLines(const std::string& file) {
    const bool utf16 = file.size() >= 2 && file[0] == '\xFF' && file[1] == '\xFE';
    const std::size_t unitBytes = utf16 ? 2 : 1;
    std::size_t lines = 0, length = 0;
    for (std::size_t at = utf16 ? 2 : 0; at + unitBytes <= file.size(); at += unitBytes) {
        const unsigned unit =
            utf16 ? static_cast<unsigned char>(file[at]) | static_cast<unsigned char>(file[at + 1]) << 8
                  : static_cast<unsigned char>(file[at]);
        if (unit == '\r' || unit == '\n') {
            lines += length >= kValueDigits ? 1 : 0;
            length = 0;
        } else {
            ++length;
        }
    }
    return lines + (length >= kValueDigits ? 1 : 0);
}

bool SameLibrary(const MacroLibrary& a, const MacroLibrary& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::memcmp(&a[i], &b[i], sizeof(MacroRecord)) != 0) return false;
    return true;
}

MacroRecord RecordFrom(testing::FuzzInput& input) {
    MacroRecord record{};
    const std::u16string name = input.Text(60);
    SetText(record.name, name);
    const std::string raw = input.Bytes(sizeof record - offsetof(MacroRecord, repeatCount));
    std::memcpy(reinterpret_cast<char*>(&record) + offsetof(MacroRecord, repeatCount), raw.data(),
                raw.size());
    return record;
}

}  // namespace
}  // namespace tavrin

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tavrin;
    testing::FuzzInput input(data, size);
    const unsigned state = input.Below(4);  // missing, unreadable, there
    std::vector<MacroRecord> added(input.Below(4));
    for (MacroRecord& record : added) record = RecordFrom(input);
    const std::string file(input.Rest());

    testing::MemoryFileStore store;
    const IniFile macros(kPath, IniPorts{kCodec, store});
    if (state != 0) store.Put(kPath, file);
    if (state == 1) store.MakeUnreadable(kPath);

    MacroLibrary library;
    AppendEmptyMacro(library, u"held before the load");
    const MacroFileLoad load = LoadMacroLibrary(library, macros);
    if (state <= 1) FUZZ_CHECK(library.empty());
    const std::int32_t number = IniDocument::Parse(file, kCodec).ReadInt(u"Macros", u"number", -1);
    // A load that took everything took what the count says; any other kept the file.
    if (load == MacroFileLoad::Whole) FUZZ_CHECK(library.size() == static_cast<std::size_t>(std::max(number, 0)));
    if (state == 2 && load != MacroFileLoad::Whole) FUZZ_CHECK(store.Content(kPath) == nullptr);
    FUZZ_CHECK(library.size() <= LongLines(file));
    for (std::size_t i = 0; i < library.size(); ++i)
        FUZZ_CHECK(TextIn(library[i].name).size() < kMacroRecordNameUnits);

    for (const MacroRecord& record : added) library.Append(record);
    // A file that cannot be read is no file to write over.
    if (state == 1) return 0;
    FUZZ_CHECK(SaveMacroLibrary(library, macros));
    const std::string saved = *store.Content(kPath);
    MacroLibrary again;
    LoadMacroLibrary(again, macros);
    FUZZ_CHECK(SameLibrary(library, again));
    FUZZ_CHECK(SaveMacroLibrary(again, macros));
    FUZZ_CHECK(*store.Content(kPath) == saved);
    return 0;
}
