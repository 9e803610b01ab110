#pragma once
// Access to one private-profile file on disk. Each single operation works on the file as it is
// at that moment: a read reads it, a write reads it, changes its key's line and replaces the
// file crash-safe. A batch of operations loads the document once and saves it once.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "option/settings/file_store.h"
#include "option/settings/ini_document.h"
#include "option/settings/text_codec.h"

namespace tavrin {

// The two seams of every file access: the ANSI code page and the file replace.
struct IniPorts {
    const TextCodec& codec;
    const FileStore& store;
};

class IniFile {
public:
    IniFile(std::filesystem::path path, IniPorts ports) : path_(std::move(path)), ports_(ports) {}

    const std::filesystem::path& Path() const { return path_; }
    const IniPorts& Ports() const { return ports_; }

    // The file as it stands; a missing file is an empty document. Empty when the file exists
    // but cannot be read: writing over it then would lose what it holds.
    std::optional<IniDocument> Load() const;
    // Replaces the file by `document`; false when the old file stays as it was.
    bool Save(const IniDocument& document) const;

    std::u16string ReadString(std::u16string_view section, std::u16string_view key,
                              std::u16string_view defaultText) const;
    std::int32_t ReadInt(std::u16string_view section, std::u16string_view key,
                         std::int32_t defaultValue) const;
    bool ReadStruct(std::u16string_view section, std::u16string_view key, void* destination,
                    std::size_t size) const;

    bool WriteString(std::u16string_view section, std::u16string_view key, std::u16string_view text) const;
    bool WriteInt(std::u16string_view section, std::u16string_view key, std::int32_t value) const;
    bool WriteStruct(std::u16string_view section, std::u16string_view key, const void* source,
                     std::size_t size) const;

private:
    IniDocument LoadForReading() const;
    template <typename Edit>
    bool Change(Edit edit) const;

    std::filesystem::path path_;
    IniPorts ports_;
};

}  // namespace tavrin
