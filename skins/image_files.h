#pragma once
// Picture files the platform reads: uncompressed bottom-up BMP (24-bit pictures, 8-bit
// two-colour masks) and ICO files of 32-bit images with their AND masks.
#include <cstdint>
#include <string>
#include <vector>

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

// 24-bit BMP of the colour channels; alpha is ignored.
std::vector<std::uint8_t> EncodeBmp24(const RgbaImage& image);

// 8-bit BMP with a two-entry palette: black where inside[y * width + x], white elsewhere.
std::vector<std::uint8_t> EncodeMaskBmp(int width, int height, const std::vector<bool>& inside);

// ICO holding every image (each square, 1..256 pixels) as 32-bit with alpha plus AND mask.
std::vector<std::uint8_t> EncodeIco(const std::vector<RgbaImage>& images);

// Writes the bytes, creating missing parent folders; false when the file cannot be written.
bool WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace tavrin::skins
