#pragma once
// The device channel over the Monitor's named file mapping and mutex. The mutex and the area
// are opened once, while the main window initialises; a Monitor started later is not picked
// up. Every copy is one whole SettingsBlock under one hold of the mutex.
#include <windows.h>

#include <cstddef>

#include "common/win32/handles.h"
#include "option/device/device_channel.h"
#include "option/device/notice_port.h"

namespace tavrin {

class SharedArea final : public DeviceChannel {
public:
    explicit SharedArea(NoticePort& notices) : notices_(notices) {}

    // Opens the Monitor's mutex (without creating it; it stays null when there is none), then
    // the mapping, and maps a view of it. No mapping: false, silently. A view that cannot be
    // mapped, or one too small for a whole SettingsBlock: the notice, false, and the mapping
    // handle is kept.
    bool OpenSharedArea() override;
    // Unmaps the view, closes the mapping and the mutex.
    void CloseSharedArea() override;

    bool IsOpen() const override { return static_cast<bool>(view_); }
    bool ReadSharedSettings(SettingsBlock& destination) override;
    bool WriteSharedSettings(const SettingsBlock& source) override;
    bool NotifyMonitor(ApplyKind kind) override;

    bool HasMapping() const { return static_cast<bool>(mapping_); }
    bool HasMutex() const { return static_cast<bool>(mutex_); }

private:
    // Waits for the mutex; true when this thread now holds it normally. An abandoned mutex
    // hands ownership to us with a view that its last owner may have left half written, so
    // the ownership is given back and the wait counts as failed.
    bool Lock();
    void Unlock();

    NoticePort& notices_;
    FileMappingHandle mapping_;
    MappedView view_;
    MutexHandle mutex_;
};

// The bytes that the committed pages from `address` on cover; VirtualQuery reports whole
// pages, so this is the view's size rounded up to the page size.
std::size_t CommittedBytesAt(const void* address);

}  // namespace tavrin
