#pragma once
// The notice port of the running program: a plain message box over the owner window.
#include <windows.h>

#include <string>

#include "common/wide_text.h"
#include "option/device/notice_port.h"

namespace tavrin {

class MessageBoxNotice final : public NoticePort {
public:
    explicit MessageBoxNotice(HWND owner = nullptr) : owner_(owner) {}
    void SetOwner(HWND owner) { owner_ = owner; }

    void ShowNotice(std::u16string_view text) override {
        const std::wstring line = ToWide(text);
        MessageBoxW(owner_, line.c_str(), L"TAVRIN VX60 Option", MB_OK | MB_ICONWARNING);
    }

private:
    HWND owner_;
};

}  // namespace tavrin
