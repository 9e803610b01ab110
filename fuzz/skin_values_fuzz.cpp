// Skin description values from any file: a value is cut at its limit and nothing else, a
// picture name becomes a path in the skin's folders, and a position entry reads its numbers as
// the C library's formatted scan of "%d,%d,%d,%d" reads them.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_input.h"
#include "option/skin/position_entry.h"
#include "option/skin/skin_ini.h"

namespace tavrin {
namespace {

class OneValue final : public SkinStringReader {
public:
    explicit OneValue(std::u16string value) : value_(std::move(value)) {}
    std::u16string ReadString(std::u16string_view, std::u16string_view, std::u16string_view) const override {
        return value_;
    }

private:
    std::u16string value_;
};

bool Blank(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

// The reference: sscanf over the text after the first comma, where every number is short
// enough for int (the scan's overflow is undefined, so those inputs compare nothing).
bool ReferenceNumbers(std::u16string_view text, int (&values)[4]) {
    const std::size_t comma = text.find(u',');
    const std::u16string_view numbers = comma == std::u16string_view::npos ? text : text.substr(comma + 1);
    std::string narrow;
    int digitsInARow = 0;
    for (const char16_t c : numbers) {
        const bool digit = c >= u'0' && c <= u'9';
        digitsInARow = digit ? digitsInARow + 1 : 0;
        if (digitsInARow > 9) return false;
        narrow.push_back(c < 0x80 ? static_cast<char>(c) : '\x7F');
        if (c == 0) return false;  // the C scan would stop there
    }
    values[0] = values[1] = values[2] = values[3] = 0;
    std::sscanf(narrow.c_str(), "%d,%d,%d,%d", &values[0], &values[1], &values[2], &values[3]);
    return true;
}

void CheckPosition(std::u16string_view text) {
    const PositionEntry entry = ParsePositionEntry(text);
    const std::size_t firstComma = text.find(u',');
    FUZZ_CHECK(entry.name ==
               (firstComma == std::u16string_view::npos
                    ? std::u16string()
                    : std::u16string(text.substr(0, std::min(firstComma, kPositionNameUnits)))));
    std::u16string_view tip =
        text.substr(text.rfind(u',') == std::u16string_view::npos ? 0 : text.rfind(u',') + 1);
    while (!tip.empty() && Blank(tip.front())) tip.remove_prefix(1);
    while (!tip.empty() && Blank(tip.back())) tip.remove_suffix(1);
    FUZZ_CHECK(entry.tip == tip.substr(0, kPositionTipUnits));

    int values[4];
    if (!ReferenceNumbers(text, values)) return;
    FUZZ_CHECK(entry.rect.left == values[0] && entry.rect.top == values[1]);
    FUZZ_CHECK(entry.rect.right == values[0] + values[2] && entry.rect.bottom == values[1] + values[3]);
}

}  // namespace
}  // namespace tavrin

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tavrin;
    testing::FuzzInput input(data, size);
    const std::u16string fileName = input.Text(24);
    const bool longValue = input.Byte() & 1;
    std::u16string value = input.Text(200);
    // Long values reach the cut without long inputs.
    if (longValue) value = std::u16string(kSkinValueUnits - value.size() / 2, u'7') + value;

    CheckPosition(value);

    const OneValue reader(value);
    const SkinIni ini(reader, u"C:\\Skins\\", fileName);
    const std::u16string read = ini.Read(u"BUTTONPOS", u"1");
    FUZZ_CHECK(read == value.substr(0, kSkinValueUnits));
    const PositionEntry position = ini.ButtonPosition(static_cast<int>(input.Below(200)));
    const PositionEntry direct = ParsePositionEntry(read);
    FUZZ_CHECK(position.name == direct.name && position.tip == direct.tip);
    FUZZ_CHECK(position.rect.left == direct.rect.left && position.rect.bottom == direct.rect.bottom);

    // Pictures lie in the folder of the description file; "button\" in any case is "Button\".
    const std::u16string picture = ini.PicturePath(u"Normal");
    if (read.empty()) {
        FUZZ_CHECK(picture.empty());
    } else {
        FUZZ_CHECK(picture.rfind(ini.Folder(), 0) == 0);
        std::u16string rest = picture.substr(ini.Folder().size());
        std::u16string lowered = read.substr(0, 7);
        for (char16_t& c : lowered) c = c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c;
        if (lowered == u"button\\")
            FUZZ_CHECK(rest == u"Button\\" + read.substr(7));
        else
            FUZZ_CHECK(rest == read);
    }
    FUZZ_CHECK(ini.Path().rfind(u"C:\\Skins\\", 0) == 0);
    return 0;
}
