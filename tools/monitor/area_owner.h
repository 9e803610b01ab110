#pragma once
// The shared settings area as the device service holds it: the named mapping, the mutex that
// guards it, and the image the stand-in keeps and exchanges through them. The mutex verbs
// (abandon, drop, restore) break it on purpose, to try Option against a faulty service.
#include <windows.h>

#include <cstddef>
#include <memory>
#include <utility>

#include "common/win32/handles.h"
#include "option/settings/settings_block.h"

namespace tavrin::monitor {

class AreaOwner {
public:
    AreaOwner();  // an empty image; no mapping, no mutex yet
    AreaOwner(const AreaOwner&) = delete;
    AreaOwner& operator=(const AreaOwner&) = delete;

    SettingsBlock& Image() { return *image_; }
    const SettingsBlock& Image() const { return *image_; }
    void ReplaceImage(std::unique_ptr<SettingsBlock> image) { image_ = std::move(image); }

    // The mapping is made anew with `bytes`; false when an old one of the same name is still
    // held open elsewhere, so that the name still means the old mapping.
    bool CreateArea(DWORD bytes);
    // Waits a bounded time, so that a program under test that keeps the mutex shows up as a
    // logged timeout instead of a hung Monitor. True at once while served without a mutex.
    bool Lock();
    void Unlock();
    // Between the image and the view, as much as the view holds; call with the lock held.
    void TakeArea();
    void PutArea();
    bool PublishImage();  // PutArea under the lock

    enum class Claim { Ours, Taken, Failed };
    // Creates the mutex as its first owner, at start: Taken when it exists already, because a
    // device service holds it, or a program still holds it from one that ended.
    Claim ClaimMutex();
    // True when a mapping of the area's name exists already, held by whoever made it.
    static bool AreaExists();

    // Creates the mutex when there is none; false when there is still none.
    bool RestoreMutex();
    // Closes the mutex: the area is served without one.
    void DropMutex();
    // A thread takes the mutex and ends without releasing it; false when it could not take it.
    bool AbandonMutex();

private:
    std::unique_ptr<SettingsBlock> image_;
    FileMappingHandle mapping_;
    MappedView view_;
    std::size_t viewBytes_ = 0;
    MutexHandle mutex_;
    bool locked_ = false;
};

}  // namespace tavrin::monitor
