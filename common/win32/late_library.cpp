#include "common/win32/late_library.h"

#include <commctrl.h>

#include "common/win32/trace.h"

namespace tavrin {

FARPROC LateFunction(const wchar_t* library, const char* name) noexcept {
    HMODULE module = GetModuleHandleW(library);
    // Kept until the process ends, as a library the program imports would be.
    if (module == nullptr) module = LoadLibraryW(library);
    if (module == nullptr) {
        TraceFailure(L"LoadLibraryW");
        return nullptr;
    }
    FARPROC function = GetProcAddress(module, name);
    if (function == nullptr) TraceFailure(L"GetProcAddress");
    return function;
}

bool InitCommonControlsLate(DWORD classes) noexcept {
    const auto init = LateFunctionOf<BOOL WINAPI(const INITCOMMONCONTROLSEX*)>(L"comctl32.dll", "InitCommonControlsEx");
    if (init == nullptr) return false;
    const INITCOMMONCONTROLSEX controls{sizeof controls, classes};
    return init(&controls) != FALSE;
}

BOOL GetOpenFileNameLate(OPENFILENAMEW& dialog) noexcept {
    const auto open = LateFunctionOf<BOOL WINAPI(OPENFILENAMEW*)>(L"comdlg32.dll", "GetOpenFileNameW");
    return open != nullptr ? open(&dialog) : FALSE;
}

BOOL GetSaveFileNameLate(OPENFILENAMEW& dialog) noexcept {
    const auto save = LateFunctionOf<BOOL WINAPI(OPENFILENAMEW*)>(L"comdlg32.dll", "GetSaveFileNameW");
    return save != nullptr ? save(&dialog) : FALSE;
}

DWORD CommDlgExtendedErrorLate() noexcept {
    const auto error = LateFunctionOf<DWORD WINAPI()>(L"comdlg32.dll", "CommDlgExtendedError");
    return error != nullptr ? error() : 0;
}

}  // namespace tavrin
