#include "skins/skin_ini_writer.h"

#include <algorithm>
#include <vector>

namespace tavrin::skins {

std::string PictureFileName(const WindowLayout& window, const std::string& state) {
    return window.pictureStem + "_" + state + ".bmp";
}

ScreenPictures OwnScreenPictures(const WindowLayout& window) {
    ScreenPictures pictures;
    for (std::size_t i = 0; i < kScreenKeys.size(); ++i) {
        std::string state = kScreenKeys[i];
        std::transform(state.begin(), state.end(), state.begin(),
                       [](unsigned char c) { return static_cast<char>(c | 0x20); });
        pictures[i] = PictureFileName(window, state);
    }
    return pictures;
}

namespace {

std::string PositionEntry(const std::string& name, const Rect& r, const std::string& tip) {
    return name + "," + std::to_string(r.x) + "," + std::to_string(r.y) + "," + std::to_string(r.w) + "," +
           std::to_string(r.h) + "," + tip;
}

}  // namespace

std::string SkinIniText(const WindowLayout& window, const ScreenPictures& pictures, DisplayScale scale) {
    std::string text = "[SCREEN]\r\n";
    for (std::size_t i = 0; i < kScreenKeys.size(); ++i)
        text += std::string(kScreenKeys[i]) + "=" + pictures[i] + "\r\n";
    text += "[BUTTONPOS]\r\n";
    std::vector<const Control*> byKey;
    for (const Control& control : window.controls) byKey.push_back(&control);
    std::stable_sort(byKey.begin(), byKey.end(),
                     [](const Control* a, const Control* b) { return a->key < b->key; });
    for (const Control* c : byKey)
        text += std::to_string(c->key) + "=" + PositionEntry(c->name, Scaled(scale, c->rect), c->tip) + "\r\n";
    for (const Section& section : window.extraSections) {
        text += "[" + section.name + "]\r\n";
        for (const Position& p : section.positions)
            text += p.key + "=" + PositionEntry(p.name, Scaled(scale, p.rect), "") + "\r\n";
    }
    return text;
}

}  // namespace tavrin::skins
