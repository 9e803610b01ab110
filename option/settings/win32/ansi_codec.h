#pragma once
// The system's ANSI code page through the platform's own conversion.
#include "option/settings/text_codec.h"

namespace tavrin {

class AnsiCodePageCodec final : public TextCodec {
public:
    std::u16string Decode(std::string_view bytes) const override;
    bool Encode(std::u16string_view text, std::string& out) const override;
};

}  // namespace tavrin
