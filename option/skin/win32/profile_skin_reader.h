#pragma once
// Skin description files read with the platform's profile-string function.
#include "option/skin/skin_ini.h"

namespace tavrin {

class ProfileSkinReader final : public SkinStringReader {
public:
    std::u16string ReadString(std::u16string_view path, std::u16string_view section,
                              std::u16string_view key) const override;
};

}  // namespace tavrin
