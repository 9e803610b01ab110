// The stand-in's verbs from any command line or WM_COPYDATA payload: parsing never fails hard,
// a verb's words survive their journey through the payload, and what parses is a verb with
// arguments in the ranges the stand-in acts on.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "tools/monitor/monitor_command.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tavrin;
    using namespace tavrin::monitor;
    testing::FuzzInput input(data, size);
    std::vector<std::u16string> words;
    const unsigned count = input.Below(6);
    static const char16_t* const kNames[] = {
        u"profile",        u"keyboard",    u"reload",      u"message",       u"macro",
        u"osd-appearance", u"osd-setting", u"reply-delay", u"short-mapping", u"--reply-delay=",
        u"--no-osd",       u"LtSwitch",    u"ModifyKey3"};
    for (unsigned i = 0; i < count; ++i) {
        std::u16string word = input.Byte() & 1 ? kNames[input.Below(13)] : u"";
        word += input.Text(12);
        words.push_back(word);
    }

    // Words without a zero unit travel whole.
    bool zeroFree = true;
    for (const auto& w : words) zeroFree = zeroFree && w.find(u'\0') == std::u16string::npos;
    if (zeroFree) FUZZ_CHECK(DecodeVerb(EncodeVerb(words)) == words);
    (void)DecodeVerb(input.Text(30));

    const Invocation invocation = ParseInvocation(words);
    if (invocation.kind == Invocation::Kind::Send)
        FUZZ_CHECK(!invocation.verbArgs.empty() && IsVerbName(invocation.verbArgs[0]));
    if (invocation.kind == Invocation::Kind::Serve && invocation.serve.replyDelay)
        FUZZ_CHECK(*invocation.serve.replyDelay >= 0);

    std::string error;
    const auto command = ParseVerb(words, error);
    if (!command) {
        FUZZ_CHECK(!error.empty());
        return 0;
    }
    FUZZ_CHECK(!words.empty() && IsVerbName(words[0]));
    switch (command->verb) {
    case Verb::Profile: FUZZ_CHECK(command->number >= 0 && command->number <= 4); break;
    case Verb::Keyboard: FUZZ_CHECK(!command->fields.empty()); break;
    case Verb::ReplyDelay: FUZZ_CHECK(!command->replyDelay || *command->replyDelay >= 0); break;
    case Verb::ShortMapping: FUZZ_CHECK(command->number >= 1); break;
    default: break;
    }
    return 0;
}
