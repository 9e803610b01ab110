#include "tools/monitor/monitor_command.h"

#include <array>
#include <limits>

namespace tavrin::monitor {
namespace {

struct VerbName {
    std::u16string_view name;
    Verb verb;
};

constexpr std::array kVerbs{
    VerbName{u"quit", Verb::Quit},
    VerbName{u"ping", Verb::Ping},
    VerbName{u"profile", Verb::Profile},
    VerbName{u"keyboard", Verb::Keyboard},
    VerbName{u"reload", Verb::Reload},
    VerbName{u"changed", Verb::Changed},
    VerbName{u"message", Verb::Message},
    VerbName{u"macro", Verb::Macro},
    VerbName{u"osd-appearance", Verb::OsdAppearance},
    VerbName{u"osd-clear", Verb::OsdClear},
    VerbName{u"osd-close", Verb::OsdClose},
    VerbName{u"osd-setting", Verb::OsdSetting},
    VerbName{u"abandon-mutex", Verb::AbandonMutex},
    VerbName{u"drop-mutex", Verb::DropMutex},
    VerbName{u"restore-mutex", Verb::RestoreMutex},
    VerbName{u"short-mapping", Verb::ShortMapping},
    VerbName{u"full-mapping", Verb::FullMapping},
    VerbName{u"reply-delay", Verb::ReplyDelay},
};

struct FieldName {
    std::u16string_view name;
    DeviceField field;
};

constexpr std::array kFields{
    FieldName{u"LtSwitch", DeviceField::LtSwitch},
    FieldName{u"LtControl", DeviceField::LtControl},
    FieldName{u"LtPulsation", DeviceField::LtPulsation},
    FieldName{u"ColorOptions0", DeviceField::ColorOptions0},
    FieldName{u"ModifyKey2", DeviceField::ModifyKey2},
    FieldName{u"ModifyKey3", DeviceField::ModifyKey3},
    FieldName{u"DeviceStatus", DeviceField::DeviceStatus},
};

std::string Narrow(std::u16string_view text) {
    std::string out;
    for (char16_t c : text) out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    return out;
}

// Plain decimal with an optional minus sign, within [low, high].
std::optional<int> Integer(std::u16string_view text, long long low, long long high) {
    if (text.empty() || text.size() > 11) return std::nullopt;
    std::size_t i = 0;
    const bool negative = text[0] == u'-';
    if (negative) i = 1;
    if (i == text.size()) return std::nullopt;
    long long value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < u'0' || text[i] > u'9') return std::nullopt;
        value = value * 10 + (text[i] - u'0');
    }
    if (negative) value = -value;
    if (value < low || value > high) return std::nullopt;
    return static_cast<int>(value);
}

std::optional<ReplyDelay> Delay(std::u16string_view text) {
    if (text == u"never") return ReplyDelay{};
    if (auto ms = Integer(text, 0, 600000)) return ReplyDelay{*ms};
    return std::nullopt;
}

constexpr long long kIntMax = std::numeric_limits<int>::max();
constexpr long long kIntMin = std::numeric_limits<int>::min();

}  // namespace

bool IsVerbName(std::u16string_view word) {
    for (const auto& v : kVerbs)
        if (v.name == word) return true;
    return false;
}

std::optional<VerbCommand> ParseVerb(const std::vector<std::u16string>& args, std::string& error) {
    if (args.empty()) {
        error = "no verb";
        return std::nullopt;
    }
    VerbCommand command;
    bool known = false;
    for (const auto& v : kVerbs) {
        if (v.name == args[0]) {
            command.verb = v.verb;
            known = true;
        }
    }
    if (!known) {
        error = "unknown verb: " + Narrow(args[0]);
        return std::nullopt;
    }
    const std::size_t extra = args.size() - 1;
    auto wrongCount = [&](const char* usage) {
        error = "usage: " + Narrow(args[0]) + (*usage ? " " : "") + usage;
        return std::nullopt;
    };
    auto bad = [&](std::u16string_view what) {
        error = Narrow(args[0]) + ": bad value " + Narrow(what);
        return std::nullopt;
    };

    switch (command.verb) {
    case Verb::Quit:
    case Verb::Ping:
    case Verb::OsdClear:
    case Verb::OsdClose:
    case Verb::AbandonMutex:
    case Verb::DropMutex:
    case Verb::RestoreMutex:
    case Verb::FullMapping:
        if (extra != 0) return wrongCount("");
        return command;
    case Verb::Profile: {
        if (extra != 1) return wrongCount("N (0..4)");
        auto n = Integer(args[1], 0, 4);
        if (!n) return bad(args[1]);
        command.number = *n;
        return command;
    }
    case Verb::Keyboard: {
        if (extra == 0 || extra % 2 != 0) return wrongCount("FIELD VALUE [FIELD VALUE ...]");
        for (std::size_t i = 1; i < args.size(); i += 2) {
            const FieldName* found = nullptr;
            for (const auto& f : kFields)
                if (f.name == args[i]) found = &f;
            if (!found) return bad(args[i]);
            auto value = Integer(args[i + 1], kIntMin, kIntMax);
            if (!value) return bad(args[i + 1]);
            command.fields.emplace_back(found->field, *value);
        }
        return command;
    }
    case Verb::Reload:
    case Verb::Changed:
        if (extra > 1) return wrongCount("[IMAGE-FILE]");
        if (extra == 1) command.text = args[1];
        return command;
    case Verb::Message:
        if (extra != 1) return wrongCount("TEXT");
        command.text = args[1];
        return command;
    case Verb::Macro: {
        if (extra != 2) return wrongCount("NUMBER NAME");
        auto n = Integer(args[1], 0, kIntMax);
        if (!n) return bad(args[1]);
        command.number = *n;
        command.text = args[2];
        return command;
    }
    case Verb::OsdAppearance:
    case Verb::OsdSetting: {
        if (extra != 2) return wrongCount("COLOUR TRANSPARENCY");
        // The appearance request carries 16-bit words; out-of-range indexes are allowed on
        // purpose, to see that the display keeps its values.
        auto colour = Integer(args[1], 0, 65535);
        if (!colour) return bad(args[1]);
        auto transparency = Integer(args[2], 0, 65535);
        if (!transparency) return bad(args[2]);
        command.number = *colour;
        command.second = *transparency;
        return command;
    }
    case Verb::ShortMapping: {
        if (extra > 1) return wrongCount("[BYTES]");
        command.number = kShortMappingBytes;
        if (extra == 1) {
            auto n = Integer(args[1], 1, 64 * 1024 * 1024);
            if (!n) return bad(args[1]);
            command.number = *n;
        }
        return command;
    }
    case Verb::ReplyDelay: {
        if (extra != 1) return wrongCount("MS|never");
        auto delay = Delay(args[1]);
        if (!delay) return bad(args[1]);
        command.replyDelay = *delay;
        return command;
    }
    }
    error = "unknown verb";
    return std::nullopt;
}

Invocation ParseInvocation(const std::vector<std::u16string>& args) {
    Invocation result;
    if (!args.empty() && (args[0] == u"--help" || args[0] == u"-h" || args[0] == u"/?")) {
        result.kind = Invocation::Kind::Help;
        return result;
    }
    if (!args.empty() && IsVerbName(args[0])) {
        result.kind = Invocation::Kind::Send;
        result.verbArgs = args;
        return result;
    }
    result.kind = Invocation::Kind::Serve;
    for (const auto& arg : args) {
        constexpr std::u16string_view delayOption = u"--reply-delay=";
        if (arg.starts_with(delayOption)) {
            auto delay = Delay(std::u16string_view(arg).substr(delayOption.size()));
            if (!delay) {
                result.kind = Invocation::Kind::Error;
                result.error = "bad reply delay: " + Narrow(arg);
                return result;
            }
            result.serve.replyDelay = *delay;
        } else if (arg == u"--no-osd") {
            result.serve.startOsd = false;
        } else if (arg.starts_with(u"--") || !result.serve.folder.empty()) {
            result.kind = Invocation::Kind::Error;
            result.error = "unexpected argument: " + Narrow(arg) + " (see --help)";
            return result;
        } else {
            result.serve.folder = arg;
        }
    }
    return result;
}

std::u16string EncodeVerb(const std::vector<std::u16string>& args) {
    std::u16string payload;
    for (const auto& arg : args) {
        payload += arg;
        payload.push_back(u'\0');
    }
    return payload;
}

std::vector<std::u16string> DecodeVerb(std::u16string_view payload) {
    std::vector<std::u16string> args;
    std::size_t start = 0;
    while (start < payload.size()) {
        std::size_t end = payload.find(u'\0', start);
        if (end == std::u16string_view::npos) end = payload.size();  // unterminated last word
        args.emplace_back(payload.substr(start, end - start));
        start = end + 1;
    }
    return args;
}

std::string HelpText() {
    return R"(Monitor.exe - a stand-in for the TAVRIN VX60 device service, for development and tests.

Serving:  Monitor.exe [--reply-delay=MS|never] [--no-osd] [FOLDER]
  Serves FOLDER (default: the folder of Monitor.exe), where Option.exe, OSD.exe and config.ini
  live: creates the shared settings area and its mutex, fills the image from the folder's
  configuration and profile files (defaults where missing), opens the window
  "TAVRIN VX60 Monitor" and starts FOLDER\OSD.exe when it is there (unless --no-osd).
  Each apply (message 0x4C8) appends one line to FOLDER\monitor.log and is answered with 0x4E8
  to "TAVRIN VX60 Option" after the reply delay (default 0 ms; "never" never answers).

Verbs:    Monitor.exe VERB [ARGS]
  Sends VERB to the running stand-in and exits once it is done, with 0 (done), 1 (bad verb or
  arguments), 2 (no stand-in running) or 3 (the stand-in could not carry it out).

  quit                        end the stand-in (and the OSD.exe it started)
  ping                        answer 0 when the stand-in runs
  profile N                   the device switches to profile N (0..4): CurrentProfile in the
                              area, 0x4E9 to Option, profile request (kind 40) to OSD
  keyboard FIELD VALUE ...    the keyboard changes values of the current profile, then 0x4E9;
                              FIELD: LtSwitch LtControl LtPulsation ColorOptions0 ModifyKey2
                              ModifyKey3 DeviceStatus
  reload [IMAGE-FILE]         replace the image (from a file of exactly 129,732 bytes, or from
                              the folder's files), then 0x4E6 to Option
  changed [IMAGE-FILE]        the same, then 0x4E7
  message TEXT                write "OSDData"/"Message", then OSD request kind 50
  macro NUMBER NAME           write "MacroOSD"/"Number" and "MacroName", then OSD kind 70
  osd-appearance COLOUR TRANSPARENCY
                              OSD appearance request (WM_USER+302; high word colour)
  osd-clear                   OSD request kind 10 (remove the overlay)
  osd-close                   OSD request kind 30 (end OSD)
  osd-setting COLOUR TRANSPARENCY
                              write a 340-byte "OSDSetting"/"config" record that OSD reads
  abandon-mutex               a thread takes the mutex and ends without releasing it
  drop-mutex                  close the mutex: the area is served without one
  restore-mutex               create the mutex again
  short-mapping [BYTES]       replace the mapping by one of BYTES (default 126976) bytes
  full-mapping                replace the mapping by a full one holding the image
  reply-delay MS|never        delay of the 0x4E8 answer from now on

A process that already holds the mapping open keeps the old one: replace the mapping, or drop
the mutex, before the program under test opens them.

Log line (one per apply), fields separated by blanks; per-profile flags list the profiles whose
flag is set, KeyEntryChanged lists profile.slot pairs, "-" when none:
  apply kind=0 profile=3 CurrentProfileChanged=1 HDDKeyboardChanged=0 LightingChanged=2
  StandardKeysChanged=- ModifyKeysChanged=- ProfileImported=- ReservedChanged=-
  PollingChanged=- KeyEntryChanged=4.29
)";
}

}  // namespace tavrin::monitor
