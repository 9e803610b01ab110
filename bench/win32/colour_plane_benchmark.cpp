// Timed comparison, run by hand under Wine: one render of the colour plane at the colour
// dialog's size against filling the same pixels with one colour, side by side.
//   wine skin_colour_plane_benchmark.exe [repeats]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "common/win32/gdi_handles.h"
#include "option/skin/colour_mode.h"
#include "option/skin/colour_plane_model.h"

namespace {

using namespace tavrin;

double Seconds(LARGE_INTEGER from, LARGE_INTEGER to, LARGE_INTEGER frequency) {
    return static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

template <class Work>
double Best(int repeats, Work work) {
    LARGE_INTEGER frequency, start, end;
    QueryPerformanceFrequency(&frequency);
    double best = 1e9;
    for (int i = 0; i < repeats; ++i) {
        QueryPerformanceCounter(&start);
        work();
        QueryPerformanceCounter(&end);
        best = std::min(best, Seconds(start, end, frequency));
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    const int repeats = argc > 1 ? std::atoi(argv[1]) : 50;
    // The colour dialog's plane control is 256 x 200 ("COLOR_PLANE" of its skin): the plane is
    // its inside, within a one-pixel frame.
    constexpr int kWidth = 256, kHeight = 200;
    BITMAPINFO info{};
    info.bmiHeader =
        BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), kWidth, -kHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    Bitmap section(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    PixelSpan target{static_cast<std::uint32_t*>(bits), kWidth, kHeight};
    MemoryDc dc(nullptr);
    Selection selected(dc.Get(), section.Get());
    Brush brush(CreateSolidBrush(RGB(18, 18, 18)));

    std::printf("plane %dx%d inside a %dx%d picture, best of %d\n", kWidth - 2, kHeight - 2, kWidth, kHeight,
                repeats);
    const RECT inner{1, 1, kWidth - 1, kHeight - 1};
    const double fill = Best(repeats, [&] {
        FillRect(dc.Get(), &inner, brush.Get());
        GdiFlush();
    });
    const double loop = Best(repeats, [&] {
        for (int y = 1; y < kHeight - 1; ++y)
            std::fill(target.pixels + y * kWidth + 1, target.pixels + y * kWidth + kWidth - 1, 0x00121212u);
    });
    std::printf("fill the same pixels, FillRect (baseline):  %.3f ms\n", fill * 1e3);
    std::printf("fill the same pixels, std::fill:            %.3f ms\n", loop * 1e3);
    const struct {
        int mode, z;
        const char* what;
    } cases[] = {{131, 0, "mode 131 (hue fixed; saturation x value)"},
                 {4, 1000, "mode 4 (hue across; six sectors per row)"},
                 {0, 128, "mode 0 (red fixed; blue x green)"}};
    for (const auto& c : cases) {
        const int model = c.mode & 0x7F;
        const PlaneGeometry plane{PlaneInnerRect(kWidth, kHeight), PlaneXEnd(model), PlaneYEnd(model)};
        const double render = Best(repeats, [&] { RenderColourPlane(model, c.z, plane, target); });
        const double exact = Best(std::max(1, repeats / 10), [&] {
            for (int y = 1; y < kHeight - 1; ++y)
                for (int x = 1; x < kWidth - 1; ++x) {
                    const Rgb rgb = ColourAt(model, (x - 1) * plane.xEnd / double(kWidth - 2),
                                             (kHeight - 1 - y) * plane.yEnd / double(kHeight - 2), c.z);
                    target.pixels[y * kWidth + x] = (rgb.red << 16) | (rgb.green << 8) | rgb.blue;
                }
        });
        std::printf("%s: render %.3f ms = %.1f x FillRect; per-pixel exact colour %.3f ms = %.1f x render\n",
                    c.what, render * 1e3, render / fill, exact * 1e3, exact / render);
    }
    return 0;
}
