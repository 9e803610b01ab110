#include "option/settings/profile_files.h"

#include <string>
#include <vector>

#include "option/settings/profile_keys.h"
#include "option/settings/text_field.h"

namespace tavrin {
namespace {

struct Writer {
    IniDocument& document;
    template <std::size_t N>
    void Text(std::u16string_view key, const char16_t (&field)[N]) {
        document.WriteString(kProfileSection, key, TextIn(field));
    }
    void Int(std::u16string_view key, std::int32_t value) { document.WriteInt(kProfileSection, key, value); }
    void Block(std::u16string_view key, const void* field, std::size_t size) {
        document.WriteStruct(kProfileSection, key, field, size);
    }
};

struct Reader {
    const IniDocument& document;
    template <std::size_t N>
    void Text(std::u16string_view key, char16_t (&field)[N]) {
        SetText(field, document.ReadString(kProfileSection, key, u""));
    }
    void Int(std::u16string_view key, std::int32_t& field) {
        field = document.ReadInt(kProfileSection, key, -1);
    }
    void Block(std::u16string_view key, void* field, std::size_t size) {
        document.ReadStruct(kProfileSection, key, field, size);
    }
};

}  // namespace

void WriteProfileKeys(IniDocument& document, const ProfileRecord& record) {
    VisitProfileKeys(record, Writer{document});
}

void ReadProfileKeys(const IniDocument& document, ProfileRecord& record) {
    VisitProfileKeys(record, Reader{document});
    TerminateTextFields(record);
}

bool SaveProfileFile(const ProfileRecord& record, const std::filesystem::path& path, IniPorts ports) {
    bool saved = false;
    SaveProfileFiles({&record, 1}, {&path, 1}, ports, {&saved, 1});
    return saved;
}

void SaveProfileFiles(std::span<const ProfileRecord> records, std::span<const std::filesystem::path> paths,
                      IniPorts ports, std::span<bool> saved) {
    std::vector<std::string> bytes(records.size());
    std::vector<FileReplacement> files;
    std::vector<std::size_t> fileOf;  // the record of each replacement
    for (std::size_t i = 0; i < records.size(); ++i) {
        saved[i] = false;
        std::optional<IniDocument> document = IniFile(paths[i], ports).Load();
        if (!document) continue;
        WriteProfileKeys(*document, records[i]);
        bytes[i] = document->Serialize();
        files.push_back(FileReplacement{paths[i], bytes[i]});
        fileOf.push_back(i);
    }
    ports.store.ReplaceEach(files);
    for (std::size_t k = 0; k < files.size(); ++k) saved[fileOf[k]] = files[k].replaced;
}

void LoadProfileFile(ProfileRecord& record, const std::filesystem::path& path, IniPorts ports) {
    const IniFile file(path, ports);
    std::optional<IniDocument> document = file.Load();
    ReadProfileKeys(document ? *document : IniDocument(ports.codec), record);
}

}  // namespace tavrin
