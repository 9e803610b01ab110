#include "skins/image_files.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace tavrin::skins {

namespace {

void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// Rows of a device-independent bitmap are padded to a multiple of four bytes.
std::uint32_t RowStride(int width, int bitsPerPixel) {
    return static_cast<std::uint32_t>((width * bitsPerPixel + 31) / 32 * 4);
}

constexpr std::uint32_t kBiRgb = 0;
constexpr std::uint32_t kBiRle8 = 1;

void PutInfoHeader(std::vector<std::uint8_t>& out, int width, int height, int bits, std::uint32_t imageSize,
                   std::uint32_t coloursUsed, std::uint32_t compression = kBiRgb) {
    Put32(out, 40);
    Put32(out, static_cast<std::uint32_t>(width));
    Put32(out, static_cast<std::uint32_t>(height));
    Put16(out, 1);
    Put16(out, static_cast<std::uint32_t>(bits));
    Put32(out, compression);
    Put32(out, imageSize);
    Put32(out, 2835);  // 72 dpi
    Put32(out, 2835);
    Put32(out, coloursUsed);
    Put32(out, 0);
}

void PutFileHeader(std::vector<std::uint8_t>& out, std::uint32_t fileSize, std::uint32_t offset) {
    out.push_back('B');
    out.push_back('M');
    Put32(out, fileSize);
    Put32(out, 0);
    Put32(out, offset);
}

// One row in run-length form: runs of three or more equal pixels as (count, index), everything
// between them as absolute groups (0, count, indices, padded to a word) or, below three pixels,
// as runs of one. Only these codes and the row ends are used, never a jump, so every pixel of the
// picture is written and a reader that leaves skipped pixels alone sees the same picture.
void PutRle8Row(std::vector<std::uint8_t>& out, const std::uint8_t* row, int width) {
    auto putLiterals = [&](int from, int to) {
        while (from < to) {
            const int n = std::min(255, to - from);
            if (n < 3) {
                for (int i = 0; i < n; ++i) {
                    out.push_back(1);
                    out.push_back(row[from + i]);
                }
            } else {
                out.push_back(0);
                out.push_back(static_cast<std::uint8_t>(n));
                out.insert(out.end(), row + from, row + from + n);
                if (n % 2 != 0) out.push_back(0);
            }
            from += n;
        }
    };
    int literalStart = 0;
    int x = 0;
    while (x < width) {
        int run = 1;
        while (x + run < width && run < 255 && row[x + run] == row[x]) ++run;
        if (run >= 3) {
            putLiterals(literalStart, x);
            out.push_back(static_cast<std::uint8_t>(run));
            out.push_back(row[x]);
            literalStart = x + run;
        }
        x += run;
    }
    putLiterals(literalStart, width);
}

std::vector<std::uint8_t> Rle8Data(const IndexedImage& image) {
    std::vector<std::uint8_t> data;
    for (int y = image.height - 1; y >= 0; --y) {
        PutRle8Row(data, &image.indices[static_cast<std::size_t>(y) * image.width], image.width);
        data.push_back(0);
        data.push_back(y == 0 ? 1 : 0);  // end of the picture after its top row, else end of row
    }
    return data;
}

}  // namespace

RgbaImage IndexedImage::ToRgba() const {
    RgbaImage image(width, height);
    for (std::size_t i = 0; i < indices.size(); ++i) {
        const Rgb c = palette[indices[i]];
        std::uint8_t* p = &image.pixels[i * 4];
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
        p[3] = 255;
    }
    return image;
}

std::vector<std::uint8_t> EncodeBmp24(const RgbaImage& image) {
    const std::uint32_t stride = RowStride(image.width, 24);
    const std::uint32_t imageSize = stride * static_cast<std::uint32_t>(image.height);
    std::vector<std::uint8_t> out;
    out.reserve(54 + imageSize);
    PutFileHeader(out, 54 + imageSize, 54);
    PutInfoHeader(out, image.width, image.height, 24, imageSize, 0);
    for (int y = image.height - 1; y >= 0; --y) {
        const std::size_t rowStart = out.size();
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t* p = image.At(x, y);
            out.push_back(p[2]);
            out.push_back(p[1]);
            out.push_back(p[0]);
        }
        out.resize(rowStart + stride, 0);
    }
    return out;
}

std::vector<std::uint8_t> EncodeBmp8(const IndexedImage& image) {
    const std::uint32_t stride = RowStride(image.width, 8);
    const std::uint32_t plainSize = stride * static_cast<std::uint32_t>(image.height);
    const std::vector<std::uint8_t> rle = Rle8Data(image);
    const bool runLength = rle.size() < plainSize;
    const std::uint32_t imageSize = runLength ? static_cast<std::uint32_t>(rle.size()) : plainSize;
    const auto colours = static_cast<std::uint32_t>(image.palette.size());
    const std::uint32_t offset = 54 + colours * 4;
    std::vector<std::uint8_t> out;
    out.reserve(offset + imageSize);
    PutFileHeader(out, offset + imageSize, offset);
    PutInfoHeader(out, image.width, image.height, 8, imageSize, colours, runLength ? kBiRle8 : kBiRgb);
    for (const Rgb& c : image.palette) {
        out.push_back(c.b);  // a palette entry is blue, green, red and a zero
        out.push_back(c.g);
        out.push_back(c.r);
        out.push_back(0);
    }
    if (runLength) {
        out.insert(out.end(), rle.begin(), rle.end());
        return out;
    }
    for (int y = image.height - 1; y >= 0; --y) {
        const std::size_t rowStart = out.size();
        const auto* row = &image.indices[static_cast<std::size_t>(y) * image.width];
        out.insert(out.end(), row, row + image.width);
        out.resize(rowStart + stride, 0);
    }
    return out;
}

std::vector<std::uint8_t> EncodeMaskBmp(int width, int height, const std::vector<bool>& inside) {
    IndexedImage mask;
    mask.width = width;
    mask.height = height;
    mask.palette = {{0, 0, 0}, {255, 255, 255}};  // index 0: black, inside; 1: white, outside
    mask.indices.resize(static_cast<std::size_t>(width) * height);
    for (std::size_t i = 0; i < mask.indices.size(); ++i) mask.indices[i] = inside[i] ? 0 : 1;
    return EncodeBmp8(mask);
}

std::vector<std::uint8_t> EncodeIco(const std::vector<RgbaImage>& images) {
    std::vector<std::vector<std::uint8_t>> bodies;
    for (const RgbaImage& image : images) {
        std::vector<std::uint8_t> body;
        const int n = image.width;
        const std::uint32_t xorSize = static_cast<std::uint32_t>(n * n * 4);
        const std::uint32_t andStride = RowStride(n, 1);
        const std::uint32_t andSize = andStride * static_cast<std::uint32_t>(n);
        // The height in an icon's header counts the colour rows and the mask rows.
        PutInfoHeader(body, n, 2 * n, 32, xorSize + andSize, 0);
        for (int y = n - 1; y >= 0; --y) {
            for (int x = 0; x < n; ++x) {
                const std::uint8_t* p = image.At(x, y);
                body.push_back(p[2]);
                body.push_back(p[1]);
                body.push_back(p[0]);
                body.push_back(p[3]);
            }
        }
        for (int y = n - 1; y >= 0; --y) {
            std::vector<std::uint8_t> row(andStride, 0);
            for (int x = 0; x < n; ++x) {
                if (image.At(x, y)[3] == 0) row[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
            }
            body.insert(body.end(), row.begin(), row.end());
        }
        bodies.push_back(std::move(body));
    }

    std::vector<std::uint8_t> out;
    Put16(out, 0);
    Put16(out, 1);  // icon
    Put16(out, static_cast<std::uint32_t>(images.size()));
    std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        const int n = images[i].width;
        out.push_back(static_cast<std::uint8_t>(n >= 256 ? 0 : n));  // 0 means 256
        out.push_back(static_cast<std::uint8_t>(n >= 256 ? 0 : n));
        out.push_back(0);  // no palette
        out.push_back(0);
        Put16(out, 1);
        Put16(out, 32);
        Put32(out, static_cast<std::uint32_t>(bodies[i].size()));
        Put32(out, offset);
        offset += static_cast<std::uint32_t>(bodies[i].size());
    }
    for (const auto& body : bodies) out.insert(out.end(), body.begin(), body.end());
    return out;
}

bool WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::error_code error;
    const std::filesystem::path target(path);
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), error);
    std::ofstream file(target, std::ios::binary | std::ios::trunc);
    if (!file) return false;
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

}  // namespace tavrin::skins
