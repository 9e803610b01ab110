#pragma once
// The off-screen picture of one paint: a memory context compatible with the target, holding a
// compatible bitmap at least the painted size. A paint routine draws its layers on it and then
// copies it to the target in one blit, so the window never shows a half-drawn state.
//
// The thread that paints first keeps one such context and bitmap and lends it to each of its
// paints in turn: under Wine, making a compatible bitmap and selecting it cost six round trips to
// the server, and the start-up paints more than a hundred windows. Each loan starts as a new
// bitmap would: black, clipped to the painted size, with the context's state saved and given back
// at the end, so that no paint sees what the one before it drew or set. A paint inside a paint,
// another thread, or a size past the kept one's limit gets a context and bitmap of its own.
#include <windows.h>

#include <optional>

#include "common/win32/gdi_handles.h"

namespace tavrin {

class BackBuffer {
public:
    // Empty (false) when the context or the bitmap cannot be made; the failure is traced.
    BackBuffer(HDC target, int width, int height) noexcept;
    ~BackBuffer();
    BackBuffer(const BackBuffer&) = delete;
    BackBuffer& operator=(const BackBuffer&) = delete;

    // The context to draw on; the bitmap stays selected into it until the end.
    HDC Get() const noexcept { return borrowed_ != nullptr ? borrowed_ : dc_.Get(); }
    explicit operator bool() const noexcept { return borrowed_ != nullptr || (dc_ && bitmap_); }

    // Copies the painted size of the picture to the target's top left corner.
    void Show() const noexcept;

private:
    HDC target_;
    int width_;
    int height_;
    HDC borrowed_ = nullptr;  // the kept context, while this paint has it
    int savedState_ = 0;
    MemoryDc dc_;
    Bitmap bitmap_;
    std::optional<Selection> selected_;  // ends first: the bitmap leaves the context before both go
};

}  // namespace tavrin
