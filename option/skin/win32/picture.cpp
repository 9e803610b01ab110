#include "option/skin/win32/picture.h"

#include <objbase.h>
#include <ocidl.h>
#include <olectl.h>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "common/win32/handles.h"
#include "common/win32/trace.h"
#include "option/skin/bitmap_file_check.h"

namespace tavrin {
namespace {

// The reference of one COM object, released at the end of the scope.
template <class Interface>
class ComRef {
public:
    ComRef() = default;
    ComRef(const ComRef&) = delete;
    ComRef& operator=(const ComRef&) = delete;
    ~ComRef() {
        if (object_ != nullptr) object_->Release();
    }
    Interface** Out() { return &object_; }
    Interface* operator->() const { return object_; }
    explicit operator bool() const { return object_ != nullptr; }

private:
    Interface* object_ = nullptr;
};

// The whole file in one read: a picture file is read at once, not through a stream.
std::vector<char> ReadWholeFile(const wchar_t* path) {
    const FileHandle file(CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!file) return {};
    LARGE_INTEGER size{};
    // Far beyond any picture of a skin; a larger file is not one.
    constexpr LONGLONG kLargestFile = 256LL << 20;
    if (!GetFileSizeEx(file.Get(), &size) || size.QuadPart <= 0 || size.QuadPart > kLargestFile) return {};
    std::vector<char> bytes(static_cast<std::size_t>(size.QuadPart));
    DWORD read = 0;
    if (!ReadFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr)) return {};
    bytes.resize(read);
    return bytes;
}

enum class BitmapFileKind {
    Whole,     // a bitmap file whose headers the platform's bitmap loader can be given
    CutShort,  // a run-length bitmap file that lacks some of its runs
    Other,     // anything else, for the platform picture decoder
};

// The loader trusts a bitmap's headers and reads past the end of a file cut short; the decoder
// checks for itself, except that it draws a run-length picture from what runs there are.
BitmapFileKind KindOfFile(const wchar_t* path) {
    const FileHandle file(
        CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return BitmapFileKind::Other;
    LARGE_INTEGER size{};
    std::uint8_t head[kBitmapCheckBytes] = {};
    DWORD read = 0;
    if (!GetFileSizeEx(file.Get(), &size) || !ReadFile(file.Get(), head, sizeof head, &read, nullptr))
        return BitmapFileKind::Other;
    const std::span<const std::uint8_t> bytes(head, read);
    const auto fileSize = static_cast<std::uint64_t>(size.QuadPart);
    if (BitmapFileFits(bytes, fileSize)) return BitmapFileKind::Whole;
    return RunLengthBitmapCutShort(bytes, fileSize) ? BitmapFileKind::CutShort : BitmapFileKind::Other;
}

// Everything the platform picture decoder reads, from the file's bytes.
Picture DecodePicture(const wchar_t* path);

}  // namespace

Picture PictureFromBitmap(HBITMAP bitmap) {
    Picture picture;
    picture.bitmap.Reset(bitmap);
    BITMAP info{};
    if (bitmap != nullptr && GetObjectW(bitmap, sizeof info, &info) != 0) {
        picture.width = info.bmWidth;
        picture.height = info.bmHeight < 0 ? -info.bmHeight : info.bmHeight;
    }
    return picture;
}

Picture LoadPicture(const wchar_t* path) {
    if (path == nullptr || *path == L'\0') return {};
    // Bitmap files, the skins' own format, straight into a section: the platform picture decoder
    // and the copy of its bitmap cost several times as much. What the loader must not be given
    // or refuses (a header it does not know) still goes to the decoder.
    switch (KindOfFile(path)) {
    case BitmapFileKind::Whole:
        if (auto bitmap = static_cast<HBITMAP>(
                LoadImageW(nullptr, path, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION))) {
            return PictureFromBitmap(bitmap);
        }
        break;
    case BitmapFileKind::CutShort: TraceFailure(L"LoadPicture (runs cut short)", ERROR_INVALID_DATA, path); return {};
    case BitmapFileKind::Other: break;
    }
    return DecodePicture(path);
}

namespace {

Picture DecodePicture(const wchar_t* path) {
    const std::vector<char> bytes = ReadWholeFile(path);
    if (bytes.empty()) return {};

    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    if (block == nullptr) {
        TraceFailure(L"GlobalAlloc");
        return {};
    }
    if (void* data = GlobalLock(block)) {
        std::copy(bytes.begin(), bytes.end(), static_cast<char*>(data));
        GlobalUnlock(block);
    }
    ComRef<IStream> stream;
    // The stream frees the block when it is released.
    if (FAILED(CreateStreamOnHGlobal(block, TRUE, stream.Out()))) {
        TraceFailure(L"CreateStreamOnHGlobal");
        GlobalFree(block);
        return {};
    }
    ComRef<IPicture> decoded;
    if (FAILED(OleLoadPicture(stream.operator->(), static_cast<LONG>(bytes.size()), FALSE, IID_IPicture,
                              reinterpret_cast<void**>(decoded.Out())))) {
        return {};
    }

    // The decoded object owns its handle; the picture keeps a bitmap of its own.
    SHORT type = PICTYPE_UNINITIALIZED;
    decoded->get_Type(&type);
    OLE_HANDLE handle = 0;
    decoded->get_Handle(&handle);
    if (type == PICTYPE_BITMAP) {
        auto copy = static_cast<HBITMAP>(
            CopyImage(reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(handle)), IMAGE_BITMAP, 0, 0, 0));
        if (copy == nullptr) TraceFailure(L"CopyImage");
        return PictureFromBitmap(copy);
    }
    // Icons and metafiles are drawn once into a bitmap of their pixel size.
    OLE_XSIZE_HIMETRIC himetricWidth = 0;
    OLE_YSIZE_HIMETRIC himetricHeight = 0;
    decoded->get_Width(&himetricWidth);
    decoded->get_Height(&himetricHeight);
    WindowDc screen(nullptr);
    const int width = MulDiv(himetricWidth, GetDeviceCaps(screen.Get(), LOGPIXELSX), 2540);
    const int height = MulDiv(himetricHeight, GetDeviceCaps(screen.Get(), LOGPIXELSY), 2540);
    if (width <= 0 || height <= 0) return {};
    Picture picture;
    picture.bitmap.Reset(CreateCompatibleBitmap(screen.Get(), width, height));
    MemoryDc dc(screen.Get());
    if (!picture.bitmap || !dc) return {};
    {
        Selection selected(dc.Get(), picture.bitmap.Get());
        decoded->Render(dc.Get(), 0, 0, width, height, 0, himetricHeight, himetricWidth, -himetricHeight,
                        nullptr);
    }
    picture.width = width;
    picture.height = height;
    return picture;
}

}  // namespace

void CutPicture(HDC reference, const Picture& source, int x, int y, int right, int bottom, Picture& target) {
    if (!source) return;
    PictureCutter cutter(reference);
    cutter.Cut(source, x, y, right, bottom, target);
}

PictureCutter::PictureCutter(HDC reference) : reference_(reference) {}

HDC PictureCutter::Reference() {
    if (reference_ == nullptr) reference_ = screen_.emplace(nullptr).Get();
    return reference_;
}

PictureCutter::~PictureCutter() {
    if (toOriginal_ != nullptr) SelectObject(to_.Get(), toOriginal_);
    for (Source& source : sources_) {
        if (source.original != nullptr) SelectObject(source.dc.Get(), source.original);
    }
}

HDC PictureCutter::SelectSource(HBITMAP bitmap) {
    for (Source& source : sources_) {
        if (source.bitmap == bitmap) return source.dc.Get();
    }
    Source& slot = sources_[nextSlot_];
    nextSlot_ = (nextSlot_ + 1) % static_cast<int>(std::size(sources_));
    if (!slot.dc) slot.dc = MemoryDc(Reference());
    const HGDIOBJ previous = SelectObject(slot.dc.Get(), bitmap);
    if (previous == nullptr || previous == HGDI_ERROR) {
        slot.bitmap = nullptr;
        return nullptr;
    }
    if (slot.original == nullptr) slot.original = previous;
    slot.bitmap = bitmap;
    return slot.dc.Get();
}

namespace {

// The piece's rows straight from the pixels of a section of 24 or 32 bits, bottom row first;
// false for any other picture. Reading only the piece, rather than the whole width of its rows
// through the platform, matters most for the large pictures of the higher display scales.
bool ReadSectionPiece(HBITMAP bitmap, int x, int y, int width, int height, std::vector<std::uint32_t>& rows) {
    DIBSECTION section{};
    if (GetObjectW(bitmap, sizeof section, &section) != sizeof section || section.dsBm.bmBits == nullptr)
        return false;
    const int bits = section.dsBmih.biBitCount;
    if ((bits != 24 && bits != 32) || section.dsBmih.biCompression != BI_RGB) return false;
    const int pictureHeight = section.dsBm.bmHeight;
    const bool bottomUp = section.dsBmih.biHeight > 0;
    const auto* pixels = static_cast<const std::uint8_t*>(section.dsBm.bmBits);
    const std::size_t stride = static_cast<std::size_t>(section.dsBm.bmWidthBytes);
    GdiFlush();  // drawing still queued for the picture lands first
    rows.resize(static_cast<std::size_t>(width) * height);
    for (int row = 0; row < height; ++row) {
        const int pictureY = y + height - 1 - row;
        const int memoryRow = bottomUp ? pictureHeight - 1 - pictureY : pictureY;
        const std::uint8_t* from = pixels + static_cast<std::size_t>(memoryRow) * stride;
        std::uint32_t* to = rows.data() + static_cast<std::size_t>(row) * width;
        if (bits == 32) {
            const auto* from32 = reinterpret_cast<const std::uint32_t*>(from) + x;
            // The fourth byte is no colour: the platform's own read gives it as 0.
            for (int column = 0; column < width; ++column) to[column] = from32[column] & 0xFFFFFFu;
            continue;
        }
        from += static_cast<std::size_t>(x) * 3;
        for (int column = 0; column < width; ++column, from += 3)
            to[column] = from[0] | (static_cast<std::uint32_t>(from[1]) << 8) | (static_cast<std::uint32_t>(from[2]) << 16);
    }
    return true;
}

}  // namespace

// The rows of the piece read as device-independent pixels and the piece made from them in one
// call: no context to make and no picture to select, which cost far more than the copy.
bool PictureCutter::CutInside(const Picture& source, int x, int y, int right, int bottom, Picture& target) {
    const int width = right - x;
    const int height = bottom - y;
    if (x < 0 || y < 0 || width <= 0 || height <= 0 || right > source.width || bottom > source.height)
        return false;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = source.width;
    info.bmiHeader.biHeight = source.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    if (!ReadSectionPiece(source.bitmap.Get(), x, y, width, height, band_)) {
        band_.resize(static_cast<std::size_t>(source.width) * height);
        if (!reader_) reader_ = MemoryDc(nullptr);
        // Scan lines count from the bottom of the picture.
        if (!reader_ || GetDIBits(reader_.Get(), source.bitmap.Get(), static_cast<UINT>(source.height - bottom),
                      static_cast<UINT>(height), band_.data(), &info, DIB_RGB_COLORS) != height) {
            return false;
        }
        for (int row = 0; row < height; ++row) {
            const auto* from = band_.data() + static_cast<std::size_t>(row) * source.width + x;
            std::copy(from, from + width, band_.data() + static_cast<std::size_t>(row) * width);
        }
    }
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biSizeImage = 0;
    // A section, so that drawing the piece later needs no context either.
    void* bits = nullptr;
    Picture piece;
    // Colours given as values need no context.
    piece.bitmap.Reset(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!piece.bitmap || bits == nullptr) return false;
    std::copy(band_.begin(), band_.begin() + static_cast<std::ptrdiff_t>(width) * height,
              static_cast<std::uint32_t*>(bits));
    piece.width = width;
    piece.height = height;
    piece.pixels = bits;
    target = std::move(piece);
    return true;
}

void DrawPicture(HDC dc, int x, int y, int width, int height, const Picture& picture) {
    if (!picture) return;
    if (picture.pixels != nullptr && width <= picture.width && height <= picture.height) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = picture.width;
        info.bmiHeader.biHeight = picture.height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        // The source's y counts from the bottom row.
        SetDIBitsToDevice(dc, x, y, static_cast<DWORD>(width), static_cast<DWORD>(height), 0,
                          picture.height - height, 0, static_cast<UINT>(picture.height), picture.pixels,
                          &info, DIB_RGB_COLORS);
        return;
    }
    MemoryDc source(dc);
    Selection selected(source.Get(), picture.bitmap.Get());
    BitBlt(dc, x, y, width, height, source.Get(), 0, 0, SRCCOPY);
}

void PictureCutter::Cut(const Picture& source, int x, int y, int right, int bottom, Picture& target) {
    if (!source) return;
    if (CutInside(source, x, y, right, bottom, target)) return;
    const int width = right - x;
    const int height = bottom - y;
    Picture piece;
    piece.bitmap.Reset(CreateCompatibleBitmap(Reference(), width > 0 ? width : 1, height > 0 ? height : 1));
    if (!piece.bitmap) {
        TraceFailure(L"CreateCompatibleBitmap");
        return;
    }
    if (!to_) {
        to_ = MemoryDc(Reference());
        SetStretchBltMode(to_.Get(), COLORONCOLOR);
    }
    const HDC from = SelectSource(source.bitmap.Get());
    // Selecting the new piece takes the one before out of the context.
    const HGDIOBJ previous = SelectObject(to_.Get(), piece.bitmap.Get());
    if (toOriginal_ == nullptr && previous != HGDI_ERROR) toOriginal_ = previous;
    if (from != nullptr) {
        StretchBlt(to_.Get(), 0, 0, width, height, from, x, y, width, height, SRCCOPY);
    }
    piece.width = width;
    piece.height = height;
    target = std::move(piece);
}

Region OutlineFromMask(const Picture& mask, Rgb transparent, Rgb tolerance) {
    if (!mask || mask.width <= 0 || mask.height <= 0) return {};
    MemoryDc dc(nullptr);
    if (!dc) return {};
    // A top-down 32-bit copy, so that pixels are read straight from memory.
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = mask.width;
    info.bmiHeader.biHeight = -mask.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(mask.width) * mask.height);
    if (GetDIBits(dc.Get(), mask.bitmap.Get(), 0, static_cast<UINT>(mask.height), pixels.data(), &info,
                  DIB_RGB_COLORS) == 0) {
        TraceFailure(L"GetDIBits");
        return {};
    }

    Region outline;
    RegionRectangleBuffer buffer;
    BuildOutlineRuns(PixelView{pixels.data(), mask.width, mask.height}, transparent, tolerance, buffer,
                     [&](const RegionRectangleBuffer& batch) {
                         HRGN part = ExtCreateRegion(nullptr, static_cast<DWORD>(batch.DataBytes()),
                                                     static_cast<const RGNDATA*>(batch.Data()));
                         if (part == nullptr) {
                             if (batch.Count() > 0) TraceFailure(L"ExtCreateRegion");
                             return;
                         }
                         if (!outline) {
                             outline.Reset(part);
                         } else {
                             CombineRgn(outline.Get(), outline.Get(), part, RGN_OR);
                             DeleteObject(part);
                         }
                     });
    // An all-transparent mask still yields a region: one with nothing in it.
    if (!outline) outline.Reset(CreateRectRgn(0, 0, 0, 0));
    return outline;
}

Region OutlineFromMaskFile(const wchar_t* path) {
    if (path == nullptr || *path == L'\0') return {};
    auto bitmap = static_cast<HBITMAP>(
        LoadImageW(nullptr, path, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
    if (bitmap == nullptr) return {};
    return OutlineFromMask(PictureFromBitmap(bitmap));
}

void OutlineByCornerColour(HWND window, const Picture& picture) {
    RECT bounds{};
    if (!GetWindowRect(window, &bounds)) return;
    const int width = bounds.right - bounds.left;
    const int height = bounds.bottom - bounds.top;
    Region shape(CreateRectRgn(0, 0, width, height));
    if (!shape || !picture) return;
    MemoryDc dc(nullptr);
    Selection selected(dc.Get(), picture.bitmap.Get());
    const COLORREF key = GetPixel(dc.Get(), 0, 0);
    Region pixel(CreateRectRgn(0, 0, 1, 1));
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            if (GetPixel(dc.Get(), x, y) != key) continue;
            SetRectRgn(pixel.Get(), x, y, x + 1, y + 1);
            CombineRgn(shape.Get(), shape.Get(), pixel.Get(), RGN_XOR);
        }
    }
    if (SetWindowRgn(window, shape.Get(), TRUE) != 0) shape.Release();
}

}  // namespace tavrin
