#include "tools/monitor/monitor_service.h"

#include <string>

#include "common/win32/trace.h"
#include "option/device/device_channel.h"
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
    if (!area_.RestoreMutex()) {
        TraceFailure(L"CreateMutexW");
        return kVerbFailed;
    }
    folder_.FillImage(area_.Image());
    if (!area_.CreateArea(sizeof(SettingsBlock))) {
        TraceLine(L"Monitor: a settings area exists already; another Monitor runs\n");
        return kVerbFailed;
    }
    area_.PublishImage();
    if (!window_.Create(instance)) return kVerbFailed;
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
