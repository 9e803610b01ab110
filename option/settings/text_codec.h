#pragma once
// The seam to the system's ANSI code page. Configuration files without a byte order mark are
// stored in that code page; the Win32 shell converts through the platform, host tests through a
// fixed single-byte table.
#include <string>
#include <string_view>

namespace tavrin {

class TextCodec {
public:
    virtual ~TextCodec() = default;
    virtual std::u16string Decode(std::string_view bytes) const = 0;
    // Appends the code page form of `text` to `out`. False when some character has no form in
    // the code page; `out` then holds nothing usable and the caller must store the text another
    // way instead of losing characters.
    virtual bool Encode(std::u16string_view text, std::string& out) const = 0;
};

// Windows-1252, the code page of the Western-European Windows installs, as a fixed table: the
// codec of the host tests, and a stand-in anywhere no platform conversion exists.
class Windows1252Codec final : public TextCodec {
public:
    std::u16string Decode(std::string_view bytes) const override;
    bool Encode(std::u16string_view text, std::string& out) const override;
};

}  // namespace tavrin
