// The check of a bitmap file's headers on any bytes and any file size: it reads only the bytes
// it is given, what passes has its pixels inside the file, and no file both passes and is refused.
#include <cstdint>
#include <span>

#include "fuzz/fuzz_input.h"
#include "option/skin/bitmap_file_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tavrin;
    testing::FuzzInput input(data, size);
    const std::uint64_t fileSize = static_cast<std::uint64_t>(input.Word()) << input.Below(20);
    const std::string head = input.Bytes(kBitmapCheckBytes);
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(head.data()), head.size());
    if (BitmapFileFits(bytes, fileSize)) {
        FUZZ_CHECK(bytes.size() >= kBitmapCheckBytes);
        const std::uint32_t pixelsAt = bytes[10] | bytes[11] << 8 | bytes[12] << 16 | static_cast<std::uint32_t>(bytes[13]) << 24;
        FUZZ_CHECK(pixelsAt >= kBitmapCheckBytes && pixelsAt < fileSize);
        // A file that the loader may be given is never one that is refused as cut short.
        FUZZ_CHECK(!RunLengthBitmapCutShort(bytes, fileSize));
    }
    return 0;
}
