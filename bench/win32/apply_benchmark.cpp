// One Apply of five full profiles (all 30 entries in use) with the Monitor stand-in running,
// against saving the same five profile files and "CurrentProfile" alone, side by side, round by
// round. A measurement, not a test.
//   apply_benchmark.exe [rounds]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/win32/benchmark_timing.h"
#include "option/app/win32/option_services.h"
#include "option/settings/config_file.h"
#include "testing/scratch_folder.h"
#include "testing/settings_files_test_support.h"
#include "testing/win32/monitor_test_support.h"

namespace {

using namespace tavrin;
using namespace tavrin::monitor_testing;

using benchmark::Median;
using benchmark::Now;

class QuietView final : public SessionView {
public:
    void RefreshAll() override {}
    void EnterBusy() override {}
    void LeaveBusy() override {}
};

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    RecordingWindow window(kOptionWindowTitle);
    testing::ScratchFolder optionFolder, monitorFolder, aloneFolder;
    std::filesystem::create_directories(optionFolder.Path() / "config");
    std::filesystem::create_directories(aloneFolder.Path() / "config");
    StandIn standIn;
    if (!standIn.Start(monitorFolder.Path())) {
        std::fprintf(stderr, "the Monitor stand-in did not start\n");
        return 1;
    }
    QuietView view;
    OptionServices services(optionFolder.Path().wstring() + L"\\", view);
    Session& session = services.GetSession();
    session.Start();
    SettingsBlock& working = services.State().WorkingSettings();
    for (int i = 0; i < kProfileCount; ++i) testing::FillProfile(working.profiles[i], i);
    working.CurrentProfile = 0;
    session.Apply(ApplyKind::Edits);  // untimed: every file and key exists from here on
    window.WaitFor(MSG_APPLY_DONE);

    const AnsiCodePageCodec codec;
    const Win32FileStore store;
    const SettingsFiles alone{aloneFolder.Path(), {codec, store}};
    std::vector<double> apply, save;
    for (int round = 0; round < rounds; ++round) {
        for (ProfileRecord& p : working.profiles) p.LtTimeout = 10 + round;
        double start = Now();
        session.Apply(ApplyKind::Edits);
        apply.push_back(Now() - start);
        if (!window.WaitFor(MSG_APPLY_DONE)) std::fprintf(stderr, "no answer in round %d\n", round);
        services.GetSession().OnMonitorMessage(MSG_APPLY_DONE);

        start = Now();
        SaveAllSettings(working, alone);
        save.push_back(Now() - start);
    }
    const double a = Median(apply) * 1000, s = Median(save) * 1000;
    std::printf("rounds: %d\n", rounds);
    std::printf("Apply with the stand-in (median): %.2f ms\n", a);
    std::printf("the same files saved alone (median): %.2f ms\n", s);
    std::printf("ratio Apply / files alone: %.2f\n", a / s);
    session.Shutdown();
    return 0;
}
