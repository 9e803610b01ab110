#include "tools/monitor/apply_log.h"

#include <array>
#include <charconv>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace tavrin::monitor {
namespace {

using ProfileFlags = std::int32_t[kProfileCount];

struct ProfileFlagField {
    const char* name;
    ProfileFlags SettingsBlock::*member;
};

constexpr std::array kProfileFlagFields{
    ProfileFlagField{"LightingChanged", &SettingsBlock::LightingChanged},
    ProfileFlagField{"StandardKeysChanged", &SettingsBlock::StandardKeysChanged},
    ProfileFlagField{"ModifyKeysChanged", &SettingsBlock::ModifyKeysChanged},
    ProfileFlagField{"ProfileImported", &SettingsBlock::ProfileImported},
    ProfileFlagField{"ReservedChanged", &SettingsBlock::ReservedChanged},
    ProfileFlagField{"PollingChanged", &SettingsBlock::PollingChanged},
};

std::string List(const std::vector<std::string>& items) {
    if (items.empty()) return "-";
    std::string out;
    for (const auto& item : items) {
        if (!out.empty()) out += ',';
        out += item;
    }
    return out;
}

std::optional<int> Number(std::string_view text, int low, int high) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < low || value > high)
        return std::nullopt;
    return value;
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

// "-" or a comma list of profile indexes.
bool ReadProfileList(std::string_view text, ProfileFlags& flags) {
    for (auto& f : flags) f = 0;
    if (text == "-") return true;
    for (auto item : Split(text, ',')) {
        auto p = Number(item, 0, kProfileCount - 1);
        if (!p) return false;
        flags[*p] = 1;
    }
    return true;
}

bool ReadEntryList(std::string_view text, SettingsBlock& block) {
    std::memset(block.KeyEntryChanged, 0, sizeof block.KeyEntryChanged);
    if (text == "-") return true;
    for (auto item : Split(text, ',')) {
        const auto pair = Split(item, '.');
        if (pair.size() != 2) return false;
        auto p = Number(pair[0], 0, kProfileCount - 1);
        auto slot = Number(pair[1], 0, kKeyEntryFlagSlots - 1);
        if (!p || !slot) return false;
        block.KeyEntryChanged[*p][*slot] = 1;
    }
    return true;
}

}  // namespace

std::string FormatApplyLine(int applyKind, const SettingsBlock& image) {
    std::string line = "apply kind=" + std::to_string(applyKind) +
                       " profile=" + std::to_string(image.CurrentProfile) +
                       " CurrentProfileChanged=" + (image.CurrentProfileChanged ? "1" : "0") +
                       " HDDKeyboardChanged=" + (image.HDDKeyboardChanged ? "1" : "0");
    for (const auto& field : kProfileFlagFields) {
        std::vector<std::string> set;
        for (int p = 0; p < kProfileCount; ++p)
            if ((image.*field.member)[p]) set.push_back(std::to_string(p));
        line += std::string(" ") + field.name + "=" + List(set);
    }
    std::vector<std::string> entries;
    for (int p = 0; p < kProfileCount; ++p)
        for (int slot = 0; slot < kKeyEntryFlagSlots; ++slot)
            if (image.KeyEntryChanged[p][slot])
                entries.push_back(std::to_string(p) + "." + std::to_string(slot));
    line += " KeyEntryChanged=" + List(entries);
    return line;
}

bool ParseApplyLine(std::string_view line, int& applyKind, SettingsBlock& image) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
    const auto words = Split(line, ' ');
    constexpr std::size_t kWords = 3 + 2 + kProfileFlagFields.size() + 1;
    if (words.size() != kWords || words[0] != "apply") return false;

    // Parsed into a scratch block so that a bad line leaves the caller's image untouched.
    auto scratch = std::make_unique<SettingsBlock>(image);
    int kind = 0;
    for (std::size_t i = 1; i < words.size(); ++i) {
        const std::size_t equals = words[i].find('=');
        if (equals == std::string_view::npos) return false;
        const std::string_view key = words[i].substr(0, equals);
        const std::string_view value = words[i].substr(equals + 1);
        bool ok = false;
        if (i == 1 && key == "kind") {
            auto n = Number(value, -2147483647 - 1, 2147483647);
            ok = n.has_value();
            if (ok) kind = *n;
        } else if (i == 2 && key == "profile") {
            auto n = Number(value, -2147483647 - 1, 2147483647);
            ok = n.has_value();
            if (ok) scratch->CurrentProfile = *n;
        } else if (i == 3 && key == "CurrentProfileChanged") {
            auto n = Number(value, 0, 1);
            ok = n.has_value();
            if (ok) scratch->CurrentProfileChanged = *n;
        } else if (i == 4 && key == "HDDKeyboardChanged") {
            auto n = Number(value, 0, 1);
            ok = n.has_value();
            if (ok) scratch->HDDKeyboardChanged = *n;
        } else if (i >= 5 && i < 5 + kProfileFlagFields.size() && key == kProfileFlagFields[i - 5].name) {
            ok = ReadProfileList(value, (*scratch).*kProfileFlagFields[i - 5].member);
        } else if (i == kWords - 1 && key == "KeyEntryChanged") {
            ok = ReadEntryList(value, *scratch);
        }
        if (!ok) return false;
    }
    image = *scratch;
    applyKind = kind;
    return true;
}

}  // namespace tavrin::monitor
