// The staged skin through the platform's own readers: every picture decodes with the picture
// decoder at the size its file states, the region masks load as device-independent bitmaps
// from their files, and the icons load at the sizes the programs ask for.
#include <windows.h>
#include <ole2.h>
#include <olectl.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct ComRelease {
    void operator()(IUnknown* p) const { p->Release(); }
};
template <typename T>
using ComPtr = std::unique_ptr<T, ComRelease>;

struct GdiDelete {
    void operator()(HGDIOBJ h) const { DeleteObject(h); }
};
using GdiObject = std::unique_ptr<std::remove_pointer_t<HGDIOBJ>, GdiDelete>;

struct IconDestroy {
    void operator()(HICON h) const { DestroyIcon(h); }
};
using Icon = std::unique_ptr<std::remove_pointer_t<HICON>, IconDestroy>;

struct GlobalFree_ {
    void operator()(HGLOBAL h) const { GlobalFree(h); }
};
using Global = std::unique_ptr<std::remove_pointer_t<HGLOBAL>, GlobalFree_>;

class ComSession {
public:
    ComSession() : ok_(SUCCEEDED(CoInitialize(nullptr))) {}
    ~ComSession() {
        if (ok_) CoUninitialize();
    }
    ComSession(const ComSession&) = delete;
    ComSession& operator=(const ComSession&) = delete;

private:
    bool ok_;
};

fs::path ProgramFolder() {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    return fs::path(path).parent_path();
}

std::vector<std::uint8_t> FileBytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::int32_t HeaderInt(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::int32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 |
                                     static_cast<std::uint32_t>(b[at + 3]) << 24);
}

// Decodes a file the way skinned windows load their pictures: whole file into movable memory,
// a stream over it, the platform picture decoder.
bool DecodedSize(const std::vector<std::uint8_t>& bytes, SIZE* size) {
    Global block(GlobalAlloc(GMEM_MOVEABLE, bytes.size()));
    if (!block) return false;
    void* data = GlobalLock(block.get());
    memcpy(data, bytes.data(), bytes.size());
    GlobalUnlock(block.get());
    IStream* rawStream = nullptr;
    if (FAILED(CreateStreamOnHGlobal(block.get(), TRUE, &rawStream))) return false;
    block.release();  // the stream frees it
    ComPtr<IStream> stream(rawStream);
    IPicture* rawPicture = nullptr;
    if (FAILED(OleLoadPicture(stream.get(), static_cast<LONG>(bytes.size()), FALSE, IID_IPicture,
                              reinterpret_cast<void**>(&rawPicture)))) {
        return false;
    }
    ComPtr<IPicture> picture(rawPicture);
    OLE_HANDLE handle = 0;
    if (FAILED(picture->get_Handle(&handle))) return false;
    BITMAP bitmap = {};
    if (GetObjectW(reinterpret_cast<HBITMAP>(static_cast<UINT_PTR>(handle)), sizeof bitmap, &bitmap) == 0) {
        return false;
    }
    size->cx = bitmap.bmWidth;
    size->cy = bitmap.bmHeight;
    return true;
}

TEST(StagedSkin, EveryPictureDecodesAtTheSizeItsFileStates) {
    ComSession com;
    const fs::path skins = ProgramFolder() / "skins";
    ASSERT_TRUE(fs::is_directory(skins)) << "the build stages the skin into the program folder";
    int pictures = 0;
    for (const auto& entry : fs::recursive_directory_iterator(skins)) {
        if (entry.path().extension() != ".bmp") continue;
        SCOPED_TRACE(entry.path().string());
        const std::vector<std::uint8_t> bytes = FileBytes(entry.path());
        ASSERT_GE(bytes.size(), 54u);
        SIZE size = {};
        ASSERT_TRUE(DecodedSize(bytes, &size));
        EXPECT_EQ(size.cx, HeaderInt(bytes, 18));
        EXPECT_EQ(size.cy, HeaderInt(bytes, 22));
        ++pictures;
    }
    EXPECT_GT(pictures, 17 * 5);
}

TEST(StagedSkin, RegionMasksLoadAsBitmapsFromTheirFiles) {
    const fs::path skins = ProgramFolder() / "skins";
    for (const wchar_t* name : {L"Main_button_mask.bmp", L"other_mask.bmp", L"profile_mask.bmp",
                                L"enter_key_mask.bmp", L"slider.bmp"}) {
        const std::wstring path = (skins / name).wstring();
        GdiObject bitmap(
            LoadImageW(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
        EXPECT_TRUE(bitmap) << fs::path(name).string();
    }
}

TEST(StagedSkin, IconsLoadAtTheSizesTheProgramsAskFor) {
    const fs::path icons = ProgramFolder().parent_path() / "icons";
    const struct {
        const wchar_t* file;
        int size;
    } cases[] = {{L"option.ico", 16},
                 {L"option.ico", 32},
                 {L"osd.ico", 16},
                 {L"osd.ico", 32},
                 {L"submenu_arrow.ico", 32}};
    for (const auto& c : cases) {
        SCOPED_TRACE(fs::path(c.file).string() + " " + std::to_string(c.size));
        const std::wstring path = (icons / c.file).wstring();
        Icon icon(static_cast<HICON>(
            LoadImageW(nullptr, path.c_str(), IMAGE_ICON, c.size, c.size, LR_LOADFROMFILE)));
        ASSERT_TRUE(icon);
        ICONINFO info = {};
        ASSERT_TRUE(GetIconInfo(icon.get(), &info));
        GdiObject colour(info.hbmColor);
        GdiObject mask(info.hbmMask);
        BITMAP bitmap = {};
        ASSERT_NE(GetObjectW(info.hbmColor, sizeof bitmap, &bitmap), 0);
        EXPECT_EQ(bitmap.bmWidth, c.size);
        EXPECT_EQ(bitmap.bmHeight, c.size);
    }
}

}  // namespace
