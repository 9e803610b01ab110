#pragma once
// Writes the whole skin tree (SkinIni files, state pictures, masks, region-button outlines and
// the slider thumb) into a skin folder, and the program icons into an icon folder.
#include <string>
#include <vector>

namespace tavrin::skins {

// Returns the files that could not be written (empty on success).
std::vector<std::string> WriteSkinFolder(const std::string& skinFolder);
std::vector<std::string> WriteIconFolder(const std::string& iconFolder);

}  // namespace tavrin::skins
