#include "skins/skin_generator.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <set>
#include <thread>

#include "skins/image_files.h"
#include "skins/painter.h"
#include "skins/palette.h"
#include "skins/skin_ini_writer.h"
#include "skins/skin_layout.h"

namespace tavrin::skins {

namespace {

void Write(std::vector<std::string>& failed, const std::string& path,
           const std::vector<std::uint8_t>& bytes) {
    if (!WriteFileBytes(path, bytes)) failed.push_back(path);
}

// The pictures of a skin, as they go into its files.
class PictureWriter {
public:
    PictureWriter(SkinFiles files, std::vector<std::string>& failed, DisplayScale scale = {})
        : files_(files), failed_(failed), scale_(scale) {}

    // The files of pictures shown in turn at one place (see ReduceColours); the first in 24 bits
    // where firstIn24Bits.
    std::vector<std::vector<std::uint8_t>> Pictures(const std::vector<RgbaImage>& drawn,
                                                    bool firstIn24Bits = false) const {
        std::vector<std::vector<std::uint8_t>> encoded;
        for (const ReducedPicture& picture : Reduced(drawn)) {
            const bool in24Bits =
                files_ == SkinFiles::Plain || !picture.indexed || (firstIn24Bits && encoded.empty());
            encoded.push_back(in24Bits ? EncodeBmp24(picture.pixels) : EncodeBmp8(*picture.indexed));
        }
        return encoded;
    }

    std::vector<std::uint8_t> Mask(int width, int height, const std::vector<bool>& inside) const {
        if (files_ == SkinFiles::Compact) return EncodeMaskBmp(width, height, inside);
        RgbaImage pixels(width, height);
        for (std::size_t i = 0; i < inside.size(); ++i) {
            const std::uint8_t level = inside[i] ? 0 : 255;
            std::uint8_t* p = &pixels.pixels[i * 4];
            p[0] = p[1] = p[2] = level;
        }
        return EncodeBmp24(pixels);
    }

    // Writes a picture a SkinIni names and returns the name to give there: in compact files,
    // that of an equal picture already written to the folder, which the key may name as well.
    std::string Named(const std::string& folder, const std::string& name,
                      const std::vector<std::uint8_t>& bytes) {
        if (files_ == SkinFiles::Compact) {
            const auto [written, isNew] = written_[folder].try_emplace(bytes, name);
            if (!isNew) return written->second;
        }
        Write(failed_, folder + name, bytes);
        return name;
    }

private:
    // The skin of 100 % keeps the palettes it always had. In the scaled ones the later states
    // light more pixels than the first picture's palette leaves entries for at 100 %, so they
    // leave more room for them, and all of it where that is still short.
    std::vector<ReducedPicture> Reduced(const std::vector<RgbaImage>& drawn) const {
        if (scale_.percent == 100) return ReduceColours(drawn);
        std::vector<ReducedPicture> reduced = ReduceColours(drawn, kScaledEntriesLeftForStates);
        const bool allIndexed =
            std::all_of(reduced.begin(), reduced.end(), [](const ReducedPicture& p) { return p.indexed.has_value(); });
        return allIndexed ? reduced : ReduceColours(drawn, 224);
    }

    static constexpr std::size_t kScaledEntriesLeftForStates = 160;

    SkinFiles files_;
    std::vector<std::string>& failed_;
    DisplayScale scale_;
    std::map<std::string, std::map<std::vector<std::uint8_t>, std::string>> written_;
};

// Option tells a damaged skin apart only by the picture decoder failing on the main window's
// normal picture, without which it cannot start. Both of the platform's readers take a run-length
// file cut short as whole (they read on past its end), while one of 24 bits cut short fails; so
// that picture stays a 24-bit file (of the same pixels) until Option checks a picture file's
// length against its header. The sets of the other display scales are written in 8 bits: four
// times the pixels at 200 %, they would not fit the installed size otherwise, and a damaged one
// is refused no better than any other picture of the set.
bool NormalIn24Bits(const WindowLayout& window, DisplayScale scale) {
    return window.iniName == "skin_Config.ini" && scale.percent == 100;
}

// One window's files, encoded but not yet written: the costly part, done on any thread.
struct DrawnWindow {
    std::vector<std::uint8_t> mask;
    std::vector<std::vector<std::uint8_t>> states;
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> regionMasks;  // by file, once each
};

struct SetJob {
    DisplayScale scale;
    std::vector<DrawnWindow> windows;     // in the order of AllWindowLayouts
    std::vector<std::uint8_t> slider;
};

DrawnWindow DrawWindow(const WindowLayout& window, SkinFiles files, DisplayScale scale) {
    std::vector<std::string> unused;
    const PictureWriter pictures(files, unused, scale);
    DrawnWindow drawn;
    drawn.mask = pictures.Mask(scale.Px(window.width), scale.Px(window.height), WindowOutline(window, scale));
    drawn.states = pictures.Pictures(PaintStates(window, scale), NormalIn24Bits(window, scale));
    for (const RegionMask& mask : window.regionMasks) {
        const bool named = std::any_of(drawn.regionMasks.begin(), drawn.regionMasks.end(),
                                       [&](const auto& m) { return m.first == mask.file; });
        if (named) continue;
        // The outline of the largest button reading the file; the first on a tie, which all are
        // at 100 %.
        const Control* largest = nullptr;
        long long largestArea = 0;
        auto consider = [&](int key) {
            const auto control = std::find_if(window.controls.begin(), window.controls.end(),
                                              [&](const Control& c) { return c.key == key; });
            if (control == window.controls.end()) return;
            const Rect r = Scaled(scale, control->rect);
            if (largest == nullptr || 1LL * r.w * r.h > largestArea) {
                largest = &*control;
                largestArea = 1LL * r.w * r.h;
            }
        };
        consider(mask.key);
        for (const int key : mask.alsoReadBy) consider(key);
        if (largest == nullptr) continue;
        const Rect scaled = Scaled(scale, largest->rect);
        drawn.regionMasks.emplace_back(mask.file, pictures.Mask(scaled.w, scaled.h, ControlOutline(*largest, scale)));
    }
    return drawn;
}

// Writes the drawn set in the windows' order, so that which of two equal pictures keeps its
// own name does not depend on which thread drew first.
std::vector<std::string> WriteDrawnSet(const std::string& skinFolder, SkinFiles files, const SetJob& set) {
    std::vector<std::string> failed;
    PictureWriter pictures(files, failed);
    const std::string root = skinFolder + "/";
    std::set<std::string> masksWritten;
    const std::vector<WindowLayout> windows = AllWindowLayouts();
    for (std::size_t w = 0; w < windows.size(); ++w) {
        const WindowLayout& window = windows[w];
        const DrawnWindow& drawn = set.windows[w];
        const std::string folder = root + (window.buttonFolder ? "Button/" : "");
        ScreenPictures names = OwnScreenPictures(window);
        names[0] = pictures.Named(folder, names[0], drawn.mask);
        for (std::size_t i = 0; i < drawn.states.size(); ++i)
            names[i + 1] = pictures.Named(folder, names[i + 1], drawn.states[i]);
        const std::string ini = SkinIniText(window, names, set.scale);
        Write(failed, folder + window.iniName, std::vector<std::uint8_t>(ini.begin(), ini.end()));
        for (const auto& [file, bytes] : drawn.regionMasks) {
            if (masksWritten.insert(folder + file).second) Write(failed, folder + file, bytes);
        }
    }
    Write(failed, root + "slider.bmp", set.slider);
    return failed;
}

// Draws every window of every set on up to `threads` threads, the largest pictures first so
// that no thread is left with a large one at the end.
void DrawSets(std::vector<SetJob>& sets, SkinFiles files, unsigned threads) {
    const std::vector<WindowLayout> windows = AllWindowLayouts();
    struct Job {
        std::size_t set;
        std::size_t window;  // windows.size() for the slider thumb
        long long pixels;
    };
    std::vector<Job> jobs;
    for (std::size_t s = 0; s < sets.size(); ++s) {
        sets[s].windows.resize(windows.size());
        const DisplayScale scale = sets[s].scale;
        for (std::size_t w = 0; w < windows.size(); ++w)
            jobs.push_back({s, w, 1LL * scale.Px(windows[w].width) * scale.Px(windows[w].height)});
        jobs.push_back({s, windows.size(), 0});
    }
    std::stable_sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) { return a.pixels > b.pixels; });
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t j = next++; j < jobs.size(); j = next++) {
            SetJob& set = sets[jobs[j].set];
            if (jobs[j].window == windows.size()) {
                std::vector<std::string> unused;
                set.slider = PictureWriter(files, unused, set.scale).Pictures({PaintSliderThumb(set.scale)})[0];
            } else {
                set.windows[jobs[j].window] = DrawWindow(windows[jobs[j].window], files, set.scale);
            }
        }
    };
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < std::max(1u, threads); ++t) pool.emplace_back(work);
    work();
    for (std::thread& t : pool) t.join();
}

}  // namespace

std::vector<std::string> WriteSkinFolder(const std::string& skinFolder, SkinFiles files, DisplayScale scale) {
    std::vector<SetJob> sets(1);
    sets[0].scale = scale;
    DrawSets(sets, files, 1);
    return WriteDrawnSet(skinFolder, files, sets[0]);
}

std::vector<std::string> WriteSkinSets(const std::string& programFolder, unsigned threads) {
    std::vector<SetJob> sets;
    for (const int percent : kSkinScalePercents) sets.push_back({DisplayScale{percent}, {}, {}});
    DrawSets(sets, SkinFiles::Compact, threads);
    std::vector<std::string> failed;
    for (const SetJob& set : sets) {
        std::string folder = programFolder + "/";
        for (const char16_t c : SkinSetFolderName(set.scale)) {
            if (c != u'\\') folder += static_cast<char>(c);
        }
        for (std::string& f : WriteDrawnSet(folder, SkinFiles::Compact, set)) failed.push_back(std::move(f));
    }
    return failed;
}

std::vector<std::string> WriteIconFolder(const std::string& iconFolder) {
    std::vector<std::string> failed;
    const std::string root = iconFolder + "/";
    Write(failed, root + "option.ico", EncodeIco(PaintIcon(IconKind::Option)));
    Write(failed, root + "osd.ico", EncodeIco(PaintIcon(IconKind::Osd)));
    Write(failed, root + "submenu_arrow.ico", EncodeIco(PaintIcon(IconKind::SubmenuArrow)));
    for (const auto& [kind, name] : kEventMarkerFiles)
        Write(failed, root + name, EncodeBmp24(PaintEventMarker(kind)));
    return failed;
}

}  // namespace tavrin::skins
