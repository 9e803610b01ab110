#pragma once
// What the macro manager keeps for the whole run of the program, whichever manager window is
// open: the page and the modal window share one instance, held with the program's records.
#include <optional>
#include <vector>

#include "option/macros/macro_key_links.h"
#include "option/macros/macro_recorder.h"

namespace tavrin {

struct MacroManagerMemory {
    RecorderMemory recorder;
    // Keys that deletes reverted since the library was last saved; a reload of the library
    // gives them their macro back.
    std::vector<RevertedMacroKey> revertedKeys;
    // The library as it was before the first change since its last save that the manager made
    // without saving (a delete, a repeat count): what leaving the manager without OK goes back
    // to. None while the manager has changed nothing unsaved.
    std::optional<std::vector<MacroRecord>> unsavedFrom;

    // The working image was replaced (the device service's image, defaults, an import): the
    // remembered keys, and the library before them, belong to the image that is gone.
    void ImageReplaced() {
        revertedKeys.clear();
        unsavedFrom.reset();
    }
};

}  // namespace tavrin
