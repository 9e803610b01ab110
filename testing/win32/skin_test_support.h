#pragma once
// Helpers of the Windows tests: small bitmap files made on the spot and a top-level host window
// to put controls in.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/win32/window.h"

namespace tavrin::test {

// Writes a 24-bit bitmap file of width x height whose pixel x, y has colour(x, y) (0x00RRGGBB).
void WriteBmp(const std::wstring& path, int width, int height,
              const std::function<std::uint32_t(int, int)>& colour);
// An 8-bit bitmap file of width x height with `palette`, pixel x, y being palette entry
// index(x, y); run-length encoded (BI_RLE8) or plain.
void WriteIndexedBmp(const std::wstring& path, int width, int height, const std::vector<std::uint32_t>& palette,
                     const std::function<std::uint8_t(int, int)>& index, bool runLength);

// A plain visible top-level window that records the messages its controls send it.
class HostWindow final : public Window {
public:
    struct Record {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    bool Open(int width, int height);
    std::vector<Record> records;

protected:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// Handles every queued message of this thread.
void Pump();

}  // namespace tavrin::test
