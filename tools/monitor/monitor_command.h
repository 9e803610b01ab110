#pragma once
// The stand-in Monitor's command line. Started without a verb it serves a program folder; with
// a verb as first argument it hands the verb to the running stand-in and exits with the verb's
// result. The same verbs arrive from the stand-in's own buttons.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tavrin::monitor {

enum class Verb {
    Quit,
    Ping,
    Profile,
    Keyboard,
    Reload,
    Changed,
    Message,
    Macro,
    OsdAppearance,
    OsdClear,
    OsdClose,
    OsdSetting,
    AbandonMutex,
    DropMutex,
    RestoreMutex,
    ShortMapping,
    FullMapping,
    ReplyDelay,
};

// The values that the keyboard changes by itself, named as the verb "keyboard" takes them.
enum class DeviceField {
    LtSwitch,
    LtControl,
    LtPulsation,
    ColorOptions0,
    ModifyKey2,
    ModifyKey3,
    DeviceStatus
};

// Exit codes of a verb sent from the command line.
inline constexpr int kVerbDone = 0;
inline constexpr int kVerbRejected = 1;  // unknown verb or bad arguments
inline constexpr int kNoStandIn = 2;     // no running stand-in to send it to
inline constexpr int kVerbFailed = 3;    // the stand-in could not carry it out

// Largest mapping that VirtualQuery can never report as holding a whole settings image.
inline constexpr int kShortMappingBytes = 126976;

// How long the stand-in waits before it answers an apply; nullopt: it never answers.
using ReplyDelay = std::optional<int>;

struct VerbCommand {
    Verb verb = Verb::Ping;
    int number = 0;       // profile, macro number, colour index or mapping size
    int second = 0;       // transparency index
    std::u16string text;  // message, macro name or image file
    std::vector<std::pair<DeviceField, int>> fields;
    ReplyDelay replyDelay = 0;
};

struct ServeOptions {
    std::u16string folder;  // empty: the stand-in's own folder
    ReplyDelay replyDelay = 0;
    bool startOsd = true;
};

struct Invocation {
    enum class Kind { Serve, Send, Help, Error } kind = Kind::Serve;
    ServeOptions serve;
    std::vector<std::u16string> verbArgs;
    std::string error;
};

// `args` without the program name.
Invocation ParseInvocation(const std::vector<std::u16string>& args);
bool IsVerbName(std::u16string_view word);
// The verb and its arguments; nullopt with `error` filled when they do not make a verb.
std::optional<VerbCommand> ParseVerb(const std::vector<std::u16string>& args, std::string& error);

// The verb's words as they travel in WM_COPYDATA: each word followed by a zero unit.
std::u16string EncodeVerb(const std::vector<std::u16string>& args);
std::vector<std::u16string> DecodeVerb(std::u16string_view payload);

// Marks a WM_COPYDATA that carries a verb.
inline constexpr std::uintptr_t kVerbCopyDataTag = 0x54565843;  // "TVXC"

std::string HelpText();

}  // namespace tavrin::monitor
