#include "option/skin/win32/skinned_window.h"

#include <windowsx.h>

#include "common/wide_text.h"
#include "common/win32/back_buffer.h"
#include "common/win32/trace.h"
#include "option/skin/win32/kept_pictures.h"

namespace tavrin {
namespace {

// Posted at creation: the window and its children have had their first paint when it arrives.
constexpr UINT kMsgMenuHookBack = WM_APP + 70;

}  // namespace

const Picture& SkinSource::State(ButtonPicture which) const {
    return which == ButtonPicture::Normal ? normal_ : states_->Whole(which);
}

struct SkinnedWindow::PendingSkin {
    PendingSkin(const SkinStringReader& reader, std::u16string_view folder, std::u16string_view fileName)
        : ini(reader, folder, fileName) {}
    PendingSkin(const PendingSkin&) = delete;
    PendingSkin& operator=(const PendingSkin&) = delete;
    ~PendingSkin() {
        if (source != nullptr) source->States()->EndCreation();
    }
    SkinIni ini;
    std::unique_ptr<SkinSource> source;  // refers to ini
};

SkinnedWindow::SkinnedWindow(SkinContext& context) : context_(context) {}

SkinnedWindow::~SkinnedWindow() = default;

bool SkinnedWindow::OnCreate() {
    // No menu opens while the window and its controls are made and first painted; a posted
    // message comes after the paints of the window's showing and before any input.
    unhooked_.emplace();
    const std::u16string folder = SkinFolderPath(context_.skinFolder, SkinFolder());
    auto pending = std::make_unique<PendingSkin>(context_.reader, folder, SkinFileName());
    const SkinIni& ini = pending->ini;
    const ScreenPictures paths = ini.ReadScreen();
    Region outline;
    if (KeepsPictures()) {
        KeptPictures& kept = KeptPictures::OfThread();
        outline = kept.Outline(ToWide(paths.mask));
        background_ = kept.Load(ToWide(paths.normal));
    } else {
        mask_ = LoadPicture(ToWide(paths.mask).c_str());
        background_ = LoadPicture(ToWide(paths.normal).c_str());
    }
    // The other three when a control first shows them.
    pending->source = std::make_unique<SkinSource>(
        ini, background_,
        std::make_shared<StatePictures>(ToWide(paths.over), ToWide(paths.down), ToWide(paths.disable),
                                        KeepsPictures() ? &KeptPictures::OfThread() : nullptr));
    // At 0,0 of the parent with the background's size; a dialog is centred when it opens.
    SetWindowPos(Handle(), nullptr, 0, 0, background_.width, background_.height, SWP_NOZORDER | SWP_NOACTIVATE);
    // A frame (none on the skins' windows) would otherwise eat into the picture's area.
    RECT client{};
    GetClientRect(Handle(), &client);
    if (client.right != background_.width || client.bottom != background_.height) {
        RECT outer{0, 0, background_.width, background_.height};
        AdjustWindowRectEx(&outer, static_cast<DWORD>(GetWindowLongPtrW(Handle(), GWL_STYLE)), FALSE,
                           static_cast<DWORD>(GetWindowLongPtrW(Handle(), GWL_EXSTYLE)));
        SetWindowPos(Handle(), nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    bool created = CreateControls(*pending->source);
    pending_ = std::move(pending);
    while (created && !inSteps_ && !ControlsComplete()) created = CreateNextControls();
    if (!created || !MoreControlsToCreate()) pending_.reset();  // state pictures read meanwhile go here
    if (!KeepsPictures()) outline = OutlineFromMask(mask_);
    if (outline) {
        if (SetWindowRgn(Handle(), outline.Get(), TRUE) != 0) {
            outline.Release();  // the window system owns it now
            hasOutline_ = true;
        } else {
            TraceFailure(L"SetWindowRgn");
        }
    }
    if (!unhooked_->Pausing() || !PostMessageW(Handle(), kMsgMenuHookBack, 0, 0)) unhooked_.reset();
    return created;
}

bool SkinnedWindow::CreateNextControls() {
    if (pending_ == nullptr) return true;
    const bool created = !MoreControlsToCreate() || CreateMoreControls(*pending_->source);
    if (!created || !MoreControlsToCreate()) pending_.reset();
    return created;
}

HWND SkinnedWindow::DragTarget() const {
    if (dragTarget_ != nullptr) return dragTarget_;
    if ((GetWindowLongPtrW(Handle(), GWL_STYLE) & WS_CHILD) != 0) return GetParent(Handle());
    return Handle();
}

LRESULT SkinnedWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: Paint(); return 0;
    case WM_ERASEBKGND: return 1;
    case kMsgMenuHookBack: unhooked_.reset(); return 0;
    case WM_LBUTTONDOWN: {
        // The window system's own move loop follows the pointer from the pressed point.
        POINT pressed{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        ClientToScreen(Handle(), &pressed);
        PostMessageW(DragTarget(), WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(pressed.x, pressed.y));
        break;
    }
    case WM_DESTROY: {
        const LRESULT result = Default(message, wParam, lParam);
        unhooked_.reset();
        pending_.reset();
        mask_.Reset();
        background_.Reset();
        return result;
    }
    default: break;
    }
    return Default(message, wParam, lParam);
}

void SkinnedWindow::Paint() {
    PaintDc paint(Handle());
    if (paint.Get() == nullptr) return;
    RECT client{};
    GetClientRect(Handle(), &client);
    MemoryDc pictureDc(paint.Get());
    BackBuffer back(paint.Get(), client.right, client.bottom);
    if (!pictureDc || !back) return;
    {
        Selection pictureSelected(pictureDc.Get(), background_.bitmap.Get());
        if (background_) {
            BitBlt(back.Get(), 0, 0, client.right, client.bottom, pictureDc.Get(), 0, 0, SRCCOPY);
        }
    }
    SetBkMode(back.Get(), TRANSPARENT);
    const DisplayScale scale = context_.scale;
    for (const SkinLabel& label : labels_) {
        Font font(CreateFontW(scale.Px(label.font.height), scale.Px(label.font.width), 0, 0, label.font.weight,
                              FALSE, FALSE,
                              FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                              DEFAULT_PITCH | FF_SWISS, label.font.face));
        Selection fontSelected(back.Get(), font.Get());
        SetTextColor(back.Get(), label.colour);
        const std::wstring text = ToWide(context_.language.Text(label.textId));
        SetTextAlign(back.Get(), label.align == LabelAlign::Right    ? TA_RIGHT | TA_TOP
                                 : label.align == LabelAlign::Centre ? TA_CENTER | TA_TOP
                                                                     : TA_LEFT | TA_TOP);
        TextOutW(back.Get(), scale.Px(label.x), scale.Px(label.y), text.c_str(), static_cast<int>(text.size()));
    }
    PaintExtra(back.Get());
    back.Show();
}

}  // namespace tavrin
