#include "option/macros/macro_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>

#include "option/settings/text_field.h"
#include "testing/settings_files_test_support.h"

namespace tavrin {
namespace {

using testing::ReadAll;
using testing::ScratchFolder;
using testing::WriteAll;

// A store whose replace always fails, as on a full disk or a read-only folder.
class FailingStore final : public FileStore {
public:
    ReadResult Read(const std::filesystem::path& path, std::string& out) const override {
        return real.Read(path, out);
    }
    bool Replace(const std::filesystem::path&, std::string_view) const override { return false; }
    RenameResult Rename(const std::filesystem::path& from, const std::filesystem::path& to) const override {
        return real.Rename(from, to);
    }
    PortableFileStore real;
};

// Files in memory, some of which exist but cannot be read (locked, or no right to read them).
class MemoryStore final : public FileStore {
public:
    struct File {
        std::string bytes;
        bool readable = true;
        bool operator==(const File&) const = default;
    };
    ReadResult Read(const std::filesystem::path& path, std::string& out) const override {
        out.clear();
        const auto it = files.find(path);
        if (it == files.end()) return ReadResult::Missing;
        if (!it->second.readable) return ReadResult::Unreadable;
        out = it->second.bytes;
        return ReadResult::Read;
    }
    bool Replace(const std::filesystem::path& target, std::string_view bytes) const override {
        files[target] = File{std::string(bytes), true};
        return true;
    }
    RenameResult Rename(const std::filesystem::path& from, const std::filesystem::path& to) const override {
        const auto it = files.find(from);
        if (it == files.end() || !renames) return RenameResult::Failed;
        if (files.count(to) != 0) return RenameResult::TargetExists;
        files[to] = it->second;
        files.erase(from);
        return RenameResult::Renamed;
    }
    mutable std::map<std::filesystem::path, File> files;
    bool renames = true;
};

class MacroFileTest : public ::testing::Test {
protected:
    IniFile File(const FileStore& s) const { return IniFile(MacroFilePath(folder.Path()), {codec, s}); }
    IniFile File() const { return File(store); }
    static MacroRecord Record(std::u16string_view name, int events) {
        MacroRecord r{};
        SetText(r.name, name);
        r.repeatCount = events + 1;
        r.eventCount = events;
        for (int i = 0; i < events; ++i)
            r.events[i] = MacroEvent::Make(static_cast<KeyCode>(4 + i), KeyTransition::Press, 10).value;
        return r;
    }

    ScratchFolder folder;
    Windows1252Codec codec;
    PortableFileStore store;
    MacroLibrary library;
};

TEST_F(MacroFileTest, AnEmptyLibraryIsTheSingleKeyNumber) {
    ASSERT_TRUE(SaveMacroLibrary(library, File()));
    EXPECT_EQ(ReadAll(MacroFilePath(folder.Path())), "[Macros]\r\nnumber=0\r\n");
    library.Append(Record(u"stale", 1));
    LoadMacroLibrary(library, File());
    EXPECT_TRUE(library.empty());
}

TEST_F(MacroFileTest, SavedLibraryLoadsBackByteForByteAndHoldsNothingElse) {
    for (int i = 0; i < 5; ++i)
        library.Append(Record(u"Macro " + std::u16string(1, char16_t(u'A' + i)), i * 10));
    ASSERT_TRUE(SaveMacroLibrary(library, File()));
    library.RemoveMacroAt(4);
    library.RemoveMacroAt(3);
    ASSERT_TRUE(SaveMacroLibrary(library, File()));
    const std::string text = ReadAll(MacroFilePath(folder.Path()));
    EXPECT_EQ(text.find("\r\n3="), std::string::npos);  // no record of the larger library is left
    EXPECT_EQ(text.find("\r\n4="), std::string::npos);

    MacroLibrary loaded;
    LoadMacroLibrary(loaded, File());
    ASSERT_EQ(loaded.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(std::memcmp(&loaded[i], &library[i], sizeof(MacroRecord)), 0);
}

TEST_F(MacroFileTest, AFailedSaveKeepsTheOldFile) {
    library.Append(Record(u"kept", 3));
    ASSERT_TRUE(SaveMacroLibrary(library, File()));
    const std::string before = ReadAll(MacroFilePath(folder.Path()));
    library.FreeMacroLibrary();
    FailingStore failing;
    EXPECT_FALSE(SaveMacroLibrary(library, File(failing)));
    EXPECT_EQ(ReadAll(MacroFilePath(folder.Path())), before);
}

TEST_F(MacroFileTest, DamagedFilesLoadWhatCanBeRead) {
    library.Append(Record(u"first", 1));
    library.Append(Record(u"second", 2));
    library.Append(Record(u"third", 3));
    ASSERT_TRUE(SaveMacroLibrary(library, File()));
    std::string text = ReadAll(MacroFilePath(folder.Path()));

    struct Case {
        const char* what;
        std::string content;
        std::vector<std::u16string> names;
    } cases[] = {
        {"missing file", "", {}},
        {"no count", "[Macros]\r\n0=00\r\n", {}},
        {"negative count", "[Macros]\r\nnumber=-3\r\n", {}},
        {"bad checksum in the middle",
         [&] {
             std::string t = text;
             const std::size_t at = t.find("\r\n1=") + 4;
             t[at] = t[at] == '0' ? '1' : '0';
             return t;
         }(),
         {u"first", u"third"}},
        {"count larger than the file",
         [&] {
             std::string t = text;
             t.replace(t.find("number=3"), 8, "number=2147483647");
             return t;
         }(),
         {u"first", u"second", u"third"}},
        {"a record past a gap, far into a count",
         [&] {
             std::string t = text;
             t.replace(t.find("number=3"), 8, "number=2000000000");
             t.replace(t.find("\r\n2="), 4, "\r\n1999999999=");
             return t;
         }(),
         {u"first", u"second", u"third"}},
        {"a position past what 32 bits hold, which must not wrap onto record 0",
         [&] {
             std::string t = text;
             t.replace(t.find("number=3"), 8, "number=2000000000");
             t.replace(t.find("\r\n2="), 4, "\r\n4294967296=");
             return t;
         }(),
         {u"first", u"second"}},
        {"a position spelled otherwise",
         [&] {
             std::string t = text;
             t.replace(t.find("\r\n1="), 4, "\r\n01=");
             return t;
         }(),
         {u"first", u"third"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(MacroFilePath(folder.Path()));
        if (!c.content.empty()) WriteAll(MacroFilePath(folder.Path()), c.content);
        MacroLibrary loaded;
        LoadMacroLibrary(loaded, File());
        ASSERT_EQ(loaded.size(), c.names.size());
        for (std::size_t i = 0; i < c.names.size(); ++i) EXPECT_EQ(TextIn(loaded[i].name), c.names[i]);
    }
}

// Start-up loads the library and saves it at once: a file from which the load leaves anything
// out must not be replaced by the shorter library. It is kept under a name of its own, and
// whatever can be read is still loaded.
TEST_F(MacroFileTest, AFileTheLoadLeavesAnythingOutOfIsMovedAsideBeforeTheSave) {
    library.Append(Record(u"first", 1));
    library.Append(Record(u"second", 2));
    ASSERT_TRUE(SaveMacroLibrary(library, File()));
    const std::string text = ReadAll(MacroFilePath(folder.Path()));
    const auto changed = [&text](const std::string& from, const std::string& to) {
        std::string t = text;
        t.replace(t.find(from), from.size(), to);
        return t;
    };
    std::string badSums = text;
    for (const char* key : {"\r\n0=", "\r\n1="}) {
        const std::size_t at = badSums.find(key) + 4;
        badSums[at] = badSums[at] == '0' ? '1' : '0';
    }
    std::string noise(64 * 1024, '\0');
    std::uint32_t seed = 17;
    for (char& c : noise) {
        seed = seed * 1103515245u + 12345u;
        c = static_cast<char>(seed >> 24);
    }
    const std::filesystem::path path = MacroFilePath(folder.Path());
    std::filesystem::path aside = path;
    aside += ".unreadable";
    struct Case {
        const char* what;
        MemoryStore::File file;
        std::vector<std::u16string> loaded;
        bool movedAside;
    } cases[] = {
        {"a file that cannot be read", {text, false}, {}, true},
        {"a count whose records all have a bad sum", {badSums, true}, {}, true},
        {"a count without records", {"[Macros]\r\nnumber=2\r\n", true}, {}, true},
        {"a file cut in the second record", {text.substr(0, text.find("\r\n1=") + 300), true}, {u"first"}, true},
        {"the section name with a zero byte in it", {changed("[Macros]", std::string("[Mac\0ros]", 9)), true},
         {}, true},
        {"the key number misspelt", {changed("number=", "nubmer="), true}, {u"first", u"second"}, true},
        {"a count larger than the records", {changed("number=2", "number=3"), true}, {u"first", u"second"}, true},
        {"a count smaller than the records", {changed("number=2", "number=1"), true}, {u"first", u"second"}, true},
        {"a negative count before records", {changed("number=2", "number=-2"), true}, {u"first", u"second"},
         true},
        {"a key that is no position", {text + "x=1\r\n", true}, {u"first", u"second"}, true},
        {"64 KB of random bytes", {noise, true}, {}, true},
        {"a library of no macros", {"[Macros]\r\nnumber=0\r\n", true}, {}, false},
        {"an empty file", {"\r\n", true}, {}, false},
        {"a whole file", {text, true}, {u"first", u"second"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryStore memory;
        memory.files[path] = c.file;
        MacroLibrary loaded;
        EXPECT_EQ(LoadMacroLibrary(loaded, File(memory)),
                  c.movedAside ? MacroFileLoad::KeptAside : MacroFileLoad::Whole);
        ASSERT_EQ(loaded.size(), c.loaded.size());
        for (std::size_t i = 0; i < c.loaded.size(); ++i) EXPECT_EQ(TextIn(loaded[i].name), c.loaded[i]);
        ASSERT_TRUE(SaveMacroLibrary(loaded, File(memory)));
        if (c.movedAside) {
            ASSERT_EQ(memory.files.count(aside), 1u);
            EXPECT_EQ(memory.files[aside], c.file);
            EXPECT_EQ(memory.files.size(), 2u);
        } else {
            EXPECT_EQ(memory.files.size(), 1u);
        }
        MacroLibrary again;  // what the save wrote is whole
        EXPECT_EQ(LoadMacroLibrary(again, File(memory)), MacroFileLoad::Whole);
        EXPECT_EQ(again.size(), c.loaded.size());
    }
    // A missing file is an empty library, and nothing is moved.
    MemoryStore memory;
    EXPECT_EQ(LoadMacroLibrary(library, File(memory)), MacroFileLoad::Missing);
    EXPECT_TRUE(library.empty());
    EXPECT_TRUE(memory.files.empty());
}

// Another program holds the file while Option starts (a virus scanner, a backup, a sync
// client): it can be neither read nor renamed. Once it can be read, its macros join the ones
// made or imported meanwhile.
TEST_F(MacroFileTest, AHeldFileIsTakenInOnceItCanBeRead) {
    library.Append(Record(u"first", 1));
    library.Append(Record(u"second", 2));
    ASSERT_TRUE(SaveMacroLibrary(library, File()));
    const std::string text = ReadAll(MacroFilePath(folder.Path()));
    const std::filesystem::path path = MacroFilePath(folder.Path());
    std::filesystem::path aside = path;
    aside += ".unreadable";

    MemoryStore memory;
    memory.files[path] = {text, false};
    memory.renames = false;
    MacroLibrary loaded;
    EXPECT_EQ(LoadMacroLibrary(loaded, File(memory)), MacroFileLoad::Held);
    EXPECT_TRUE(loaded.empty());
    loaded.Append(Record(u" SECOND ", 5));  // imported from a key meanwhile
    loaded.Append(Record(u"made meanwhile", 0));
    EXPECT_EQ(TakeInMacroFile(loaded, File(memory)), MacroFileLoad::Held);
    EXPECT_EQ(loaded.size(), 2u);

    memory.files[path].readable = true;
    EXPECT_EQ(TakeInMacroFile(loaded, File(memory)), MacroFileLoad::Whole);
    ASSERT_EQ(loaded.size(), 3u);
    EXPECT_EQ(TextIn(loaded[0].name), u" SECOND ");
    EXPECT_EQ(loaded[0].eventCount, 5);  // the key's copy wins, as the import pass has it
    EXPECT_EQ(TextIn(loaded[1].name), u"made meanwhile");
    EXPECT_EQ(TextIn(loaded[2].name), u"first");
    EXPECT_EQ(memory.files.count(aside), 0u);

    // Readable but damaged, and renamed at last: what can be read comes in, the file is kept.
    const std::string cut = text.substr(0, text.find("\r\n1=") + 300);
    memory.files[path] = {cut, true};
    EXPECT_EQ(TakeInMacroFile(loaded, File(memory)), MacroFileLoad::Held);
    memory.renames = true;
    MacroLibrary fresh;
    EXPECT_EQ(TakeInMacroFile(fresh, File(memory)), MacroFileLoad::KeptAside);
    ASSERT_EQ(fresh.size(), 1u);
    EXPECT_EQ(TextIn(fresh[0].name), u"first");
    EXPECT_EQ(memory.files[aside].bytes, cut);
}

// A file of hundreds of megabytes ended the program at every start: it is now unreadable, so
// the file is moved aside like a damaged one. Its bytes are a hole of the file system.
TEST_F(MacroFileTest, AFileAboveTheSizeLimitIsUnreadableAndMovedAside) {
    const std::filesystem::path path = MacroFilePath(folder.Path());
    std::filesystem::create_directories(path.parent_path());
    std::filesystem::path aside = path;
    aside += ".unreadable";
    for (const std::uint64_t size : {kMaxStoredFileBytes, kMaxStoredFileBytes + 1, std::uint64_t{300} << 20}) {
        SCOPED_TRACE(size);
        WriteAll(path, "");
        std::filesystem::resize_file(path, size);
        std::string bytes;
        if (size <= kMaxStoredFileBytes) {
            EXPECT_EQ(store.Read(path, bytes), ReadResult::Read);
            EXPECT_EQ(bytes.size(), size);
            continue;
        }
        EXPECT_EQ(store.Read(path, bytes), ReadResult::Unreadable);
        EXPECT_TRUE(bytes.empty());
        MacroLibrary loaded;
        EXPECT_EQ(LoadMacroLibrary(loaded, File()), MacroFileLoad::KeptAside);
        EXPECT_FALSE(std::filesystem::exists(path));
        EXPECT_EQ(std::filesystem::file_size(aside), size);
        std::filesystem::remove(aside);
    }
}

TEST_F(MacroFileTest, AFileMovedAsideKeepsTheOnesMovedAsideBefore) {
    const std::filesystem::path path = MacroFilePath(folder.Path());
    MemoryStore memory;
    auto named = [&path](const char* suffix) {
        std::filesystem::path p = path;
        p += suffix;
        return p;
    };
    memory.files[named(".unreadable")] = {"first damaged file", false};
    memory.files[named(".unreadable.1")] = {"second damaged file", true};
    memory.files[path] = {"[Macros]\r\nnumber=7\r\n", true};
    LoadMacroLibrary(library, File(memory));
    EXPECT_EQ(memory.files.count(path), 0u);
    EXPECT_EQ(memory.files[named(".unreadable")].bytes, "first damaged file");
    EXPECT_EQ(memory.files[named(".unreadable.1")].bytes, "second damaged file");
    EXPECT_EQ(memory.files[named(".unreadable.2")].bytes, "[Macros]\r\nnumber=7\r\n");

    // A rename that fails leaves the file where it is, and the library empty.
    memory.renames = false;
    memory.files[path] = {"locked", false};
    library.Append(Record(u"stale", 1));
    EXPECT_EQ(LoadMacroLibrary(library, File(memory)), MacroFileLoad::Held);
    EXPECT_TRUE(library.empty());
    EXPECT_EQ(memory.files[path].bytes, "locked");
    EXPECT_EQ(memory.files.size(), 4u);
}

TEST_F(MacroFileTest, AnUnterminatedNameIsTerminatedOnLoad) {
    MacroRecord r = Record(u"", 0);
    std::fill(std::begin(r.name), std::end(r.name), u'z');
    library.Append(r);
    ASSERT_TRUE(SaveMacroLibrary(library, File()));
    MacroLibrary loaded;
    LoadMacroLibrary(loaded, File());
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(TextIn(loaded[0].name).size(), std::size_t(kMacroRecordNameUnits - 1));
}

TEST_F(MacroFileTest, AddEmptyMacroSavesAtOnce) {
    AddEmptyMacro(library, u"New", File());
    MacroLibrary loaded;
    LoadMacroLibrary(loaded, File());
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(TextIn(loaded[0].name), u"New");
    EXPECT_EQ(loaded[0].repeatCount, 0);
}

}  // namespace
}  // namespace tavrin
