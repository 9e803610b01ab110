#pragma once
// The profile files picked with the platform's common open and save dialogs, over the main
// window, starting at the config folder.
#include <windows.h>

#include <string>

#include "option/app/profile_file_picker.h"

namespace tavrin {

class ProfileFileDialogs final : public ProfileFilePicker {
public:
    explicit ProfileFileDialogs(std::wstring programFolder) : programFolder_(std::move(programFolder)) {}
    void SetOwner(HWND owner) { owner_ = owner; }

    std::optional<std::filesystem::path> PickExportFile() override;
    std::optional<std::filesystem::path> PickImportFile() override;

private:
    std::optional<std::filesystem::path> Pick(bool save);

    std::wstring programFolder_;
    HWND owner_ = nullptr;
};

}  // namespace tavrin
