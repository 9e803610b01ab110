#include "option/skin/win32/picture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "testing/scratch_folder.h"
#include "testing/win32/skin_test_support.h"

namespace tavrin {
namespace {

using test::WriteBmp;
using test::WriteIndexedBmp;

constexpr std::uint32_t kWhite = 0xFFFFFF;

Picture MaskOf(const std::wstring& path, int width, int height,
               const std::function<std::uint32_t(int, int)>& colour) {
    WriteBmp(path, width, height, colour);
    return LoadPicture(path.c_str());
}

int RectangleCount(HRGN region) {
    const DWORD bytes = GetRegionData(region, 0, nullptr);
    std::vector<char> data(bytes);
    GetRegionData(region, bytes, reinterpret_cast<RGNDATA*>(data.data()));
    return static_cast<int>(reinterpret_cast<RGNDATA*>(data.data())->rdh.nCount);
}

TEST(PictureTest, LoadsByContentAndFailsQuietly) {
    const testing::ScratchFolder scratch;
    const std::wstring folder = scratch.Prefix();
    // A bitmap behind a .jpg name still loads: the decoder looks at the content.
    WriteBmp(folder + L"looks_like.jpg", 7, 5, [](int x, int) { return x < 3 ? 0xFF0000u : 0x0000FFu; });
    const Picture picture = LoadPicture((folder + L"looks_like.jpg").c_str());
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture.width, 7);
    EXPECT_EQ(picture.height, 5);

    const Picture missing = LoadPicture((folder + L"missing.bmp").c_str());
    EXPECT_FALSE(missing);
    EXPECT_EQ(missing.width, 0);
    std::ofstream((folder + L"garbage.bmp").c_str()) << "not a picture";
    EXPECT_FALSE(LoadPicture((folder + L"garbage.bmp").c_str()));
}

// The picture's pixels as 0x00RRGGBB, top row first.
std::vector<std::uint32_t> PixelsOf(const Picture& picture) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = picture.width;
    info.bmiHeader.biHeight = -picture.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(picture.width) * picture.height);
    HDC screen = GetDC(nullptr);
    GetDIBits(screen, picture.bitmap.Get(), 0, static_cast<UINT>(picture.height), pixels.data(), &info,
              DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    for (std::uint32_t& pixel : pixels) pixel &= 0xFFFFFF;
    return pixels;
}

// The skins' pictures come as 24-bit, 8-bit and run-length 8-bit files: each loads with its
// own pixels, drawn and cut as any other.
TEST(PictureTest, LoadsEveryBitmapFormatOfTheSkinsWithItsPixels) {
    const testing::ScratchFolder scratch;
    const std::wstring folder = scratch.Prefix();
    constexpr int kWidth = 300, kHeight = 7;  // runs longer than one count's 255
    const std::vector<std::uint32_t> palette{0x000000, 0xC98A45, 0x0000FF, 0xFFFFFF};
    const auto index = [](int x, int y) { return static_cast<std::uint8_t>(x < 280 ? (y % 2) * 2 : 1 + y % 3); };
    std::vector<std::uint32_t> expected;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) expected.push_back(palette[index(x, y)]);
    WriteBmp(folder + L"24.bmp", kWidth, kHeight,
             [&](int x, int y) { return expected[static_cast<std::size_t>(y) * kWidth + x]; });
    WriteIndexedBmp(folder + L"8.bmp", kWidth, kHeight, palette, index, false);
    WriteIndexedBmp(folder + L"rle8.bmp", kWidth, kHeight, palette, index, true);
    for (const wchar_t* name : {L"24.bmp", L"8.bmp", L"rle8.bmp"}) {
        const Picture picture = LoadPicture((folder + name).c_str());
        ASSERT_TRUE(picture) << name;
        ASSERT_EQ(picture.width, kWidth) << name;
        ASSERT_EQ(picture.height, kHeight) << name;
        EXPECT_EQ(PixelsOf(picture), expected) << name;
        Picture piece;
        CutPicture(nullptr, picture, 270, 2, 290, 5, piece);
        ASSERT_TRUE(piece) << name;
        EXPECT_EQ(PixelsOf(piece)[0], palette[index(270, 2)]) << name;
        EXPECT_EQ(PixelsOf(piece)[19 + 2 * 20], palette[index(289, 4)]) << name;
        Picture again;  // a piece of a piece: cut from 32-bit rows
        CutPicture(nullptr, piece, 1, 1, 20, 3, again);
        ASSERT_TRUE(again) << name;
        EXPECT_EQ(PixelsOf(again)[0], palette[index(271, 3)]) << name;
        EXPECT_EQ(PixelsOf(again)[18 + 19], palette[index(289, 4)]) << name;
    }
}

TEST(PictureTest, CutIsAOneToOneCopyAndAMissingSourceKeepsTheTarget) {
    const testing::ScratchFolder scratch;
    const std::wstring folder = scratch.Prefix();
    WriteBmp(folder + L"state.bmp", 20, 10,
             [](int x, int y) { return static_cast<std::uint32_t>((x << 16) | (y << 8)); });
    const Picture state = LoadPicture((folder + L"state.bmp").c_str());
    Picture piece;
    CutPicture(nullptr, state, 5, 2, 12, 8, piece);
    ASSERT_TRUE(piece);
    EXPECT_EQ(piece.width, 7);
    EXPECT_EQ(piece.height, 6);
    MemoryDc dc(nullptr);
    Selection selected(dc.Get(), piece.bitmap.Get());
    EXPECT_EQ(GetPixel(dc.Get(), 0, 0), RGB(5, 2, 0));
    EXPECT_EQ(GetPixel(dc.Get(), 6, 5), RGB(11, 7, 0));

    // A piece reaching past the source's edge keeps its size and the source's pixels inside.
    Picture edge;
    CutPicture(nullptr, state, 15, 6, 25, 12, edge);
    ASSERT_TRUE(edge);
    EXPECT_EQ(edge.width, 10);
    EXPECT_EQ(edge.height, 6);
    {
        MemoryDc edgeDc(nullptr);
        Selection edgeSelected(edgeDc.Get(), edge.bitmap.Get());
        EXPECT_EQ(GetPixel(edgeDc.Get(), 0, 0), RGB(15, 6, 0));
        EXPECT_EQ(GetPixel(edgeDc.Get(), 4, 3), RGB(19, 9, 0));
    }

    Picture kept;
    CutPicture(nullptr, piece, 0, 0, 3, 3, kept);
    HBITMAP before = kept.bitmap.Get();
    CutPicture(nullptr, Picture{}, 0, 0, 2, 2, kept);
    EXPECT_EQ(kept.bitmap.Get(), before);
    EXPECT_EQ(kept.width, 3);
}

TEST(PictureTest, OutlineFromMask) {
    const testing::ScratchFolder scratch;
    const std::wstring folder = scratch.Prefix();
    // No mask: no outline at all.
    EXPECT_FALSE(OutlineFromMask(Picture{}));
    // All white: an outline with nothing in it, which is not the same as none.
    Region empty = OutlineFromMask(MaskOf(folder + L"white.bmp", 8, 4, [](int, int) { return kWhite; }));
    ASSERT_TRUE(empty);
    RECT box{};
    EXPECT_EQ(GetRgnBox(empty.Get(), &box), NULLREGION);
    // One inside pixel: exactly that pixel.
    Region single = OutlineFromMask(
        MaskOf(folder + L"one.bmp", 8, 4, [](int x, int y) { return x == 5 && y == 2 ? 0u : kWhite; }));
    ASSERT_TRUE(single);
    EXPECT_EQ(GetRgnBox(single.Get(), &box), SIMPLEREGION);
    EXPECT_EQ(box.left, 5);
    EXPECT_EQ(box.top, 2);
    EXPECT_EQ(box.right, 6);
    EXPECT_EQ(box.bottom, 3);
    // Nearly white counts as inside.
    Region nearly = OutlineFromMask(
        MaskOf(folder + L"nearly.bmp", 3, 1, [](int x, int) { return x == 1 ? 0xFEFFFFu : kWhite; }));
    EXPECT_TRUE(PtInRegion(nearly.Get(), 1, 0));
    EXPECT_FALSE(PtInRegion(nearly.Get(), 0, 0));
}

TEST(PictureTest, BatchedOutlineMatchesAPixelByPixelUnion) {
    const testing::ScratchFolder scratch;
    const std::wstring folder = scratch.Prefix();
    // 4000 single-pixel runs (two batches of 2000) with a ragged edge on every row.
    const auto colour = [](int x, int y) { return (x % 2 == 0 && x < 80 - (y % 3) * 2) ? 0u : kWhite; };
    const Picture mask = MaskOf(folder + L"runs.bmp", 80, 110, colour);
    Region outline = OutlineFromMask(mask);
    ASSERT_TRUE(outline);
    Region expected(CreateRectRgn(0, 0, 0, 0));
    for (int y = 0; y < 110; ++y)
        for (int x = 0; x < 80; ++x)
            if (colour(x, y) != kWhite) {
                Region pixel(CreateRectRgn(x, y, x + 1, y + 1));
                CombineRgn(expected.Get(), expected.Get(), pixel.Get(), RGN_OR);
            }
    EXPECT_TRUE(EqualRgn(outline.Get(), expected.Get()));
    EXPECT_GT(RectangleCount(outline.Get()), 2000);
}

TEST(PictureTest, OutlineFromMaskFileAndCornerColour) {
    const testing::ScratchFolder scratch;
    const std::wstring folder = scratch.Prefix();
    EXPECT_FALSE(OutlineFromMaskFile((folder + L"missing.bmp").c_str()));
    WriteBmp(folder + L"mask.bmp", 10, 10, [](int x, int y) { return x < 5 && y < 5 ? 0u : kWhite; });
    Region region = OutlineFromMaskFile((folder + L"mask.bmp").c_str());
    ASSERT_TRUE(region);
    EXPECT_TRUE(PtInRegion(region.Get(), 4, 4));
    EXPECT_FALSE(PtInRegion(region.Get(), 5, 4));

    // A 6 x 4 control on a flat magenta background with a black 2 x 2 body at 2, 1.
    WriteBmp(folder + L"thumb.bmp", 6, 4,
             [](int x, int y) { return x >= 2 && x < 4 && y >= 1 && y < 3 ? 0u : 0xFF00FFu; });
    const Picture thumb = LoadPicture((folder + L"thumb.bmp").c_str());
    test::HostWindow host;
    ASSERT_TRUE(host.Open(40, 40));
    HWND child = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 6, 4, host.Handle(), nullptr,
                                 nullptr, nullptr);
    OutlineByCornerColour(child, thumb);
    Region shape(CreateRectRgn(0, 0, 0, 0));
    ASSERT_NE(GetWindowRgn(child, shape.Get()), ERROR);
    EXPECT_TRUE(PtInRegion(shape.Get(), 2, 1));
    EXPECT_TRUE(PtInRegion(shape.Get(), 3, 2));
    EXPECT_FALSE(PtInRegion(shape.Get(), 0, 0));
    EXPECT_FALSE(PtInRegion(shape.Get(), 4, 1));
}

}  // namespace
}  // namespace tavrin
