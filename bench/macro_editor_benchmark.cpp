// The macro manager's two costs after every event edit, against writing sequence.dat alone:
// the event list of a full macro with a delay after every event (100 lines), and the commit,
// which copies the buffer into its record, brings every macro key of the five profiles up to
// date and writes the library. The file goes to memory, where the figures are the writer's alone
// and the ratio is the strictest, and to a file in the temporary folder, as the program writes
// it. The program ends with the ratios of the medians (run with --benchmark_repetitions).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "option/keys/assignment_entry.h"
#include "option/macros/macro_editor.h"
#include "option/macros/macro_file.h"
#include "option/settings/text_field.h"
#include "testing/fake_keyboard_hook.h"
#include "testing/fake_language.h"
#include "testing/fake_macro_manager.h"
#include "testing/memory_file_store.h"
#include "testing/table_keyboard_layout.h"

namespace tavrin {
namespace {

const Windows1252Codec kCodec;

enum class Target { Memory, Disk };

const FileStore& StoreOf(Target target) {
    static const testing::MemoryFileStore memory;
    static const PortableFileStore disk;
    return target == Target::Memory ? static_cast<const FileStore&>(memory) : disk;
}

std::filesystem::path PathOf(Target target) {
    if (target == Target::Memory) return "sequence.dat";
    static const std::filesystem::path folder = [] {
        std::filesystem::path p = std::filesystem::temp_directory_path() / "macro_editor_benchmark";
        std::filesystem::create_directories(p);
        return p;
    }();
    return folder / "sequence.dat";
}

constexpr int kLibrarySize = 10;

class IniMacroStore final : public MacroLibraryStore {
public:
    explicit IniMacroStore(const IniFile& file) : file_(file) {}
    void LoadMacroLibrary(MacroLibrary& library) override { tavrin::LoadMacroLibrary(library, file_); }
    void SaveMacroLibrary(MacroLibrary& library) override { tavrin::SaveMacroLibrary(library, file_); }

private:
    const IniFile& file_;
};

// Ten full macros, every event followed by a delay; every entry of all five profiles plays one.
struct Program {
    explicit Program(Target target)
        : working(std::make_unique<SettingsBlock>()), file(PathOf(target), {kCodec, StoreOf(target)}), store(file) {
        ClearSettingsBlock(*working);
        ResetToDefaults(*working, NoLanguage());
        for (int m = 0; m < kLibrarySize; ++m) {
            MacroRecord record{};
            SetText(record.name, u"Macro" + std::u16string(1, static_cast<char16_t>(u'A' + m)));
            for (int i = 0; i < kMaxMacroEvents; ++i) {
                const auto transition = i % 2 == 0 ? KeyTransition::Press : KeyTransition::Release;
                record.events[i] = MacroEvent::Make(static_cast<KeyCode>(4 + i / 2 % 26), transition, 120).value;
            }
            record.eventCount = kMaxMacroEvents;
            record.repeatCount = 1;
            library.Append(record);
        }
        for (ProfileRecord& profile : working->profiles) {
            for (KeyIndex key = 0; key < kEntryCount; ++key) {
                KeyAssignment entry{};
                entry.action = kActionMacro;
                entry.kind = static_cast<std::uint8_t>(AssignmentKind::Macro);
                const MacroRecord& record = library[key % kLibrarySize];
                CopyMacroNameIntoEntry(entry, record);
                entry.count = kMaxMacroEvents;
                std::copy(std::begin(record.events), std::end(record.events), entry.events);
                StoreEntry(profile, key, entry);
            }
        }
        editor = std::make_unique<MacroEditor>(MacroEditorPorts{library, *working, pending, store, hook, clock, us,
                                                                language, memory, view, nullptr});
        editor->FillMacroList();
    }

    MacroLibrary library;
    std::unique_ptr<SettingsBlock> working;
    IniFile file;
    IniMacroStore store;
    KeyAssignment pending{};
    testing::FakeKeyboardHook hook;
    testing::FakeTickClock clock;
    TableKeyboardLayout us = UsLayout();
    NoLanguage language;
    MacroManagerMemory memory;
    testing::FakeMacroManagerView view;
    std::unique_ptr<MacroEditor> editor;
};

void SaveAlone(benchmark::State& state, Target target) {
    Program program(target);
    for (auto _ : state) benchmark::DoNotOptimize(SaveMacroLibrary(program.library, program.file));
}

void Commit(benchmark::State& state, Target target) {
    Program program(target);
    for (auto _ : state) {
        program.editor->CommitBuffer();
        benchmark::DoNotOptimize(program.working->KeyEntryChanged[4][29]);
    }
    state.counters["keys"] = kProfileCount * kEntryCount;
}

void RenderFullList(benchmark::State& state) {
    Program program(Target::Memory);
    for (auto _ : state) {
        program.editor->RenderEventList();
        benchmark::DoNotOptimize(program.view.lines.data());
    }
    state.counters["lines"] = static_cast<double>(program.view.lines.size());
}

BENCHMARK_CAPTURE(SaveAlone, memory, Target::Memory)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Commit, memory, Target::Memory)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SaveAlone, disk, Target::Disk)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Commit, disk, Target::Disk)->Unit(benchmark::kMicrosecond);
BENCHMARK(RenderFullList)->Unit(benchmark::kMicrosecond);

// Keeps each run's time, the median when repetitions were asked for, for the ratios.
class RatioReporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
            times_[run.run_name.str()] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void PrintRatios() const {
        std::printf("\nratios against writing sequence.dat alone (%d macros of 50 events):\n", kLibrarySize);
        const auto ratio = [this](const char* what, const char* name, const char* baseline) {
            const double t = Time(name), base = Time(baseline);
            if (t > 0 && base > 0) std::printf("  %-28s %6.2fx %s\n", what, t / base, baseline);
        };
        ratio("commit, file in memory", "Commit/memory", "SaveAlone/memory");
        ratio("commit, file on disk", "Commit/disk", "SaveAlone/disk");
        ratio("render of 100 lines", "RenderFullList", "SaveAlone/memory");
    }

private:
    double Time(const std::string& name) const {
        const auto it = times_.find(name);
        return it == times_.end() ? 0 : it->second;
    }
    std::map<std::string, double> times_;
};

}  // namespace
}  // namespace tavrin

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    tavrin::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
