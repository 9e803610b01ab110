#include "option/lighting/colour_select_model.h"

namespace tavrin {
namespace {

int ShiftOf(ColourChannel channel) {
    switch (channel) {
    case ColourChannel::Red: return 0;
    case ColourChannel::Green: return 8;
    case ColourChannel::Blue: return 16;
    }
    return 0;
}

int HexDigit(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

}  // namespace

std::optional<ColourChannel> ChannelOfField(int fieldId) {
    switch (fieldId) {
    case kRedFieldId: return ColourChannel::Red;
    case kGreenFieldId: return ColourChannel::Green;
    case kBlueFieldId: return ColourChannel::Blue;
    default: return std::nullopt;
    }
}

int ChannelOf(std::uint32_t colour, ColourChannel channel) {
    return static_cast<int>((colour >> ShiftOf(channel)) & 0xFF);
}

std::u16string HexLabel(std::uint32_t colour) {
    constexpr char16_t kDigits[] = u"0123456789ABCDEF";
    std::u16string label;
    for (ColourChannel channel : {ColourChannel::Red, ColourChannel::Green, ColourChannel::Blue}) {
        const int value = ChannelOf(colour, channel);
        label += kDigits[value >> 4];
        label += kDigits[value & 0xF];
    }
    return label;
}

std::optional<std::uint32_t> ParseHexColour(std::u16string_view text) {
    if (!text.empty() && text.front() == u'#') text.remove_prefix(1);
    if (text.size() != 6) return std::nullopt;
    std::uint32_t rgb = 0;  // 0xRRGGBB as written
    for (char16_t c : text) {
        const int digit = HexDigit(c);
        if (digit < 0) return std::nullopt;
        rgb = (rgb << 4) | static_cast<std::uint32_t>(digit);
    }
    return ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
}

bool ColourSelectModel::Replace(std::uint32_t colour) {
    colour &= 0xFFFFFF;
    if (colour == colour_) return false;
    colour_ = colour;
    return true;
}

bool ColourSelectModel::Pick(std::uint32_t colour) { return Replace(colour); }

bool ColourSelectModel::SetChannel(int fieldId, int value) {
    const std::optional<ColourChannel> channel = ChannelOfField(fieldId);
    if (!channel || value < 0 || value > 0xFF) return false;
    const int shift = ShiftOf(*channel);
    return Replace((colour_ & ~(0xFFu << shift)) | (static_cast<std::uint32_t>(value) << shift));
}

bool ColourSelectModel::SetPreset(std::size_t index) {
    if (index >= kColourPresets.size()) return false;
    return Replace(kColourPresets[index]);
}

bool ColourSelectModel::SetHex(std::u16string_view text) {
    const std::optional<std::uint32_t> colour = ParseHexColour(text);
    return colour && Replace(*colour);
}

}  // namespace tavrin
