// The control gallery: one skinned window showing every skinned control in each of its states,
// with a skinned menu and its submenu open, saved as a screenshot for a person to look at
// (build/win32/screenshots/skin-gallery.bmp). Its pictures are drawn here with GDI in the dark
// theme of the skins.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "option/skin/win32/bitmap_button.h"
#include "option/skin/win32/colour_bar.h"
#include "option/skin/win32/colour_plane.h"
#include "option/skin/win32/colour_swatch.h"
#include "option/skin/win32/colour_swatch_button.h"
#include "option/skin/win32/gdi_handles.h"
#include "option/skin/win32/menu_frame_hook.h"
#include "option/skin/win32/menu_test_support.h"
#include "option/skin/win32/profile_skin_reader.h"
#include "option/skin/win32/region_button.h"
#include "option/skin/win32/skin_menu.h"
#include "option/skin/win32/skin_test_support.h"
#include "option/skin/win32/skinned_window.h"
#include "option/skin/win32/user_handles.h"

namespace tavrin {
namespace {

constexpr int kWidth = 660, kHeight = 400;
constexpr COLORREF kBackground = RGB(18, 18, 18);
constexpr COLORREF kAccent = RGB(53, 95, 119);
constexpr COLORREF kHoverBlue = RGB(52, 120, 162);

// Buttons of the gallery: "BUTTONPOS" number, rectangle.
struct Slot {
    int number;
    RECT rect;
};
constexpr Slot kSlots[] = {
    {1, {16, 66, 136, 96}},    {2, {144, 66, 264, 96}},   {3, {272, 66, 392, 96}},
    {4, {400, 66, 520, 96}},   {5, {528, 66, 648, 96}},   // normal, over, down, disabled, toggle on
    {6, {16, 110, 56, 140}},   {7, {64, 110, 104, 140}},  // swatch buttons: plain, blended
    {8, {144, 110, 264, 140}},                            // region button
    {9, {400, 178, 520, 208}},                            // drop-down anchor
};

// A picture of the whole window drawn with GDI, written as a bitmap file.
void DrawPicture(const std::wstring& path, const std::function<void(HDC)>& draw) {
    BITMAPINFO info{};
    info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), kWidth, -kHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    Bitmap bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    {
        MemoryDc dc(nullptr);
        Selection selected(dc.Get(), bitmap.Get());
        draw(dc.Get());
        GdiFlush();
    }
    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    test::WriteBmp(path, kWidth, kHeight, [&](int x, int y) { return pixels[y * kWidth + x] & 0xFFFFFF; });
}

void Fill(HDC dc, const RECT& rect, COLORREF colour) {
    Brush brush(CreateSolidBrush(colour));
    FillRect(dc, &rect, brush.Get());
}
void Frame(HDC dc, RECT rect, COLORREF colour, int width) {
    Brush brush(CreateSolidBrush(colour));
    for (int i = 0; i < width; ++i) {
        FrameRect(dc, &rect, brush.Get());
        InflateRect(&rect, -1, -1);
    }
}

// One state picture: the background with every button slot in that state's look.
void DrawState(HDC dc, COLORREF face, COLORREF border, int borderWidth) {
    Fill(dc, RECT{0, 0, kWidth, kHeight}, kBackground);
    Frame(dc, RECT{0, 0, kWidth, kHeight}, kAccent, 1);
    for (int y : {38, 150}) Fill(dc, RECT{16, y, kWidth - 16, y + 1}, kAccent);
    for (const Slot& slot : kSlots) {
        if (slot.number == 8) {  // the region button's shape, an ellipse
            Brush brush(CreateSolidBrush(face));
            Pen pen(CreatePen(PS_SOLID, borderWidth, border));
            Selection brushSelected(dc, brush.Get());
            Selection penSelected(dc, pen.Get());
            Ellipse(dc, slot.rect.left, slot.rect.top, slot.rect.right, slot.rect.bottom);
            continue;
        }
        Fill(dc, slot.rect, face);
        Frame(dc, slot.rect, border, borderWidth);
    }
}

struct GallerySkin {
    std::wstring folder = test::TestFolder(L"gallery");
    GallerySkin() {
        DrawPicture(folder + L"mask.bmp", [](HDC dc) {  // rounded corners
            Fill(dc, RECT{0, 0, kWidth, kHeight}, RGB(255, 255, 255));
            Brush black(CreateSolidBrush(RGB(0, 0, 0)));
            Pen none(CreatePen(PS_NULL, 0, 0));
            Selection brush(dc, black.Get());
            Selection pen(dc, none.Get());
            RoundRect(dc, 0, 0, kWidth + 1, kHeight + 1, 16, 16);
        });
        DrawPicture(folder + L"normal.bmp", [](HDC dc) { DrawState(dc, RGB(30, 30, 30), kAccent, 1); });
        DrawPicture(folder + L"over.bmp", [](HDC dc) { DrawState(dc, RGB(24, 24, 24), kHoverBlue, 2); });
        DrawPicture(folder + L"down.bmp", [](HDC dc) { DrawState(dc, RGB(10, 10, 10), kHoverBlue, 2); });
        DrawPicture(folder + L"disable.bmp", [](HDC dc) { DrawState(dc, RGB(26, 26, 26), RGB(60, 60, 60), 1); });
        test::WriteBmp(folder + L"region_mask.bmp", 120, 30, [](int x, int y) {
            const double dx = (x - 59.5) / 60.0, dy = (y - 14.5) / 15.0;
            return dx * dx + dy * dy <= 1.0 ? 0u : 0xFFFFFFu;
        });
        std::ofstream ini((folder + L"skin_gallery.ini").c_str());
        ini << "[SCREEN]\r\nMask=mask.bmp\r\nNormal=normal.bmp\r\nOver=over.bmp\r\nDown=down.bmp\r\n"
               "Disable=disable.bmp\r\n[BUTTONPOS]\r\n";
        for (const Slot& slot : kSlots)
            ini << slot.number << "=B" << slot.number << "," << slot.rect.left << "," << slot.rect.top << ","
                << slot.rect.right - slot.rect.left << "," << slot.rect.bottom - slot.rect.top << ",\r\n";
    }
    std::u16string Folder16() const { return std::u16string(folder.begin(), folder.end()); }
};

class GalleryWindow final : public SkinnedWindow {
public:
    explicit GalleryWindow(SkinContext& context) : SkinnedWindow(context) {
        for (unsigned id = 1; id <= 4; ++id) {
            SkinLabel label;
            label.textId = id;
            label.x = id == 4 ? 400 : 16;
            label.y = id == 1 ? 10 : (id == 2 ? 44 : 156);
            label.font.height = id == 1 ? 20 : 15;
            AddLabel(label);
        }
    }
    BitmapButton normal{Context()}, over{Context()}, down{Context()}, disabled{Context()}, toggled{Context()};
    ColourSwatchButton swatch{Context()}, blended{Context()};
    CaptionedRegionButton region{Context()};
    BitmapButton anchor{Context()};
    ColourPlane plane;
    ColourBar bar;
    ColourSwatch chosen;
    std::u16string regionMask;

protected:
    std::u16string SkinFileName() const override { return u"skin_gallery.ini"; }
    bool CreateControls(const SkinSource& skin) override {
        BitmapButton* buttons[] = {&normal, &over, &down, &disabled, &toggled};
        const char16_t* captions[] = {u"Normal", u"Over", u"Down", u"Disabled", u"Toggle on"};
        for (int i = 0; i < 5; ++i) {
            if (!MakeButton(*buttons[i], skin, i + 1, captions[i])) return false;
        }
        over.SetHovered(true);
        down.SetOnState(true);
        EnableWindow(disabled.Handle(), FALSE);
        toggled.SetToggleMode(true);
        toggled.SetOnState(true);

        for (auto [button, number, blend] : {std::tuple{&swatch, 6, false}, std::tuple{&blended, 7, true}}) {
            const PositionEntry entry = skin.ButtonPosition(number);
            if (!button->Create(Handle(), ToRect(entry.rect), number)) return false;
            button->SetPicturesFromStates(skin, entry.rect);
            button->SetSwatchColour(RGB(255, 143, 0));
            button->SetBlend(blend);
        }
        const PositionEntry regionEntry = skin.ButtonPosition(8);
        region.SetMaskFile(regionMask);
        if (!region.Create(L"", ToRect(regionEntry.rect), Handle(), 8)) return false;
        region.SetPicturesFromStates(skin, regionEntry.rect);
        region.SetCaption(u"Region", RECT{0, 0, 120, 30});
        region.SetColours(RGB(255, 255, 255), kHoverBlue, kHoverBlue, RGB(110, 110, 110));
        if (!MakeButton(anchor, skin, 9, u"Lighting mode")) return false;

        if (!plane.Create(RECT{16, 178, 274, 380}, Handle(), 100) || !bar.Create(RECT{284, 175, 304, 383}, Handle(), 101) ||
            !chosen.Create(RECT{316, 178, 376, 238}, Handle(), 102)) {
            return false;
        }
        plane.SetMode(131);
        bar.SetMode(131);
        plane.Link(bar.Handle(), chosen.Handle());
        bar.Link(plane.Handle());
        chosen.Follow(plane.Handle());
        plane.SetColour(RGB(255, 143, 0));
        return true;
    }

private:
    bool MakeButton(BitmapButton& button, const SkinSource& skin, int number, const char16_t* caption) {
        const PositionEntry entry = skin.ButtonPosition(number);
        if (!button.Create(Handle(), ToRect(entry.rect), number)) return false;
        button.SetPicturesFromStates(skin, entry.rect);
        button.SetCaption(caption);
        button.SetFont(15, 0);
        button.SetPlacement(0);
        button.SetColours(RGB(255, 255, 255), kHoverBlue, kHoverBlue, RGB(110, 110, 110));
        return true;
    }
};

// A 32 x 32 icon with a small white arrow where a 20-pixel item drawn at top - 9 has its middle.
Icon ArrowIcon() {
    std::vector<unsigned char> maskBits(32 * 32 / 8, 0xFF);  // 1: transparent
    WindowDc screen(nullptr);
    Bitmap colour(CreateCompatibleBitmap(screen.Get(), 32, 32));
    {
        MemoryDc dc(screen.Get());
        Selection selected(dc.Get(), colour.Get());
        PatBlt(dc.Get(), 0, 0, 32, 32, BLACKNESS);
        for (int row = 0; row < 9; ++row) {
            const int reach = row <= 4 ? row : 8 - row;
            for (int column = 0; column <= reach; ++column) {
                const int x = 13 + column, y = 15 + row;
                SetPixel(dc.Get(), x, y, RGB(255, 255, 255));
                maskBits[static_cast<std::size_t>(y * 4 + x / 8)] &= static_cast<unsigned char>(~(0x80 >> (x % 8)));
            }
        }
    }
    Bitmap mask(CreateBitmap(32, 32, 1, 1, maskBits.data()));
    ICONINFO info{TRUE, 0, 0, mask.Get(), colour.Get()};
    return Icon(CreateIconIndirect(&info));
}

std::wstring ScreenshotPath() {
    wchar_t program[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, program, MAX_PATH);
    std::wstring folder(program);
    folder.resize(folder.find_last_of(L'\\'));          // bin
    folder.resize(folder.find_last_of(L'\\') + 1);      // the win32 build folder
    folder += L"screenshots\\";
    CreateDirectoryW(folder.c_str(), nullptr);
    return folder + L"skin-gallery.bmp";
}

// The screen's pixels inside `area`, written as a bitmap file; returns the pixels.
std::vector<std::uint32_t> Screenshot(const RECT& area, const std::wstring& path) {
    const int w = area.right - area.left, h = area.bottom - area.top;
    WindowDc screen(nullptr);
    MemoryDc dc(screen.Get());
    BITMAPINFO info{};
    info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    Bitmap bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    {
        Selection selected(dc.Get(), bitmap.Get());
        BitBlt(dc.Get(), 0, 0, w, h, screen.Get(), area.left, area.top, SRCCOPY);
        GdiFlush();
    }
    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    std::vector<std::uint32_t> copy(pixels, pixels + static_cast<std::size_t>(w) * h);
    test::WriteBmp(path, w, h, [&](int x, int y) { return copy[static_cast<std::size_t>(y) * w + x] & 0xFFFFFF; });
    return copy;
}

TEST(GalleryTest, EveryControlInEachStateWithItsMenusOpen) {
    GallerySkin files;
    ProfileSkinReader reader;
    test::TableLanguage language;
    language.texts = {{1, u"Skin gallery"}, {2, u"Buttons"}, {3, u"Colour picker"}, {4, u"Menus"}};
    SkinContext context{reader, language, files.Folder16(), nullptr, u""};
    MenuFrameHook hook;
    ASSERT_NE(hook.Install(), nullptr);

    GalleryWindow gallery(context);
    gallery.regionMask = files.Folder16() + u"region_mask.bmp";
    ASSERT_TRUE(gallery.CreateModeless(nullptr));
    ShowWindow(gallery.Handle(), SW_SHOW);
    SetForegroundWindow(gallery.Handle());
    test::PumpFor(300);
    ASSERT_TRUE(gallery.HasOutline());

    Font font(CreateArialFont(15, 0, DEFAULT_CHARSET));
    PopupMenu menu(CreatePopupMenu());
    PopupMenu subHandle(CreatePopupMenu());
    SkinMenu skin(font.Get()), sub(font.Get());
    skin.Attach(menu.Get());
    sub.Attach(subHandle.Get());
    for (const char16_t* text : {u"L Button", u"R Button", u"M Button"}) sub.Append(2001, text);
    sub.SetWidth(100);
    skin.Append(1001, u"Static");
    skin.Append(1002, u"Breathing", nullptr, 1);  // marked: light blue
    skin.Append(kMenuSeparatorId, u"");
    skin.Append(1003, u"Wave", nullptr, -1, true);  // with the small TM
    skin.AppendSubmenu(1, u"Mouse", sub);
    subHandle.Release();
    skin.SetWidth(160);
    const Icon arrow = ArrowIcon();
    skin.SetSubmenuIcon(arrow.Get());
    sub.SetSubmenuIcon(arrow.Get());

    RECT anchor{};
    GetWindowRect(gallery.anchor.Handle(), &anchor);
    test::ScriptWindow driver;  // runs the steps while the menu is tracked
    ASSERT_TRUE(driver.Open(1200, 760, 20, 20));
    std::vector<HWND> menus;
    std::vector<RECT> menuRects;
    std::vector<std::uint32_t> shot;
    RECT area{};
    RECT galleryRect{};
    GetWindowRect(gallery.Handle(), &galleryRect);
    driver.Script({[&] {
                       PostMessageW(gallery.Handle(), WM_KEYDOWN, VK_UP, 0);  // the last item: the submenu
                       PostMessageW(gallery.Handle(), WM_KEYDOWN, VK_RIGHT, 0);
                   },
                   [] {},
                   [&] {
                       menus = test::MenuWindows();
                       area = galleryRect;
                       for (HWND window : menus) {
                           RECT r{};
                           GetWindowRect(window, &r);
                           menuRects.push_back(r);
                           UnionRect(&area, &area, &r);
                       }
                       InflateRect(&area, 12, 12);
                       shot = Screenshot(area, ScreenshotPath());
                   },
                   [] { EndMenu(); }},
                  150);
    SetForegroundWindow(gallery.Handle());
    skin.Track(gallery.Handle(), anchor.left, anchor.bottom, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON);
    ASSERT_TRUE(test::PumpUntil([&] { return driver.ScriptDone(); }));

    ASSERT_EQ(menus.size(), 2u);
    ASSERT_FALSE(shot.empty());
    const int w = area.right - area.left;
    const auto pixel = [&](POINT screen) {
        return shot[static_cast<std::size_t>(screen.y - area.top) * w + (screen.x - area.left)] & 0xFFFFFF;
    };
    for (const RECT& r : menuRects) {
        EXPECT_EQ(pixel(POINT{r.left, r.top}), 0x355F77u) << "menu frame";      // 53,95,119
        EXPECT_EQ(pixel(POINT{r.left + 1, r.top + 1}), 0x121212u) << "inner frame";
    }
    POINT swatch{330, 200};
    ClientToScreen(gallery.Handle(), &swatch);
    EXPECT_EQ(pixel(swatch), 0xFF8F00u);  // the chosen colour, orange
}

}  // namespace
}  // namespace tavrin
