#include "option/device/win32/shared_area.h"

#include <cstring>

#include "common/win32/trace.h"
#include "option/device/win32/monitor_names.h"

namespace tavrin {

std::size_t CommittedBytesAt(const void* address) {
    MEMORY_BASIC_INFORMATION info{};
    if (VirtualQuery(address, &info, sizeof info) != sizeof info) {
        TraceFailure(L"VirtualQuery");
        return 0;
    }
    if (info.State != MEM_COMMIT) return 0;
    const auto* base = static_cast<const std::byte*>(info.BaseAddress);
    const auto* at = static_cast<const std::byte*>(address);
    return info.RegionSize - static_cast<std::size_t>(at - base);
}

bool SharedArea::OpenSharedArea() {
    CloseSharedArea();
    mutex_.Reset(OpenMutexW(MUTEX_ALL_ACCESS, FALSE, kSettingsMutexName));
    mapping_.Reset(OpenFileMappingW(FILE_MAP_ALL_ACCESS, FALSE, kSharedAreaName));
    if (!mapping_) return false;
    view_.Reset(MapViewOfFile(mapping_.Get(), FILE_MAP_ALL_ACCESS, 0, 0, 0));
    if (!view_) {
        TraceFailure(L"MapViewOfFile");
    } else if (CommittedBytesAt(view_.Get()) < sizeof(SettingsBlock)) {
        // A short mapping would let a whole-image copy run past the end of the view.
        TraceLine(L"MapViewOfFile: the view is smaller than a settings image\n");
        view_.Reset();
    }
    if (!view_) {
        notices_.ShowNotice(kViewNotMappedNotice);
        return false;
    }
    return true;
}

void SharedArea::CloseSharedArea() {
    view_.Reset();
    mapping_.Reset();
    mutex_.Reset();
}

bool SharedArea::Lock() {
    if (!mutex_) return false;
    const DWORD result = WaitForSingleObject(mutex_.Get(), INFINITE);
    if (result == WAIT_OBJECT_0) return true;
    if (result == WAIT_ABANDONED) {
        TraceLine(L"WaitForSingleObject: the settings mutex was abandoned\n");
        Unlock();
    } else {
        TraceFailure(L"WaitForSingleObject");
    }
    return false;
}

void SharedArea::Unlock() {
    if (!ReleaseMutex(mutex_.Get())) TraceFailure(L"ReleaseMutex");
}

bool SharedArea::ReadSharedSettings(SettingsBlock& destination) {
    if (!view_ || !Lock()) return false;
    std::memcpy(&destination, view_.Get(), sizeof destination);
    Unlock();
    return true;
}

bool SharedArea::WriteSharedSettings(const SettingsBlock& source) {
    if (!view_ || !Lock()) return false;
    std::memcpy(view_.Get(), &source, sizeof source);
    Unlock();
    return true;
}

bool SharedArea::NotifyMonitor(ApplyKind kind) {
    HWND monitor = FindWindowW(nullptr, kMonitorWindowTitle);
    if (!monitor) return false;
    // A post that fails (the window went away meanwhile) brings no answer either, so it counts
    // as no Monitor: the caller must not stay busy waiting for one.
    if (!PostMessageW(monitor, MSG_APPLY_SETTINGS, static_cast<WPARAM>(kind), 0)) {
        TraceFailure(L"PostMessageW");
        return false;
    }
    return true;
}

}  // namespace tavrin
