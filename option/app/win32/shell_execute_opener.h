#pragma once
// The shell opener of the running program: ShellExecuteW with "open", shown normally. The shell
// library is loaded at the first opening: the first screen does not need it.
#include <windows.h>
#include <shellapi.h>

#include <string>

#include "common/wide_text.h"
#include "common/win32/late_library.h"
#include "common/win32/trace.h"
#include "option/app/shell_opener.h"

namespace tavrin {

class ShellExecuteOpener final : public ShellOpener {
public:
    void Open(std::u16string_view target) override {
        const auto shellExecute = LateFunctionOf<decltype(ShellExecuteW)>(L"shell32.dll", "ShellExecuteW");
        if (shellExecute == nullptr) return;
        const std::wstring text = ToWide(target);
        const auto result = reinterpret_cast<INT_PTR>(
            shellExecute(nullptr, L"open", text.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
        if (result <= 32) TraceFailure(L"ShellExecuteW", static_cast<DWORD>(result));
    }
};

}  // namespace tavrin
