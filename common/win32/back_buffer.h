#pragma once
// The off-screen picture of one paint: a memory context compatible with the target, holding a
// compatible bitmap of the painted size. A paint routine draws its layers on it and then copies
// it to the target in one blit, so the window never shows a half-drawn state.
//
// It lives for one paint. Kept between paints it would carry the last paint's pixels into the
// next, and some routines leave parts of the picture undrawn (a button without its picture, a
// window without a background): what they show would then depend on what they showed before.
#include <windows.h>

#include "common/win32/gdi_handles.h"

#include <optional>

namespace tavrin {

class BackBuffer {
public:
    // Empty (false) when the context or the bitmap cannot be made; the failure is traced.
    BackBuffer(HDC target, int width, int height) noexcept;
    BackBuffer(const BackBuffer&) = delete;
    BackBuffer& operator=(const BackBuffer&) = delete;

    // The context to draw on; the bitmap stays selected into it until the end.
    HDC Get() const noexcept { return dc_.Get(); }
    explicit operator bool() const noexcept { return dc_ && bitmap_; }

    // Copies the whole picture to the target's top left corner.
    void Show() const noexcept;

private:
    HDC target_;
    int width_;
    int height_;
    MemoryDc dc_;
    Bitmap bitmap_;
    std::optional<Selection> selected_;  // ends first: the bitmap leaves the context before both go
};

}  // namespace tavrin
