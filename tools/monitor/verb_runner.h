#pragma once
// What the running stand-in does for each verb, whether it came from a second Monitor.exe or
// from one of its own buttons.
#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "tools/monitor/area_owner.h"
#include "tools/monitor/monitor_command.h"
#include "tools/monitor/monitor_window.h"
#include "tools/monitor/osd_child.h"
#include "tools/monitor/served_folder.h"

namespace tavrin::monitor {

class VerbRunner {
public:
    VerbRunner(AreaOwner& area, const ServedFolder& folder, OsdChild& osd, MonitorWindow& window,
               ReplyDelay& replyDelay)
        : area_(area), folder_(folder), osd_(osd), window_(window), replyDelay_(replyDelay) {}

    // One of the exit codes of monitor_command.h.
    int Run(const VerbCommand& command);

private:
    int SwitchProfile(int profile);
    int ChangeKeyboard(const std::vector<std::pair<DeviceField, int>>& fields);
    // From the file when one is named, otherwise from the folder's files; then `message`.
    int ReplaceImage(const std::u16string& imageFile, UINT message);
    int ShowMessage(const std::u16string& text);
    int ShowMacro(int number, const std::u16string& name);
    int WriteOsdSetting(int colour, int transparency);
    int ReplaceMapping(DWORD bytes);

    AreaOwner& area_;
    const ServedFolder& folder_;
    OsdChild& osd_;
    MonitorWindow& window_;
    ReplyDelay& replyDelay_;
};

}  // namespace tavrin::monitor
