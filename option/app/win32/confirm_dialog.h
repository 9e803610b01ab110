#pragma once
// The small skinned question before a destructive action: a red title, the variant's message,
// OK, Cancel and a close button. Only the buttons end it; Enter and Escape do nothing.
#include <windows.h>

#include <array>
#include <memory>
#include <string>

#include "option/app/confirm_variant.h"
#include "option/skin/win32/bitmap_button.h"
#include "option/skin/win32/skinned_window.h"

namespace tavrin {

class ConfirmDialog final : public SkinnedWindow {
public:
    ConfirmDialog(SkinContext& context, ConfirmVariant variant) : SkinnedWindow(context), variant_(variant) {}
    // A notice: the same dialog with `message` and no Cancel; OK and the close button end it.
    ConfirmDialog(SkinContext& context, std::u16string message)
        : SkinnedWindow(context), notice_(true), message_(std::move(message)) {}

    // Runs modally over `owner`: IDOK when the user confirmed, IDCANCEL otherwise.
    INT_PTR Run(HWND owner);

    // Control ids of the three buttons (clear of the dialog manager's 1 and 2).
    static constexpr int kOkId = 1001;
    static constexpr int kCancelId = 1002;
    static constexpr int kCloseId = 1003;

protected:
    std::u16string SkinFileName() const override { return u"skin_reset_warn.ini"; }
    bool CreateControls(const SkinSource& skin) override;
    void PaintExtra(HDC dc) override;
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    ConfirmVariant variant_ = ConfirmVariant::SelectMacroFirst;
    bool notice_ = false;
    std::u16string message_;
    RECT cancelFace_{};  // where the skin's picture shows the Cancel button a notice has not
    std::array<std::unique_ptr<BitmapButton>, 3> buttons_;
};

}  // namespace tavrin
