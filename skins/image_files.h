#pragma once
// Picture files the platform reads: bottom-up BMP (24-bit, or 8-bit with a palette, uncompressed
// or run-length encoded) and ICO files of 32-bit images with their AND masks.
#include <cstdint>
#include <string>
#include <vector>

#include "skins/skin_layout.h"

namespace tavrin::skins {

// Straight (not premultiplied) 8-bit RGBA pixels, rows top to bottom.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4

    RgbaImage() = default;
    RgbaImage(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h * 4) {}
    std::uint8_t* At(int x, int y) { return &pixels[(static_cast<std::size_t>(y) * width + x) * 4]; }
    const std::uint8_t* At(int x, int y) const {
        return &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
    }
};

// A picture of at most 256 colours: a palette and one index a pixel.
struct IndexedImage {
    int width = 0;
    int height = 0;
    std::vector<Rgb> palette;           // 1 to 256 entries
    std::vector<std::uint8_t> indices;  // width * height, rows top to bottom, each < palette size

    // The pixels a reader of the file sees: the palette's colours, opaque.
    RgbaImage ToRgba() const;
};

// 24-bit BMP of the colour channels; alpha is ignored.
std::vector<std::uint8_t> EncodeBmp24(const RgbaImage& image);

// 8-bit BMP of the palette: run-length encoded where that is smaller than the plain rows, which
// it is for the flat areas of the skin's artwork.
std::vector<std::uint8_t> EncodeBmp8(const IndexedImage& image);

// 8-bit BMP with a two-entry palette: black where inside[y * width + x], white elsewhere; plain
// or run-length encoded, as EncodeBmp8.
std::vector<std::uint8_t> EncodeMaskBmp(int width, int height, const std::vector<bool>& inside);

// ICO holding every image (each square, 1..256 pixels) as 32-bit with alpha plus AND mask.
std::vector<std::uint8_t> EncodeIco(const std::vector<RgbaImage>& images);

// Writes the bytes, creating missing parent folders; false when the file cannot be written.
bool WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace tavrin::skins
