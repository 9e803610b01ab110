// The off-screen picture that paints share: each paint must start as on a new bitmap (black,
// the painted size, a context in its first state) whatever the paint before it drew or left set,
// and a paint inside a paint or on another thread must not draw on the one in use.
#include "common/win32/back_buffer.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <thread>

#include "common/win32/gdi_handles.h"

namespace tavrin {
namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);

// A 32-bit picture in a context of its own, standing in for a window's paint context.
class Target {
public:
    Target(int width, int height) : dc_(nullptr) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        bitmap_.Reset(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        selected_ = SelectObject(dc_.Get(), bitmap_.Get());
        RECT all{0, 0, width, height};
        Brush white(CreateSolidBrush(RGB(255, 255, 255)));
        FillRect(dc_.Get(), &all, white.Get());
    }
    ~Target() { SelectObject(dc_.Get(), selected_); }
    HDC Get() const { return dc_.Get(); }

private:
    MemoryDc dc_;
    Bitmap bitmap_;
    HGDIOBJ selected_ = nullptr;
};

// A paint that leaves everything it can changed behind it.
void PaintCarelessly(HDC dc, int width, int height, HFONT font) {
    RECT all{0, 0, width, height};
    Brush red(CreateSolidBrush(RGB(255, 0, 0)));
    FillRect(dc, &all, red.Get());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 255, 0));
    SetBkColor(dc, RGB(0, 0, 255));
    SelectObject(dc, font);
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    SetViewportOrgEx(dc, 3, 4, nullptr);
    IntersectClipRect(dc, 1, 1, 2, 2);
}

TEST(BackBufferTest, EveryPaintStartsAsOnANewBitmapWhateverThePaintBeforeLeft) {
    Target target(200, 100);
    Font font(CreateFontW(20, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, L"Arial"));
    MemoryDc fresh(target.Get());
    // First a small paint, then a larger one that grows the kept bitmap, then a small one again:
    // each must see nothing of the ones before.
    const SIZE sizes[] = {{40, 30}, {160, 90}, {20, 10}, {160, 90}};
    for (const SIZE size : sizes) {
        SCOPED_TRACE(testing::Message() << size.cx << "x" << size.cy);
        {
            BackBuffer back(target.Get(), size.cx, size.cy);
            ASSERT_TRUE(back);
            EXPECT_EQ(GetBkMode(back.Get()), GetBkMode(fresh.Get()));
            EXPECT_EQ(GetTextColor(back.Get()), GetTextColor(fresh.Get()));
            EXPECT_EQ(GetBkColor(back.Get()), GetBkColor(fresh.Get()));
            EXPECT_EQ(GetCurrentObject(back.Get(), OBJ_FONT), GetCurrentObject(fresh.Get(), OBJ_FONT));
            EXPECT_EQ(GetCurrentObject(back.Get(), OBJ_BRUSH), GetCurrentObject(fresh.Get(), OBJ_BRUSH));
            POINT origin{-1, -1};
            GetViewportOrgEx(back.Get(), &origin);
            EXPECT_EQ(origin.x, 0);
            EXPECT_EQ(origin.y, 0);
            RECT clip{};
            GetClipBox(back.Get(), &clip);
            EXPECT_EQ(clip.right - clip.left, size.cx);
            EXPECT_EQ(clip.bottom - clip.top, size.cy);
            for (const POINT p : {POINT{0, 0}, POINT{size.cx - 1, size.cy - 1}, POINT{size.cx / 2, size.cy / 2}})
                EXPECT_EQ(GetPixel(back.Get(), p.x, p.y), kBlack) << p.x << "," << p.y;
            PaintCarelessly(back.Get(), size.cx, size.cy, font.Get());
        }
    }
}

TEST(BackBufferTest, ShowCopiesThePaintedSizeOnlyAndAPaintInsideAPaintDrawsApart) {
    Target target(200, 100);
    {
        BackBuffer grow(target.Get(), 180, 90);  // the kept bitmap is larger than what follows
    }
    BackBuffer outer(target.Get(), 50, 40);
    ASSERT_TRUE(outer);
    RECT outerArea{0, 0, 50, 40};
    Brush blue(CreateSolidBrush(RGB(0, 0, 255)));
    FillRect(outer.Get(), &outerArea, blue.Get());
    {
        BackBuffer inner(target.Get(), 30, 20);
        ASSERT_TRUE(inner);
        EXPECT_NE(inner.Get(), outer.Get());
        EXPECT_EQ(GetPixel(inner.Get(), 5, 5), kBlack);
        RECT innerArea{0, 0, 30, 20};
        Brush green(CreateSolidBrush(RGB(0, 255, 0)));
        FillRect(inner.Get(), &innerArea, green.Get());
    }
    EXPECT_EQ(GetPixel(outer.Get(), 5, 5), RGB(0, 0, 255));
    outer.Show();
    EXPECT_EQ(GetPixel(target.Get(), 49, 39), RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(target.Get(), 50, 39), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(target.Get(), 49, 40), RGB(255, 255, 255));
}

TEST(BackBufferTest, AnotherThreadPaintsOnABitmapOfItsOwn) {
    Target target(100, 100);
    BackBuffer mine(target.Get(), 60, 60);
    ASSERT_TRUE(mine);
    RECT area{0, 0, 60, 60};
    Brush blue(CreateSolidBrush(RGB(0, 0, 255)));
    FillRect(mine.Get(), &area, blue.Get());
    bool madeApart = false;
    COLORREF seen = CLR_INVALID;
    std::thread other([&] {
        HDC screen = GetDC(nullptr);
        {
            BackBuffer theirs(screen, 60, 60);
            madeApart = theirs && theirs.Get() != mine.Get();
            seen = GetPixel(theirs.Get(), 10, 10);
        }
        ReleaseDC(nullptr, screen);
    });
    other.join();
    EXPECT_TRUE(madeApart);
    EXPECT_EQ(seen, kBlack);
    EXPECT_EQ(GetPixel(mine.Get(), 10, 10), RGB(0, 0, 255));
}

}  // namespace
}  // namespace tavrin
