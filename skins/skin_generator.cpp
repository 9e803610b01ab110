#include "skins/skin_generator.h"

#include <set>

#include "skins/image_files.h"
#include "skins/painter.h"
#include "skins/skin_ini_writer.h"
#include "skins/skin_layout.h"

namespace tavrin::skins {

namespace {

void Write(std::vector<std::string>& failed, const std::string& path,
           const std::vector<std::uint8_t>& bytes) {
    if (!WriteFileBytes(path, bytes)) failed.push_back(path);
}

}  // namespace

std::vector<std::string> WriteSkinFolder(const std::string& skinFolder) {
    std::vector<std::string> failed;
    const std::string root = skinFolder + "/";
    std::set<std::string> masksWritten;
    for (const WindowLayout& window : AllWindowLayouts()) {
        const std::string folder = root + (window.buttonFolder ? "Button/" : "");
        const std::string ini = SkinIniText(window);
        Write(failed, folder + window.iniName, std::vector<std::uint8_t>(ini.begin(), ini.end()));
        Write(failed, folder + PictureFileName(window, "mask"),
              EncodeMaskBmp(window.width, window.height, WindowOutline(window)));
        const std::pair<State, const char*> states[] = {{State::Normal, "normal"},
                                                        {State::Over, "over"},
                                                        {State::Down, "down"},
                                                        {State::Disable, "disable"}};
        for (const auto& [state, name] : states) {
            Write(failed, folder + PictureFileName(window, name), EncodeBmp24(PaintWindow(window, state)));
        }
        for (const RegionMask& mask : window.regionMasks) {
            for (const Control& control : window.controls) {
                if (control.key != mask.key || !masksWritten.insert(folder + mask.file).second) continue;
                Write(failed, folder + mask.file,
                      EncodeMaskBmp(control.rect.w, control.rect.h, ControlOutline(control)));
            }
        }
    }
    Write(failed, root + "slider.bmp", EncodeBmp24(PaintSliderThumb()));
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
