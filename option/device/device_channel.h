#pragma once
// The device channel as the apply loop sees it: whole settings images into and out of the
// Monitor's shared area, and the notification of the Monitor. The Win32 shell serves it from
// the named mapping and mutex; tests serve it from memory.
#include "option/device/monitor_messages.h"
#include "option/settings/settings_block.h"

namespace tavrin {

class DeviceChannel {
public:
    virtual ~DeviceChannel() = default;
    // Opens the Monitor's mutex and shared area once, at start-up; false when the Monitor is
    // absent or its view cannot be used. Closing releases both.
    virtual bool OpenSharedArea() { return IsOpen(); }
    virtual void CloseSharedArea() {}
    // Whether the shared area was opened (and its view mapped) at start-up.
    virtual bool IsOpen() const = 0;
    // One whole-image copy under one hold of the mutex; false, copying nothing, when there is
    // no view, no mutex, or the wait fails.
    virtual bool ReadSharedSettings(SettingsBlock& destination) = 0;
    virtual bool WriteSharedSettings(const SettingsBlock& source) = 0;
    // Posts the apply message to the Monitor's window; false when no such window exists.
    virtual bool NotifyMonitor(ApplyKind kind) = 0;
};

}  // namespace tavrin
