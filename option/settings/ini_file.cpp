#include "option/settings/ini_file.h"

namespace tavrin {

std::optional<IniDocument> IniFile::Load() const {
    std::string bytes;
    switch (ports_.store.Read(path_, bytes)) {
    case ReadResult::Read: return IniDocument::Parse(bytes, ports_.codec);
    case ReadResult::Missing: return IniDocument(ports_.codec);
    case ReadResult::Unreadable: break;
    }
    return std::nullopt;
}

bool IniFile::Save(const IniDocument& document) const {
    return ports_.store.Replace(path_, document.Serialize());
}

IniDocument IniFile::LoadForReading() const {
    std::optional<IniDocument> document = Load();
    return document ? std::move(*document) : IniDocument(ports_.codec);
}

template <typename Edit>
bool IniFile::Change(Edit edit) const {
    std::optional<IniDocument> document = Load();
    if (!document || !edit(*document)) return false;
    return Save(*document);
}

std::u16string IniFile::ReadString(std::u16string_view section, std::u16string_view key,
                                   std::u16string_view defaultText) const {
    return LoadForReading().ReadString(section, key, defaultText);
}

std::int32_t IniFile::ReadInt(std::u16string_view section, std::u16string_view key,
                              std::int32_t defaultValue) const {
    return LoadForReading().ReadInt(section, key, defaultValue);
}

bool IniFile::ReadStruct(std::u16string_view section, std::u16string_view key, void* destination,
                         std::size_t size) const {
    return LoadForReading().ReadStruct(section, key, destination, size);
}

bool IniFile::WriteString(std::u16string_view section, std::u16string_view key,
                          std::u16string_view text) const {
    return Change([&](IniDocument& d) { return d.WriteString(section, key, text); });
}

bool IniFile::WriteInt(std::u16string_view section, std::u16string_view key, std::int32_t value) const {
    return Change([&](IniDocument& d) { return d.WriteInt(section, key, value); });
}

bool IniFile::WriteStruct(std::u16string_view section, std::u16string_view key, const void* source,
                          std::size_t size) const {
    return Change([&](IniDocument& d) { return d.WriteStruct(section, key, source, size); });
}

}  // namespace tavrin
