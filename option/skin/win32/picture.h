#pragma once
// Pictures of the skin: decoding picture files, cutting button-sized pieces out of window-sized
// pictures, and window outlines from mask pictures.
#include <windows.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "common/win32/gdi_handles.h"
#include "option/skin/mask_runs.h"

namespace tavrin {

// A bitmap (a device bitmap or a section) with its size; empty (no bitmap, 0 x 0) when loading
// failed.
struct Picture {
    Bitmap bitmap;
    int width = 0;
    int height = 0;
    // The bitmap's own pixels when it is a section of 32-bit rows, bottom row first (the pieces a
    // PictureCutter cuts); nullptr otherwise. They belong to the bitmap: set and reset together.
    const void* pixels = nullptr;

    explicit operator bool() const { return static_cast<bool>(bitmap); }
    void Reset() {
        bitmap.Reset();
        width = height = 0;
        pixels = nullptr;
    }
};

// Copies width x height from the top-left of `picture` to x, y of `dc`; what lies beyond the
// picture comes out as the platform's copy makes it.
void DrawPicture(HDC dc, int x, int y, int width, int height, const Picture& picture);

// Takes ownership of `bitmap` and reads its size.
Picture PictureFromBitmap(HBITMAP bitmap);

// Any format the platform picture decoder reads (bitmap, JPEG, GIF, icon, metafile), decided by
// the content, not the extension; a bitmap file becomes a section of the file's own format. Empty
// when the file cannot be read or decoded.
Picture LoadPicture(const wchar_t* path);

// A one-to-one copy of `source` from x, y, sized (right - x) x (bottom - y): a section of 32-bit
// rows when it lies inside the source, else a bitmap compatible with `reference` (nullptr: the
// screen). A missing source leaves `target` unchanged.
void CutPicture(HDC reference, const Picture& source, int x, int y, int right, int bottom, Picture& target);

// CutPicture for many pieces: the controls of a window are cut from the same few state pictures,
// and making contexts and selecting pictures cost more than the copy. A piece inside its source
// needs neither; for one reaching outside, the cutter keeps its contexts, and its last few
// sources selected, until it ends: meanwhile those sources cannot be selected anywhere else, and
// the last such piece is still selected in the cutter.
class PictureCutter {
public:
    // Pieces compatible with `reference` (nullptr: the screen). Pieces inside their sources need
    // no context of the screen's: the cutter gets one only for a piece that reaches outside.
    explicit PictureCutter(HDC reference);
    PictureCutter(const PictureCutter&) = delete;
    PictureCutter& operator=(const PictureCutter&) = delete;
    ~PictureCutter();

    void Cut(const Picture& source, int x, int y, int right, int bottom, Picture& target);

private:
    struct Source {
        HBITMAP bitmap = nullptr;
        MemoryDc dc;
        HGDIOBJ original = nullptr;  // the context's own bitmap, back in at the end
    };
    HDC Reference();
    HDC SelectSource(HBITMAP bitmap);
    bool CutInside(const Picture& source, int x, int y, int right, int bottom, Picture& target);
    std::vector<std::uint32_t> band_;

    std::optional<WindowDc> screen_;
    HDC reference_;
    // Reads the pixels of sources that are no sections of 24 or 32 bits: a memory context, as a
    // read through a window's context first asks the server for the window's visible region.
    MemoryDc reader_;
    MemoryDc to_;
    HGDIOBJ toOriginal_ = nullptr;
    // A window's four state pictures.
    Source sources_[4];
    int nextSlot_ = 0;
};

inline constexpr Rgb kMaskWhite{255, 255, 255};

// The outline of the non-transparent pixels of `mask`: row runs united into one region in
// batches. No region (empty Region) without a mask or when its pixels cannot be read; a region
// with no area when every pixel is transparent.
Region OutlineFromMask(const Picture& mask, Rgb transparent = kMaskWhite, Rgb tolerance = Rgb{0, 0, 0});
// A bitmap file loaded as a device-independent bitmap, then OutlineFromMask with white.
Region OutlineFromMaskFile(const wchar_t* path);
// Shapes `window` to its size minus every pixel of `picture` that has the colour of the
// picture's top-left pixel; for small controls on a flat background.
void OutlineByCornerColour(HWND window, const Picture& picture);

}  // namespace tavrin
