#pragma once
// Libraries that the first screen does not need, loaded at their first use rather than with the
// program: under Wine the common controls library alone takes a tenth of Option's start (it
// registers every control class as it loads), and the common dialogs library loads it too.
#include <windows.h>

#include <commctrl.h>
#include <commdlg.h>

namespace tavrin {

// `name` of `library`, the library loaded now if it is not yet; nullptr when either is missing.
FARPROC LateFunction(const wchar_t* library, const char* name) noexcept;

template <class Function>
Function* LateFunctionOf(const wchar_t* library, const char* name) noexcept {
    // A library's function, called with the type it is declared with.
    return reinterpret_cast<Function*>(reinterpret_cast<void*>(LateFunction(library, name)));
}

// The common controls (tool tips) ready: the library loaded and `classes` registered. False when
// they cannot be had; the tool tips then stay away.
bool InitCommonControlsLate(DWORD classes) noexcept;

// GetOpenFileNameW, GetSaveFileNameW and CommDlgExtendedError of the common dialogs library,
// loaded at the first dialog; a library that cannot be loaded shows no dialog (FALSE, error 0).
BOOL GetOpenFileNameLate(OPENFILENAMEW& dialog) noexcept;
BOOL GetSaveFileNameLate(OPENFILENAMEW& dialog) noexcept;
DWORD CommDlgExtendedErrorLate() noexcept;

}  // namespace tavrin
