#include "option/skin/win32/skinned_page.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "option/skin/win32/profile_skin_reader.h"
#include "testing/fake_language.h"
#include "testing/scratch_folder.h"
#include "testing/win32/skin_test_support.h"

namespace tavrin {
namespace {

// The page area lies elsewhere and is larger than the page's 60 x 40 picture, so a page that
// kept the size and place that skin loading gave it shows.
constexpr RECT kPageArea{50, 30, 250, 130};

class CountingHost final : public PageHost {
public:
    void RefreshAll() override { requests += 'A'; }
    void RefreshAllKeyButtons() override { requests += 'K'; }
    std::string requests;
};

class TestPage final : public SkinnedPage {
public:
    using SkinnedPage::SkinnedPage;
    void Refresh() override { ++refreshes; }
    void AskForRefreshAll() { Host().RefreshAll(); }
    void AskForKeyButtons() { Host().RefreshAllKeyButtons(); }

    int refreshes = 0;
    PageHost* hostAtCreation = nullptr;

protected:
    const wchar_t* PageClassName() const override { return L"TavrinSkinTestPage"; }
    std::u16string SkinFileName() const override { return u"skin_page.ini"; }
    bool CreateControls(const SkinSource&) override {
        hostAtCreation = &Host();
        return true;
    }
};

class SkinnedPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::WriteBmp(folder + L"mask.bmp", 60, 40, [](int, int) { return 0u; });
        test::WriteBmp(folder + L"normal.bmp", 60, 40, [](int, int) { return 0x202020u; });
        std::ofstream ini((folder + L"skin_page.ini").c_str());
        ini << "[SCREEN]\r\nMask=mask.bmp\r\nNormal=normal.bmp\r\n";
        ini.close();
        ASSERT_TRUE(main.Open(300, 200));
    }

    testing::ScratchFolder scratch;
    std::wstring folder = scratch.Prefix();
    ProfileSkinReader reader;
    FakeLanguage language;
    SkinContext context{reader, language, std::u16string(folder.begin(), folder.end()), nullptr, u"", {}};
    test::HostWindow main;
    CountingHost host;
};

TEST_F(SkinnedPageTest, SitsHiddenExactlyOnThePageAreaOfItsMainWindow) {
    TestPage page(context);
    ASSERT_TRUE(page.CreatePage(main.Handle(), kPageArea, host));
    EXPECT_EQ(page.PageWindow(), page.Handle());
    EXPECT_EQ(GetParent(page.Handle()), main.Handle());
    EXPECT_NE(GetWindowLongPtrW(page.Handle(), GWL_STYLE) & WS_CHILD, 0);
    EXPECT_FALSE(IsWindowVisible(page.Handle()));
    RECT placed{};
    GetWindowRect(page.Handle(), &placed);
    MapWindowPoints(nullptr, main.Handle(), reinterpret_cast<POINT*>(&placed), 2);
    EXPECT_TRUE(EqualRect(&placed, &kPageArea))
        << placed.left << "," << placed.top << "," << placed.right << "," << placed.bottom;
    wchar_t name[64] = L"";
    GetClassNameW(page.Handle(), name, 64);
    EXPECT_STREQ(name, L"TavrinSkinTestPage");
    EXPECT_EQ(page.refreshes, 0);  // the main window's first refresh comes after all are made
}

TEST_F(SkinnedPageTest, ThePagesRequestsReachTheHostItWasMadeWith) {
    TestPage page(context);
    ASSERT_TRUE(page.CreatePage(main.Handle(), kPageArea, host));
    EXPECT_EQ(page.hostAtCreation, &host);  // already while its controls are made
    page.AskForRefreshAll();
    page.AskForKeyButtons();
    EXPECT_EQ(host.requests, "AK");
}

TEST_F(SkinnedPageTest, PagesOfOneClassShareItAndAPageWithoutAMainWindowIsNotMade) {
    TestPage first(context), second(context), orphan(context);
    ASSERT_TRUE(first.CreatePage(main.Handle(), kPageArea, host));
    ASSERT_TRUE(second.CreatePage(main.Handle(), kPageArea, host));  // the class exists by now
    EXPECT_NE(first.Handle(), second.Handle());
    EXPECT_FALSE(orphan.CreatePage(nullptr, kPageArea, host));
    EXPECT_EQ(orphan.Handle(), nullptr);
}

}  // namespace
}  // namespace tavrin
