#pragma once
// Writes the whole skin tree (SkinIni files, state pictures, masks, region-button outlines and
// the slider thumb) into a skin folder, and into an icon folder the pictures that the programs
// carry as resources: their icons, the submenu arrow and the event list's markers.
#include <string>
#include <utility>
#include <vector>

#include "skins/painter.h"

namespace tavrin::skins {

// The markers' files in the icon folder, which option.rc names.
inline constexpr std::pair<MarkerKind, const char*> kEventMarkerFiles[] = {
    {MarkerKind::KeyPressed, "event_key_pressed.bmp"},
    {MarkerKind::KeyReleased, "event_key_released.bmp"},
    {MarkerKind::MouseButton, "event_mouse_button.bmp"},
    {MarkerKind::Delay, "event_delay.bmp"},
};

// How the skin's pictures go into files. Compact: 8-bit where a palette holds a picture, run-length
// encoded where that is smaller, and equal pictures of a folder in one file that the SkinIni
// files name twice; the skin that ships. Plain: every picture in its own 24-bit file under its
// window's names, the pixels the compact files decode to; what tests of the platform's readers
// hold the compact files against.
enum class SkinFiles { Compact, Plain };

// At a display scale, every picture and rectangle has its scaled size (the skin that ships is at
// 100 %). Returns the files that could not be written (empty on success).
std::vector<std::string> WriteSkinFolder(const std::string& skinFolder, SkinFiles files = SkinFiles::Compact,
                                         DisplayScale scale = {});
// The compact skin of every scale of kSkinScalePercents, each into its folder below the program
// folder (SkinSetFolderName), drawn on up to `threads` threads; the files are the same whatever
// the number of threads.
std::vector<std::string> WriteSkinSets(const std::string& programFolder, unsigned threads);

std::vector<std::string> WriteIconFolder(const std::string& iconFolder);

}  // namespace tavrin::skins
