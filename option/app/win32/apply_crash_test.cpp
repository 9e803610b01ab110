// The real Option.exe ended by TerminateProcess at seeded random moments while an apply writes
// its files. After every kill each file the apply writes holds the whole of its old content or
// the whole of its new one, and Option starts again on what is left.
//   TAVRIN_CRASH_KILLS  the number of kills (default 24; a few hundred for a thorough run)
//   TAVRIN_CRASH_SEED   the seed of the kill moments (default: from the clock)
// Both are printed, with how many kills landed before, during and after the writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "option/app/main_window_model.h"
#include "option/device/win32/monitor_names.h"
#include "option/keys/assignment_entry.h"
#include "option/macros/macro_file.h"
#include "option/settings/config_file.h"
#include "option/settings/profile_files.h"
#include "option/settings/text_field.h"
#include "option/settings/win32/ansi_codec.h"
#include "option/settings/win32/win32_file_store.h"
#include "testing/scratch_folder.h"
#include "testing/settings_files_test_support.h"
#include "testing/win32/option_e2e_support.h"

namespace tavrin {
namespace {

using namespace e2e;
using monitor_testing::StandIn;
using testing::ScratchFolder;
using Clock = std::chrono::steady_clock;

constexpr int kOldCurrent = 1;
constexpr int kNewCurrent = 3;
constexpr std::uint32_t kOldStampTime = 1'000'000'000;
constexpr int kDefaultKills = 24;
// Applies left to finish, each timed from the command to the last write: the kills spread over
// the longest.
constexpr int kTimingRounds = 3;
// Every so many kills, and after the last, Option starts alone on the files the kill left.
constexpr int kStartCheckEvery = 6;
constexpr auto kWriteWait = std::chrono::seconds(10);

// The apply's writes in their order: config.ini (the display block, "CurrentProfile"), the five
// profile files, config.ini (the access stamp), sequence.dat.
constexpr int kWriteCount = 9;
constexpr const char* kWriteNames[kWriteCount] = {"display block", "CurrentProfile", "profile 0",
                                                  "profile 1",     "profile 2",      "profile 3",
                                                  "profile 4",     "access stamp",   "macro file"};

unsigned EnvironmentNumber(const char* name, unsigned fallback) {
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0') return fallback;
    return static_cast<unsigned>(std::strtoul(text, nullptr, 10));
}

std::uint64_t LastWrite(const fs::path& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return 0;
    return static_cast<std::uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32 |
           data.ftLastWriteTime.dwLowDateTime;
}

std::unique_ptr<SettingsBlock> NewBlock() {
    auto block = std::make_unique<SettingsBlock>();
    ClearSettingsBlock(*block);
    return block;
}

// A macro of four events on `key`, through entry `entry`, as the set-macro page leaves it.
void PutMacroOnKey(ProfileRecord& profile, int entry, KeyIndex key, std::u16string_view name) {
    KeyAssignment& slot = profile.MacroKeyInfo[entry];
    std::memset(&slot, 0, sizeof slot);
    slot.key = key;
    slot.action = kActionMacro;
    slot.kind = static_cast<std::uint8_t>(AssignmentKind::Macro);
    slot.libraryIndex = -1;
    SetText(slot.macroName, name);
    for (int i = 0; i < 4; ++i) {
        const auto transition = i % 2 == 0 ? KeyTransition::Press : KeyTransition::Release;
        slot.events[i] = MacroEvent::Make(static_cast<KeyCode>(4 + i / 2 + key % 7), transition,
                                          static_cast<std::uint16_t>(15 * (i + 1)))
                             .value;
    }
    slot.count = 4;
    slot.repeatCount = 2;
    profile.standardkey[key] = CodeOfEntry(entry);
}

// Full profiles of other seeds than the old ones, so that every name and value differs, and two
// keys with macros the old library does not hold: the start-up adds them to sequence.dat.
std::unique_ptr<SettingsBlock> NewImage() {
    auto block = NewBlock();
    for (int i = 0; i < kProfileCount; ++i) tavrin::testing::FillProfile(block->profiles[i], i + 6);
    PutMacroOnKey(block->profiles[0], 0, 10, u"Crash new A");
    PutMacroOnKey(block->profiles[2], 4, 20, u"Crash new B");
    block->CurrentProfile = kNewCurrent;
    return block;
}

std::vector<MacroRecord> Records(const MacroLibrary& library) {
    std::vector<MacroRecord> records;
    for (std::size_t i = 0; i < library.size(); ++i) records.push_back(library[i]);
    return records;
}

bool SameRecords(const std::vector<MacroRecord>& a, const std::vector<MacroRecord>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::memcmp(&a[i], &b[i], sizeof(MacroRecord)) != 0) return false;
    return true;
}

bool SameProfile(const ProfileRecord& a, const ProfileRecord& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// What the apply's files hold, read with the program's own readers.
struct FilesRead {
    std::vector<std::optional<ProfileRecord>> profiles;
    bool configPresent = false;
    int currentProfile = -9;
    bool stampRead = false;
    AccessStamp stamp{};
    // config.ini with the two keys an apply changes put back to their old values: the old file
    // byte for byte, or something in it was lost or half written.
    bool configOtherwiseOld = false;
    bool macrosPresent = false;
    std::vector<MacroRecord> macros;
};

class ApplyCrashTest : public ::testing::Test {
protected:
    void SetUp() override {
        StageProgramFolder(folder.Path());
        StageOldState();
        if (HasFatalFailure()) return;
        for (const fs::path& file : WrittenFiles()) oldBytes[file] = tavrin::testing::ReadAll(file);
        const FilesRead old = Read();
        oldProfiles = old.profiles;
        oldMacros = old.macros;
        ASSERT_EQ(oldMacros.size(), 2u);

        newImage = NewImage();
        imageFile = imageFolder.Path() / L"new.img";
        tavrin::testing::WriteAll(imageFile, std::string_view(reinterpret_cast<const char*>(newImage.get()),
                                                              sizeof(SettingsBlock)));
        StartStandIn();
    }

    SettingsFiles Files() const { return SettingsFiles{folder.Path(), {codec, store}}; }
    fs::path MacroFile() const { return MacroFilePath(folder.Path()); }
    std::vector<fs::path> WrittenFiles() const {
        std::vector<fs::path> files{Files().ConfigPath(), MacroFile()};
        for (int i = 0; i < kProfileCount; ++i) files.push_back(Files().ProfilePath(i));
        return files;
    }

    // Five full profiles, "CurrentProfile", a display block the program can read and so writes
    // back, an old access stamp, the titles of five exports, and a library of two macros.
    void StageOldState() {
        const SettingsFiles files = Files();
        auto old = NewBlock();
        for (int i = 0; i < kProfileCount; ++i) tavrin::testing::FillProfile(old->profiles[i], i);
        old->CurrentProfile = kOldCurrent;
        ASSERT_TRUE(SaveAllSettings(*old, files));
        OsdSettingsRecord display;
        for (std::size_t i = 0; i < display.bytes.size(); ++i)
            display.bytes[i] = static_cast<std::uint8_t>(i * 13 + 5);
        display.loaded = true;
        ASSERT_TRUE(SaveOsdSettings(display, files));
        ASSERT_TRUE(WriteAccessStamp(kOldStampTime, files));
        for (int n = 1; n <= kProfileCount; ++n)
            ASSERT_TRUE(WriteProfileFileName(n, u"Exported " + std::u16string(1, char16_t(u'0' + n)), files));
        MacroLibrary library;
        for (const char16_t* name : {u"Crash old A", u"Crash old B"}) {
            MacroRecord& record = AppendEmptyMacro(library, name);
            record.repeatCount = 3;
            record.eventCount = 2;
            record.events[0] = MacroEvent::Make(0x04, KeyTransition::Press, 40).value;
            record.events[1] = MacroEvent::Make(0x04, KeyTransition::Release, 0).value;
        }
        ASSERT_TRUE(SaveMacroLibrary(library, IniFile(MacroFile(), files.ports)));
    }

    // The old files back, and no temporary of an interrupted save; the count of those found.
    int RestoreOldState() {
        for (const auto& [file, bytes] : oldBytes) tavrin::testing::WriteAll(file, bytes);
        int temporaries = 0;
        for (const fs::path& place : {folder.Path(), folder.Path() / L"config"}) {
            for (const auto& entry : fs::directory_iterator(place)) {
                if (entry.path().wstring().ends_with(L".tmp~")) {
                    ++temporaries;
                    fs::remove(entry.path());
                }
            }
        }
        return temporaries;
    }

    void StartStandIn() {
        standIn.emplace();
        ASSERT_TRUE(standIn->Start(folder.Path()));
    }

    FilesRead Read() const {
        const SettingsFiles files = Files();
        FilesRead read;
        for (int i = 0; i < kProfileCount; ++i) {
            std::string bytes;
            auto& profile = read.profiles.emplace_back();
            if (store.Read(files.ProfilePath(i), bytes) != ReadResult::Read) continue;
            profile.emplace();
            std::memset(&*profile, 0, sizeof(ProfileRecord));
            ReadProfileKeys(IniDocument::Parse(bytes, codec), *profile);
        }
        std::string bytes;
        read.configPresent = store.Read(files.ConfigPath(), bytes) == ReadResult::Read;
        if (read.configPresent) {
            IniDocument config = IniDocument::Parse(bytes, codec);
            read.currentProfile = config.ReadInt(u"Setting", u"CurrentProfile", -9);
            read.stampRead =
                config.ReadStruct(u"HidAccessCode", u"Code", read.stamp.data(), read.stamp.size());
            config.WriteInt(u"Setting", u"CurrentProfile", kOldCurrent);
            const AccessStamp oldStamp = MakeAccessStamp(kOldStampTime);
            config.WriteStruct(u"HidAccessCode", u"Code", oldStamp.data(), oldStamp.size());
            const auto old = oldBytes.find(files.ConfigPath());
            read.configOtherwiseOld = old != oldBytes.end() && config.Serialize() == old->second;
        }
        read.macrosPresent = fs::exists(MacroFile());
        MacroLibrary library;
        LoadMacroLibrary(library, IniFile(MacroFile(), files.ports));
        read.macros = Records(library);
        return read;
    }

    // A stamp of an apply made between `from` and now.
    static bool FreshStamp(const AccessStamp& stamp, std::uint32_t from) {
        const std::uint32_t time =
            stamp[0] | stamp[2] << 8 | stamp[4] << 16 | static_cast<std::uint32_t>(stamp[6]) << 24;
        const std::uint32_t now = SecondsSince1970(std::chrono::system_clock::now());
        return MakeAccessStamp(time) == stamp && time + 2 >= from && time <= now + 2;
    }

    // Checks every file after a kill (or a finished apply) and says which of the apply's
    // writes had been made. `configBefore` and `macrosBefore` are the files' write times just
    // before the apply began: the display block and the macro file are written with the
    // content they already had.
    std::array<bool, kWriteCount> Check(std::uint32_t from, std::uint64_t configBefore,
                                        std::uint64_t macrosBefore) {
        const FilesRead now = Read();
        std::array<bool, kWriteCount> done{};
        EXPECT_TRUE(now.configPresent) << "config.ini is missing";
        EXPECT_TRUE(now.configOtherwiseOld)
            << "config.ini lost or changed more than the keys an apply writes";
        EXPECT_TRUE(now.currentProfile == kOldCurrent || now.currentProfile == kNewCurrent)
            << "CurrentProfile " << now.currentProfile;
        EXPECT_TRUE(now.stampRead) << "the access stamp cannot be read";
        const bool stampOld = now.stamp == MakeAccessStamp(kOldStampTime);
        const bool stampNew = now.stampRead && FreshStamp(now.stamp, from);
        EXPECT_TRUE(stampOld || stampNew) << "the access stamp is neither the old one nor this apply's";
        done[0] = LastWrite(Files().ConfigPath()) != configBefore;
        done[1] = now.currentProfile == kNewCurrent;
        for (int i = 0; i < kProfileCount; ++i) {
            const auto& profile = now.profiles[i];
            if (!profile) {
                ADD_FAILURE() << "profile file " << i << " is missing";
                continue;
            }
            const bool isOld = SameProfile(*profile, *oldProfiles[i]);
            const bool isNew = SameProfile(*profile, *newProfiles[i]);
            EXPECT_TRUE(isOld || isNew) << "profile file " << i << " is neither the old nor the new profile";
            done[2 + i] = isNew;
        }
        done[7] = stampNew;
        // The start-up already saved the library with the keys' macros; the apply saves it
        // again unchanged, so only that content is right.
        EXPECT_TRUE(now.macrosPresent) << "sequence.dat is missing";
        EXPECT_TRUE(SameRecords(now.macros, newMacros))
            << "sequence.dat holds " << now.macros.size() << " readable macros, not the library of "
            << newMacros.size();
        done[8] = LastWrite(MacroFile()) != macrosBefore;
        const auto firstUndone = std::find(done.begin(), done.end(), false);
        EXPECT_TRUE(std::find(firstUndone, done.end(), true) == done.end())
            << "the writes were not made in order";
        return done;
    }

    // Option started on the stand-in's new image, its start-up finished.
    HWND StartOption() {
        if (!option.Start(folder.Path())) return nullptr;
        HWND window = option.WaitWindow(kOptionWindowTitle);
        if (window) WaitForInputIdle(option.Process(), 5000);
        return window;
    }
    HWND ApplyButton(HWND window) const {
        return ChildAt(window, SkinButton(folder.Path(), kMainSkin, main_key::kApply));
    }
    void PostApply(HWND window) {
        PostMessageW(window, WM_COMMAND, MAKEWPARAM(MainControlId(main_key::kApply), BN_CLICKED),
                     reinterpret_cast<LPARAM>(ApplyButton(window)));
    }
    // One round's start: the old files, the new image in the stand-in (which also takes over a
    // mutex that a kill abandoned), and Option on it.
    HWND BeginRound() {
        temporariesLeft += RestoreOldState();
        EXPECT_EQ(standIn->Verb({u"reload", imageFile.u16string()}), 0);
        return StartOption();
    }
    void Kill() {
        TerminateProcess(option.Process(), 1);
        WaitForSingleObject(option.Process(), 10000);
        option.End();
    }

    AnsiCodePageCodec codec;
    Win32FileStore store;
    ScratchFolder folder, imageFolder;
    fs::path imageFile;
    std::unique_ptr<SettingsBlock> newImage;
    std::map<fs::path, std::string> oldBytes;
    std::vector<std::optional<ProfileRecord>> oldProfiles, newProfiles;
    std::vector<MacroRecord> oldMacros, newMacros;
    std::optional<StandIn> standIn;
    OptionProcess option;
    int temporariesLeft = 0;
};

TEST_F(ApplyCrashTest, EveryFileHoldsItsOldOrItsNewContentAfterAKillInsideTheSave) {
    const unsigned kills = EnvironmentNumber("TAVRIN_CRASH_KILLS", kDefaultKills);
    const unsigned seed =
        EnvironmentNumber("TAVRIN_CRASH_SEED",
                          static_cast<unsigned>(std::chrono::system_clock::now().time_since_epoch().count()));
    std::printf("apply crash test: seed %u, %u kills (TAVRIN_CRASH_SEED, TAVRIN_CRASH_KILLS)\n", seed, kills);

    // The new content: one apply by a real click on Apply, left to finish.
    {
        const std::uint32_t from = SecondsSince1970(std::chrono::system_clock::now());
        HWND window = BeginRound();
        ASSERT_NE(window, nullptr);
        const std::uint64_t configBefore = LastWrite(Files().ConfigPath());
        const std::uint64_t macrosBefore = LastWrite(MacroFile());
        const FilesRead started = Read();
        newMacros = started.macros;
        ASSERT_EQ(newMacros.size(), oldMacros.size() + 2) << "the start-up did not add the keys' macros";
        ClickButton(window, SkinButton(folder.Path(), kMainSkin, main_key::kApply));
        const auto end = Clock::now() + kWriteWait;
        while (LastWrite(MacroFile()) == macrosBefore && Clock::now() < end) Sleep(10);
        ASSERT_NE(LastWrite(MacroFile()), macrosBefore) << "the apply did not save the macro library";
        HWND apply = ApplyButton(window);
        while (!IsWindowEnabled(apply) && Clock::now() < end) Sleep(10);
        ASSERT_TRUE(IsWindowEnabled(apply)) << "the apply did not end";
        const FilesRead applied = Read();
        newProfiles = applied.profiles;
        for (int i = 0; i < kProfileCount; ++i) {
            ASSERT_TRUE(newProfiles[i].has_value()) << i;
            EXPECT_FALSE(SameProfile(*newProfiles[i], *oldProfiles[i]))
                << "profile file " << i << " did not change";
            EXPECT_EQ(TextIn(newProfiles[i]->ProFileName), TextIn(newImage->profiles[i].ProFileName)) << i;
            EXPECT_EQ(TextIn(newProfiles[i]->GameFile), TextIn(newImage->profiles[i].GameFile)) << i;
        }
        EXPECT_EQ(applied.currentProfile, kNewCurrent);
        EXPECT_TRUE(FreshStamp(applied.stamp, from));
        const auto done = Check(from, configBefore, macrosBefore);
        EXPECT_EQ(std::count(done.begin(), done.end(), true), kWriteCount);
        Kill();
    }
    ASSERT_FALSE(HasFailure());

    // The window of the writes, from the posted command that the kill rounds use: a click goes
    // through the pointer and the button's own timing, too loose to aim a kill with.
    double firstMs = 0, lastMs = 0, spanMs = 0;
    for (int round = 0; round < kTimingRounds; ++round) {
        const std::uint32_t from = SecondsSince1970(std::chrono::system_clock::now());
        HWND window = BeginRound();
        ASSERT_NE(window, nullptr);
        const std::uint64_t configBefore = LastWrite(Files().ConfigPath());
        const std::uint64_t macrosBefore = LastWrite(MacroFile());
        std::optional<double> first, last;
        const auto start = Clock::now();
        PostApply(window);
        while (!last && Clock::now() < start + kWriteWait) {
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            if (!first && LastWrite(Files().ConfigPath()) != configBefore) first = ms;
            if (LastWrite(MacroFile()) != macrosBefore) last = ms;
        }
        ASSERT_TRUE(first && last) << "the apply's writes did not happen";
        std::printf("timing round %d: first write after %.1f ms, last after %.1f ms\n", round, *first, *last);
        firstMs = std::max(firstMs, *first);
        lastMs = std::max(lastMs, *last);
        spanMs = std::max(spanMs, *last - *first);
        const auto done = Check(from, configBefore, macrosBefore);
        EXPECT_EQ(std::count(done.begin(), done.end(), true), kWriteCount);
        Kill();
    }
    ASSERT_FALSE(HasFailure());
    // A kill before the first write tests nothing, and the first write's moment wanders from
    // apply to apply by more than the window is long: so each kill round waits until it sees the
    // first write land, then kills within the measured time from there to the last write.
    // config.ini is written twice more after that first write, so its replacement is still
    // interrupted by kills.
    const auto spread = std::chrono::microseconds(static_cast<long long>(spanMs * 1000));
    std::printf(
        "writes from %.1f to %.1f ms after the command at the latest; kills spread over 0 .. %.1f ms "
        "after the first write is seen\n",
        firstMs, lastMs, spanMs);

    std::mt19937 random(seed);
    std::uniform_int_distribution<long long> delays(0, spread.count());
    int before = 0, during = 0, after = 0, startChecks = 0;
    std::array<int, kWriteCount + 1> byWrites{};
    for (unsigned round = 0; round < kills; ++round) {
        const auto delay = std::chrono::microseconds(delays(random));
        SCOPED_TRACE("kill " + std::to_string(round) + " at " + std::to_string(delay.count()) +
                     " us after the first write, seed " + std::to_string(seed));
        const std::uint32_t from = SecondsSince1970(std::chrono::system_clock::now());
        HWND shown = BeginRound();
        ASSERT_NE(shown, nullptr);
        const std::uint64_t configBefore = LastWrite(Files().ConfigPath());
        const std::uint64_t macrosBefore = LastWrite(MacroFile());
        const auto start = Clock::now();
        PostApply(shown);
        while (LastWrite(Files().ConfigPath()) == configBefore && Clock::now() - start < kWriteWait) {}
        const auto firstSeen = Clock::now();
        while (Clock::now() - firstSeen < delay) {}
        Kill();
        const auto done = Check(from, configBefore, macrosBefore);
        const int made = static_cast<int>(std::count(done.begin(), done.end(), true));
        ++byWrites[made];
        (made == 0 ? before : made == kWriteCount ? after : during) += 1;
        ASSERT_FALSE(HasFailure()) << (made == 0
                                           ? std::string("before the first write")
                                           : std::string("after the write of the ") + kWriteNames[made - 1]);

        if ((round + 1) % kStartCheckEvery == 0 || round + 1 == kills) {
            // Alone, so that it loads the files the kill left rather than the stand-in's image.
            standIn.reset();
            EXPECT_NE(StartOption(), nullptr) << "Option did not start on the files a kill left";
            Kill();
            ++startChecks;
            StartStandIn();
            ASSERT_FALSE(HasFailure());
        }
    }

    std::printf("kills: %d before the writes, %d during, %d after\n", before, during, after);
    std::printf("writes made at the kill:");
    for (int made = 0; made <= kWriteCount; ++made) std::printf(" %d:%d", made, byWrites[made]);
    std::printf(
        "\n(1 = the display block, 2 = CurrentProfile, 3..7 = profiles 0..4, 8 = access stamp, 9 = macro "
        "file)\n");
    std::printf("starts on the files a kill left: %d, each showed its window\n", startChecks);
    std::printf("temporaries of interrupted saves found and removed: %d\n", temporariesLeft);
    std::fflush(stdout);
}

}  // namespace
}  // namespace tavrin
