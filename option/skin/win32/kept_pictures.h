#pragma once
// Decoded skin pictures kept between the openings of the windows that ask for them. A dialog that
// is opened again and again would otherwise read and decode the same files each time; under Wine
// reading one picture file costs a dozen server round trips besides its decoding.
//
// A kept picture is read anew once its file has changed (another size or time of last write) or
// cannot be found. Only pictures of device-independent pixels (what bitmap files decode to) are
// kept; others are decoded at every request, as without the store.
#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "common/win32/gdi_handles.h"
#include "option/skin/win32/picture.h"

namespace tavrin {

class KeptPictures {
public:
    // The pictures kept for the calling thread's windows.
    static KeptPictures& OfThread();

    // The picture of the file at `path`, a bitmap of the caller's own: LoadPicture's, or a copy of
    // the one kept.
    Picture Load(const std::wstring& path);
    // The outline of the mask picture at `path` (OutlineFromMask), a region of the caller's own;
    // no region when the file cannot be decoded.
    Region Outline(const std::wstring& path);

    // A file's time of last write and size.
    struct Stamp {
        unsigned long long written = 0;
        unsigned long long size = 0;
        bool operator==(const Stamp&) const = default;
    };

private:
    // A section's header with its colours, and its rows.
    struct Pixels {
        Stamp stamp;
        std::vector<std::byte> info;
        std::vector<std::byte> rows;
    };
    struct Shape {
        Stamp stamp;
        Region outline;
    };

    std::map<std::wstring, Pixels> pictures_;
    std::map<std::wstring, Shape> outlines_;
};

}  // namespace tavrin
