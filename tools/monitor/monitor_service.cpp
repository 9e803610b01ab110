#include "tools/monitor/monitor_service.h"

#include <string>

#include "common/win32/trace.h"
#include "option/device/device_channel.h"
#include "option/device/win32/monitor_names.h"
#include "tools/monitor/option_window.h"

namespace tavrin::monitor {

MonitorService::MonitorService(const ServeOptions& options)
    : options_(options),
      folder_(options.folder),
      replyDelay_(options.replyDelay),
      log_(folder_.File(L"monitor.log")),
      window_(*this),
      verbs_(area_, folder_, osd_, window_, replyDelay_) {}

MonitorService::~MonitorService() {
    // Asked to close, rather than ended with its job.
    osd_.End();
}

int MonitorService::Start(HINSTANCE instance) {
    // A second owner of the area would serve an image of its own, which Option and the device
    // service would each take for the one: the stand-in never shares them.
    constexpr wchar_t kRunsAlready[] =
        L" exists already: a device service runs (the keyboard's own or another simulator), or a "
        L"program still holds it from one that ended. Close it, or close Option and OSD and start "
        L"the simulator again.";
    switch (area_.ClaimMutex()) {
    case AreaOwner::Claim::Ours: break;
    case AreaOwner::Claim::Taken:
        refusal_ = std::wstring(L"The device simulator does not start: the settings mutex ") +
                   kSettingsMutexName + kRunsAlready;
        return kVerbFailed;
    case AreaOwner::Claim::Failed:
        refusal_ = L"The device simulator does not start: the settings mutex could not be created.";
        return kVerbFailed;
    }
    if (AreaOwner::AreaExists()) {
        refusal_ = std::wstring(L"The device simulator does not start: the shared settings area ") +
                   kSharedAreaName + kRunsAlready;
        return kVerbFailed;
    }
    folder_.FillImage(area_.Image());
    if (!area_.CreateArea(sizeof(SettingsBlock))) {
        refusal_ = L"The device simulator does not start: the shared settings area could not be created.";
        return kVerbFailed;
    }
    area_.PublishImage();
    if (!window_.Create(instance)) {
        refusal_ = L"The device simulator does not start: its window could not be created.";
        return kVerbFailed;
    }
    window_.ShowStatus(L"Serving " + folder_.Path());
    window_.Show();
    if (options_.startOsd) osd_.Start(folder_.Path());
    return 0;
}

void MonitorService::OnApply(int applyKind) {
    if (!area_.Lock()) {
        log_.AppendMutexTimeout(applyKind);
        window_.ShowStatus(L"apply: the mutex could not be taken");
        return;
    }
    area_.TakeArea();
    area_.Unlock();
    const std::string line = log_.AppendApply(applyKind, area_.Image());
    window_.ShowStatus(std::wstring(line.begin(), line.end()));
    if (!replyDelay_) return;
    if (*replyDelay_ == 0) {
        PostToOption(MSG_APPLY_DONE);
    } else {
        window_.StartReplyTimer(*replyDelay_);
    }
}

void MonitorService::OnReplyDue() { PostToOption(MSG_APPLY_DONE); }

int MonitorService::NextLightingMode() const {
    const SettingsBlock& image = area_.Image();
    if (image.CurrentProfile < 0 || image.CurrentProfile >= kProfileCount) return 0;
    return (image.profiles[image.CurrentProfile].LtSwitch + 1) % 7;
}

}  // namespace tavrin::monitor
