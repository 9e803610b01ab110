#include "skins/skin_generator.h"

#include <map>
#include <set>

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
    PictureWriter(SkinFiles files, std::vector<std::string>& failed) : files_(files), failed_(failed) {}

    // The files of pictures shown in turn at one place (see ReduceColours); the first in 24 bits
    // where firstIn24Bits.
    std::vector<std::vector<std::uint8_t>> Pictures(const std::vector<RgbaImage>& drawn,
                                                    bool firstIn24Bits = false) const {
        std::vector<std::vector<std::uint8_t>> encoded;
        for (const ReducedPicture& picture : ReduceColours(drawn)) {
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
    SkinFiles files_;
    std::vector<std::string>& failed_;
    std::map<std::string, std::map<std::vector<std::uint8_t>, std::string>> written_;
};

// Option tells a damaged skin apart only by the picture decoder failing on the main window's
// normal picture, without which it cannot start. Both of the platform's readers take a run-length
// file cut short as whole (they read on past its end), while one of 24 bits cut short fails; so
// that picture stays a 24-bit file (of the same pixels) until Option checks a picture file's
// length against its header.
bool NormalIn24Bits(const WindowLayout& window) { return window.iniName == "skin_Config.ini"; }

}  // namespace

std::vector<std::string> WriteSkinFolder(const std::string& skinFolder, SkinFiles files, DisplayScale scale) {
    std::vector<std::string> failed;
    PictureWriter pictures(files, failed);
    const std::string root = skinFolder + "/";
    std::set<std::string> masksWritten;
    for (const WindowLayout& window : AllWindowLayouts()) {
        const std::string folder = root + (window.buttonFolder ? "Button/" : "");
        ScreenPictures names = OwnScreenPictures(window);
        names[0] = pictures.Named(
            folder, names[0],
            pictures.Mask(scale.Px(window.width), scale.Px(window.height), WindowOutline(window, scale)));
        const std::vector<std::vector<std::uint8_t>> encoded =
            pictures.Pictures(PaintStates(window, scale), NormalIn24Bits(window));
        for (std::size_t i = 0; i < encoded.size(); ++i)
            names[i + 1] = pictures.Named(folder, names[i + 1], encoded[i]);
        const std::string ini = SkinIniText(window, names, scale);
        Write(failed, folder + window.iniName, std::vector<std::uint8_t>(ini.begin(), ini.end()));
        for (const RegionMask& mask : window.regionMasks) {
            for (const Control& control : window.controls) {
                if (control.key != mask.key || !masksWritten.insert(folder + mask.file).second) continue;
                const Rect scaled = scale.Of(control.rect);
                Write(failed, folder + mask.file,
                      pictures.Mask(scaled.w, scaled.h, ControlOutline(control, scale)));
            }
        }
    }
    Write(failed, root + "slider.bmp", pictures.Pictures({PaintSliderThumb(scale)})[0]);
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
