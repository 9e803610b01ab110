#include "testing/skin_file_reader.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <iterator>

namespace tavrin::skins {

namespace {

std::uint32_t Le(const std::vector<std::uint8_t>& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + static_cast<std::size_t>(i)];
    return v;
}

std::string Trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    const auto last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}

bool SameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

}  // namespace

std::optional<Picture> ReadBmp(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    const std::vector<std::uint8_t> b((std::istreambuf_iterator<char>(file)),
                                      std::istreambuf_iterator<char>());
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M' || Le(b, 14, 4) < 40) return std::nullopt;
    const std::uint32_t offset = Le(b, 10, 4);
    const int width = static_cast<std::int32_t>(Le(b, 18, 4));
    const int rawHeight = static_cast<std::int32_t>(Le(b, 22, 4));
    const int bits = static_cast<int>(Le(b, 28, 2));
    const std::uint32_t compression = Le(b, 30, 4);
    constexpr std::uint32_t kRle8 = 1;
    const bool rle = compression == kRle8 && bits == 8 && rawHeight > 0;
    if (width <= 0 || rawHeight == 0 || (compression != 0 && !rle) || (bits != 8 && bits != 24)) {
        return std::nullopt;
    }
    const int height = rawHeight < 0 ? -rawHeight : rawHeight;
    const std::size_t stride = static_cast<std::size_t>((width * bits + 31) / 32 * 4);
    if (offset > b.size() || (!rle && offset + stride * static_cast<std::size_t>(height) > b.size()))
        return std::nullopt;
    std::uint32_t paletteSize = 0;
    const std::size_t paletteAt = 14 + Le(b, 14, 4);
    if (bits == 8) {
        paletteSize = Le(b, 46, 4);
        if (paletteSize == 0) paletteSize = 256;
        if (paletteAt + paletteSize * 4 > offset) return std::nullopt;
    }
    // Indices of an 8-bit picture in file row order, bottom row first: the plain rows, or the
    // runs expanded. A run-length file must set every pixel without jumps and end where it says.
    std::vector<std::uint8_t> indices;
    if (rle) {
        indices.assign(static_cast<std::size_t>(width) * height, 0);
        std::vector<bool> set(indices.size(), false);
        int x = 0;
        int row = 0;
        std::size_t at = offset;
        bool ended = false;
        auto put = [&](std::uint8_t index) {
            if (x >= width || row >= height) return false;
            const std::size_t i = static_cast<std::size_t>(row) * width + x++;
            indices[i] = index;
            set[i] = true;
            return true;
        };
        while (!ended) {
            if (at + 2 > b.size()) return std::nullopt;
            const std::uint8_t count = b[at];
            const std::uint8_t value = b[at + 1];
            at += 2;
            if (count > 0) {
                for (int i = 0; i < count; ++i) {
                    if (!put(value)) return std::nullopt;
                }
            } else if (value == 0) {
                ++row;
                x = 0;
            } else if (value == 1) {
                ended = true;
            } else if (value == 2) {
                return std::nullopt;  // a jump leaves pixels unset
            } else {
                if (at + value > b.size()) return std::nullopt;
                for (int i = 0; i < value; ++i) {
                    if (!put(b[at + static_cast<std::size_t>(i)])) return std::nullopt;
                }
                at += value + (value % 2u);
            }
        }
        if (std::find(set.begin(), set.end(), false) != set.end()) return std::nullopt;
    }
    Picture picture;
    picture.width = width;
    picture.height = height;
    picture.rgb.resize(static_cast<std::size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        const int fileRow = rawHeight > 0 ? height - 1 - y : y;
        const std::size_t rowAt = offset + stride * static_cast<std::size_t>(fileRow);
        for (int x = 0; x < width; ++x) {
            std::uint8_t* out = &picture.rgb[(static_cast<std::size_t>(y) * width + x) * 3];
            std::size_t at = 0;
            if (bits == 24) {
                at = rowAt + static_cast<std::size_t>(x) * 3;
            } else {
                const std::uint8_t index = rle ? indices[static_cast<std::size_t>(fileRow) * width + x]
                                               : b[rowAt + static_cast<std::size_t>(x)];
                if (index >= paletteSize) return std::nullopt;
                at = paletteAt + index * 4u;
            }
            out[0] = b[at + 2];
            out[1] = b[at + 1];
            out[2] = b[at];
        }
    }
    return picture;
}

std::optional<std::string> ReadIniValue(const std::string& path, const std::string& section,
                                        const std::string& key) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::string line;
    bool inSection = false;
    while (std::getline(file, line)) {
        const std::string t = Trim(line);
        if (t.empty() || t[0] == ';') continue;
        if (t.front() == '[') {
            const auto close = t.find(']');
            inSection = close != std::string::npos && SameName(Trim(t.substr(1, close - 1)), section);
            continue;
        }
        const auto eq = t.find('=');
        if (!inSection || eq == std::string::npos) continue;
        if (SameName(Trim(t.substr(0, eq)), key)) return Trim(t.substr(eq + 1));
    }
    return std::nullopt;
}

Box ParsePositionBox(const std::string& value) {
    const auto comma = value.find(',');
    const std::string numbers = comma == std::string::npos ? value : value.substr(comma + 1);
    int x = 0, y = 0, w = 0, h = 0;
    if (std::sscanf(numbers.c_str(), "%d,%d,%d,%d", &x, &y, &w, &h) != 4) return {};
    return {x, y, x + w, y + h};
}

}  // namespace tavrin::skins
