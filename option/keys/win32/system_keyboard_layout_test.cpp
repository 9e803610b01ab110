// The key catalogue on the real platform. TAVRIN_KEYS_LAYOUT names the X keyboard layout the
// Wine prefix was started with ("us" when unset, "fr", "de"); the results must be those of the
// same layout's table.
#include "option/keys/win32/system_keyboard_layout.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "common/wide_text.h"
#include "option/keys/key_catalogue.h"
#include "testing/fake_language.h"
#include "testing/table_keyboard_layout.h"

namespace tavrin {
namespace {

std::string LayoutName() {
    const char* name = std::getenv("TAVRIN_KEYS_LAYOUT");
    return name != nullptr && *name != '\0' ? name : "us";
}

TableKeyboardLayout ModelLayout() {
    const std::string name = LayoutName();
    if (name == "fr") return FrenchLayout();
    if (name == "de") return GermanLayout();
    return UsLayout();
}

bool RunsUnderWine() {
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

// Wine gives the German dead acute key (right of sharp s) no virtual key at all.
bool IsKnownWineGap(int code) { return RunsUnderWine() && LayoutName() == "de" && code == 46; }

class SystemLayoutTest : public testing::Test {
protected:
    SystemKeyboardLayout system;
    TableKeyboardLayout model = ModelLayout();
    const FakeLanguage language{FakeLanguage::Otherwise::Digits};
};

TEST_F(SystemLayoutTest, TheActiveLayoutIsTheOneAskedFor) {
    struct Expected {
        const char* layout;
        const char16_t* qPosition;  // code 20
        const char16_t* aPosition;  // code 4
        const char16_t* yPosition;  // code 28
        KeyCode fromVirtualKeyA;
    };
    const Expected table[] = {
        {"us", u"Q", u"A", u"Y", 4},
        {"fr", u"A", u"Q", u"Y", 20},
        {"de", u"Q", u"A", u"Z", 4},
    };
    const std::string name = LayoutName();
    for (const Expected& e : table) {
        if (name != e.layout) continue;
        EXPECT_EQ(ToUtf8(KeyCodeName(20, system, language)), ToUtf8(e.qPosition));
        EXPECT_EQ(ToUtf8(KeyCodeName(4, system, language)), ToUtf8(e.aPosition));
        EXPECT_EQ(ToUtf8(KeyCodeName(28, system, language)), ToUtf8(e.yPosition));
        EXPECT_EQ(KeyCodeFromVirtualKey('A', system), e.fromVirtualKeyA);
        return;
    }
    FAIL() << "unknown layout " << name;
}

TEST_F(SystemLayoutTest, CharacterKeysAreNamedAsTheLayoutTableNamesThem) {
    // The second round is answered from the characters the first one asked the layout for.
    for (const int round : {1, 2}) {
        for (int code = 4; code <= 57; ++code) {
            if (code == 50 || IsKnownWineGap(code)) continue;
            SCOPED_TRACE(testing::Message() << LayoutName() << " code " << code << " round " << round);
            const auto c = static_cast<KeyCode>(code);
            EXPECT_EQ(ToUtf8(KeyCodeName(c, system, language)), ToUtf8(KeyCodeName(c, model, language)));
        }
    }
}

TEST_F(SystemLayoutTest, PositionalCodesSurviveTheRoundTrip) {
    for (int code = 4; code <= 69; ++code) {
        if (code == 50 || IsKnownWineGap(code)) continue;
        SCOPED_TRACE(testing::Message() << LayoutName() << " code " << code);
        const auto virtualKey = VirtualKeyFromKeyCode(static_cast<KeyCode>(code), system);
        ASSERT_TRUE(virtualKey.has_value());
        ASSERT_NE(*virtualKey, 0u);
        EXPECT_EQ(KeyCodeFromVirtualKey(*virtualKey, system), code);
    }
}

TEST_F(SystemLayoutTest, FixedCodesDoNotDependOnTheLayout) {
    EXPECT_EQ(KeyCodeFromVirtualKey(VK_RETURN, system), 40);
    EXPECT_EQ(KeyCodeFromVirtualKey(VK_SEPARATOR, system), 88);
    EXPECT_EQ(KeyCodeName(88, system, language), u"Num_Enter");
    EXPECT_EQ(KeyCodeFromVirtualKey(242, system), 136);
    EXPECT_EQ(VirtualKeyFromKeyCode(242, system), 242u);
    EXPECT_EQ(KeyCodeFromVirtualKey(VK_F1, system), 58);
    EXPECT_EQ(KeyCodeFromVirtualKey(VK_CLEAR, system), std::nullopt);
    EXPECT_EQ(KeyCodeFromVirtualKey(0, system), std::nullopt);
    EXPECT_EQ(KeyCodeName(58, system, language), u"F1");
    EXPECT_EQ(KeyCodeName(208, system, language), u"");
    EXPECT_EQ(KeyCodeName(0, system, language), u"");
    EXPECT_EQ(KeyCodeName(74, system, language), u"1113");
    EXPECT_EQ(KeyCodeName(40, system, language), u"Enter");
    EXPECT_EQ(KeyCodeName(44, system, language), u"Space");
}

TEST_F(SystemLayoutTest, NamingADeadKeyLeavesTheNextNameAlone) {
    // the keys left of 1 and right of P are dead accents on French and German layouts
    for (KeyCode dead : {KeyCode{53}, KeyCode{47}, KeyCode{46}}) {
        SCOPED_TRACE(int{dead});
        KeyCodeName(dead, system, language);
        EXPECT_EQ(KeyCodeName(8, system, language), u"E");
        EXPECT_EQ(VirtualKeyName('E', system), u"E");
    }
}

}  // namespace
}  // namespace tavrin
