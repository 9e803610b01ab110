#include "testing/win32/skin_test_support.h"

#include <fstream>
#include <vector>

namespace tavrin::test {

void WriteBmp(const std::wstring& path, int width, int height,
              const std::function<std::uint32_t(int, int)>& colour) {
    const int rowBytes = (width * 3 + 3) & ~3;
    BITMAPFILEHEADER file{};
    BITMAPINFOHEADER info{};
    info.biSize = sizeof info;
    info.biWidth = width;
    info.biHeight = height;  // bottom-up
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biCompression = BI_RGB;
    info.biSizeImage = static_cast<DWORD>(rowBytes * height);
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof file + sizeof info;
    file.bfSize = file.bfOffBits + info.biSizeImage;
    std::vector<unsigned char> pixels(info.biSizeImage, 0);
    for (int y = 0; y < height; ++y) {
        unsigned char* row = &pixels[static_cast<std::size_t>(height - 1 - y) * rowBytes];
        for (int x = 0; x < width; ++x) {
            const std::uint32_t c = colour(x, y);
            row[x * 3 + 0] = static_cast<unsigned char>(c & 0xFF);
            row[x * 3 + 1] = static_cast<unsigned char>((c >> 8) & 0xFF);
            row[x * 3 + 2] = static_cast<unsigned char>((c >> 16) & 0xFF);
        }
    }
    std::ofstream out(path.c_str(), std::ios::binary);
    out.write(reinterpret_cast<const char*>(&file), sizeof file);
    out.write(reinterpret_cast<const char*>(&info), sizeof info);
    out.write(reinterpret_cast<const char*>(pixels.data()), static_cast<std::streamsize>(pixels.size()));
}

void WriteIndexedBmp(const std::wstring& path, int width, int height, const std::vector<std::uint32_t>& palette,
                     const std::function<std::uint8_t(int, int)>& index, bool runLength) {
    std::vector<std::uint8_t> bits;
    for (int y = height - 1; y >= 0; --y) {  // bottom row first
        if (runLength) {
            for (int x = 0; x < width;) {
                int run = 1;
                while (x + run < width && run < 255 && index(x + run, y) == index(x, y)) ++run;
                bits.push_back(static_cast<std::uint8_t>(run));
                bits.push_back(index(x, y));
                x += run;
            }
            bits.insert(bits.end(), {0, 0});  // end of the row
        } else {
            for (int x = 0; x < width; ++x) bits.push_back(index(x, y));
            while (bits.size() % 4 != 0) bits.push_back(0);
        }
    }
    if (runLength) bits.insert(bits.end(), {0, 1});  // end of the picture
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = 8;
    header.biCompression = runLength ? BI_RLE8 : BI_RGB;
    header.biSizeImage = static_cast<DWORD>(bits.size());
    header.biClrUsed = static_cast<DWORD>(palette.size());
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;
    file.bfOffBits = static_cast<DWORD>(sizeof file + sizeof header + palette.size() * 4);
    file.bfSize = file.bfOffBits + static_cast<DWORD>(bits.size());
    std::ofstream out(path.c_str(), std::ios::binary);
    out.write(reinterpret_cast<const char*>(&file), sizeof file);
    out.write(reinterpret_cast<const char*>(&header), sizeof header);
    out.write(reinterpret_cast<const char*>(palette.data()), static_cast<std::streamsize>(palette.size() * 4));
    out.write(reinterpret_cast<const char*>(bits.data()), static_cast<std::streamsize>(bits.size()));
}

bool HostWindow::Open(int width, int height) {
    WNDCLASSEXW windowClass{};
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    windowClass.lpszClassName = L"TavrinSkinTestHost";
    if (!RegisterWindowClass(windowClass)) return false;
    if (!Create(0, L"TavrinSkinTestHost", L"skin test", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN,
                RECT{10, 10, 10 + width, 10 + height}, nullptr, 0)) {
        return false;
    }
    SetForegroundWindow(Handle());
    SetActiveWindow(Handle());
    Pump();
    return true;
}

LRESULT HostWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND || (message >= WM_USER && message < 0x7FFF) || message == WM_NCLBUTTONDOWN) {
        records.push_back(Record{message, wParam, lParam});
        if (message == WM_NCLBUTTONDOWN) return 0;  // no move loop in a test
    }
    return Default(message, wParam, lParam);
}

void Pump() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

}  // namespace tavrin::test
