#include "option/skin/win32/kept_pictures.h"

#include <cstdlib>
#include <cstring>
#include <optional>

namespace tavrin {
namespace {

std::optional<KeptPictures::Stamp> StampOf(const std::wstring& path) {
    WIN32_FILE_ATTRIBUTE_DATA attributes{};
    if (path.empty() || !GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &attributes)) return std::nullopt;
    const auto join = [](DWORD high, DWORD low) { return (static_cast<unsigned long long>(high) << 32) | low; };
    return KeptPictures::Stamp{join(attributes.ftLastWriteTime.dwHighDateTime, attributes.ftLastWriteTime.dwLowDateTime),
                     join(attributes.nFileSizeHigh, attributes.nFileSizeLow)};
}

// The header with its colour table (or colour masks), and the rows, of a section of uncompressed
// pixels; false for any other bitmap.
bool ReadSection(HBITMAP bitmap, std::vector<std::byte>& info, std::vector<std::byte>& rows) {
    DIBSECTION section{};
    if (GetObjectW(bitmap, sizeof section, &section) != sizeof section || section.dsBm.bmBits == nullptr)
        return false;
    BITMAPINFOHEADER header = section.dsBmih;
    header.biSize = sizeof header;
    if (header.biCompression != BI_RGB && header.biCompression != BI_BITFIELDS) return false;
    RGBQUAD colours[256] = {};
    UINT colourCount = 0;
    if (header.biBitCount <= 8) {
        // The colour table is read through a context, where the section is selected for a moment.
        MemoryDc dc(nullptr);
        if (!dc) return false;
        Selection selected(dc.Get(), bitmap);
        colourCount = GetDIBColorTable(dc.Get(), 0, 256, colours);
        if (colourCount == 0) return false;
        header.biClrUsed = colourCount;
    }
    const std::size_t masks = header.biCompression == BI_BITFIELDS ? sizeof section.dsBitfields : 0;
    info.resize(sizeof header + masks + colourCount * sizeof(RGBQUAD));
    std::memcpy(info.data(), &header, sizeof header);
    if (masks != 0) std::memcpy(info.data() + sizeof header, section.dsBitfields, masks);
    std::memcpy(info.data() + sizeof header + masks, colours, colourCount * sizeof(RGBQUAD));
    GdiFlush();  // drawing still queued for the picture lands first
    const auto* bits = static_cast<const std::byte*>(section.dsBm.bmBits);
    rows.assign(bits, bits + static_cast<std::size_t>(section.dsBm.bmWidthBytes) * std::abs(section.dsBm.bmHeight));
    return true;
}

Picture SectionFrom(const std::vector<std::byte>& info, const std::vector<std::byte>& rows) {
    void* bits = nullptr;
    HBITMAP section = CreateDIBSection(nullptr, reinterpret_cast<const BITMAPINFO*>(info.data()), DIB_RGB_COLORS,
                                       &bits, nullptr, 0);
    if (section == nullptr) return {};
    Picture picture = PictureFromBitmap(section);
    if (bits == nullptr) return {};
    std::memcpy(bits, rows.data(), rows.size());
    return picture;
}

Region CopyOf(const Region& region) {
    Region copy(CreateRectRgn(0, 0, 0, 0));
    if (!copy || CombineRgn(copy.Get(), region.Get(), nullptr, RGN_COPY) == ERROR) return {};
    return copy;
}

}  // namespace

KeptPictures& KeptPictures::OfThread() {
    thread_local KeptPictures kept;
    return kept;
}

Picture KeptPictures::Load(const std::wstring& path) {
    const std::optional<Stamp> file = StampOf(path);
    const auto found = pictures_.find(path);
    if (file && found != pictures_.end() && found->second.stamp == *file) {
        if (Picture copy = SectionFrom(found->second.info, found->second.rows)) return copy;
    }
    Picture picture = LoadPicture(path.c_str());
    Pixels kept{Stamp{}, {}, {}};
    if (file && picture && ReadSection(picture.bitmap.Get(), kept.info, kept.rows)) {
        kept.stamp = *file;
        pictures_[path] = std::move(kept);
    } else {
        pictures_.erase(path);
    }
    return picture;
}

Region KeptPictures::Outline(const std::wstring& path) {
    const std::optional<Stamp> file = StampOf(path);
    const auto found = outlines_.find(path);
    if (file && found != outlines_.end() && found->second.stamp == *file) {
        if (Region copy = CopyOf(found->second.outline)) return copy;
    }
    Region outline = OutlineFromMask(LoadPicture(path.c_str()));
    Region kept = file && outline ? CopyOf(outline) : Region{};
    if (kept) {
        outlines_[path] = Shape{*file, std::move(kept)};
    } else {
        outlines_.erase(path);
    }
    return outline;
}

}  // namespace tavrin
