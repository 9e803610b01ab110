// Loading config\sequence.dat: a damaged file (a huge "number" over many keys that hold no
// record) against a well-formed file of the same size, and against parsing the damaged file
// alone. The file comes from memory, so the figures are the reader's and not the disk's. The
// program ends with the ratios; a reader that stays linear keeps them near one at every size.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "option/macros/macro_file.h"
#include "option/settings/text_field.h"

namespace tavrin {
namespace {

// Serves one file's bytes and keeps what is written, without touching the disk.
class MemoryStore final : public FileStore {
public:
    explicit MemoryStore(std::string bytes = {}) : bytes_(std::move(bytes)) {}
    ReadResult Read(const std::filesystem::path&, std::string& out) const override {
        out = bytes_;
        return ReadResult::Read;
    }
    bool Replace(const std::filesystem::path&, std::string_view bytes) const override {
        bytes_.assign(bytes);
        return true;
    }
    // A damaged file is moved aside by its load; the next load finds another copy of it.
    RenameResult Rename(const std::filesystem::path&, const std::filesystem::path&) const override {
        return RenameResult::Renamed;
    }
    const std::string& Bytes() const { return bytes_; }

private:
    mutable std::string bytes_;
};

const Windows1252Codec kCodec;
const std::filesystem::path kPath = "sequence.dat";  // no folder: the save creates none

constexpr const char* kHostileHead = "[Macros]\r\nnumber=2147483647\r\n";

// Keys that name no record, one short line each, until the file has `size` bytes.
std::string ManyKeys(std::size_t size) {
    std::string bytes = kHostileHead;
    char line[32];
    for (unsigned i = 0; bytes.size() < size; ++i) {
        std::snprintf(line, sizeof line, "x%07u=0\r\n", i);
        bytes += line;
    }
    return bytes;
}

// Record keys with values that are no record.
std::string BrokenRecords(std::size_t size) {
    std::string bytes = kHostileHead;
    for (unsigned i = 0; bytes.size() < size; ++i) bytes += std::to_string(i) + "=00\r\n";
    return bytes;
}

// What the program itself writes: as many whole records as `size` bytes hold.
std::string WellFormed(std::size_t size) {
    MacroLibrary library;
    MacroRecord record{};
    for (int i = 0; i < kMaxMacroEvents; ++i) record.events[i] = 0x00640104u + static_cast<unsigned>(i);
    record.eventCount = kMaxMacroEvents;
    record.repeatCount = 1;
    const std::size_t recordLine = 2 * sizeof(MacroRecord) + 2 + 10;
    for (std::size_t i = 0; (i + 1) * recordLine < size; ++i) {
        SetText(record.name, u"Macro " + std::u16string(1, static_cast<char16_t>(u'A' + i % 26)));
        library.Append(record);
    }
    const MemoryStore store;
    SaveMacroLibrary(library, IniFile(kPath, {kCodec, store}));
    return store.Bytes();
}

void Load(benchmark::State& state, std::string (*fixture)(std::size_t)) {
    const MemoryStore store(fixture(static_cast<std::size_t>(state.range(0))));
    const IniFile file(kPath, {kCodec, store});
    MacroLibrary library;
    for (auto _ : state) {
        LoadMacroLibrary(library, file);
        benchmark::DoNotOptimize(library.size());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * store.Bytes().size()));
    state.counters["records"] = static_cast<double>(library.size());
}

void ParseAlone(benchmark::State& state) {
    const std::string bytes = ManyKeys(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        IniDocument document = IniDocument::Parse(bytes, kCodec);
        benchmark::DoNotOptimize(document);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

constexpr std::int64_t kSizes[] = {64 << 10, 256 << 10, 1 << 20};

void Sizes(benchmark::internal::Benchmark* b) {
    for (const std::int64_t size : kSizes) b->Arg(size);
    b->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(Load, well_formed, WellFormed)->Apply(Sizes);
BENCHMARK_CAPTURE(Load, many_keys, ManyKeys)->Apply(Sizes);
BENCHMARK_CAPTURE(Load, broken_records, BrokenRecords)->Apply(Sizes);
BENCHMARK(ParseAlone)->Apply(Sizes);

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
        std::printf("\nratios (damaged file against its baseline, same size):\n");
        for (const std::int64_t size : kSizes) {
            for (const char* hostile : {"Load/many_keys", "Load/broken_records"}) {
                const double t = Time(hostile, size);
                const double wellFormed = Time("Load/well_formed", size);
                const double parse = Time("ParseAlone", size);
                if (t <= 0 || wellFormed <= 0 || parse <= 0) continue;
                std::printf("  %-20s %8lld bytes: %7.2fx well-formed load, %7.2fx parse alone\n", hostile + 5,
                            static_cast<long long>(size), t / wellFormed, t / parse);
            }
        }
    }

private:
    // Built by appending, which GCC 12's -Wrestrict does not misread.
    double Time(const char* family, std::int64_t size) const {
        std::string name(family);
        name.append("/").append(std::to_string(size));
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
