#include "common/win32/back_buffer.h"

#include <utility>

#include "common/win32/trace.h"

namespace tavrin {
namespace {

// Past this, a paint gets a bitmap of its own rather than growing the kept one: a window at 200 %
// is about three million pixels, and the kept bitmap would hold that much memory for good.
constexpr long long kMostKeptPixels = 4'000'000;

// The kept context of the thread that painted first. Never destroyed: paints may come from
// objects with static storage, and the system frees the process's GDI objects at its end.
struct KeptSurface {
    DWORD thread = 0;
    bool lent = false;
    int width = 0;
    int height = 0;
    MemoryDc dc;
    Bitmap bitmap;

    // The context, holding a bitmap of at least width x height; null when none can be made.
    HDC Lend(HDC target, int wantedWidth, int wantedHeight) noexcept {
        if (lent || thread != GetCurrentThreadId()) return nullptr;
        if (static_cast<long long>(wantedWidth) * wantedHeight > kMostKeptPixels) return nullptr;
        if (!dc) {
            dc = MemoryDc(target);
            if (!dc) return nullptr;
        }
        if (!bitmap || wantedWidth > width || wantedHeight > height) {
            const int newWidth = wantedWidth > width ? wantedWidth : width;
            const int newHeight = wantedHeight > height ? wantedHeight : height;
            Bitmap grown(CreateCompatibleBitmap(target, newWidth, newHeight));
            if (!grown) {
                TraceFailure(L"CreateCompatibleBitmap");
                return nullptr;
            }
            HGDIOBJ previous = SelectObject(dc.Get(), grown.Get());
            if (previous == nullptr || previous == HGDI_ERROR) return nullptr;
            bitmap = std::move(grown);
            width = newWidth;
            height = newHeight;
        }
        lent = true;
        return dc.Get();
    }
};

KeptSurface& Kept() noexcept {
    static KeptSurface* const kept = [] {
        auto* surface = new KeptSurface;
        surface->thread = GetCurrentThreadId();
        return surface;
    }();
    return *kept;
}

}  // namespace

BackBuffer::BackBuffer(HDC target, int width, int height) noexcept
    : target_(target), width_(width), height_(height) {
    KeptSurface& kept = Kept();
    if (HDC dc = kept.Lend(target, width, height)) {
        savedState_ = SaveDC(dc);
        if (savedState_ != 0) {
            borrowed_ = dc;
            IntersectClipRect(dc, 0, 0, width, height);
            PatBlt(dc, 0, 0, width, height, BLACKNESS);
            return;
        }
        TraceFailure(L"SaveDC");
        kept.lent = false;
    }
    dc_ = MemoryDc(target);
    bitmap_.Reset(CreateCompatibleBitmap(target, width, height));
    if (!bitmap_) TraceFailure(L"CreateCompatibleBitmap");
    if (dc_ && bitmap_) selected_.emplace(dc_.Get(), bitmap_.Get());
}

BackBuffer::~BackBuffer() {
    if (borrowed_ == nullptr) return;
    if (!RestoreDC(borrowed_, savedState_)) TraceFailure(L"RestoreDC");
    Kept().lent = false;
}

void BackBuffer::Show() const noexcept {
    if (*this) BitBlt(target_, 0, 0, width_, height_, Get(), 0, 0, SRCCOPY);
}

}  // namespace tavrin
