// Timed comparison, run by hand under Wine: the outline of a main-window-sized mask built from
// row runs in batches, against a plain union of one region per inside pixel.
//   wine skin_outline_benchmark.exe [repeats [mask picture]]
// Without a mask picture it uses a synthetic one of the main window's size; with one (for
// example skins\config_mask.bmp of the staged skin) it times that mask.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "option/skin/win32/picture.h"

namespace {

using namespace tavrin;

// 800 x 650 with rounded corners (radius 60) and four round holes: a synthetic stand-in for the
// main window's mask.
bool Inside(int x, int y) {
    const int w = 800, h = 650, r = 60;
    const int cx = x < r ? r : (x >= w - r ? w - r - 1 : x);
    const int cy = y < r ? r : (y >= h - r ? h - r - 1 : y);
    if ((x - cx) * (x - cx) + (y - cy) * (y - cy) > r * r) return false;
    const int holes[4][2] = {{200, 160}, {600, 160}, {200, 490}, {600, 490}};
    for (const auto& hole : holes) {
        const int dx = x - hole[0], dy = y - hole[1];
        if (dx * dx + dy * dy < 45 * 45) return false;
    }
    return true;
}

Picture MakeMask() {
    BITMAPINFO info{};
    info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 800, -650, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    auto* pixels = static_cast<std::uint32_t*>(bits);
    for (int y = 0; y < 650; ++y)
        for (int x = 0; x < 800; ++x) pixels[y * 800 + x] = Inside(x, y) ? 0x00303030u : 0x00FFFFFFu;
    return PictureFromBitmap(bitmap);
}

Region PerPixelUnion(const Picture& mask) {
    MemoryDc dc(nullptr);
    BITMAPINFO info{};
    info.bmiHeader =
        BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), mask.width, -mask.height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(mask.width) * mask.height);
    GetDIBits(dc.Get(), mask.bitmap.Get(), 0, mask.height, pixels.data(), &info, DIB_RGB_COLORS);
    Region result(CreateRectRgn(0, 0, 0, 0));
    Region pixel(CreateRectRgn(0, 0, 1, 1));
    for (int y = 0; y < mask.height; ++y)
        for (int x = 0; x < mask.width; ++x)
            if ((pixels[static_cast<std::size_t>(y) * mask.width + x] & 0xFFFFFF) != 0xFFFFFF) {
                SetRectRgn(pixel.Get(), x, y, x + 1, y + 1);
                CombineRgn(result.Get(), result.Get(), pixel.Get(), RGN_OR);
            }
    return result;
}

double Seconds(LARGE_INTEGER from, LARGE_INTEGER to, LARGE_INTEGER frequency) {
    return static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

}  // namespace

int main(int argc, char** argv) {
    const int repeats = argc > 1 ? std::atoi(argv[1]) : 5;
    const bool fromFile = argc > 2;
    std::wstring path;
    if (fromFile)
        for (const char* c = argv[2]; *c; ++c) path += static_cast<wchar_t>(*c);
    const Picture mask = fromFile ? LoadPicture(path.c_str()) : MakeMask();
    if (!mask.bitmap) {
        std::fprintf(stderr, "the mask picture could not be loaded\n");
        return 1;
    }
    LARGE_INTEGER frequency, start, end;
    QueryPerformanceFrequency(&frequency);

    double runs = 1e9;
    Region outline;
    for (int i = 0; i < repeats; ++i) {
        QueryPerformanceCounter(&start);
        outline = OutlineFromMask(mask);
        QueryPerformanceCounter(&end);
        runs = std::min(runs, Seconds(start, end, frequency));
    }
    QueryPerformanceCounter(&start);
    Region baseline = PerPixelUnion(mask);
    QueryPerformanceCounter(&end);
    const double perPixel = Seconds(start, end, frequency);

    if (fromFile) {
        std::printf("mask %dx%d from %s\n", mask.width, mask.height, argv[2]);
    } else {
        std::printf("mask 800x650 synthetic (rounded corners, 4 holes)\n");
    }
    std::printf("outline_from_mask (row runs, batches of 2000): %.2f ms (best of %d)\n", runs * 1e3, repeats);
    std::printf("per-pixel region union (baseline):             %.2f ms (one run)\n", perPixel * 1e3);
    std::printf("ratio baseline / runs: %.1f\n", perPixel / runs);
    std::printf("same region: %s\n", EqualRgn(outline.Get(), baseline.Get()) ? "yes" : "NO");
    return 0;
}
