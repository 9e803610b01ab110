#include "option/app/start_up_failure.h"

#include <gtest/gtest.h>

#include "lan/string_numbers.h"
#include "testing/fake_language.h"

namespace tavrin {
namespace {

TEST(StartUpFailureTest, TheMessageSaysWhyAlsoWithoutTheLanguageLibrary) {
    const FakeLanguage language{{{kStartUpFailedString, u"Cannot start (%s)"},
                                          {kOutOfMemoryReasonString, u"no memory"}}};
    EXPECT_EQ(StartUpFailureText(language, kOutOfMemoryReasonString), u"Cannot start (no memory)");
    EXPECT_EQ(StartUpFailureText(language, kMainWindowFailedReasonString),
              u"Cannot start (its window could not be made from the skin files)");
    EXPECT_EQ(StartUpFailureText(NoLanguage(), kUnexpectedFailureReasonString),
              u"TAVRIN VX60 Option cannot start: an unexpected error occurred.");
}

}  // namespace
}  // namespace tavrin
