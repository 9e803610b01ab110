// The staged skin through the platform's own readers: every picture decodes with the picture
// decoder at the size its file states, and to the same pixels through both ways the programs
// read pictures (the picture decoder with a copy of its bitmap, and the bitmap loader into a
// device-independent section) as the plain 24-bit skin the generator writes beside it; the
// region masks load as device-independent bitmaps from their files, and the icons load at the
// sizes the programs ask for. The sets of the other display scales: every picture decodes at its
// size, to the same pixels through both readers, and their masks load.
#include <windows.h>
#include <ole2.h>
#include <olectl.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/display_scale.h"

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

// The platform picture decoder over a file's bytes, as skinned windows load their pictures:
// the whole file in movable memory, a stream over it. Null when it refuses them.
ComPtr<IPicture> DecodedPicture(const std::vector<std::uint8_t>& bytes) {
    Global block(GlobalAlloc(GMEM_MOVEABLE, bytes.size()));
    if (!block) return ComPtr<IPicture>(nullptr);
    memcpy(GlobalLock(block.get()), bytes.data(), bytes.size());
    GlobalUnlock(block.get());
    IStream* rawStream = nullptr;
    if (FAILED(CreateStreamOnHGlobal(block.get(), TRUE, &rawStream))) return ComPtr<IPicture>(nullptr);
    block.release();  // the stream frees it
    ComPtr<IStream> stream(rawStream);
    IPicture* rawPicture = nullptr;
    if (FAILED(OleLoadPicture(stream.get(), static_cast<LONG>(bytes.size()), FALSE, IID_IPicture,
                              reinterpret_cast<void**>(&rawPicture)))) {
        return ComPtr<IPicture>(nullptr);
    }
    return ComPtr<IPicture>(rawPicture);
}

bool DecodedSize(const std::vector<std::uint8_t>& bytes, SIZE* size) {
    const ComPtr<IPicture> picture = DecodedPicture(bytes);
    if (!picture) return false;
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

// The staged folder of the skin set of a display scale.
fs::path SkinSet(int percent) {
    std::u16string name = tavrin::SkinSetFolderName(tavrin::DisplayScale{percent});
    name.pop_back();  // the backslash
    return ProgramFolder() / std::wstring(name.begin(), name.end());
}

std::string ScaleName(const ::testing::TestParamInfo<int>& scale) { return std::to_string(scale.param); }

class StagedSkinSet : public ::testing::TestWithParam<int> {};
INSTANTIATE_TEST_SUITE_P(EveryScale, StagedSkinSet, ::testing::ValuesIn(tavrin::kSkinScalePercents), ScaleName);

TEST_P(StagedSkinSet, EveryPictureDecodesAtTheSizeItsFileStates) {
    ComSession com;
    const fs::path skins = SkinSet(GetParam());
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
    EXPECT_GT(pictures, 17 * 3);  // seventeen windows; a few share files where their pictures are equal
}

// Rows top to bottom, blue, green, red and a byte the comparison ignores, per pixel.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> bgrx;
};

// The pixels of a bitmap as the programs read them: 32-bit rows from the device-independent
// bits.
bool ReadPixels(HBITMAP bitmap, Pixels* out) {
    BITMAP info = {};
    if (GetObjectW(bitmap, sizeof info, &info) == 0) return false;
    out->width = info.bmWidth;
    out->height = info.bmHeight < 0 ? -info.bmHeight : info.bmHeight;
    BITMAPINFO request = {};
    request.bmiHeader.biSize = sizeof request.bmiHeader;
    request.bmiHeader.biWidth = out->width;
    request.bmiHeader.biHeight = -out->height;
    request.bmiHeader.biPlanes = 1;
    request.bmiHeader.biBitCount = 32;
    request.bmiHeader.biCompression = BI_RGB;
    out->bgrx.assign(static_cast<std::size_t>(out->width) * out->height, 0);
    HDC screen = GetDC(nullptr);
    const int rows = GetDIBits(screen, bitmap, 0, static_cast<UINT>(out->height), out->bgrx.data(), &request,
                               DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    for (std::uint32_t& p : out->bgrx) p &= 0xFFFFFF;
    return rows == out->height;
}

// The picture decoder, then a copy of its bitmap: how skinned windows load their pictures.
bool DecodeWithPictureDecoder(const std::vector<std::uint8_t>& bytes, Pixels* out) {
    const ComPtr<IPicture> picture = DecodedPicture(bytes);
    if (!picture) return false;
    OLE_HANDLE handle = 0;
    if (FAILED(picture->get_Handle(&handle))) return false;
    GdiObject copy(CopyImage(reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(handle)), IMAGE_BITMAP, 0, 0, 0));
    return copy && ReadPixels(static_cast<HBITMAP>(copy.get()), out);
}

// The bitmap loader straight from the file into a device-independent section.
bool DecodeWithBitmapLoader(const fs::path& path, Pixels* out) {
    GdiObject bitmap(LoadImageW(nullptr, path.wstring().c_str(), IMAGE_BITMAP, 0, 0,
                                LR_LOADFROMFILE | LR_CREATEDIBSECTION));
    return bitmap && ReadPixels(static_cast<HBITMAP>(bitmap.get()), out);
}

// A plain bottom-up 24-bit file, read byte by byte: what the decoders must give.
bool ReadPlain24(const std::vector<std::uint8_t>& b, Pixels* out) {
    if (b.size() < 54 || b[28] != 24 || HeaderInt(b, 30) != 0) return false;
    out->width = HeaderInt(b, 18);
    out->height = HeaderInt(b, 22);
    const std::size_t offset = static_cast<std::uint32_t>(HeaderInt(b, 10));
    const std::size_t stride = (static_cast<std::size_t>(out->width) * 3 + 3) / 4 * 4;
    if (out->width <= 0 || out->height <= 0 || offset + stride * out->height > b.size()) return false;
    out->bgrx.resize(static_cast<std::size_t>(out->width) * out->height);
    for (int y = 0; y < out->height; ++y) {
        const std::uint8_t* row = &b[offset + stride * (out->height - 1 - y)];
        for (int x = 0; x < out->width; ++x) {
            const std::uint8_t* p = row + x * 3;
            out->bgrx[static_cast<std::size_t>(y) * out->width + x] = p[0] | p[1] << 8 | p[2] << 16;
        }
    }
    return true;
}

std::wstring ScreenName(const fs::path& ini, const wchar_t* key) {
    wchar_t name[MAX_PATH] = L"";
    GetPrivateProfileStringW(L"SCREEN", key, L"", name, MAX_PATH, ini.wstring().c_str());
    return name;
}

// A pixel where the two differ, for the message; "" when they are equal.
std::string FirstDifference(const Pixels& got, const Pixels& want) {
    if (got.width != want.width || got.height != want.height) {
        return std::to_string(got.width) + "x" + std::to_string(got.height) + " instead of " +
               std::to_string(want.width) + "x" + std::to_string(want.height);
    }
    for (std::size_t i = 0; i < got.bgrx.size(); ++i) {
        if (got.bgrx[i] != want.bgrx[i]) {
            char text[96];
            snprintf(text, sizeof text, "pixel %d,%d is %06x instead of %06x",
                     static_cast<int>(i % want.width), static_cast<int>(i / want.width), got.bgrx[i],
                     want.bgrx[i]);
            return text;
        }
    }
    return "";
}

// Every file of the staged skin against the plain skin: the pictures the SkinIni files name,
// under the name each window reads (a file several keys share is held against each of them), and
// the files windows open by their fixed names (region masks, the slider thumb) under their own.
TEST(StagedSkin, BothDecodersReadEveryPictureAsThePlainSkinHasIt) {
    ComSession com;
    const fs::path skins = ProgramFolder() / "skins";
    const fs::path plain = ProgramFolder().parent_path() / "plain_skins";
    ASSERT_TRUE(fs::is_directory(plain)) << "the build writes the plain skin beside the program folder";
    std::map<fs::path, fs::path> plainOf;  // staged file -> plain files it stands for, one each
    std::vector<std::pair<fs::path, fs::path>> pairs;
    std::set<fs::path> namedByIni;
    for (const auto& entry : fs::recursive_directory_iterator(plain)) {
        if (entry.path().extension() != ".ini") continue;
        const fs::path relative = fs::relative(entry.path(), plain);
        for (const wchar_t* key : {L"Mask", L"Normal", L"Over", L"Down", L"Disable"}) {
            const std::wstring plainName = ScreenName(entry.path(), key);
            const std::wstring stagedName = ScreenName(skins / relative, key);
            ASSERT_FALSE(plainName.empty());
            ASSERT_FALSE(stagedName.empty()) << relative.string();
            pairs.emplace_back(skins / relative.parent_path() / stagedName,
                               plain / relative.parent_path() / plainName);
            namedByIni.insert(plain / relative.parent_path() / plainName);
        }
    }
    for (const auto& entry : fs::recursive_directory_iterator(plain)) {
        if (entry.path().extension() != ".bmp" || namedByIni.count(entry.path()) != 0) continue;
        pairs.emplace_back(skins / fs::relative(entry.path(), plain), entry.path());
    }
    std::set<fs::path> covered;
    for (const auto& [staged, reference] : pairs) {
        SCOPED_TRACE(staged.string() + " for " + reference.string());
        Pixels want;
        ASSERT_TRUE(ReadPlain24(FileBytes(reference), &want));
        Pixels decoded;
        ASSERT_TRUE(DecodeWithPictureDecoder(FileBytes(staged), &decoded));
        EXPECT_EQ(FirstDifference(decoded, want), "") << "picture decoder";
        Pixels loaded;
        ASSERT_TRUE(DecodeWithBitmapLoader(staged, &loaded));
        EXPECT_EQ(FirstDifference(loaded, want), "") << "bitmap loader";
        covered.insert(staged);
    }
    for (const auto& entry : fs::recursive_directory_iterator(skins)) {
        if (entry.path().extension() == ".bmp") {
            EXPECT_EQ(covered.count(entry.path()), 1u)
                << entry.path().string() << " is not read by any window";
        }
    }
}

// The plain skin is written at 100 % only (the sets of all scales in 24 bits would take hundreds
// of megabytes); the other sets are held against the bitmap loader, which the 100 % set shows
// to read these files as they are meant.
class ScaledSkinSet : public StagedSkinSet {};
INSTANTIATE_TEST_SUITE_P(EveryScale, ScaledSkinSet,
                         ::testing::ValuesIn(std::begin(tavrin::kSkinScalePercents) + 1,
                                             std::end(tavrin::kSkinScalePercents)),
                         ScaleName);

TEST_P(ScaledSkinSet, BothDecodersReadEveryPictureAlike) {
    ComSession com;
    const fs::path skins = SkinSet(GetParam());
    int pictures = 0;
    for (const auto& entry : fs::recursive_directory_iterator(skins)) {
        if (entry.path().extension() != ".bmp") continue;
        SCOPED_TRACE(entry.path().string());
        Pixels decoded;
        ASSERT_TRUE(DecodeWithPictureDecoder(FileBytes(entry.path()), &decoded));
        Pixels loaded;
        ASSERT_TRUE(DecodeWithBitmapLoader(entry.path(), &loaded));
        EXPECT_EQ(FirstDifference(decoded, loaded), "");
        ++pictures;
    }
    EXPECT_GT(pictures, 17 * 3);
}

TEST_P(StagedSkinSet, RegionMasksLoadAsBitmapsFromTheirFiles) {
    const fs::path skins = SkinSet(GetParam());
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
