#pragma once
// The OSD.exe the stand-in started, and the requests it posts to OSD, as the device service
// does.
#include <windows.h>

#include <string>

#include "common/win32/handles.h"

namespace tavrin::monitor {

class OsdChild {
public:
    OsdChild() = default;
    OsdChild(const OsdChild&) = delete;
    OsdChild& operator=(const OsdChild&) = delete;

    // Starts FOLDER\OSD.exe in that folder when it is there. It joins a job that ends it when
    // the stand-in ends, however the stand-in ends.
    void Start(const std::wstring& folder);
    // Asks the started OSD.exe to close, and ends it when it does not within 3 s.
    void End();
    // Posts to OSD's hidden window, found by its title, whoever started it.
    void Post(UINT message, WPARAM wParam, LPARAM lParam) const;

private:
    ProcessHandle process_;
    JobHandle job_;
};

}  // namespace tavrin::monitor
