#include "option/app/win32/profile_file_dialogs.h"

#include <commdlg.h>

#include <vector>

#include "common/file_filter.h"
#include "common/wide_text.h"
#include "common/win32/late_library.h"
#include "common/win32/trace.h"
#include "option/app/main_window_model.h"

namespace tavrin {

std::optional<std::filesystem::path> ProfileFileDialogs::PickExportFile() { return Pick(true); }
std::optional<std::filesystem::path> ProfileFileDialogs::PickImportFile() { return Pick(false); }

std::optional<std::filesystem::path> ProfileFileDialogs::Pick(bool save) {
    const std::wstring filter = ToWide(NulSeparatedFilter(kProfileFileFilter));
    const std::wstring extension = ToWide(kProfileFileExtension);
    const std::wstring initial = ToWide(ProfileDialogInitialName(FromWide(programFolder_)));
    // Room for a long path; the dialog cuts nothing silently, it fails with FNERR_BUFFERTOOSMALL.
    std::vector<wchar_t> name(32768, L'\0');
    initial.copy(name.data(), name.size() - 1);

    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner_ != nullptr ? owner_ : GetActiveWindow();
    dialog.lpstrFilter = filter.c_str();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = name.data();
    dialog.nMaxFile = static_cast<DWORD>(name.size());
    dialog.lpstrDefExt = extension.c_str();
    dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR |
                   (save ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST);
    const BOOL picked = save ? GetSaveFileNameLate(dialog) : GetOpenFileNameLate(dialog);
    if (!picked) {
        const DWORD error = CommDlgExtendedErrorLate();
        if (error != 0) TraceFailure(save ? L"GetSaveFileNameW" : L"GetOpenFileNameW", error);
        return std::nullopt;
    }
    return std::filesystem::path(name.data());
}

}  // namespace tavrin
