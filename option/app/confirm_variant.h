#pragma once
// The three questions of the confirmation dialog; they differ only in their message.
namespace tavrin {

enum class ConfirmVariant { SelectMacroFirst = 1, DeleteMacro = 2, ResetAllProfiles = 3 };

inline constexpr unsigned kConfirmTitleString = 130;

constexpr unsigned ConfirmMessageString(ConfirmVariant variant) {
    return 130 + static_cast<unsigned>(variant);
}

}  // namespace tavrin
