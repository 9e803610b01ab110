// The BMP writer against the independent reader of the skin check: row padding and row order
// are where hand-written writers go wrong, so widths around the four-byte boundary are covered.
#include "skins/image_files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "testing/scratch_folder.h"
#include "testing/skin_file_reader.h"

namespace tavrin::skins {
namespace {

TEST(ImageFiles, PicturesAndMasksReadBackPixelForPixelAtEveryRowPadding) {
    for (int width : {1, 2, 3, 4, 5, 7}) {
        SCOPED_TRACE("width " + std::to_string(width));
        const int height = 3;
        RgbaImage image(width, height);
        std::vector<bool> inside;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                std::uint8_t* p = image.At(x, y);
                p[0] = static_cast<std::uint8_t>(10 * x + 1);
                p[1] = static_cast<std::uint8_t>(50 * y + 2);
                p[2] = static_cast<std::uint8_t>(x * y + 3);
                p[3] = 255;
                inside.push_back((x + y) % 2 == 0);
            }
        }
        const testing::ScratchFolder scratch;
        const std::string picturePath = (scratch / "picture.bmp").string();
        const std::string maskPath = (scratch / "mask.bmp").string();
        ASSERT_TRUE(WriteFileBytes(picturePath, EncodeBmp24(image)));
        ASSERT_TRUE(WriteFileBytes(maskPath, EncodeMaskBmp(width, height, inside)));
        const auto picture = ReadBmp(picturePath);
        const auto mask = ReadBmp(maskPath);
        ASSERT_TRUE(picture.has_value());
        ASSERT_TRUE(mask.has_value());
        ASSERT_EQ(picture->width, width);
        ASSERT_EQ(picture->height, height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                EXPECT_EQ(picture->At(x, y)[0], image.At(x, y)[0]) << x << "," << y;
                EXPECT_EQ(picture->At(x, y)[1], image.At(x, y)[1]) << x << "," << y;
                EXPECT_EQ(picture->At(x, y)[2], image.At(x, y)[2]) << x << "," << y;
                EXPECT_EQ(mask->IsWhite(x, y), !inside[static_cast<std::size_t>(y) * width + x])
                    << x << "," << y;
            }
        }
    }
}

TEST(ImageFiles, WritingIntoAnUnwritablePlaceReportsFailure) {
    EXPECT_FALSE(WriteFileBytes("/proc/no_such_folder/picture.bmp", {1, 2, 3}));
}

}  // namespace
}  // namespace tavrin::skins
