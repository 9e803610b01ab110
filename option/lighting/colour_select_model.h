#pragma once
// What the colour select dialog holds: one colour (0x00BBGGRR) and the rules by which the plane,
// the channel fields, the presets and the hexadecimal value change it. Every setter answers
// whether the colour changed, so the dialog moves the plane only for a real change: the channel
// fields echo every value the dialog shows them, and handing the plane its own colour again
// would lose the hue at grey or black and make the point jump during a drag.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tavrin {

enum class ColourChannel { Red, Green, Blue };

// The channel fields' identifiers, which their change messages carry.
inline constexpr int kRedFieldId = 401;
inline constexpr int kGreenFieldId = 402;
inline constexpr int kBlueFieldId = 403;
std::optional<ColourChannel> ChannelOfField(int fieldId);

// In button order: red, cyan, green, blue, yellow, magenta.
inline constexpr std::array<std::uint32_t, 6> kColourPresets = {0x0000FF, 0xFFFF00, 0x00FF00,
                                                                0xFF0000, 0x00FFFF, 0xFF00FF};

int ChannelOf(std::uint32_t colour, ColourChannel channel);
// Red, green, blue as two digits each, upper case: orange 0x008FFF reads "FF8F00".
std::u16string HexLabel(std::uint32_t colour);
// Six hexadecimal digits in red, green, blue order, either case, after an optional "#";
// nothing else (no blanks, no short forms).
std::optional<std::uint32_t> ParseHexColour(std::u16string_view text);

class ColourSelectModel {
public:
    explicit ColourSelectModel(std::uint32_t colour) : original_(colour & 0xFFFFFF), colour_(original_) {}

    std::uint32_t Colour() const { return colour_; }
    // The colour the dialog was opened with, shown beside the new one.
    std::uint32_t Original() const { return original_; }
    int Channel(ColourChannel channel) const { return ChannelOf(colour_, channel); }
    std::u16string Label() const { return HexLabel(colour_); }

    // The plane's colour, as its swatch reports it.
    bool Pick(std::uint32_t colour);
    // A channel field's value; false for an unknown field or a value outside 0..255.
    bool SetChannel(int fieldId, int value);
    // Preset 0..5; false for another index.
    bool SetPreset(std::size_t index);
    // Typed or pasted text (ParseHexColour); refused text changes nothing.
    bool SetHex(std::u16string_view text);
    // Back to the colour the dialog was opened with.
    bool Restore() { return Replace(original_); }

private:
    bool Replace(std::uint32_t colour);

    std::uint32_t original_;
    std::uint32_t colour_;
};

}  // namespace tavrin
