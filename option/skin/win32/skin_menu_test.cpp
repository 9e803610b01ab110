#include "option/skin/win32/skin_menu.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "common/win32/gdi_handles.h"
#include "common/win32/user_handles.h"
#include "option/skin/win32/bitmap_button.h"
#include "option/skin/win32/drop_down.h"
#include "option/skin/win32/menu_frame_hook.h"
#include "option/skin/win32/profile_skin_reader.h"
#include "testing/fake_language.h"
#include "testing/win32/menu_test_support.h"
#include "testing/win32/skin_test_support.h"

namespace tavrin {
namespace {

constexpr COLORREF kMark = RGB(68, 191, 255);

// A 32-bit drawing surface whose pixels the test reads back.
struct Canvas {
    int width, height;
    MemoryDc dc{nullptr};
    Bitmap bitmap;
    std::uint32_t* bits = nullptr;
    std::unique_ptr<Selection> selected;
    Canvas(int w, int h) : width(w), height(h) {
        BITMAPINFO info{};
        info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* pixels = nullptr;
        bitmap.Reset(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0));
        bits = static_cast<std::uint32_t*>(pixels);
        selected = std::make_unique<Selection>(dc.Get(), bitmap.Get());
    }
    COLORREF At(int x, int y) const {
        GdiFlush();
        const std::uint32_t p = bits[y * width + x];
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
    int Count(COLORREF colour, RECT area) const {
        int count = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x) count += At(x, y) == colour ? 1 : 0;
        return count;
    }
};

// A 16 x 16 opaque red icon standing in for the program's submenu arrow.
Icon RedIcon() {
    Bitmap mask(CreateBitmap(16, 16, 1, 1, nullptr));
    WindowDc screen(nullptr);
    Bitmap colour(CreateCompatibleBitmap(screen.Get(), 16, 16));
    {
        MemoryDc dc(screen.Get());
        Selection selected(dc.Get(), colour.Get());
        Brush red(CreateSolidBrush(RGB(255, 0, 0)));
        RECT all{0, 0, 16, 16};
        FillRect(dc.Get(), &all, red.Get());
        Selection maskSelected(dc.Get(), mask.Get());
        PatBlt(dc.Get(), 0, 0, 16, 16, BLACKNESS);  // all opaque
    }
    ICONINFO info{TRUE, 0, 0, mask.Get(), colour.Get()};
    return Icon(CreateIconIndirect(&info));
}

class SkinMenuTest : public ::testing::Test {
protected:
    Font font{CreateArialFont(15, 0, DEFAULT_CHARSET)};
    PopupMenu menu{CreatePopupMenu()};
    SkinMenu skin{font.Get(), DisplayScale{}};
    void SetUp() override { skin.Attach(menu.Get()); }

    // Draws item `position` of `owner` the way the window system asks for it.
    void DrawItem(const SkinMenu& owner, HMENU handle, int position, const RECT& box, bool selected, HDC dc) {
        MENUITEMINFOW info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_DATA | MIIM_ID | MIIM_SUBMENU;
        ASSERT_TRUE(GetMenuItemInfoW(handle, static_cast<UINT>(position), TRUE, &info));
        DRAWITEMSTRUCT item{};
        item.CtlType = ODT_MENU;
        item.itemID = info.hSubMenu != nullptr ? static_cast<UINT>(reinterpret_cast<UINT_PTR>(info.hSubMenu))
                                               : info.wID;
        item.itemAction = ODA_DRAWENTIRE;
        item.itemState = selected ? ODS_SELECTED : 0;
        item.hwndItem = reinterpret_cast<HWND>(handle);
        item.hDC = dc;
        item.rcItem = box;
        item.itemData = info.dwItemData;
        SelectClipRgn(dc, nullptr);  // each paint of the window system starts unclipped
        ASSERT_TRUE(owner.DrawItem(item));
    }
};

TEST_F(SkinMenuTest, ItemsAreDrawnInTheSkinColoursAndMarkedTextIsLightBlue) {
    PopupMenu subHandle(CreatePopupMenu());
    SkinMenu sub(font.Get(), DisplayScale{});
    sub.Attach(subHandle.Get());
    ASSERT_TRUE(sub.Append(2001, u"Inner"));
    ASSERT_TRUE(skin.Append(1001, u"Plain"));
    ASSERT_TRUE(skin.Append(1002, u"Marked", nullptr, 1));
    ASSERT_TRUE(skin.Append(kMenuSeparatorId, u""));
    ASSERT_TRUE(skin.AppendSubmenu(1003, u"More", sub));
    subHandle.Release();  // the parent menu frees it
    skin.SetWidth(200);
    const Icon arrow = RedIcon();
    skin.SetSubmenuIcon(arrow.Get());

    Canvas canvas(200, 100);
    const RECT plain{0, 0, 200, 20}, marked{0, 20, 200, 40}, separator{0, 40, 200, 45}, popup{0, 60, 200, 80};
    DrawItem(skin, menu.Get(), 0, plain, false, canvas.dc.Get());
    EXPECT_EQ(canvas.At(150, 10), RGB(18, 18, 18));
    EXPECT_GT(canvas.Count(RGB(255, 255, 255), plain), 20);
    DrawItem(skin, menu.Get(), 0, plain, true, canvas.dc.Get());
    EXPECT_EQ(canvas.At(150, 10), RGB(53, 95, 119));
    EXPECT_GT(canvas.Count(RGB(0, 0, 0), plain), 20);
    EXPECT_EQ(canvas.Count(RGB(255, 255, 255), plain), 0);

    for (bool selected : {false, true}) {
        DrawItem(skin, menu.Get(), 1, marked, selected, canvas.dc.Get());
        EXPECT_GT(canvas.Count(kMark, marked), 20) << selected;
        EXPECT_EQ(canvas.Count(RGB(255, 255, 255), marked), 0) << selected;
        EXPECT_EQ(canvas.Count(RGB(0, 0, 0), marked), 0) << selected;
    }

    DrawItem(skin, menu.Get(), 2, separator, false, canvas.dc.Get());
    EXPECT_EQ(canvas.Count(RGB(53, 95, 119), RECT{0, 42, 200, 43}), 200);  // the line at the middle
    EXPECT_EQ(canvas.Count(RGB(18, 18, 18), RECT{0, 40, 200, 42}), 400);

    DrawItem(skin, menu.Get(), 3, popup, false, canvas.dc.Get());
    EXPECT_EQ(canvas.At(185, 62), RGB(255, 0, 0));  // the arrow at right - 19, top - 9
    EXPECT_EQ(canvas.At(178, 62), RGB(18, 18, 18));

    // The submenu's items are answered through the parent, as while the parent is tracked.
    DrawItem(skin, GetSubMenu(menu.Get(), 3), 0, plain, false, canvas.dc.Get());

    // The drawn items are kept out of the rest of the menu's painting.
    Brush green(CreateSolidBrush(RGB(0, 255, 0)));
    RECT all{0, 0, 200, 100};
    FillRect(canvas.dc.Get(), &all, green.Get());
    EXPECT_EQ(canvas.At(150, 10), RGB(18, 18, 18));
    EXPECT_EQ(canvas.At(150, 90), RGB(0, 255, 0));
}

// A 16 x 16 opaque icon of red and blue squares of 2 x 2 pixels: stretched with blending, it would
// show colours of neither.
Icon CheckedIcon() {
    Bitmap mask(CreateBitmap(16, 16, 1, 1, nullptr));
    WindowDc screen(nullptr);
    Bitmap colour(CreateCompatibleBitmap(screen.Get(), 16, 16));
    {
        MemoryDc dc(screen.Get());
        Selection selected(dc.Get(), colour.Get());
        for (int y = 0; y < 16; y += 2)
            for (int x = 0; x < 16; x += 2) {
                Brush brush(CreateSolidBrush((x + y) % 4 == 0 ? RGB(255, 0, 0) : RGB(0, 0, 255)));
                RECT square{x, y, x + 2, y + 2};
                FillRect(dc.Get(), &square, brush.Get());
            }
        Selection maskSelected(dc.Get(), mask.Get());
        PatBlt(dc.Get(), 0, 0, 16, 16, BLACKNESS);
    }
    ICONINFO info{TRUE, 0, 0, mask.Get(), colour.Get()};
    return Icon(CreateIconIndirect(&info));
}

// A menu of a 150 % skin: items measured and drawn at that scale, the arrow (a picture made for
// 100 %) one and a half times as large, in whole pixels of its own colours.
TEST(SkinMenuScaleTest, ItemsSeparatorsAndTheArrowComeAtTheScale) {
    const DisplayScale scale{150};
    Font font(CreateArialFont(scale.Px(15), 0, DEFAULT_CHARSET));
    PopupMenu handle(CreatePopupMenu());
    PopupMenu subHandle(CreatePopupMenu());
    SkinMenu skin(font.Get(), scale), sub(font.Get(), scale);
    skin.Attach(handle.Get());
    sub.Attach(subHandle.Get());
    ASSERT_TRUE(sub.Append(2001, u"Inner"));
    ASSERT_TRUE(skin.Append(1001, u"Plain"));
    ASSERT_TRUE(skin.Append(kMenuSeparatorId, u""));
    ASSERT_TRUE(skin.AppendSubmenu(1003, u"More", sub));
    subHandle.Release();
    skin.SetWidth(200);
    const Icon arrow = CheckedIcon();
    skin.SetSubmenuIcon(arrow.Get());

    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_DATA | MIIM_ID | MIIM_SUBMENU;
    ASSERT_TRUE(GetMenuItemInfoW(handle.Get(), 0, TRUE, &info));
    MEASUREITEMSTRUCT measured{ODT_MENU, 0, info.wID, 0, 0, info.dwItemData};
    ASSERT_TRUE(skin.MeasureItem(measured));
    EXPECT_EQ(measured.itemWidth, 300u);
    EXPECT_EQ(measured.itemHeight, 30u);

    Canvas canvas(300, 120);
    const auto draw = [&](int position, const RECT& box, UINT itemId) {
        MENUITEMINFOW item{};
        item.cbSize = sizeof item;
        item.fMask = MIIM_DATA;
        ASSERT_TRUE(GetMenuItemInfoW(handle.Get(), static_cast<UINT>(position), TRUE, &item));
        DRAWITEMSTRUCT drawn{};
        drawn.CtlType = ODT_MENU;
        drawn.itemID = itemId;
        drawn.itemAction = ODA_DRAWENTIRE;
        drawn.hDC = canvas.dc.Get();
        drawn.rcItem = box;
        drawn.itemData = item.dwItemData;
        SelectClipRgn(canvas.dc.Get(), nullptr);
        ASSERT_TRUE(skin.DrawItem(drawn));
    };
    draw(1, RECT{0, 0, 300, 8}, kMeasuredSeparatorId);
    // Two pixels thick across the middle of the item.
    EXPECT_EQ(canvas.Count(RGB(53, 95, 119), RECT{0, 0, 300, 8}), 600);
    EXPECT_EQ(canvas.Count(RGB(53, 95, 119), RECT{0, 3, 300, 5}), 600);

    draw(2, RECT{0, 60, 300, 90}, static_cast<UINT>(reinterpret_cast<UINT_PTR>(GetSubMenu(handle.Get(), 2))));
    // The 16-pixel arrow at right - 29, top - 14, 24 pixels square, only in its two colours.
    const RECT arrowBox{271, 60, 295, 70};
    int red = 0, blue = 0;
    for (int y = arrowBox.top; y < arrowBox.bottom; ++y)
        for (int x = arrowBox.left; x < arrowBox.right; ++x) {
            const COLORREF pixel = canvas.At(x, y);
            red += pixel == RGB(255, 0, 0) ? 1 : 0;
            blue += pixel == RGB(0, 0, 255) ? 1 : 0;
            EXPECT_TRUE(pixel == RGB(255, 0, 0) || pixel == RGB(0, 0, 255)) << x << "," << y;
        }
    EXPECT_GT(red, 60);
    EXPECT_GT(blue, 60);
    EXPECT_EQ(canvas.At(270, 65), RGB(18, 18, 18));
    EXPECT_EQ(canvas.At(295, 65), RGB(18, 18, 18));
}

// Screen readers find an owner-drawn item's text at its data's address, as MSAAMENUINFO.
TEST_F(SkinMenuTest, EachItemsDataStartsWithItsTextForScreenReaders) {
    ASSERT_TRUE(skin.Append(1001, u"Plain"));
    ASSERT_TRUE(skin.Append(kMenuSeparatorId, u""));
    ASSERT_TRUE(skin.Append(1002, u"Breathing \u00e9"));
    const wchar_t* const expected[] = {L"Plain", L"", L"Breathing \u00e9"};
    for (int position = 0; position < 3; ++position) {
        MENUITEMINFOW info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_DATA;
        ASSERT_TRUE(GetMenuItemInfoW(menu.Get(), static_cast<UINT>(position), TRUE, &info));
        const auto* spoken = reinterpret_cast<const MSAAMENUINFO*>(info.dwItemData);
        ASSERT_NE(spoken, nullptr);
        EXPECT_EQ(spoken->dwMSAASignature, static_cast<DWORD>(MSAA_MENU_SIG)) << position;
        EXPECT_EQ(std::wstring(spoken->pszWText, spoken->cchWText), expected[position]) << position;
    }
}

TEST_F(SkinMenuTest, ItemsOfOtherMenusAreLeftAlone) {
    ASSERT_TRUE(skin.Append(1001, u"Plain"));
    MEASUREITEMSTRUCT foreign{ODT_MENU, 0, 1001, 0, 0, 0x1234};
    EXPECT_FALSE(skin.MeasureItem(foreign));
}

class MenuWindowTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(host.Open(100, 100, 300, 200)); }
    test::ScriptWindow host;
    Font font{CreateArialFont(15, 0, DEFAULT_CHARSET)};
};

TEST_F(MenuWindowTest, ThreeCommandsAndASeparatorAre20And20And20And5High) {
    MenuFrameHook hook;
    ASSERT_NE(hook.Install(), nullptr);
    EXPECT_EQ(hook.Install(), hook.Install());  // once per thread
    MenuFrameHook second;
    EXPECT_EQ(second.Install(), hook.Install());
    EXPECT_FALSE(second.Installed());

    PopupMenu menu(CreatePopupMenu());
    SkinMenu skin(font.Get(), DisplayScale{});
    skin.Attach(menu.Get());
    skin.Append(1001, u"Static");
    skin.Append(1002, u"Breathing");
    skin.Append(kMenuSeparatorId, u"");
    skin.Append(1003, u"Wave");
    skin.SetWidth(183);

    std::array<RECT, 4> items{};
    std::vector<HWND> windows;
    bool takenOver = false;
    host.Script({[&] {
                     for (int i = 0; i < 4; ++i)
                         GetMenuItemRect(host.Handle(), menu.Get(), static_cast<UINT>(i), &items[i]);
                     windows = test::MenuWindows();
                     takenOver = windows.size() == 1 && hook.IsTakenOver(windows[0]) &&
                                 GetPropW(windows[0], MenuFrameHook::kOldProcProperty) != nullptr;
                 },
                 [] { EndMenu(); }});
    skin.Track(host.Handle(), 120, 150, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON);
    test::PumpUntil([&] { return host.ScriptDone(); });

    const int heights[4] = {20, 20, 5, 20};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(items[i].bottom - items[i].top, heights[i]) << i;
        // The window system adds room for a check mark to the width it was told.
        EXPECT_GE(items[i].right - items[i].left, 183) << i;
        if (i > 0) {
            EXPECT_EQ(items[i].top, items[i - 1].bottom) << i;
        }
    }
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_TRUE(takenOver);
    test::PumpFor(50);
    EXPECT_EQ(hook.TakenOver(), 0u);  // given back when it hid
}

TEST_F(MenuWindowTest, ASecondMenuShownWithTheFirstIsTakenOverAndEachIsReleasedWhenItHides) {
    MenuFrameHook hook;
    ASSERT_NE(hook.Install(), nullptr);
    PopupMenu menu(CreatePopupMenu());
    PopupMenu subHandle(CreatePopupMenu());
    SkinMenu skin(font.Get(), DisplayScale{}), sub(font.Get(), DisplayScale{});
    skin.Attach(menu.Get());
    sub.Attach(subHandle.Get());
    sub.Append(2001, u"L Button");
    sub.Append(2002, u"R Button");
    sub.SetWidth(80);
    skin.AppendSubmenu(1, u"Mouse", sub);
    subHandle.Release();
    skin.Append(1001, u"Delete");
    skin.SetWidth(120);

    std::vector<std::size_t> takenOver;
    std::vector<std::size_t> shown;
    std::vector<HWND> both;
    const auto note = [&] {
        takenOver.push_back(hook.TakenOver());
        shown.push_back(test::MenuWindows().size());
    };
    host.Script({note,
                 [&] {
                     PostMessageW(host.Handle(), WM_KEYDOWN, VK_DOWN, 0);
                     PostMessageW(host.Handle(), WM_KEYDOWN, VK_RIGHT, 0);
                 },
                 [&] {
                     note();
                     both = test::MenuWindows();
                     PostMessageW(host.Handle(), WM_KEYDOWN, VK_LEFT, 0);  // closes the submenu
                 },
                 note, [] { EndMenu(); }});
    skin.Track(host.Handle(), 120, 150, TPM_LEFTALIGN | TPM_TOPALIGN);
    test::PumpUntil([&] { return host.ScriptDone(); });
    test::PumpFor(50);

    EXPECT_EQ(shown, (std::vector<std::size_t>{1, 2, 1}));
    EXPECT_EQ(takenOver, (std::vector<std::size_t>{1, 2, 1}));
    ASSERT_EQ(both.size(), 2u);
    EXPECT_NE(both[0], both[1]);
    EXPECT_EQ(hook.TakenOver(), 0u);
    for (HWND window : both)
        if (IsWindow(window)) {
            EXPECT_EQ(GetPropW(window, MenuFrameHook::kOldProcProperty), nullptr);
        }
}

TEST_F(MenuWindowTest, APauseTakesTheHookAwayUntilItEndsOrAMenuOpens) {
    auto hook = std::make_unique<MenuFrameHook>();
    ASSERT_NE(hook->Install(), nullptr);
    {
        MenuFrameHookPause paused;
        EXPECT_TRUE(paused.Pausing());
        EXPECT_FALSE(hook->Installed());
        {
            const MenuFrameHookPause inner;
            EXPECT_FALSE(inner.Pausing());
        }
        EXPECT_FALSE(hook->Installed()) << "the inner pause gave back what it did not take";

        // A menu opened meanwhile still gets the skin's frame.
        PopupMenu menu(CreatePopupMenu());
        SkinMenu skin(font.Get(), DisplayScale{});
        skin.Attach(menu.Get());
        skin.Append(1001, u"Static");
        bool takenOver = false;
        host.Script({[&] {
                         const std::vector<HWND> windows = test::MenuWindows();
                         takenOver = windows.size() == 1 && hook->IsTakenOver(windows[0]);
                     },
                     [] { EndMenu(); }});
        skin.Track(host.Handle(), 120, 150, TPM_LEFTALIGN | TPM_TOPALIGN);
        test::PumpUntil([&] { return host.ScriptDone(); });
        EXPECT_TRUE(takenOver);
        EXPECT_TRUE(hook->Installed());
        EXPECT_FALSE(paused.Pausing());
    }
    EXPECT_TRUE(hook->Installed());

    // An owner that goes during a pause is not installed again at its end.
    {
        const MenuFrameHookPause paused;
        EXPECT_TRUE(paused.Pausing());
        hook.reset();
    }
    MenuFrameHook next;
    EXPECT_NE(next.Install(), nullptr);
    EXPECT_TRUE(next.Installed());
}

TEST_F(MenuWindowTest, TheClickThatClosesADropDownOnItsAnchorDoesNotReopenIt) {
    ProfileSkinReader reader;
    const FakeLanguage language{{40, u"2 ms"}, {41, u"4 ms"}, {42, u"8 ms"}};
    SkinContext context{reader, language, u"", nullptr, u"", {}};
    BitmapButton anchor(context);
    ASSERT_TRUE(anchor.Create(host.Handle(), RECT{20, 20, 140, 44}, 7));
    anchor.SetCaption(u"4 ms");
    DropDownGate gate;
    const DropDownItem items[] = {{1001, 40}, {1002, 41}, {1003, 42}};
    int attempts = 0, opened = 0;
    bool hoveredAfterClose = true;
    host.onCommand = [&](WPARAM wParam, LPARAM) {
        if (LOWORD(wParam) != 7) return;
        ++attempts;
        if (OpenDropDown(gate, host.Handle(), anchor, language, items, 183)) {
            ++opened;
            hoveredAfterClose = anchor.Hovered();
        }
    };
    RECT onScreen{};
    GetWindowRect(anchor.Handle(), &onScreen);
    const POINT centre{(onScreen.left + onScreen.right) / 2, (onScreen.top + onScreen.bottom) / 2};

    std::size_t menusWhileOpen = 0;
    RECT menuRect{};
    host.Script({[&] {
                     const auto windows = test::MenuWindows();
                     menusWhileOpen = windows.size();
                     if (!windows.empty()) GetWindowRect(windows[0], &menuRect);
                 },
                 [&] { test::ClickAt(centre); }});
    test::ClickAt(centre);
    ASSERT_TRUE(test::PumpUntil([&] { return attempts >= 2 && host.ScriptDone(); }));
    test::PumpFor(100);
    EXPECT_EQ(menusWhileOpen, 1u);
    EXPECT_EQ(menuRect.left, onScreen.left);  // under the anchor, at its left edge
    EXPECT_EQ(menuRect.top, onScreen.bottom);
    EXPECT_EQ(attempts, 2);
    EXPECT_EQ(opened, 1);  // the closing click did not reopen it
    EXPECT_FALSE(hoveredAfterClose);
    EXPECT_TRUE(test::MenuWindows().empty());

    test::PumpFor(250);
    host.Script({[] { EndMenu(); }});
    test::ClickAt(centre);
    ASSERT_TRUE(test::PumpUntil([&] { return attempts >= 3 && host.ScriptDone(); }));
    EXPECT_EQ(opened, 2);  // after 200 ms it opens again
    test::MoveTo(POINT{5, 5});
    test::PumpFor(50);
}

}  // namespace
}  // namespace tavrin
