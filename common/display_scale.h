#pragma once
// A display scale in percent. Skins, fonts and every length the programs carry in their code are
// in the pixels of 100 %; a window at another scale takes each through Px. Edges are rounded, not
// sizes, so that rectangles that touch at 100 % touch at every scale.
#include <string>

namespace tavrin {

struct DisplayScale {
    int percent = 100;

    double Factor() const { return percent / 100.0; }
    int Px(int length) const {
        const long long scaled = static_cast<long long>(length) * percent;
        return static_cast<int>(scaled >= 0 ? (scaled + 50) / 100 : -((-scaled + 50) / 100));
    }
    friend bool operator==(DisplayScale, DisplayScale) = default;
};

// The scales that skin sets are made for, the first being the one a skin author knows.
inline constexpr int kSkinScalePercents[] = {100, 125, 150, 200};

// The display scale of a monitor of `dpi` dots per inch (96 is 100 %); outside input, so a
// value of 0 or beyond any screen's counts as 100 %.
DisplayScale ScaleOfDpi(unsigned dpi);

// The skin set nearest to `scale` (ties go to the smaller set, which is never cut off at the
// screen's edge).
DisplayScale NearestSkinScale(DisplayScale scale);

// The folder of a skin set below the program folder, ending in a backslash: "skins\" for 100 %,
// "skins_150\" for 150 %.
std::u16string SkinSetFolderName(DisplayScale scale);

}  // namespace tavrin
