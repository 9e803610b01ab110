#include "option/skin/win32/kept_pictures.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "testing/scratch_folder.h"
#include "testing/win32/skin_test_support.h"

namespace tavrin {
namespace {

// The picture's pixels as 0x00RRGGBB, top row first.
std::vector<std::uint32_t> PixelsOf(const Picture& picture) {
    BITMAPINFO info{};
    info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), picture.width, -picture.height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(picture.width) * picture.height);
    MemoryDc dc(nullptr);
    GetDIBits(dc.Get(), picture.bitmap.Get(), 0, static_cast<UINT>(picture.height), pixels.data(), &info,
              DIB_RGB_COLORS);
    for (std::uint32_t& pixel : pixels) pixel &= 0xFFFFFF;
    return pixels;
}

// The skins' three kinds of bitmap file, each written with one of two looks: the second tells a
// picture read anew from one given from the store.
enum class Kind { TrueColour, Indexed, RunLength };
constexpr int kWidth = 40, kHeight = 9;
const std::vector<std::uint32_t> kPalette{0x000000, 0xC98A45, 0x0000FF, 0xFFFFFF};

std::uint8_t IndexAt(int look, int x, int y) {
    return static_cast<std::uint8_t>(look == 0 ? (x < 20 ? (y % 2) * 2 : 1 + y % 3) : (x + y) % 4);
}

void Write(const std::wstring& path, Kind kind, int look) {
    const auto index = [look](int x, int y) { return IndexAt(look, x, y); };
    if (kind == Kind::TrueColour) {
        test::WriteBmp(path, kWidth, kHeight, [&](int x, int y) { return kPalette[index(x, y)]; });
    } else {
        test::WriteIndexedBmp(path, kWidth, kHeight, kPalette, index, kind == Kind::RunLength);
    }
}

std::vector<std::uint32_t> Expected(int look) {
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) pixels.push_back(kPalette[IndexAt(look, x, y)]);
    return pixels;
}

TEST(KeptPicturesTest, EveryLoadGivesTheFilesPixelsInABitmapOfItsOwnAndAChangedFileIsReadAnew) {
    const testing::ScratchFolder scratch;
    KeptPictures kept;
    for (const Kind kind : {Kind::TrueColour, Kind::Indexed, Kind::RunLength}) {
        SCOPED_TRACE(static_cast<int>(kind));
        const std::wstring path = scratch.Prefix() + L"picture" + std::to_wstring(static_cast<int>(kind)) + L".bmp";
        Write(path, kind, 0);
        Picture first = kept.Load(path);
        const Picture second = kept.Load(path);
        ASSERT_TRUE(first);
        ASSERT_TRUE(second);
        EXPECT_NE(first.bitmap.Get(), second.bitmap.Get());
        EXPECT_EQ(second.width, kWidth);
        EXPECT_EQ(second.height, kHeight);
        EXPECT_EQ(PixelsOf(first), Expected(0));
        EXPECT_EQ(PixelsOf(second), Expected(0));
        first.Reset();  // the caller's copy goes; the store's stays
        EXPECT_EQ(PixelsOf(kept.Load(path)), Expected(0));

        Write(path, kind, 1);  // the same size, other pixels
        EXPECT_EQ(PixelsOf(kept.Load(path)), Expected(1));
        EXPECT_EQ(PixelsOf(kept.Load(path)), Expected(1));
        DeleteFileW(path.c_str());
        EXPECT_FALSE(kept.Load(path));
    }
}

TEST(KeptPicturesTest, AnOutlineIsTheMasksOwnUntilTheMaskChanges) {
    const testing::ScratchFolder scratch;
    const std::wstring path = scratch.Prefix() + L"mask.bmp";
    KeptPictures kept;
    const auto same = [](const Region& outline, const std::wstring& mask) {
        const Region made = OutlineFromMask(LoadPicture(mask.c_str()));
        return outline && made && EqualRgn(outline.Get(), made.Get()) != FALSE;
    };
    test::WriteBmp(path, 30, 20, [](int x, int) { return x < 10 ? 0xFFFFFFu : 0u; });
    const Region first = kept.Outline(path);
    EXPECT_TRUE(same(first, path));
    const Region second = kept.Outline(path);
    EXPECT_NE(first.Get(), second.Get());
    EXPECT_TRUE(same(second, path));

    test::WriteBmp(path, 30, 20, [](int, int y) { return y < 5 ? 0xFFFFFFu : 0u; });
    EXPECT_TRUE(same(kept.Outline(path), path));
    DeleteFileW(path.c_str());
    EXPECT_FALSE(kept.Outline(path));
}

}  // namespace
}  // namespace tavrin
