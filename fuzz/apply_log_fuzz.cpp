// The stand-in's apply log, as tests read it: any line either parses or leaves everything as it
// was; a parsed line formats back to a line that parses to the same; and every image's line
// reads back as its kind, its current profile and which flags were set.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "fuzz/fuzz_input.h"
#include "tools/monitor/apply_log.h"

namespace {

bool SameTail(const tavrin::SettingsBlock& a, const tavrin::SettingsBlock& b) {
    using tavrin::kSettingsTailOffset;
    return std::memcmp(reinterpret_cast<const char*>(&a) + kSettingsTailOffset,
                       reinterpret_cast<const char*>(&b) + kSettingsTailOffset,
                       sizeof a - kSettingsTailOffset) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tavrin;
    testing::FuzzInput input(data, size);
    const bool asImage = input.Byte() & 1;
    auto image = std::make_unique<SettingsBlock>();
    auto read = std::make_unique<SettingsBlock>();
    ClearSettingsBlock(*image);
    ClearSettingsBlock(*read);

    if (asImage) {
        // An image's tail, any bytes: a flag is set when it is not 0.
        const int kind = static_cast<int>(input.Below(3)) - 1;
        image->CurrentProfile = static_cast<std::int32_t>(input.Below(7)) - 1;
        const std::string tail = input.Bytes(sizeof(SettingsBlock) - kSettingsTailOffset);
        std::memcpy(reinterpret_cast<char*>(image.get()) + kSettingsTailOffset, tail.data(), tail.size());
        const std::string line = monitor::FormatApplyLine(kind, *image);
        int readKind = -9;
        FUZZ_CHECK(monitor::ParseApplyLine(line, readKind, *read));
        FUZZ_CHECK(readKind == kind && read->CurrentProfile == image->CurrentProfile);
        auto* from = reinterpret_cast<const std::int32_t*>(reinterpret_cast<const char*>(image.get()) +
                                                           kSettingsTailOffset);
        auto* to = reinterpret_cast<const std::int32_t*>(reinterpret_cast<const char*>(read.get()) +
                                                         kSettingsTailOffset);
        for (std::size_t i = 0; i < (sizeof(SettingsBlock) - kSettingsTailOffset) / 4; ++i)
            FUZZ_CHECK(to[i] == (from[i] != 0 ? 1 : 0));
        return 0;
    }

    const std::string line(input.Rest());
    std::memset(reinterpret_cast<char*>(read.get()) + kSettingsTailOffset, 0x5A,
                sizeof(SettingsBlock) - kSettingsTailOffset);
    const auto untouched = std::make_unique<SettingsBlock>(*read);
    int kind = -9;
    if (!monitor::ParseApplyLine(line, kind, *read)) {
        FUZZ_CHECK(kind == -9 && std::memcmp(read.get(), untouched.get(), sizeof(SettingsBlock)) == 0);
        return 0;
    }
    const std::string again = monitor::FormatApplyLine(kind, *read);
    int kindAgain = -9;
    auto second = std::make_unique<SettingsBlock>();
    ClearSettingsBlock(*second);
    FUZZ_CHECK(monitor::ParseApplyLine(again, kindAgain, *second));
    FUZZ_CHECK(kindAgain == kind && second->CurrentProfile == read->CurrentProfile &&
               SameTail(*second, *read));
    return 0;
}
