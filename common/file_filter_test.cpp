#include "common/file_filter.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

TEST(FileFilterTest, BarsBecomeNulsAndTheListEndsInTwo) {
    struct Case {
        std::u16string_view bars;
        std::u16string expected;
    };
    const Case cases[] = {
        {u"A|*.a|", std::u16string(u"A\0*.a\0\0", 7)},
        // Written without the closing bar, it still ends in two NULs.
        {u"A|*.a", std::u16string(u"A\0*.a\0\0", 7)},
        {u"Profile(*.gkp)|*.gkp", std::u16string(u"Profile(*.gkp)\0*.gkp\0\0", 22)},
        {u"A|*.a|B|*.b;*.c|", std::u16string(u"A\0*.a\0B\0*.b;*.c\0\0", 17)},
        {u"", std::u16string(u"\0\0", 2)},
    };
    for (const Case& c : cases) EXPECT_EQ(NulSeparatedFilter(c.bars), c.expected);
}

}  // namespace
}  // namespace tavrin
