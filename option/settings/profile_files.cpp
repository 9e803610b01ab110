#include "option/settings/profile_files.h"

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
    const IniFile file(path, ports);
    std::optional<IniDocument> document = file.Load();
    if (!document) return false;
    WriteProfileKeys(*document, record);
    return file.Save(*document);
}

void LoadProfileFile(ProfileRecord& record, const std::filesystem::path& path, IniPorts ports) {
    const IniFile file(path, ports);
    std::optional<IniDocument> document = file.Load();
    ReadProfileKeys(document ? *document : IniDocument(ports.codec), record);
}

}  // namespace tavrin
