// The start-up pair of sequence.dat: a load of any content, macros added, the save. The save
// holds what the load read and the ones added, and a file that the load did not take whole
// outlives the save: its bytes stay under its own name or in a copy beside it. Inputs are laid out as the macro file target's, so its seeds serve here too.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "option/macros/macro_file.h"
#include "option/settings/text_field.h"
#include "testing/memory_file_store.h"

namespace tavrin {
namespace {

const Windows1252Codec kCodec;
const std::filesystem::path kPath = "sequence.dat";

// The records the file holds, counted without the loader: keys "0" .. "number - 1" of section
// "Macros" written as the save writes them, that have a value.
std::size_t HeldRecords(const std::string& file) {
    const IniDocument document = IniDocument::Parse(file, kCodec);
    const std::int32_t number = document.ReadInt(u"Macros", u"number", -1);
    if (number <= 0) return 0;
    std::size_t held = 0;
    for (const IniDocument::KeyView& key : document.Keys(u"Macros")) {
        if (!key.hasValue || key.name.empty() || key.name.size() > 10) continue;
        if (key.name.size() > 1 && key.name[0] == u'0') continue;
        std::uint64_t position = 0;
        bool digits = true;
        for (const char16_t c : key.name) {
            digits = digits && c >= u'0' && c <= u'9';
            position = position * 10 + static_cast<std::uint64_t>(c - u'0');
        }
        if (digits && position < static_cast<std::uint64_t>(number)) ++held;
    }
    return held;
}

// Whether the file's old bytes still exist: under its name or in a copy beside it.
bool OldBytesKept(const testing::MemoryFileStore& store, const std::string& file) {
    const std::string* now = store.Content(kPath);
    if (now != nullptr && *now == file) return true;
    for (int n = 0; n < 4; ++n) {
        std::filesystem::path aside = kPath;
        aside += n == 0 ? std::string(".unreadable") : ".unreadable." + std::to_string(n);
        const std::string* copy = store.Content(aside);
        if (copy != nullptr && *copy == file) return true;
    }
    return false;
}

MacroRecord RecordFrom(testing::FuzzInput& input) {
    MacroRecord record{};
    SetText(record.name, input.Text(60));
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
    // A copy left by an earlier start stays as it was.
    if (state == 3) store.Put(std::filesystem::path(kPath) += ".unreadable", "earlier");

    MacroLibrary library;
    const MacroFileLoad load = LoadMacroLibrary(library, macros);
    const std::size_t loaded = library.size();
    const std::size_t held = state >= 2 ? HeldRecords(file) : 0;
    if (state == 0) FUZZ_CHECK(load == MacroFileLoad::Missing);
    // Whole means nothing the file holds was left out; anything less keeps the file's bytes.
    if (load == MacroFileLoad::Whole) FUZZ_CHECK(loaded >= held);
    if (load == MacroFileLoad::KeptAside) FUZZ_CHECK(OldBytesKept(store, file));
    if (state == 3) FUZZ_CHECK(*store.Content(std::filesystem::path(kPath) += ".unreadable") == "earlier");
    if (load == MacroFileLoad::Held) {
        // The program saves nothing over a file it could neither read whole nor move aside.
        const std::string* now = store.Content(kPath);
        FUZZ_CHECK(now != nullptr && *now == file);
        return 0;
    }
    for (const MacroRecord& record : added) library.Append(record);
    FUZZ_CHECK(SaveMacroLibrary(library, macros));

    FUZZ_CHECK(store.Content(kPath) != nullptr);
    MacroLibrary again;
    FUZZ_CHECK(LoadMacroLibrary(again, macros) == MacroFileLoad::Whole);
    FUZZ_CHECK(again.size() == loaded + added.size());
    // The save never holds fewer records than the file did, unless the file was kept.
    if (state != 0 && (load != MacroFileLoad::Whole || loaded < held)) FUZZ_CHECK(OldBytesKept(store, file));
    return 0;
}
