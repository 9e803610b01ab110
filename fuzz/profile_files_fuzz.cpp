// Profile files, config.ini and the profile import and export over files of any content, held
// in memory: every load ends with its texts terminated inside their buffers; a profile saved
// over any file loads back as it was (every field the format stores), and saving it again
// changes no byte; a profile that cannot be opened is its defaults; an import leaves the
// current profile usable, changes only that profile, or nothing when it fails; an export loads
// back as the profile it wrote.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "fuzz/fuzz_input.h"
#include "option/settings/config_file.h"
#include "option/settings/profile_files.h"
#include "option/settings/profile_transfer.h"
#include "option/settings/text_field.h"
#include "testing/memory_file_store.h"

namespace tavrin {
namespace {

using testing::FuzzInput;
using testing::MemoryFileStore;

const Windows1252Codec kCodec;
const NoLanguage kLanguage;
const std::filesystem::path kProgram = "/tavrin-memory/program";
constexpr std::string_view kProfileFile = "[Setting]\r\nLtSwitch=1\r\n";

std::u16string ProfileSection(int number) {
    return u"Profile" + std::u16string(1, static_cast<char16_t>(u'0' + number));
}

template <std::size_t N>
bool Terminated(const char16_t (&buffer)[N]) {
    return TextIn(buffer).size() < N;
}

bool TextsTerminated(const SettingsBlock& block) {
    for (const ProfileRecord& p : block.profiles)
        if (!Terminated(p.ProFileName) || !Terminated(p.GameFile)) return false;
    return true;
}

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// What a read gives back for a written text: it ends at a NUL, line breaks become blanks, and a
// UTF-8 file holds no broken surrogate pair.
std::u16string Expected(std::u16string_view written, IniEncoding encoding) {
    std::u16string text(written.substr(0, written.find(u'\0')));
    for (std::size_t i = 0; i < text.size(); ++i) {
        char16_t& c = text[i];
        if (c == u'\r' || c == u'\n') c = u' ';
        if (encoding != IniEncoding::Utf8) continue;
        if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1]))
            ++i;
        else if (IsHighSurrogate(c) || IsLowSurrogate(c))
            c = u'\uFFFD';
    }
    return text;
}

std::optional<std::string> Content(const MemoryFileStore& store, const std::filesystem::path& path) {
    const std::string* bytes = store.Content(path);
    return bytes ? std::optional<std::string>(*bytes) : std::nullopt;
}

// The byte order mark alone tells the encoding.
IniEncoding EncodingOf(const MemoryFileStore& store, const std::filesystem::path& path) {
    const std::string* bytes = store.Content(path);
    if (bytes && bytes->rfind("\xFF\xFE", 0) == 0) return IniEncoding::Utf16;
    if (bytes && bytes->rfind("\xEF\xBB\xBF", 0) == 0) return IniEncoding::Utf8;
    return IniEncoding::Ansi;
}

// Every field the format stores is the written one; the reserved word and DeviceStatus are not
// stored.
bool SameStoredFields(const ProfileRecord& written, const ProfileRecord& loaded, IniEncoding encoding) {
    auto expected = std::make_unique<ProfileRecord>(written);
    SetText(expected->ProFileName, Expected(TextIn(written.ProFileName), encoding));
    SetText(expected->GameFile, Expected(TextIn(written.GameFile), encoding));
    expected->reserved = loaded.reserved;
    expected->DeviceStatus = loaded.DeviceStatus;
    return std::memcmp(expected.get(), &loaded, sizeof loaded) == 0;
}

// A profile from the input: texts short or at their limits, then the bytes from "TotalMacro"
// on, the part the input does not cover filled with a pattern so that every block differs from
// its default.
void FillRecord(FuzzInput& input, ProfileRecord& record, std::size_t maxRawBytes) {
    const std::uint8_t pattern = input.Byte();
    auto* bytes = reinterpret_cast<std::uint8_t*>(&record);
    for (std::size_t i = 0; i < sizeof record; ++i) bytes[i] = static_cast<std::uint8_t>(i * 31 + pattern);
    const bool longTexts = pattern & 1;
    std::u16string name = input.Text(255), game = input.Text(255);
    if (longTexts) {
        name = std::u16string(kProfileNameUnits - name.size() / 2, u'n') + name;
        game = std::u16string(kGameFileUnits - game.size() / 2, u'g') + game;
    }
    SetText(record.ProFileName, name);
    SetText(record.GameFile, game);
    constexpr std::size_t from = offsetof(ProfileRecord, TotalMacro);
    const std::string raw = input.Bytes(std::min(maxRawBytes, sizeof record - from));
    std::memcpy(bytes + from, raw.data(), raw.size());
}

// A file name of the picked kind: "DefaultN" in some case now and then, a few letters, dots and
// blanks, with or without the extension.
std::filesystem::path PickedName(FuzzInput& input) {
    static const char* const kStems[] = {"", "Default", "default", "DEFAULT"};
    static const char* const kExtensions[] = {".gkp", ".GKP", "", ".gkp.gkp"};
    static const char kLetters[] = "0123456789abcXYZ. _-";
    std::string name = kStems[input.Below(4)];
    const unsigned letters = input.Below(5);
    for (unsigned i = 0; i < letters; ++i) name += kLetters[input.Below(sizeof kLetters - 1)];
    name += kExtensions[input.Below(4)];
    return name;
}

std::u16string TitleOf(const std::filesystem::path& name) {
    std::u16string text = name.filename().u16string();
    const std::size_t dot = text.rfind(u'.');
    if (dot != std::u16string::npos) text.resize(dot);
    return text;
}

bool IsProfileFileTitle(std::u16string_view title) {
    if (title.size() != 8 || title[7] < u'0' || title[7] > u'4') return false;
    for (std::size_t i = 0; i < 7; ++i) {
        const char16_t c =
            title[i] >= u'A' && title[i] <= u'Z' ? static_cast<char16_t>(title[i] + 0x20) : title[i];
        if (c != u"default"[i]) return false;
    }
    return true;
}

// One profile file: loaded whatever it holds, then a profile saved over it.
[[maybe_unused]] void ProfileFile(FuzzInput& input) {
    MemoryFileStore store;
    const IniPorts ports{kCodec, store};
    const std::filesystem::path path = kProgram / "config" / "Default0.gkp";
    const unsigned state = input.Below(8);
    auto record = std::make_unique<ProfileRecord>();
    FillRecord(input, *record, 1024);
    const std::string file(input.Rest());
    if (state != 0) store.Put(path, file);
    if (state == 1) store.MakeUnreadable(path);

    auto loaded = std::make_unique<ProfileRecord>();
    std::memset(loaded.get(), 0xAB, sizeof *loaded);
    LoadProfileFile(*loaded, path, ports);
    FUZZ_CHECK(Terminated(loaded->ProFileName) && Terminated(loaded->GameFile));
    FUZZ_CHECK(loaded->reserved == static_cast<std::int32_t>(0xABABABAB));

    const bool saved = SaveProfileFile(*record, path, ports);
    FUZZ_CHECK(saved == (state != 1));
    if (!saved) {
        FUZZ_CHECK(*store.Content(path) == file);
        return;
    }
    std::memset(loaded.get(), 0xCD, sizeof *loaded);
    LoadProfileFile(*loaded, path, ports);
    FUZZ_CHECK(SameStoredFields(*record, *loaded, EncodingOf(store, path)));
    const std::string first = *store.Content(path);
    FUZZ_CHECK(SaveProfileFile(*record, path, ports));
    FUZZ_CHECK(*store.Content(path) == first);
}

// config.ini and the five profile files, each there, missing or unreadable.
[[maybe_unused]] void AllSettings(FuzzInput& input) {
    MemoryFileStore store;
    const SettingsFiles files{kProgram, IniPorts{kCodec, store}};
    const unsigned configState = input.Below(3);
    const std::string config = input.Bytes(2048);
    unsigned profileStates[kProfileCount];
    for (unsigned& s : profileStates) s = input.Below(3);
    const std::int32_t current = static_cast<std::int32_t>(input.Word()) - 2;
    auto records = std::make_unique<ProfileRecord[]>(kProfileCount);
    for (int i = 0; i < kProfileCount; ++i) FillRecord(input, records[i], 64);
    const std::u16string fileName = input.Text(40);
    const std::string file(input.Rest());

    if (configState != 0) store.Put(files.ConfigPath(), config);
    if (configState == 2) store.MakeUnreadable(files.ConfigPath());
    for (int i = 0; i < kProfileCount; ++i) {
        if (profileStates[i] != 0) store.Put(files.ProfilePath(i), file);
        if (profileStates[i] == 2) store.MakeUnreadable(files.ProfilePath(i));
    }

    auto block = std::make_unique<SettingsBlock>();
    std::memset(block.get(), 0xAB, sizeof *block);
    FUZZ_CHECK(LoadAllSettings(*block, files, kLanguage));
    FUZZ_CHECK(TextsTerminated(*block));
    for (int i = 0; i < kProfileCount; ++i) {
        if (profileStates[i] == 1) continue;
        auto defaults = std::make_unique<ProfileRecord>();
        std::memset(defaults.get(), 0xAB, sizeof *defaults);
        DefaultProfile(*defaults, i, kLanguage);
        FUZZ_CHECK(std::memcmp(defaults.get(), &block->profiles[i], sizeof *defaults) == 0);
    }

    OsdSettingsRecord osd;
    LoadOsdSettings(osd, files);
    if (configState == 2) FUZZ_CHECK(!osd.loaded);
    if (osd.loaded) {
        FUZZ_CHECK(SaveOsdSettings(osd, files));
        OsdSettingsRecord again;
        LoadOsdSettings(again, files);
        FUZZ_CHECK(again.loaded && again.bytes == osd.bytes);
    }

    block->CurrentProfile = current;
    for (int i = 0; i < kProfileCount; ++i) block->profiles[i] = records[i];
    const bool saved = SaveAllSettings(*block, files);
    FUZZ_CHECK(saved == (configState != 2 && profileStates[0] != 2 && profileStates[1] != 2 &&
                         profileStates[2] != 2 && profileStates[3] != 2 && profileStates[4] != 2));
    auto loaded = std::make_unique<SettingsBlock>();
    std::memset(loaded.get(), 0xCD, sizeof *loaded);
    LoadAllSettings(*loaded, files, kLanguage);
    if (configState != 2) FUZZ_CHECK(loaded->CurrentProfile == current);
    for (int i = 0; i < kProfileCount; ++i) {
        if (profileStates[i] == 2) continue;
        FUZZ_CHECK(
            SameStoredFields(records[i], loaded->profiles[i], EncodingOf(store, files.ProfilePath(i))));
    }

    if (configState == 2) return;
    const int number = 1 + static_cast<int>(input.Below(5));
    FUZZ_CHECK(WriteProfileFileName(number, fileName, files));
    FUZZ_CHECK(files.Config().ReadString(ProfileSection(number), u"FileName", u"") ==
               Expected(fileName, EncodingOf(store, files.ConfigPath())));
    const auto seconds = static_cast<std::uint32_t>(file.size() * 2654435761u);
    FUZZ_CHECK(WriteAccessStamp(seconds, files));
    AccessStamp stamp{};
    FUZZ_CHECK(files.Config().ReadStruct(u"HidAccessCode", u"Code", stamp.data(), stamp.size()));
    FUZZ_CHECK(stamp == MakeAccessStamp(seconds));
    // The keys written since leave the profile's current number as it was.
    FUZZ_CHECK(files.Config().ReadInt(u"Setting", u"CurrentProfile", -1) == current);
}

// A picked file of any content imported into the current profile, then that profile exported
// and imported again into the next one.
[[maybe_unused]] void ImportExport(FuzzInput& input) {
    MemoryFileStore store;
    const SettingsFiles files{kProgram, IniPorts{kCodec, store}};
    static const std::filesystem::path kFolders[] = {"/tavrin-memory/picked", kProgram, kProgram / "config"};
    const auto pickedPath = [&input] {
        const std::filesystem::path& folder = kFolders[input.Below(3)];
        return folder / PickedName(input);
    };
    const std::filesystem::path picked = pickedPath();
    const std::filesystem::path exported = pickedPath();
    const unsigned pickedState = input.Below(4);
    const bool failReplaces = input.Below(8) == 0;
    auto working = std::make_unique<SettingsBlock>();
    ClearSettingsBlock(*working);
    ResetToDefaults(*working, kLanguage);
    const int current = static_cast<int>(input.Below(kProfileCount));
    working->CurrentProfile = current;
    auto record = std::make_unique<ProfileRecord>();
    FillRecord(input, *record, 1024);
    const std::string file(input.Rest());
    // The picked file may be one of the five profile files.
    for (int i = 0; i < kProfileCount; ++i) store.Put(files.ProfilePath(i), kProfileFile);
    if (pickedState == 0)
        store.Remove(picked);
    else
        store.Put(picked, file);
    if (pickedState == 1) store.MakeUnreadable(picked);

    store.failReplaces = failReplaces;
    const auto before = std::make_unique<SettingsBlock>(*working);
    const bool imported = ImportProfile(*working, picked, files);
    FUZZ_CHECK(working->CurrentProfile == current);
    FUZZ_CHECK(TextsTerminated(*working));
    if (!imported) {
        FUZZ_CHECK(std::memcmp(working.get(), before.get(), sizeof *before) == 0);
        FUZZ_CHECK(pickedState <= 1 || failReplaces);
    } else {
        FUZZ_CHECK(pickedState >= 2 && !failReplaces);
        for (int i = 0; i < kProfileCount; ++i) {
            if (i == current) continue;
            FUZZ_CHECK(std::memcmp(&working->profiles[i], &before->profiles[i], sizeof(ProfileRecord)) == 0);
        }
        FUZZ_CHECK(working->ProfileImported[current] == 1);
        const std::string* copy = store.Content(kProgram / (TitleOf(picked) + u".gkp"));
        FUZZ_CHECK(copy != nullptr && *copy == file);
    }

    working->profiles[current] = *record;
    std::optional<std::string> profileFiles[kProfileCount];
    for (int i = 0; i < kProfileCount; ++i) profileFiles[i] = Content(store, files.ProfilePath(i));
    const bool wrote = ExportProfile(*working, exported, files);
    const bool locked = pickedState == 1 && exported == picked;
    FUZZ_CHECK(wrote == !(failReplaces || locked));
    if (!wrote) return;
    const IniEncoding encoding = EncodingOf(store, exported);
    auto loaded = std::make_unique<ProfileRecord>();
    std::memset(loaded.get(), 0xCD, sizeof *loaded);
    LoadProfileFile(*loaded, exported, files.ports);
    FUZZ_CHECK(SameStoredFields(*record, *loaded, encoding));
    const std::u16string title = TitleOf(exported);
    FUZZ_CHECK(files.Config().ReadString(ProfileSection(current + 1), u"FileName", u"") == title);
    // The copy in config\ is made when its place can be written: the locked picked file there
    // keeps what it held.
    const std::filesystem::path configCopy = kProgram / "config" / (title + u".gkp");
    const bool configCopyLocked = pickedState == 1 && configCopy == picked && configCopy != exported;
    if (configCopyLocked)
        FUZZ_CHECK(*store.Content(picked) == file);
    else if (!IsProfileFileTitle(title))
        FUZZ_CHECK(*store.Content(configCopy) == *store.Content(exported));
    // The five profile files change only when the user picked one of them.
    for (int i = 0; i < kProfileCount; ++i)
        if (files.ProfilePath(i) != exported)
            FUZZ_CHECK(Content(store, files.ProfilePath(i)) == profileFiles[i]);

    // An import copies the file into the program folder first, and stops when that copy fails:
    // so when the copy's place is the locked picked file, the import back must fail too.
    const int next = (current + 1) % kProfileCount;
    working->CurrentProfile = next;
    const std::filesystem::path copy = kProgram / (title + u".gkp");
    const bool copyLocked = pickedState == 1 && copy == picked && copy != exported;
    const bool importedBack = ImportProfile(*working, exported, files);
    FUZZ_CHECK(importedBack == !copyLocked);
    if (!importedBack) return;
    FUZZ_CHECK(SameStoredFields(*record, working->profiles[next], encoding));
    FUZZ_CHECK(TextsTerminated(*working));
}

}  // namespace
}  // namespace tavrin

// One program per mode (TAVRIN_PROFILE_FILES_MODE), so that the quick single-file parse is not
// drowned by the slow five-profile loads of the same corpus.
#ifndef TAVRIN_PROFILE_FILES_MODE
#error "TAVRIN_PROFILE_FILES_MODE: 0 one profile file, 1 all settings, 2 import and export"
#endif

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tavrin;
    FuzzInput input(data, size);
#if TAVRIN_PROFILE_FILES_MODE == 0
    ProfileFile(input);
#elif TAVRIN_PROFILE_FILES_MODE == 1
    AllSettings(input);
#else
    ImportExport(input);
#endif
    return 0;
}
