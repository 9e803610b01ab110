#pragma once
// What the macro manager keeps for the whole run of the program, whichever manager window is
// open: the page and the modal window share one instance, held with the program's records.
#include <vector>

#include "option/macros/macro_key_links.h"
#include "option/macros/macro_recorder.h"

namespace tavrin {

struct MacroManagerMemory {
    RecorderMemory recorder;
    // Keys that deletes reverted since the library was last saved; a reload of the library
    // gives them their macro back.
    std::vector<RevertedMacroKey> revertedKeys;

    // The working image was replaced (the device service's image, defaults, an import): the
    // remembered keys belong to the image that is gone.
    void ImageReplaced() { revertedKeys.clear(); }
};

}  // namespace tavrin
