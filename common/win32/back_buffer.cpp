#include "common/win32/back_buffer.h"

#include "common/win32/trace.h"

namespace tavrin {

BackBuffer::BackBuffer(HDC target, int width, int height) noexcept
    : target_(target),
      width_(width),
      height_(height),
      dc_(target),
      bitmap_(CreateCompatibleBitmap(target, width, height)) {
    if (!bitmap_) TraceFailure(L"CreateCompatibleBitmap");
    if (dc_ && bitmap_) selected_.emplace(dc_.Get(), bitmap_.Get());
}

void BackBuffer::Show() const noexcept {
    if (*this) BitBlt(target_, 0, 0, width_, height_, dc_.Get(), 0, 0, SRCCOPY);
}

}  // namespace tavrin
