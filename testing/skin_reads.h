#pragma once
// What the program's windows read from the skin, written down from the windows' own
// descriptions and kept apart from the generator's layout tables, so that the skin check
// compares the skin with the readers and not with itself.
#include <string>
#include <vector>

namespace tavrin::skins {

struct Box {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

enum class Placement {
    TopLevel,  // a dialog or the main window
    Page,      // a page of the main window: as large as its "PAGEPOSITION" rectangle
    KeyPanel,  // a panel of the key function dialog: as large as that dialog's key "4"
};

struct KeyRead {
    int key;
    bool hasLooks;  // a button that shows the four state pictures (not a list, edit or host)
};

struct NamedMaskRead {
    std::string file;
    std::vector<int> keys;  // the region buttons that take their outline from it
};

struct WindowReads {
    std::string window;
    std::string iniPath;  // relative to the skin folder, "/" separated
    Placement placement;
    std::vector<KeyRead> keys;
    std::vector<Box> texts;  // where the window paints text over its picture
    std::vector<NamedMaskRead> namedMasks;
    // Pairs of keys whose controls are never shown at the same time and may share a place.
    std::vector<std::pair<int, int>> alternates;
};

std::vector<WindowReads> AllWindowReads();

// Keys the main window reads from "PAGEPOSITION" and the panel host key of the key dialog.
inline constexpr int kPagePositionKey = 1;
inline constexpr int kKeyPanelHostKey = 4;

// Lighting page: the areas the page covers with opaque black in some modes.
inline constexpr Box kLightingGrid{240, 50, 780, 345};
inline constexpr Box kLightingChoice{41, 110, 241, 153};
inline constexpr Box kLightingSlider{41, 218, 241, 282};

}  // namespace tavrin::skins
