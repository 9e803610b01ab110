#include "testing/scratch_folder.h"

#include <random>

namespace tavrin::testing {

ScratchFolder::ScratchFolder() {
    // Random names rather than the process id: cases of one program and test programs run side
    // by side each need a folder nobody else holds, and create_directory says who got it.
    std::random_device random;
    for (;;) {
        path_ = std::filesystem::temp_directory_path() /
                ("tavrin-scratch-" + std::to_string(random()) + std::to_string(random()));
        if (std::filesystem::create_directory(path_)) break;
    }
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path::string_type ScratchFolder::Prefix() const {
    return path_.native() + std::filesystem::path::preferred_separator;
}

}  // namespace tavrin::testing
