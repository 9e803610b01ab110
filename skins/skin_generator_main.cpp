// skin_generator [--skins <folder>] [--icons <folder>] [--plain-skins <folder>]
// Build tool: draws the skin and the icons that ship with the programs; --plain-skins writes the
// same skin with every picture in its own 24-bit file, for the tests of the platform's readers.
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "skins/skin_generator.h"

int main(int argc, char** argv) {
    std::string skins;
    std::string icons;
    std::string plainSkins;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--skins") == 0) {
            skins = argv[i + 1];
        } else if (std::strcmp(argv[i], "--icons") == 0) {
            icons = argv[i + 1];
        } else if (std::strcmp(argv[i], "--plain-skins") == 0) {
            plainSkins = argv[i + 1];
        } else {
            std::fprintf(stderr, "skin_generator: unknown option %s\n", argv[i]);
            return 2;
        }
    }
    if ((argc - 1) % 2 != 0 || (skins.empty() && icons.empty() && plainSkins.empty())) {
        std::fprintf(
            stderr, "usage: skin_generator [--skins <folder>] [--icons <folder>] [--plain-skins <folder>]\n");
        return 2;
    }
    std::vector<std::string> failed;
    if (!skins.empty()) failed = tavrin::skins::WriteSkinFolder(skins);
    if (!plainSkins.empty()) {
        for (const std::string& f :
             tavrin::skins::WriteSkinFolder(plainSkins, tavrin::skins::SkinFiles::Plain))
            failed.push_back(f);
    }
    if (!icons.empty()) {
        for (const std::string& f : tavrin::skins::WriteIconFolder(icons)) failed.push_back(f);
    }
    // Release the font caches, so leak checks of sanitized builds see only the tool's own memory.
    cairo_debug_reset_static_data();
    FcFini();
    for (const std::string& f : failed) std::fprintf(stderr, "skin_generator: cannot write %s\n", f.c_str());
    return failed.empty() ? 0 : 1;
}
