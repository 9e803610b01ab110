// Five full profiles (all 30 entries in use) saved and loaded through IniFile and through the
// platform's profile functions, side by side on the same machine and the same content.
//   ini_benchmark.exe [rounds] [--parts]
// --parts also times the pieces of IniFile's save and load alone: reading the file, parsing it,
// the key edits, the key reads, serializing, and replacing the five files together.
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

// Median per round of five files, in milliseconds, of each piece of IniFile's save and load.
void PrintParts(const std::vector<ProfileRecord>& profiles, const std::filesystem::path& folder, int rounds,
                const IniPorts& ports) {
    std::vector<double> read, parse, edit, serialize, replace, keys;
    std::string bytes;
    ProfileRecord loaded;
    std::vector<std::string> saved(kProfileCount);
    std::vector<FileReplacement> files;
    for (int r = 0; r < rounds; ++r) {
        double times[6] = {};
        files.clear();
        for (int i = 0; i < kProfileCount; ++i) {
            const auto path = folder / ("Default" + std::to_string(i) + ".gkp");
            double t = Now();
            ports.store.Read(path, bytes);
            times[0] += Now() - t;
            t = Now();
            IniDocument document = IniDocument::Parse(bytes, ports.codec);
            times[1] += Now() - t;
            t = Now();
            ReadProfileKeys(document, loaded);
            times[5] += Now() - t;
            t = Now();
            WriteProfileKeys(document, profiles[(i + r + 1) % kProfileCount]);
            times[2] += Now() - t;
            t = Now();
            saved[i] = document.Serialize();
            times[3] += Now() - t;
            files.push_back(FileReplacement{path, saved[i]});
        }
        const double t = Now();
        ports.store.ReplaceEach(files);
        times[4] = Now() - t;
        read.push_back(times[0]);
        parse.push_back(times[1]);
        edit.push_back(times[2]);
        serialize.push_back(times[3]);
        replace.push_back(times[4]);
        keys.push_back(times[5]);
    }
    std::printf("IniFile's pieces, five files, median per round (ms): read %.2f, parse %.2f, key reads %.2f, "
                "key edits %.2f, serialize %.2f, replace %.2f\n",
                Median(read) * 1000, Median(parse) * 1000, Median(keys) * 1000, Median(edit) * 1000,
                Median(serialize) * 1000, Median(replace) * 1000);
}

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    const bool parts = argc > 2 && std::strcmp(argv[2], "--parts") == 0;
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

    std::vector<ProfileRecord> round(kProfileCount);
    std::vector<std::filesystem::path> iniPaths;
    for (int i = 0; i < kProfileCount; ++i) iniPaths.push_back(path("ini", i));
    bool saved[kProfileCount];
    Timings ini, platform;
    for (int r = 0; r < rounds; ++r) {
        // Each round stores other content in every file, as an apply after edits does.
        auto record = [&](int i) -> const ProfileRecord& { return profiles[(i + r + 1) % kProfileCount]; };
        for (int i = 0; i < kProfileCount; ++i) round[i] = record(i);
        // All five at once, as the program's save of every setting does.
        double t = Now();
        SaveProfileFiles(round, iniPaths, ports, saved);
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
    if (parts) PrintParts(profiles, folder / "ini", rounds, ports);
    return 0;
}
