#pragma once
// The files the user picks for the profile import and export; the Win32 shell asks with the
// platform's file dialogs, tests answer with paths.
#include <filesystem>
#include <optional>

namespace tavrin {

class ProfileFilePicker {
public:
    virtual ~ProfileFilePicker() = default;
    // A profile file to save the current profile to (the user agreed to overwrite it); none
    // when the user cancelled.
    virtual std::optional<std::filesystem::path> PickExportFile() = 0;
    // An existing profile file to read into the current profile; none when cancelled.
    virtual std::optional<std::filesystem::path> PickImportFile() = 0;
};

}  // namespace tavrin
