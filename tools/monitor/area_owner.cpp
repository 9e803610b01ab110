#include "tools/monitor/area_owner.h"

#include <algorithm>
#include <cstring>

#include "common/win32/trace.h"
#include "option/device/win32/monitor_names.h"

namespace tavrin::monitor {
namespace {

constexpr DWORD kLockTimeoutMs = 5000;

DWORD WINAPI AbandonThread(void* mutex) {
    // Takes the mutex and ends holding it: the system marks it abandoned.
    const DWORD result = WaitForSingleObject(static_cast<HANDLE>(mutex), kLockTimeoutMs);
    return result == WAIT_OBJECT_0 || result == WAIT_ABANDONED ? 1 : 0;
}

}  // namespace

AreaOwner::AreaOwner() : image_(std::make_unique<SettingsBlock>()) { ClearSettingsBlock(*image_); }

bool AreaOwner::CreateArea(DWORD bytes) {
    view_.Reset();
    mapping_.Reset();
    viewBytes_ = 0;
    mapping_.Reset(
        CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, bytes, kSharedAreaName));
    const DWORD error = GetLastError();
    if (!mapping_) {
        TraceFailure(L"CreateFileMappingW", error);
        return false;
    }
    view_.Reset(MapViewOfFile(mapping_.Get(), FILE_MAP_ALL_ACCESS, 0, 0, bytes));
    if (!view_) {
        TraceFailure(L"MapViewOfFile");
        return false;
    }
    viewBytes_ = bytes;
    return error != ERROR_ALREADY_EXISTS;
}

bool AreaOwner::Lock() {
    if (!mutex_) return true;  // told to serve without a mutex
    const DWORD result = WaitForSingleObject(mutex_.Get(), kLockTimeoutMs);
    if (result == WAIT_ABANDONED) TraceLine(L"Monitor: the mutex was abandoned\n");
    locked_ = result == WAIT_OBJECT_0 || result == WAIT_ABANDONED;
    return locked_;
}

void AreaOwner::Unlock() {
    if (locked_ && mutex_ && !ReleaseMutex(mutex_.Get())) TraceFailure(L"ReleaseMutex");
    locked_ = false;
}

void AreaOwner::TakeArea() {
    if (view_) std::memcpy(image_.get(), view_.Get(), std::min(viewBytes_, sizeof(SettingsBlock)));
}

void AreaOwner::PutArea() {
    if (view_) std::memcpy(view_.Get(), image_.get(), std::min(viewBytes_, sizeof(SettingsBlock)));
}

bool AreaOwner::PublishImage() {
    if (!Lock()) return false;
    PutArea();
    Unlock();
    return true;
}

AreaOwner::Claim AreaOwner::ClaimMutex() {
    mutex_.Reset(CreateMutexW(nullptr, FALSE, kSettingsMutexName));
    const DWORD error = GetLastError();
    if (!mutex_) {
        TraceFailure(L"CreateMutexW", error);
        return Claim::Failed;
    }
    if (error != ERROR_ALREADY_EXISTS) return Claim::Ours;
    mutex_.Reset();
    return Claim::Taken;
}

bool AreaOwner::AreaExists() {
    const FileMappingHandle existing(OpenFileMappingW(FILE_MAP_READ, FALSE, kSharedAreaName));
    return static_cast<bool>(existing);
}

bool AreaOwner::RestoreMutex() {
    if (!mutex_) mutex_.Reset(CreateMutexW(nullptr, FALSE, kSettingsMutexName));
    return static_cast<bool>(mutex_);
}

void AreaOwner::DropMutex() { mutex_.Reset(); }

bool AreaOwner::AbandonMutex() {
    if (!mutex_) return false;
    ThreadHandle thread(CreateThread(nullptr, 0, AbandonThread, mutex_.Get(), 0, nullptr));
    if (!thread) {
        TraceFailure(L"CreateThread");
        return false;
    }
    DWORD took = 0;
    return WaitForSingleObject(thread.Get(), 2 * kLockTimeoutMs) == WAIT_OBJECT_0 &&
           GetExitCodeThread(thread.Get(), &took) && took == 1;
}

}  // namespace tavrin::monitor
