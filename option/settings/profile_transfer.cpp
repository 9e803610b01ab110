#include "option/settings/profile_transfer.h"

#include <string>

#include "option/settings/file_store.h"
#include "option/settings/ini_document.h"
#include "option/settings/profile_files.h"

namespace tavrin {
namespace {

bool ValidProfile(int index) { return index >= 0 && index < kProfileCount; }

// The file's name without its extension; unlike path::stem, ".gkp" has the empty title.
std::u16string TitleOf(const std::filesystem::path& path) {
    std::u16string name = path.filename().u16string();
    const std::size_t dot = name.rfind(u'.');
    if (dot != std::u16string::npos) name.resize(dot);
    return name;
}

std::filesystem::path WithExtension(const std::filesystem::path& folder, const std::u16string& title) {
    return folder / (title + u".gkp");
}

// "Default0" .. "Default4" are the program's own profile files in "config\".
bool IsProfileFileTitle(const std::u16string& title) {
    if (title.size() != 8 || title[7] < u'0' || title[7] >= u'0' + kProfileCount) return false;
    static constexpr std::u16string_view kStem = u"default";
    for (std::size_t i = 0; i < kStem.size(); ++i) {
        const char16_t c = title[i] >= u'A' && title[i] <= u'Z' ? title[i] + 0x20 : title[i];
        if (c != kStem[i]) return false;
    }
    return true;
}

// The copy goes through the crash-safe replace too; a copy onto the file itself is no copy.
bool CopyFileBytes(std::string_view bytes, const std::filesystem::path& source,
                   const std::filesystem::path& target, const FileStore& store) {
    if (SameExistingFile(source, target)) return true;
    return store.Replace(target, bytes);
}

}  // namespace

bool ExportProfile(const SettingsBlock& working, const std::filesystem::path& picked,
                   const SettingsFiles& files) {
    const int index = working.CurrentProfile;
    if (!ValidProfile(index)) return false;
    const std::u16string title = TitleOf(picked);

    // A fresh document replaces whatever the file held, so no key of an older file survives;
    // the old file stays whole when the write fails.
    IniDocument document(files.ports.codec);
    WriteProfileKeys(document, working.profiles[index]);
    const std::string bytes = document.Serialize();
    if (!files.ports.store.Replace(picked, bytes)) return false;

    WriteProfileFileName(index + 1, title, files);

    // A copy named like one of the five profile files would silently replace another profile.
    if (!IsProfileFileTitle(title)) {
        CopyFileBytes(bytes, picked, WithExtension(files.programFolder / "config", title), files.ports.store);
    }
    return true;
}

bool ImportProfile(SettingsBlock& working, const std::filesystem::path& picked, const SettingsFiles& files) {
    const int index = working.CurrentProfile;
    if (!ValidProfile(index)) return false;

    std::string bytes;
    if (files.ports.store.Read(picked, bytes) != ReadResult::Read) return false;
    const std::filesystem::path copy = WithExtension(files.programFolder, TitleOf(picked));
    // Without the copy there is nothing to load: loading a missing file would set every integer
    // of the profile to -1.
    if (!CopyFileBytes(bytes, picked, copy, files.ports.store)) return false;

    ReadProfileKeys(IniDocument::Parse(bytes, files.ports.codec), working.profiles[index]);

    for (std::int32_t& slot : working.KeyEntryChanged[index]) slot = 1;
    working.LightingChanged[index] = 1;
    working.StandardKeysChanged[index] = 1;
    working.ModifyKeysChanged[index] = 1;
    working.ProfileImported[index] = 1;
    return true;
}

}  // namespace tavrin
