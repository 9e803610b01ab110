// Five full profiles (all 30 entries in use) saved and loaded through IniFile and through the
// platform's profile functions, side by side on the same machine and the same content.
//   ini_benchmark.exe [rounds]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "bench/win32/benchmark_timing.h"
#include "option/settings/profile_files.h"
#include "option/settings/win32/ansi_codec.h"
#include "option/settings/win32/win32_file_store.h"
#include "testing/settings_files_test_support.h"
#include "testing/win32/platform_profile.h"

namespace {

using namespace tavrin;

using benchmark::Median;
using benchmark::Now;

struct Timings {
    std::vector<double> save, load;
};

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    const AnsiCodePageCodec codec;
    const Win32FileStore store;
    const IniPorts ports{codec, store};
    testing::ScratchFolder folder;
    std::filesystem::create_directories(folder / "ini");
    std::filesystem::create_directories(folder / "platform");

    std::vector<ProfileRecord> profiles(kProfileCount);
    for (int i = 0; i < kProfileCount; ++i) testing::FillProfile(profiles[i], i);
    std::vector<ProfileRecord> loaded(kProfileCount);
    auto path = [&](const char* side, int i) {
        return folder / side / ("Default" + std::to_string(i) + ".gkp");
    };
    // Both sides start from Unicode files, which the platform keeps Unicode, so that names in
    // every script survive on both; one untimed round creates every key.
    for (int i = 0; i < kProfileCount; ++i) {
        testing::WriteAll(path("ini", i), "\xFF\xFE");
        testing::WriteAll(path("platform", i), "\xFF\xFE");
        SaveProfileFile(profiles[i], path("ini", i), ports);
        SaveProfileWithPlatform(profiles[i], path("platform", i));
    }

    Timings ini, platform;
    for (int r = 0; r < rounds; ++r) {
        // Each round stores other content in every file, as an apply after edits does.
        auto record = [&](int i) -> const ProfileRecord& { return profiles[(i + r + 1) % kProfileCount]; };
        double t = Now();
        for (int i = 0; i < kProfileCount; ++i) SaveProfileFile(record(i), path("ini", i), ports);
        ini.save.push_back(Now() - t);
        t = Now();
        for (int i = 0; i < kProfileCount; ++i) LoadProfileFile(loaded[i], path("ini", i), ports);
        ini.load.push_back(Now() - t);

        t = Now();
        for (int i = 0; i < kProfileCount; ++i) SaveProfileWithPlatform(record(i), path("platform", i));
        platform.save.push_back(Now() - t);
        t = Now();
        for (int i = 0; i < kProfileCount; ++i) LoadProfileWithPlatform(loaded[i], path("platform", i));
        platform.load.push_back(Now() - t);
    }

    std::vector<double> iniTotal, platformTotal;
    for (int r = 0; r < rounds; ++r) {
        iniTotal.push_back(ini.save[r] + ini.load[r]);
        platformTotal.push_back(platform.save[r] + platform.load[r]);
    }
    const double iniMs = Median(iniTotal) * 1000, platformMs = Median(platformTotal) * 1000;
    std::printf("five full profiles, %d rounds, median per round (ms)\n", rounds);
    std::printf("%-10s %10s %10s %10s\n", "", "save", "load", "total");
    std::printf("%-10s %10.2f %10.2f %10.2f\n", "IniFile", Median(ini.save) * 1000, Median(ini.load) * 1000,
                iniMs);
    std::printf("%-10s %10.2f %10.2f %10.2f\n", "platform", Median(platform.save) * 1000,
                Median(platform.load) * 1000, platformMs);
    std::printf("ratio IniFile / platform: save %.4f, load %.4f, total %.4f (%.1f times faster)\n",
                Median(ini.save) / Median(platform.save), Median(ini.load) / Median(platform.load),
                iniMs / platformMs, platformMs / iniMs);
    return 0;
}
