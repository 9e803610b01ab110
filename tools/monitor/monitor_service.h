#pragma once
// The running stand-in: serves one folder's image through the shared area, answers Option's
// applies, carries out the verbs and starts OSD.exe. It ties the parts together; each part
// keeps one duty (the folder, the area, the log, the window, the verbs, the OSD it started).
#include <windows.h>

#include <string>

#include "tools/monitor/area_owner.h"
#include "tools/monitor/monitor_command.h"
#include "tools/monitor/monitor_log.h"
#include "tools/monitor/monitor_window.h"
#include "tools/monitor/osd_child.h"
#include "tools/monitor/served_folder.h"
#include "tools/monitor/verb_runner.h"

namespace tavrin::monitor {

class MonitorService final : private MonitorWindowEvents {
public:
    explicit MonitorService(const ServeOptions& options);
    MonitorService(const MonitorService&) = delete;
    MonitorService& operator=(const MonitorService&) = delete;
    ~MonitorService() override;

    // 0 once it serves; otherwise the exit code of a stand-in that cannot start, and
    // Refusal() says why to its user.
    int Start(HINSTANCE instance);
    const std::wstring& Refusal() const { return refusal_; }
    // One of the exit codes of monitor_command.h.
    int RunVerb(const VerbCommand& command) { return verbs_.Run(command); }

private:
    // MonitorWindowEvents
    void OnApply(int applyKind) override;
    int OnVerb(const VerbCommand& command) override { return RunVerb(command); }
    void OnReplyDue() override;
    void OnClosing() override { osd_.End(); }
    int NextLightingMode() const override;

    ServeOptions options_;
    ServedFolder folder_;
    ReplyDelay replyDelay_;
    AreaOwner area_;
    OsdChild osd_;
    MonitorLog log_;
    MonitorWindow window_;
    VerbRunner verbs_;
    std::wstring refusal_;
};

}  // namespace tavrin::monitor
