#include "option/app/win32/confirm_dialog.h"

#include "common/wide_text.h"
#include "common/win32/gdi_handles.h"
#include "option/app/main_window_model.h"
#include "option/skin/win32/fitted_text.h"
#include "option/skin/win32/skinned_button.h"

namespace tavrin {

namespace {

constexpr CaptionStyle kCaptions{caption_palette::kConfirm, kCaptionCentred};
constexpr RECT kMessageBox{35, 90, 378, 190};

HFONT ArialFont(int height, int weight) {
    return CreateFontW(-height, 0, 0, 0, weight, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, L"Arial");
}

}  // namespace

INT_PTR ConfirmDialog::Run(HWND owner) {
    const INT_PTR result = RunModal(owner);
    return result == IDOK ? IDOK : IDCANCEL;
}

bool ConfirmDialog::CreateControls(const SkinSource& skin) {
    struct Button {
        int key;
        int id;
        unsigned caption;
    };
    const Button table[] = {{1, kOkId, 17}, {2, kCancelId, 18}, {3, kCloseId, 0}};
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        const PositionEntry entry = skin.ButtonPosition(table[i].key);
        if (notice_ && table[i].id == kCancelId) {  // a notice asks nothing
            cancelFace_ = ToRect(entry.rect);
            continue;
        }
        auto button = std::make_unique<BitmapButton>(Context());
        if (!PlaceSkinnedButton(*button, Handle(), skin, table[i].key, table[i].id, kCaptions)) return false;
        if (table[i].caption != 0) {
            button->SetCaption(Context().language.Text(table[i].caption));
        } else {
            button->SetTooltip(entry.tip, true);
        }
        buttons_[i] = std::move(button);
    }
    return true;
}

void ConfirmDialog::PaintExtra(HDC dc) {
    if (notice_ && !IsRectEmpty(&cancelFace_)) {
        // The background picture holds both buttons' faces: the one without a button goes under
        // the colour beside it, so that no button shows that nothing answers.
        const DisplayScale scale = Context().scale;
        const COLORREF beside =
            GetPixel(dc, cancelFace_.right + scale.Px(3), (cancelFace_.top + cancelFace_.bottom) / 2);
        if (beside != CLR_INVALID) {
            Brush fill(CreateSolidBrush(beside));
            RECT face = cancelFace_;
            InflateRect(&face, scale.Px(1), scale.Px(1));
            FillRect(dc, &face, fill.Get());
        }
    }
    SetBkMode(dc, TRANSPARENT);
    const std::wstring title = ToWide(Context().language.Text(kConfirmTitleString));
    const std::wstring message =
        ToWide(notice_ ? message_ : Context().language.Text(ConfirmMessageString(variant_)));

    const DisplayScale scale = Context().scale;
    Font titleFont(ArialFont(scale.Px(16), FW_BOLD));
    HGDIOBJ old = SelectObject(dc, titleFont.Get());
    SetTextColor(dc, RGB(255, 0, 0));
    TextOutW(dc, scale.Px(67), scale.Px(58), title.c_str(), static_cast<int>(title.size()));

    const auto messageFontOf = [](int height) { return ArialFont(height, FW_NORMAL); };
    Font messageFont(messageFontOf(
        FittingTextHeight(dc, message, kMessageBox, DT_CENTER | DT_WORDBREAK, 15, scale, messageFontOf)));
    SelectObject(dc, messageFont.Get());
    SetTextColor(dc, kCaptions.palette.normal);
    RECT box = ScaledRect(kMessageBox, scale);
    RECT measured{0, 0, box.right - box.left, box.bottom - box.top};
    DrawTextW(dc, message.c_str(), static_cast<int>(message.size()), &measured,
              DT_CENTER | DT_WORDBREAK | DT_CALCRECT);
    const int top = CentredTextTop(box.top, box.bottom - box.top, measured.bottom - measured.top);
    OffsetRect(&box, 0, top - box.top);
    DrawTextW(dc, message.c_str(), static_cast<int>(message.size()), &box, DT_CENTER | DT_WORDBREAK);
    SelectObject(dc, old);
}

LRESULT ConfirmDialog::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case kOkId: EndModal(IDOK); return 0;
        case kCancelId:
        case kCloseId: EndModal(IDCANCEL); return 0;
        default: break;
        }
    }
    if (message == WM_CLOSE) {
        EndModal(IDCANCEL);
        return 0;
    }
    return SkinnedWindow::OnMessage(message, wParam, lParam);
}

}  // namespace tavrin
