// skin_generator [--skins <folder>] [--scale <percent>] [--skin-sets <folder>] [--icons <folder>]
//                [--plain-skins <folder>]
// Build tool: draws the skin and the icons that ship with the programs; --plain-skins writes the
// same skin with every picture in its own 24-bit file, for the tests of the platform's readers;
// --scale draws the skin of --skins at that display scale (100 when not given); --skin-sets
// draws the skin of every display scale into its folder ("skins", "skins_125", ...) below the
// given one, on every processor.
#include <cairo.h>
#include <sched.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "skins/skin_generator.h"

namespace {

// The processors this process may run on, which a build limits with its job count or affinity.
unsigned Processors() {
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) return static_cast<unsigned>(std::max(1, CPU_COUNT(&set)));
    return std::max(1u, std::thread::hardware_concurrency());
}

}  // namespace

int main(int argc, char** argv) {
    std::string skins;
    std::string icons;
    std::string plainSkins;
    std::string skinSets;
    tavrin::DisplayScale scale;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--skins") == 0) {
            skins = argv[i + 1];
        } else if (std::strcmp(argv[i], "--icons") == 0) {
            icons = argv[i + 1];
        } else if (std::strcmp(argv[i], "--scale") == 0) {
            scale.percent = std::atoi(argv[i + 1]);
            if (scale.percent < 100 || scale.percent > 400) {
                std::fprintf(stderr, "skin_generator: --scale takes a percentage from 100 to 400\n");
                return 2;
            }
        } else if (std::strcmp(argv[i], "--skin-sets") == 0) {
            skinSets = argv[i + 1];
        } else if (std::strcmp(argv[i], "--plain-skins") == 0) {
            plainSkins = argv[i + 1];
        } else {
            std::fprintf(stderr, "skin_generator: unknown option %s\n", argv[i]);
            return 2;
        }
    }
    if ((argc - 1) % 2 != 0 || (skins.empty() && icons.empty() && plainSkins.empty() && skinSets.empty())) {
        std::fprintf(
            stderr, "usage: skin_generator [--skins <folder>] [--scale <percent>] [--skin-sets <folder>] [--icons <folder>] "
            "[--plain-skins <folder>]\n");
        return 2;
    }
    std::vector<std::string> failed;
    if (!skins.empty()) failed = tavrin::skins::WriteSkinFolder(skins, tavrin::skins::SkinFiles::Compact, scale);
    if (!skinSets.empty()) {
        for (const std::string& f : tavrin::skins::WriteSkinSets(skinSets, Processors()))
            failed.push_back(f);
    }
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
