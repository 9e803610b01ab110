// The control gallery: one skinned window showing every skinned control in each of its states,
// with a skinned menu and its submenu open, saved as a screenshot for a person to look at
// (build/win32/screenshots/skin_gallery.bmp). Its pictures are drawn here with GDI in the dark
// theme of the skins.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <utility>

#include "common/wide_text.h"
#include "common/win32/gdi_handles.h"
#include "common/win32/user_handles.h"
#include "option/skin/win32/bitmap_button.h"
#include "option/skin/win32/bitmap_edit.h"
#include "option/skin/win32/click_slider.h"
#include "option/skin/win32/colour_bar.h"
#include "option/skin/win32/colour_plane.h"
#include "option/skin/win32/colour_swatch.h"
#include "option/skin/win32/colour_swatch_button.h"
#include "option/skin/win32/editable_list.h"
#include "option/skin/win32/menu_frame_hook.h"
#include "option/skin/win32/number_spin.h"
#include "option/skin/win32/profile_skin_reader.h"
#include "option/skin/win32/region_button.h"
#include "option/skin/win32/skin_menu.h"
#include "option/skin/win32/skinned_window.h"
#include "testing/fake_language.h"
#include "testing/scratch_folder.h"
#include "testing/win32/control_test_support.h"
#include "testing/win32/menu_test_support.h"
#include "testing/win32/paint_wait.h"
#include "testing/win32/skin_test_support.h"

namespace tavrin {
namespace {

constexpr int kWidth = 660, kHeight = 668;
constexpr COLORREF kBackground = RGB(18, 18, 18);
constexpr COLORREF kAccent = RGB(53, 95, 119);
constexpr COLORREF kHoverBlue = RGB(52, 120, 162);
constexpr COLORREF kGroove = RGB(30, 30, 30);
constexpr COLORREF kListBackground = RGB(26, 26, 26);
constexpr COLORREF kThumbFace = RGB(220, 220, 220);

// A screenshot pixel (0x00RRGGBB) of a colour.
constexpr std::uint32_t Rgb(COLORREF colour) {
    return (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
}

// The texts of the window, by language string number, and where they stand.
struct Caption {
    unsigned id;
    const char16_t* text;
    int x, y, height;
};
constexpr Caption kCaptions[] = {
    {1, u"Skin gallery", 16, 10, 20},
    {2, u"Buttons", 16, 44, 15},
    {3, u"Colour picker", 16, 156, 15},
    {4, u"Menus", 400, 156, 15},
    {5, u"Sliders", 16, 398, 15},
    {6, u"Edit fields", 340, 398, 15},
    {7, u"Lists", 16, 514, 15},
    {8, u"Number spins", 340, 514, 15},
    {9, u"at 0", 268, 426, 15},
    {10, u"at 4", 268, 454, 15},
    {11, u"at 10", 268, 482, 15},
    {12, u"Text", 472, 426, 15},
    {13, u"Decimal, typed 1a2,5", 472, 454, 15},
    {14, u"Hex, typed ffA0B", 472, 482, 15},
    {15, u"0 to 10, at the top", 472, 538, 15},
    {16, u"0 to 1000 by 10", 472, 566, 15},
    {17, u"Selected and hot", 16, 642, 15},
    {18, u"Renamed in place", 170, 642, 15},
};

// Sliders: range 0..10 on 240 x 20 tracks with a 12 x 20 thumb.
constexpr int kSliderValues[] = {0, 4, 10};
constexpr RECT SliderTrack(int row) { return RECT{16, 424 + 28 * row, 256, 444 + 28 * row}; }
constexpr int kThumbWidth = 12, kThumbHeight = 20;

// Edit fields: plain, decimal filter, hexadecimal filter; as high as a spin's field.
constexpr RECT EditField(int row) { return RECT{340, 425 + 28 * row, 460, 442 + 28 * row}; }

// Number spins: the field (57 x 17, placed by the spin) and two 17 x 17 arrows beside it.
constexpr RECT Spin(int row) { return RECT{340, 536 + 28 * row, 434, 553 + 28 * row}; }
constexpr RECT kUpArrow{59, 0, 76, 17}, kDownArrow{77, 0, 94, 17};

// Lists: five lines of 20 each.
constexpr RECT kMacroList{16, 536, 156, 636}, kProgramList{170, 536, 310, 636};

// Buttons of the gallery: "BUTTONPOS" number, rectangle.
struct Slot {
    int number;
    RECT rect;
};
constexpr Slot kSlots[] = {
    {1, {16, 66, 136, 96}},    {2, {144, 66, 264, 96}},  {3, {272, 66, 392, 96}},
    {4, {400, 66, 520, 96}},   {5, {528, 66, 648, 96}},   // normal, over, down, disabled, toggle on
    {6, {16, 110, 56, 140}},   {7, {64, 110, 104, 140}},  // swatch buttons: plain, blended
    {8, {144, 110, 264, 140}},                            // region button
    {9, {400, 178, 520, 208}},                            // drop-down anchor
};

// A picture of the whole window drawn with GDI, written as a bitmap file.
void DrawPicture(const std::wstring& path, const std::function<void(HDC)>& draw) {
    BITMAPINFO info{};
    info.bmiHeader =
        BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), kWidth, -kHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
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
void DrawState(HDC dc, COLORREF face, COLORREF border, int borderWidth, COLORREF arrow) {
    Fill(dc, RECT{0, 0, kWidth, kHeight}, kBackground);
    Frame(dc, RECT{0, 0, kWidth, kHeight}, kAccent, 1);
    for (int y : {38, 150, 392}) Fill(dc, RECT{16, y, kWidth - 16, y + 1}, kAccent);
    for (int row = 0; row < 3; ++row) {  // slider grooves
        const RECT track = SliderTrack(row);
        Fill(dc, RECT{track.left, track.top + 8, track.right, track.top + 12}, kGroove);
        Fill(dc, RECT{track.left, track.top + 9, track.right, track.top + 11}, kAccent);
    }
    for (RECT list : {kMacroList, kProgramList}) {
        InflateRect(&list, 1, 1);
        Frame(dc, list, kAccent, 1);
    }
    for (int row = 0; row < 2; ++row) {  // spin arrows: a triangle up, a triangle down
        const RECT spin = Spin(row);
        for (const RECT& place : {kUpArrow, kDownArrow}) {
            const RECT r{spin.left + place.left, spin.top + place.top, spin.left + place.right,
                         spin.top + place.bottom};
            Fill(dc, r, face);
            Frame(dc, r, border, borderWidth);
            const bool up = place.left == kUpArrow.left;
            const int middle = (r.left + r.right) / 2;
            for (int step = 0; step < 4; ++step) {
                const int y = up ? r.top + 6 + step : r.bottom - 7 - step;
                Fill(dc, RECT{middle - step, y, middle + step + 1, y + 1}, arrow);
            }
        }
    }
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
    testing::ScratchFolder scratch;
    std::wstring folder = scratch.Prefix();
    GallerySkin() {
        DrawPicture(folder + L"mask.bmp", [](HDC dc) {  // rounded corners
            Fill(dc, RECT{0, 0, kWidth, kHeight}, RGB(255, 255, 255));
            Brush black(CreateSolidBrush(RGB(0, 0, 0)));
            Pen none(CreatePen(PS_NULL, 0, 0));
            Selection brush(dc, black.Get());
            Selection pen(dc, none.Get());
            RoundRect(dc, 0, 0, kWidth + 1, kHeight + 1, 16, 16);
        });
        const COLORREF white = RGB(255, 255, 255);
        DrawPicture(folder + L"normal.bmp",
                    [&](HDC dc) { DrawState(dc, RGB(30, 30, 30), kAccent, 1, white); });
        DrawPicture(folder + L"over.bmp",
                    [&](HDC dc) { DrawState(dc, RGB(24, 24, 24), kHoverBlue, 2, white); });
        DrawPicture(folder + L"down.bmp",
                    [&](HDC dc) { DrawState(dc, RGB(10, 10, 10), kHoverBlue, 2, white); });
        DrawPicture(folder + L"disable.bmp",
                    [](HDC dc) { DrawState(dc, RGB(26, 26, 26), RGB(60, 60, 60), 1, RGB(110, 110, 110)); });
        // The thumb: a light face with a blue rim; its clipped corners carry the key colour of
        // its top-left pixel, so its outline is a rounded bar.
        test::WriteBmp(folder + L"thumb.bmp", kThumbWidth, kThumbHeight, [](int x, int y) {
            const bool cornerX = x == 0 || x == kThumbWidth - 1, cornerY = y == 0 || y == kThumbHeight - 1;
            if (cornerX && cornerY) return 0xFF00FFu;
            if (cornerX || cornerY) return Rgb(kHoverBlue);
            return Rgb(kThumbFace);
        });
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
    std::u16string Folder16() const { return FromWide(folder); }
};

class GalleryWindow final : public SkinnedWindow {
public:
    explicit GalleryWindow(SkinContext& context) : SkinnedWindow(context) {
        for (const Caption& caption : kCaptions) {
            SkinLabel label;
            label.textId = caption.id;
            label.x = caption.x;
            label.y = caption.y;
            label.font.height = caption.height;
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
    ClickSlider sliders[3]{ClickSlider(Context()), ClickSlider(Context()), ClickSlider(Context())};
    BitmapEdit plainEdit, decimalEdit, hexEdit;
    NumberSpin topSpin{Context()}, middleSpin{Context()};
    EditableList macros, programs;
    std::u16string regionMask;
    std::wstring thumbFile;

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

        if (!plane.Create(RECT{16, 178, 274, 380}, Handle(), 100) ||
            !bar.Create(RECT{284, 175, 304, 383}, Handle(), 101) ||
            !chosen.Create(RECT{316, 178, 376, 238}, Handle(), 102)) {
            return false;
        }
        plane.SetMode(131);
        bar.SetMode(131);
        plane.Link(bar.Handle(), chosen.Handle());
        bar.Link(plane.Handle());
        chosen.Follow(plane.Handle());
        plane.SetColour(RGB(255, 143, 0));

        const Picture& normalState = skin.State(ButtonPicture::Normal);
        for (int row = 0; row < 3; ++row) {
            const RECT track = SliderTrack(row);
            ClickSlider& slider = sliders[row];
            if (!slider.Create(thumbFile.c_str(), track.left, track.top, track.right, track.bottom, Handle(),
                               110 + row)) {
                return false;
            }
            slider.SetTrackPicture(track.left, track.top, track.right, track.bottom, normalState);
            slider.SetRange(0, 10);
            slider.SetValue(kSliderValues[row]);
        }

        BitmapEdit* edits[] = {&plainEdit, &decimalEdit, &hexEdit};
        for (int row = 0; row < 3; ++row) {
            if (!edits[row]->Create(Handle(), EditField(row), 120 + row)) return false;
            edits[row]->ApplyFont(DisplayScale{});
        }
        decimalEdit.SetDecimalFilter(true);
        hexEdit.SetHexFilter(true);
        plainEdit.SetEditText(u"Profile 1");
        decimalEdit.SetEditText(u"1a2,5");  // the letter goes
        hexEdit.SetEditText(u"ffA0B");      // lower-case letters go

        NumberSpin* spins[] = {&topSpin, &middleSpin};
        for (int row = 0; row < 2; ++row) {
            const RECT place = Spin(row);
            if (!spins[row]->Create(place.left, place.top, place.right, place.bottom, Handle(), 130 + row))
                return false;
            spins[row]->SetArrowPictures(place.left, place.top, place.right, place.bottom, normalState,
                                         skin.State(ButtonPicture::Over), skin.State(ButtonPicture::Down),
                                         skin.State(ButtonPicture::Disabled), kUpArrow, kDownArrow);
        }
        topSpin.SetRange(0, 10);
        topSpin.SetValue(10);
        middleSpin.SetRange(0, 1000);
        middleSpin.SetStep(10);
        middleSpin.SetValue(500);

        const std::pair<EditableList*, RECT> lists[] = {{&macros, kMacroList}, {&programs, kProgramList}};
        for (const auto& [list, place] : lists) {
            // Exactly five lines: a list box left to fit whole lines would shrink before its
            // item height is known.
            if (!list->Create(Handle(), place, 140, EditableList::kDefaultStyle | LBS_NOINTEGRALHEIGHT))
                return false;
            list->SetColours(kAccent, kListBackground);
            list->SetTextColours(RGB(255, 255, 255), RGB(255, 255, 255));
        }
        for (const char16_t* name : {u"Rapid fire", u"Reload", u"Crouch jump", u"Sprint", u"Build wall"}) {
            macros.AddItem(name, 0);
        }
        SendMessageW(macros.Handle(), LB_SETCURSEL, 1, 0);
        for (const char16_t* name : {u"notepad.exe", u"game.exe", u"launcher.exe"}) programs.AddItem(name, 0);
        programs.SetEditing(1);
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
                maskBits[static_cast<std::size_t>(y * 4 + x / 8)] &=
                    static_cast<unsigned char>(~(0x80 >> (x % 8)));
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
    folder.resize(folder.find_last_of(L'\\'));      // bin
    folder.resize(folder.find_last_of(L'\\') + 1);  // the win32 build folder
    folder += L"screenshots\\";
    CreateDirectoryW(folder.c_str(), nullptr);
    return folder + L"skin_gallery.bmp";
}

// The screen's pixels inside `area`, written as a bitmap file; returns the pixels.
std::vector<std::uint32_t> Screenshot(const RECT& area, const std::wstring& path) {
    const int w = area.right - area.left, h = area.bottom - area.top;
    test::WaitAreaPainted(area);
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
    test::WriteBmp(path, w, h,
                   [&](int x, int y) { return copy[static_cast<std::size_t>(y) * w + x] & 0xFFFFFF; });
    return copy;
}

TEST(GalleryTest, EveryControlInEachStateWithItsMenusOpen) {
    GallerySkin files;
    ProfileSkinReader reader;
    FakeLanguage language;
    for (const Caption& caption : kCaptions) language.texts[caption.id] = caption.text;
    SkinContext context{reader, language, files.Folder16(), nullptr, u"", {}};
    MenuFrameHook hook;
    ASSERT_NE(hook.Install(), nullptr);

    GalleryWindow gallery(context);
    gallery.regionMask = files.Folder16() + u"region_mask.bmp";
    gallery.thumbFile = files.folder + L"thumb.bmp";
    ASSERT_TRUE(gallery.CreateModeless(nullptr));
    ShowWindow(gallery.Handle(), SW_SHOW);
    SetForegroundWindow(gallery.Handle());
    test::PumpFor(300);
    ASSERT_TRUE(gallery.HasOutline());

    // A program renamed in place the way a user does it, then the pointer parked over a macro.
    test::LeftDoubleClick(gallery.programs.Handle(), POINT{60, 30});
    ASSERT_NE(gallery.programs.Editor(), nullptr);
    test::Type(L"Racer.exe");
    test::PointerTo(gallery.macros.Handle(), POINT{60, 70});
    test::Settle();
    EXPECT_EQ(gallery.macros.HotItem(), 3);
    EXPECT_EQ(gallery.programs.EditedItem(), 1);
    EXPECT_EQ(gallery.decimalEdit.Text(), u"12,5");
    EXPECT_EQ(gallery.hexEdit.Text(), u"A0B");
    EXPECT_EQ(gallery.topSpin.Edit().Text(), u"10");
    EXPECT_EQ(gallery.middleSpin.Edit().Text(), u"500");

    Font font(CreateArialFont(15, 0, DEFAULT_CHARSET));
    PopupMenu menu(CreatePopupMenu());
    PopupMenu subHandle(CreatePopupMenu());
    SkinMenu skin(font.Get(), DisplayScale{}), sub(font.Get(), DisplayScale{});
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
        EXPECT_EQ(pixel(POINT{r.left, r.top}), 0x355F77u) << "menu frame";  // 53,95,119
        EXPECT_EQ(pixel(POINT{r.left + 1, r.top + 1}), 0x121212u) << "inner frame";
    }
    const auto at = [&](HWND window, POINT client) {
        ClientToScreen(window, &client);
        return pixel(client);
    };
    // Whether a window's area on the screen holds a pixel of `colour`: the text of a field.
    const auto holds = [&](HWND window, std::uint32_t colour) {
        RECT r{};
        GetWindowRect(window, &r);
        for (int y = r.top; y < r.bottom; ++y) {
            for (int x = r.left; x < r.right; ++x) {
                if (pixel(POINT{x, y}) == colour) return true;
            }
        }
        return false;
    };
    EXPECT_EQ(at(gallery.Handle(), POINT{330, 200}), 0xFF8F00u);  // the chosen colour, orange

    for (int row = 0; row < 3; ++row) {
        const int left = (240 - kThumbWidth) * kSliderValues[row] / 10;
        EXPECT_EQ(gallery.sliders[row].Thumb().Left(), left) << "slider " << row;
        EXPECT_EQ(at(gallery.sliders[row].Handle(), POINT{left + kThumbWidth / 2, 10}), Rgb(kThumbFace))
            << "thumb of slider " << row;
    }
    EXPECT_EQ(at(gallery.sliders[0].Handle(), POINT{120, 10}), Rgb(kAccent)) << "groove";
    for (BitmapEdit* edit : {&gallery.plainEdit, &gallery.decimalEdit, &gallery.hexEdit}) {
        EXPECT_EQ(at(edit->Handle(), POINT{1, 1}), 0x4D4D4Du) << "field";
        EXPECT_TRUE(holds(edit->Handle(), 0xFFFFFFu)) << "white text";
    }
    for (NumberSpin* spin : {&gallery.topSpin, &gallery.middleSpin}) {
        EXPECT_EQ(at(spin->Edit().Handle(), POINT{1, 1}), 0x000000u) << "spin field";
        EXPECT_TRUE(holds(spin->Edit().Handle(), 0xFFFFFFu)) << "white digits";
        EXPECT_EQ(at(spin->UpArrow().Handle(), POINT{8, 8}), 0xFFFFFFu) << "up arrow";
    }
    // The text of a field is in its middle: as many rows above its first row of white as below
    // its last. The decimal field is left out: its comma reaches below the line.
    const std::pair<BitmapEdit*, const char*> centredFields[] = {{&gallery.plainEdit, "text field"},
                                                                 {&gallery.hexEdit, "hex field"},
                                                                 {&gallery.topSpin.Edit(), "top spin"},
                                                                 {&gallery.middleSpin.Edit(), "middle spin"}};
    for (const auto& [edit, what] : centredFields) {
        RECT r{};
        GetWindowRect(edit->Handle(), &r);
        int first = -1, last = -1;
        for (int y = r.top; y < r.bottom; ++y) {
            for (int x = r.left; x < r.right; ++x) {
                if (pixel(POINT{x, y}) != 0xFFFFFFu) continue;
                if (first < 0) first = y;
                last = y;
                break;
            }
        }
        ASSERT_GE(first, 0) << what;
        const int above = first - r.top, below = r.bottom - 1 - last;
        EXPECT_LE(std::abs(above - below), 1)
            << what << ": " << above << " rows above the text, " << below << " below";
    }
    EXPECT_EQ(at(gallery.macros.Handle(), POINT{4, 22}), Rgb(kAccent)) << "selected macro";
    // The editor is a plain edit field in the system's colours, light over the dark list.
    EXPECT_EQ(at(gallery.programs.Editor(), POINT{3, 3}), Rgb(GetSysColor(COLOR_WINDOW)))
        << "in-place editor";
    EXPECT_TRUE(holds(gallery.programs.Editor(), Rgb(GetSysColor(COLOR_WINDOWTEXT)))) << "its typed text";
}

}  // namespace
}  // namespace tavrin
