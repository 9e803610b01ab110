#include "tools/monitor/monitor_command.h"

#include <gtest/gtest.h>

#include "common/wide_text.h"

namespace tavrin::monitor {
namespace {

using Args = std::vector<std::u16string>;

TEST(MonitorInvocationTest, ServeSendHelpOrError) {
    struct Case {
        Args args;
        Invocation::Kind kind;
        std::u16string folder;
        ReplyDelay delay;
        bool startOsd;
    };
    const Case cases[] = {
        {{}, Invocation::Kind::Serve, u"", 0, true},
        {{u"C:\\games\\vx60"}, Invocation::Kind::Serve, u"C:\\games\\vx60", 0, true},
        {{u"--reply-delay=never", u"--no-osd", u"D:\\x"},
         Invocation::Kind::Serve,
         u"D:\\x",
         std::nullopt,
         false},
        {{u"--reply-delay=250"}, Invocation::Kind::Serve, u"", 250, true},
        {{u"--reply-delay=soon"}, Invocation::Kind::Error, u"", 0, true},
        {{u"--bogus"}, Invocation::Kind::Error, u"", 0, true},
        {{u"A", u"B"}, Invocation::Kind::Error, u"", 0, true},
        {{u"--help"}, Invocation::Kind::Help, u"", 0, true},
        // A verb anywhere but first is a folder name, never a verb.
        {{u"profile", u"3"}, Invocation::Kind::Send, u"", 0, true},
        {{u"quit"}, Invocation::Kind::Send, u"", 0, true},
    };
    for (const auto& c : cases) {
        const Invocation result = ParseInvocation(c.args);
        SCOPED_TRACE(c.args.empty() ? "(none)" : ToUtf8(c.args[0]));
        EXPECT_EQ(result.kind, c.kind);
        if (c.kind == Invocation::Kind::Serve) {
            EXPECT_EQ(result.serve.folder, c.folder);
            EXPECT_EQ(result.serve.replyDelay, c.delay);
            EXPECT_EQ(result.serve.startOsd, c.startOsd);
        }
        if (c.kind == Invocation::Kind::Send) {
            EXPECT_EQ(result.verbArgs, c.args);
        }
        if (c.kind == Invocation::Kind::Error) {
            EXPECT_FALSE(result.error.empty());
        }
    }
}

TEST(MonitorVerbTest, RejectsWhatCannotBeCarriedOut) {
    const Args rejected[] = {
        {},
        {u"bogus"},
        {u"quit", u"now"},
        {u"profile"},
        {u"profile", u"5"},
        {u"profile", u"-1"},
        {u"profile", u"1x"},
        {u"profile", u""},
        {u"profile", u"-"},
        {u"profile", u"99999999999"},
        {u"keyboard"},
        {u"keyboard", u"LtSwitch"},
        {u"keyboard", u"Colour", u"1"},
        {u"keyboard", u"LtSwitch", u"2", u"LtControl"},
        {u"keyboard", u"LtSwitch", u"2147483648"},
        {u"macro", u"-1", u"name"},
        {u"macro", u"3"},
        {u"message"},
        {u"osd-appearance", u"65536", u"1"},
        {u"short-mapping", u"0"},
        {u"reply-delay", u"-5"},
        {u"reload", u"a", u"b"},
    };
    for (const auto& args : rejected) {
        std::string error;
        EXPECT_FALSE(ParseVerb(args, error).has_value()) << (args.empty() ? "" : error);
        EXPECT_FALSE(error.empty());
    }
}

TEST(MonitorVerbTest, ReadsArguments) {
    std::string error;
    auto profile = ParseVerb({u"profile", u"4"}, error);
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->verb, Verb::Profile);
    EXPECT_EQ(profile->number, 4);

    auto keyboard = ParseVerb({u"keyboard", u"LtSwitch", u"6", u"ModifyKey3", u"-7"}, error);
    ASSERT_TRUE(keyboard);
    ASSERT_EQ(keyboard->fields.size(), 2u);
    EXPECT_EQ(keyboard->fields[0], std::make_pair(DeviceField::LtSwitch, 6));
    EXPECT_EQ(keyboard->fields[1], std::make_pair(DeviceField::ModifyKey3, -7));

    auto macro = ParseVerb({u"macro", u"21", u"Boost \u00e9"}, error);
    ASSERT_TRUE(macro);
    EXPECT_EQ(macro->number, 21);
    EXPECT_EQ(macro->text, u"Boost \u00e9");

    auto appearance = ParseVerb({u"osd-appearance", u"7", u"3"}, error);
    ASSERT_TRUE(appearance);
    EXPECT_EQ(appearance->number, 7);
    EXPECT_EQ(appearance->second, 3);

    auto shortMapping = ParseVerb({u"short-mapping"}, error);
    ASSERT_TRUE(shortMapping);
    EXPECT_EQ(shortMapping->number, kShortMappingBytes);

    auto never = ParseVerb({u"reply-delay", u"never"}, error);
    ASSERT_TRUE(never);
    EXPECT_FALSE(never->replyDelay.has_value());

    auto reload = ParseVerb({u"reload"}, error);
    ASSERT_TRUE(reload);
    EXPECT_TRUE(reload->text.empty());
}

TEST(MonitorVerbTest, WordsSurviveTheCopyData) {
    const Args args{u"message", u"", u"two words \u65e5\u672c"};
    EXPECT_EQ(DecodeVerb(EncodeVerb(args)), args);
    // A sender that leaves off the last zero still delivers its last word.
    EXPECT_EQ(DecodeVerb(std::u16string(u"profile\0"
                                        u"3",
                                        9)),
              (Args{u"profile", u"3"}));
    EXPECT_TRUE(DecodeVerb(u"").empty());
}

TEST(MonitorVerbTest, HelpNamesEveryVerb) {
    const std::string help = HelpText();
    for (const char* verb : {"quit", "ping", "profile", "keyboard", "reload", "changed", "message", "macro",
                             "osd-appearance", "osd-clear", "osd-close", "osd-setting", "abandon-mutex",
                             "drop-mutex", "restore-mutex", "short-mapping", "full-mapping", "reply-delay"}) {
        EXPECT_NE(help.find(std::string("\n  ") + verb + " "), std::string::npos) << verb;
        EXPECT_TRUE(IsVerbName(std::u16string(verb, verb + std::char_traits<char>::length(verb))));
    }
}

}  // namespace
}  // namespace tavrin::monitor
