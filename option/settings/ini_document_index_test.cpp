#include "option/settings/ini_document_index.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavrin {
namespace {

// Names by position, as IniDocument keeps them in its lines.
struct Names {
    std::vector<std::u16string> at;
    auto Is(std::u16string_view name) const {
        return [this, name](std::size_t p) { return SameIniName(at[p], name); };
    }
};

TEST(IniNameTableTest, FindsTheFirstPositionOfANameInItsGroupThroughCollisionsAndGrowth) {
    Names names;
    IniNameTable table;
    EXPECT_EQ(table.Find(0, 1, names.Is(u"a")), IniNameTable::npos);
    // One hash for every name: only the names tell the entries apart.
    names.at = {u"Key", u"KEY", u"other", u"key"};
    EXPECT_TRUE(table.Add(0, 7, 0, names.Is(names.at[0])));
    EXPECT_FALSE(table.Add(0, 7, 1, names.Is(names.at[1])));
    EXPECT_TRUE(table.Add(0, 7, 2, names.Is(names.at[2])));
    EXPECT_TRUE(table.Add(1, 7, 3, names.Is(names.at[3])));
    EXPECT_EQ(table.Find(0, 7, names.Is(u"kEy")), 0u);
    EXPECT_EQ(table.Find(0, 7, names.Is(u"OTHER")), 2u);
    EXPECT_EQ(table.Find(1, 7, names.Is(u"key")), 3u);
    EXPECT_EQ(table.Find(2, 7, names.Is(u"key")), IniNameTable::npos);

    // Many names across groups, well past the first size of the table.
    table.Clear(0);
    names.at.clear();
    for (int i = 0; i < 5000; ++i) {
        const std::string digits = std::to_string(i);
        names.at.push_back(u"n" + std::u16string(digits.begin(), digits.end()));
    }
    for (std::size_t p = 0; p < names.at.size(); ++p) {
        ASSERT_TRUE(table.Add(p % 3, IniNameHash(names.at[p], p % 3), p, names.Is(names.at[p])));
    }
    for (std::size_t p = 0; p < names.at.size(); ++p) {
        EXPECT_EQ(table.Find(p % 3, IniNameHash(names.at[p], p % 3), names.Is(names.at[p])), p);
        EXPECT_EQ(table.Find(p % 3 + 1, IniNameHash(names.at[p], p % 3 + 1), names.Is(names.at[p])),
                  IniNameTable::npos);
    }
}

TEST(IniNameTableTest, NamesFoldAsThePlatformReaderFoldsThem) {
    const struct {
        std::u16string a, b;
        bool same;
    } cases[] = {
        {u"ProFileName", u"profilename", true},
        {u"\u00e9t", u"\u00e9T", true},
        {u"\u00e9t\u00e9", u"\u00c9T\u00c9", false},  // Latin-1 letters are compared as they are
        {u"\u00f7", u"\u00d7", false},               // division and multiplication signs
        {u"\u0434", u"\u0414", false},               // Cyrillic is compared as it is
        {u"k", u"k ", false},                        // trimming is the document's business
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SameIniName(c.a, c.b), c.same);
        if (c.same) {
            EXPECT_EQ(IniNameHash(c.a, 4), IniNameHash(c.b, 4));
        }
    }
    EXPECT_NE(IniNameHash(u"k", 0), IniNameHash(u"k", 1));
}

}  // namespace
}  // namespace tavrin
