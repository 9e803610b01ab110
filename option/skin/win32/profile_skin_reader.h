#pragma once
// Skin description files read with the platform's profile functions: each section once, whole,
// then its keys from memory. A window reads a hundred keys of one section, and each platform read
// of a key opens the file again.
#include <map>
#include <string>

#include "option/skin/skin_ini.h"

namespace tavrin {

class ProfileSkinReader final : public SkinStringReader {
public:
    // What GetPrivateProfileStringW gives for the key, cut to kSkinValueUnits.
    std::u16string ReadString(std::u16string_view path, std::u16string_view section,
                              std::u16string_view key) const override;

private:
    struct Section {
        unsigned long long written = 0;  // the file's last write time when it was read
        unsigned long long size = 0;
        bool read = false;
        std::map<std::u16string, std::u16string> values;  // keys in lower case
    };
    // Keyed by the file's path and the section's name, both in lower case.
    mutable std::map<std::u16string, Section> sections_;
};

}  // namespace tavrin
