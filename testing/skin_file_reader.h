#pragma once
// Readers for what the skin check inspects, written the way the platform reads these files:
// INI values by section and key (case-insensitive names, first match, trimmed), position
// entries scanned as "%d,%d,%d,%d" after the first comma, and BMP pictures.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "testing/skin_reads.h"

namespace tavrin::skins {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // rows top to bottom, 3 bytes per pixel
    const std::uint8_t* At(int x, int y) const { return &rgb[(static_cast<std::size_t>(y) * width + x) * 3]; }
    bool IsWhite(int x, int y) const {
        const std::uint8_t* p = At(x, y);
        return p[0] == 255 && p[1] == 255 && p[2] == 255;
    }
};

// Decodes 8-bit palettized (plain or run-length encoded without jumps) and 24-bit BMPs
// (bottom-up or top-down); nothing for other files.
std::optional<Picture> ReadBmp(const std::string& path);

// The value of key in [section], or nothing when the file, section or key is missing.
std::optional<std::string> ReadIniValue(const std::string& path, const std::string& section,
                                        const std::string& key);

// The rectangle of a position entry; all zero when the numbers are missing.
Box ParsePositionBox(const std::string& value);

}  // namespace tavrin::skins
