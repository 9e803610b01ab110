#include "option/keys/win32/program_file_dialog.h"

#include <commdlg.h>
#include <shlobj.h>

#include <vector>

#include "common/file_filter.h"
#include "common/wide_text.h"
#include "common/win32/late_library.h"
#include "common/win32/trace.h"
#include "option/keys/profile_settings.h"
#include "option/settings/text_field.h"

namespace tavrin {

std::optional<std::u16string> ChooseProgramFile(HWND owner, int desktopFolder, std::size_t bufferUnits) {
    if (bufferUnits < 2) return std::nullopt;
    wchar_t desktop[MAX_PATH] = {};
    // The shell library is loaded here, at the first dialog, rather than with the program.
    const auto specialFolder =
        LateFunctionOf<decltype(SHGetSpecialFolderPathW)>(L"shell32.dll", "SHGetSpecialFolderPathW");
    if (specialFolder == nullptr || !specialFolder(owner, desktop, desktopFolder, FALSE))
        TraceFailure(L"SHGetSpecialFolderPathW");
    const std::u16string initial = GameFileInitialName(FromWide(desktop));
    std::vector<wchar_t> file(bufferUnits, L'\0');
    ToWide(FitText(initial, file.size() - 1)).copy(file.data(), file.size() - 1);
    const std::wstring filter = ToWide(NulSeparatedFilter(kGameFileFilter));
    const std::wstring extension = ToWide(kGameFileExtension);

    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = filter.c_str();
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = static_cast<DWORD>(file.size());
    dialog.lpstrDefExt = extension.c_str();
    dialog.Flags = OFN_EXPLORER | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    if (!GetOpenFileNameLate(dialog)) {
        // Cancelling gives 0; anything else is the dialog's own error code.
        if (const DWORD error = CommDlgExtendedErrorLate(); error != 0) TraceFailure(L"GetOpenFileNameW", error);
        return std::nullopt;
    }
    return FromWide(file.data());
}

}  // namespace tavrin
