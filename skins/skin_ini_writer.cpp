#include "skins/skin_ini_writer.h"

#include <algorithm>
#include <vector>

namespace tavrin::skins {

std::string PictureFileName(const WindowLayout& window, const std::string& state) {
    return window.pictureStem + "_" + state + ".bmp";
}

std::string SkinIniText(const WindowLayout& window) {
    std::string text = "[SCREEN]\r\n";
    for (const char* key : {"Mask", "Normal", "Over", "Down", "Disable"}) {
        std::string state = key;
        std::transform(state.begin(), state.end(), state.begin(),
                       [](unsigned char c) { return static_cast<char>(c | 0x20); });
        text += std::string(key) + "=" + PictureFileName(window, state) + "\r\n";
    }
    text += "[BUTTONPOS]\r\n";
    std::vector<const Control*> byKey;
    for (const Control& control : window.controls) byKey.push_back(&control);
    std::stable_sort(byKey.begin(), byKey.end(),
                     [](const Control* a, const Control* b) { return a->key < b->key; });
    for (const Control* c : byKey) {
        text += std::to_string(c->key) + "=" + c->name + "," + std::to_string(c->rect.x) + "," +
                std::to_string(c->rect.y) + "," + std::to_string(c->rect.w) + "," +
                std::to_string(c->rect.h) + "," + c->tip + "\r\n";
    }
    for (const Section& section : window.extraSections) {
        text += "[" + section.name + "]\r\n";
        for (const auto& [key, value] : section.values) text += key + "=" + value + "\r\n";
    }
    return text;
}

}  // namespace tavrin::skins
