#include "option/device/session.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "lan/string_numbers.h"
#include "option/device/folder_settings_store.h"
#include "option/keys/assignment_entry.h"
#include "option/macros/macro_file.h"
#include "option/settings/profile_files.h"
#include "option/settings/text_field.h"
#include "testing/fake_language.h"
#include "testing/memory_file_store.h"
#include "testing/settings_files_test_support.h"

namespace tavrin {
namespace {

using ::testing::ElementsAre;

using Log = std::vector<std::string>;

class FakeChannel final : public DeviceChannel {
public:
    explicit FakeChannel(Log& log) : log_(log), area(std::make_unique<SettingsBlock>()) {
        ClearSettingsBlock(*area);
        ResetToDefaults(*area, NoLanguage());
    }
    bool OpenSharedArea() override { return open = present; }
    void CloseSharedArea() override {
        log_.push_back("close");
        open = false;
    }
    bool IsOpen() const override { return open; }
    bool ReadSharedSettings(SettingsBlock& destination) override {
        if (!open || !mutex) return false;
        destination = *area;
        return true;
    }
    bool WriteSharedSettings(const SettingsBlock& source) override {
        log_.push_back("write");
        if (!open || !mutex) return false;
        *area = source;
        return true;
    }
    bool NotifyMonitor(ApplyKind kind) override {
        log_.push_back("notify " + std::to_string(static_cast<unsigned>(kind)));
        if (monitorWindow) kinds.push_back(kind);
        return monitorWindow;
    }

    bool present = true, mutex = true, monitorWindow = true, open = false;
    std::vector<ApplyKind> kinds;
    Log& log_;
    std::unique_ptr<SettingsBlock> area;
};

// Keeps "files" in memory; the real files have their own tests.
class FakeFiles final : public SettingsStore {
public:
    explicit FakeFiles(Log& log) : log_(log), block(std::make_unique<SettingsBlock>()) {
        ClearSettingsBlock(*block);
        ResetToDefaults(*block, NoLanguage());
        SetText(block->profiles[0].ProFileName, u"From files");
        block->CurrentProfile = 1;
    }
    void LoadAllSettings(SettingsBlock& b) override {
        log_.push_back("load files");
        b = *block;
    }
    void SaveAllSettings(const SettingsBlock& b) override {
        log_.push_back("save files");
        *block = b;
    }
    void LoadOsdSettings(OsdSettingsRecord& r) override {
        log_.push_back("load osd");
        r.loaded = true;
    }
    void SaveOsdSettings(const OsdSettingsRecord&) override { log_.push_back("save osd"); }
    void WriteAccessStamp(std::uint32_t t) override { log_.push_back("stamp " + std::to_string(t)); }
    void LoadMacroLibrary(MacroLibrary&) override { log_.push_back("load macros"); }
    bool ExportProfile(const SettingsBlock&, const std::filesystem::path&) override { return false; }
    bool ImportProfile(SettingsBlock&, const std::filesystem::path&) override { return false; }
    void SaveMacroLibrary(MacroLibrary& l) override {
        log_.push_back("save macros");
        savedMacroCount = l.size();
    }
    Log& log_;
    std::unique_ptr<SettingsBlock> block;
    std::size_t savedMacroCount = 0;
};

class FakeView final : public SessionView {
public:
    explicit FakeView(Log& log) : log_(log) {}
    void RefreshAll() override { log_.push_back("refresh"); }
    void EnterBusy() override { log_.push_back("busy"); }
    void LeaveBusy() override { log_.push_back("idle"); }
    void ShowNotice(std::u16string_view text) override {
        log_.push_back("notice");
        notices.emplace_back(text);
    }
    Log& log_;
    std::vector<std::u16string> notices;
};

class FixedClock final : public Clock {
public:
    std::uint32_t SecondsSince1970() const override { return 1700000000u; }
};

class SessionTest : public ::testing::Test {
protected:
    SessionTest()
        : channel(log), files(log), view(log), session(state, channel, files, view, clock, language) {}

    bool TailZeroExceptImported(const SettingsBlock& b) {
        SettingsBlock copy = b;
        std::memset(copy.ProfileImported, 0, sizeof copy.ProfileImported);
        const auto* bytes = reinterpret_cast<const unsigned char*>(&copy);
        for (std::size_t i = kSettingsTailOffset; i < sizeof copy; ++i) {
            if (bytes[i]) return false;
        }
        return true;
    }
    static KeyAssignment MacroEntry(std::u16string_view name) {
        KeyAssignment e{};
        e.action = kActionMacro;
        e.kind = static_cast<std::uint8_t>(AssignmentKind::Macro);
        SetText(e.macroName, name);
        e.count = 1;
        e.events[0] = MacroEvent::Make(4, KeyTransition::Press, 0).value;
        return e;
    }

    Log log;
    ProgramState state;
    FakeChannel channel;
    FakeFiles files;
    FakeView view;
    FixedClock clock;
    NoLanguage language;
    Session session;
};

TEST_F(SessionTest, StartWithMonitorTakesTheAreaWithClearedFlags) {
    MarkAllChanged(*channel.area);
    SetText(channel.area->profiles[2].ProFileName, u"From Monitor");
    StoreEntry(channel.area->profiles[2], 45, MacroEntry(u"Fire"));
    session.Start();
    EXPECT_THAT(log, ElementsAre("load macros", "load osd", "save macros", "refresh"));
    EXPECT_EQ(TextIn(state.SavedSettings().profiles[2].ProFileName), u"From Monitor");
    EXPECT_TRUE(TailZeroExceptImported(state.SavedSettings()));
    EXPECT_EQ(std::memcmp(&state.SavedSettings(), &state.WorkingSettings(), sizeof(SettingsBlock)), 0);
    ASSERT_EQ(state.Macros().size(), 1u);  // imported from the key
    EXPECT_EQ(files.savedMacroCount, 1u);
}

TEST_F(SessionTest, StartWithoutAReadableAreaLoadsTheFiles) {
    struct Case {
        const char* what;
        bool present, mutex;
    } cases[] = {{"no Monitor", false, true}, {"mutex missing or abandoned", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        channel.present = c.present;
        channel.mutex = c.mutex;
        session.Start();
        EXPECT_EQ(log.front(), "load files");
        EXPECT_EQ(TextIn(state.WorkingSettings().profiles[0].ProFileName), u"From files");
        EXPECT_EQ(state.WorkingSettings().CurrentProfile, 1);
    }
}

TEST_F(SessionTest, ApplyRunsItsStepsInOrderAndStaysBusyUntilTheMonitorAnswers) {
    session.Start();
    log.clear();
    session.Apply(ApplyKind::Edits);
    EXPECT_THAT(log, ElementsAre("busy", "write", "save osd", "notify 0", "save files", "stamp 1700000000",
                                 "save macros"));
    EXPECT_TRUE(session.Busy());
    EXPECT_TRUE(TailZeroExceptImported(*channel.area));  // nothing was edited
    session.OnApplyDone();
    EXPECT_EQ(log.back(), "idle");
    EXPECT_FALSE(session.Busy());
}

TEST_F(SessionTest, WithoutAMonitorWindowApplyEndsTheBusyStateAtOnce) {
    channel.present = false;
    channel.monitorWindow = false;
    session.Start();
    session.Apply(ApplyKind::Edits);
    EXPECT_EQ(log.back(), "idle");
    EXPECT_FALSE(session.Busy());
    EXPECT_TRUE(channel.kinds.empty());
}

TEST_F(SessionTest, SwitchingProfileAndApplyingTellsTheMonitorAndTheFiles) {
    session.Start();
    session.SelectProfile(3);
    session.SelectProfile(9);  // ignored
    session.Apply(ApplyKind::Edits);
    EXPECT_EQ(channel.area->CurrentProfileChanged, 1);
    EXPECT_EQ(channel.area->CurrentProfile, 3);
    EXPECT_EQ(files.block->CurrentProfile, 3);
    EXPECT_EQ(state.SavedSettings().CurrentProfile, 3);
    EXPECT_TRUE(TailZeroExceptImported(state.WorkingSettings()));
}

TEST_F(SessionTest, ResetSendsKindOneWithEveryFlagAndLeavesDefaultFiles) {
    session.Start();
    state.WorkingSettings().CurrentProfile = 4;
    state.WorkingSettings().profiles[4].standardkey[45] = 0;
    session.ResetAllProfiles();
    ASSERT_EQ(channel.kinds, std::vector<ApplyKind>{ApplyKind::AfterReset});
    const SettingsBlock& sent = *channel.area;
    EXPECT_EQ(sent.CurrentProfile, 0);
    for (int p = 0; p < kProfileCount; ++p) {
        EXPECT_EQ(sent.LightingChanged[p], 1);
        EXPECT_EQ(sent.StandardKeysChanged[p], 1);
        EXPECT_EQ(sent.ReservedChanged[p], 1);
        EXPECT_EQ(sent.KeyEntryChanged[p][31], 1);
    }
    EXPECT_EQ(sent.CurrentProfileChanged, 1);
    EXPECT_EQ(files.block->profiles[4].standardkey[45], DefaultKeyTable[45]);
    EXPECT_EQ(TextIn(files.block->profiles[0].ProFileName), u" #1");
    EXPECT_TRUE(TailZeroExceptImported(state.SavedSettings()));
}

TEST_F(SessionTest, DeviceChangeTakesOnlyTheKeyboardsValuesAndKeepsEdits) {
    session.Start();
    SettingsBlock& working = state.WorkingSettings();
    working.CurrentProfile = 0;
    StorePlainCode(working.profiles[2], 45, 20);  // an unapplied key assignment
    working.ProfileImported[2] = 1;
    channel.area->CurrentProfile = 2;
    ProfileRecord& device = channel.area->profiles[2];
    device.LtSwitch = 7;
    device.LtControl = 8;
    device.LtPulsation = 9;
    device.ColorOptions[0] = 5;
    device.ModifyKey[2] = 0;
    device.ModifyKey[3] = 0;
    device.DeviceStatus = 42;
    device.LtTimeout = 99;  // not the keyboard's to change
    device.standardkey[46] = 0;
    session.OnDeviceChanged();
    const ProfileRecord& p = working.profiles[2];
    EXPECT_EQ(working.CurrentProfile, 2);
    EXPECT_EQ(p.standardkey[45], 20);
    EXPECT_EQ(p.standardkey[46], DefaultKeyTable[46]);
    EXPECT_EQ(p.LtTimeout, 15);
    EXPECT_EQ(p.LtSwitch, 7);
    EXPECT_EQ(p.LtControl, 8);
    EXPECT_EQ(p.LtPulsation, 9);
    EXPECT_EQ(p.ColorOptions[0], 5);
    EXPECT_EQ(p.ModifyKey[2], 0);
    EXPECT_EQ(p.ModifyKey[3], 0);
    EXPECT_EQ(p.DeviceStatus, 42);
    EXPECT_EQ(working.ProfileImported[2], 0);
}

TEST_F(SessionTest, SettingsChangedDropsEditsAndReloadAlsoClearsFlagsAndImportsMacros) {
    session.Start();
    StorePlainCode(state.WorkingSettings().profiles[0], 45, 20);
    channel.area->PollingChanged[1] = 1;
    session.OnSettingsChanged();
    EXPECT_EQ(state.WorkingSettings().profiles[0].standardkey[45], DefaultKeyTable[45]);
    EXPECT_EQ(state.SavedSettings().PollingChanged[1], 1);

    StoreEntry(channel.area->profiles[1], 30, MacroEntry(u"Dash"));
    session.OnSettingsReload();
    EXPECT_EQ(state.SavedSettings().PollingChanged[1], 0);
    EXPECT_EQ(state.WorkingSettings().PollingChanged[1], 0);
    ASSERT_EQ(state.Macros().size(), 1u);
    EXPECT_EQ(log.back(), "save macros");
}

TEST_F(SessionTest, KeysADeleteRevertedAreForgottenWhenTheImageIsReplaced) {
    session.Start();
    struct Case {
        const char* what;
        void (*replace)(Session&);
        bool forgotten;
    };
    const Case cases[] = {
        {"settings reloaded", [](Session& s) { s.OnSettingsReload(); }, true},
        {"settings changed", [](Session& s) { s.OnSettingsChanged(); }, true},
        {"all profiles reset", [](Session& s) { s.ResetAllProfiles(); }, true},
        {"the device's own values", [](Session& s) { s.OnDeviceChanged(); }, false},
        {"another profile shown", [](Session& s) { s.SelectProfile(2); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        state.MacroManager().revertedKeys.assign(1, RevertedMacroKey{1, 0, 30, MacroEntry(u"Dash")});
        c.replace(session);
        EXPECT_EQ(state.MacroManager().revertedKeys.empty(), c.forgotten);
        session.OnApplyDone();
    }
}

// A program of its own for each row of a table, whose view notes what it shows.
class ShowingView final : public SessionView {
public:
    ShowingView(Log& log, const ProgramState& state) : log_(log), state_(state) {}
    void RefreshAll() override {
        const ProfileRecord& shown = state_.WorkingSettings().profiles[0];
        std::string name;
        for (const char16_t unit : TextIn(shown.ProFileName)) name += static_cast<char>(unit);
        log_.push_back("refresh " + name + " " + std::to_string(shown.LtSwitch));
    }
    void EnterBusy() override { log_.push_back("busy"); }
    void LeaveBusy() override { log_.push_back("idle"); }

private:
    Log& log_;
    const ProgramState& state_;
};

struct SmallProgram {
    Log log;
    ProgramState state;
    FakeChannel channel{log};
    FakeFiles files{log};
    ShowingView view{log, state};
    FixedClock clock;
    NoLanguage language;
    Session session{state, channel, files, view, clock, language};
};

TEST(SessionMessageTest, EachOfTheMonitorsMessagesRunsItsOwnHandlerAndNoOtherIsTaken) {
    struct Row {
        const char* what;
        unsigned message;
        bool handled;
        Log seen;                         // what the files and the view were asked, in order
        std::u16string_view workingName;  // profile 0 of the working image afterwards
        std::int32_t pollingFlag;         // a change flag of the saved image afterwards
        bool busy;                        // still waiting for the Monitor's answer
    };
    const Row rows[] = {
        {"settings reload", MSG_SETTINGS_RELOAD, true, {"refresh After 7", "save macros"}, u"After", 0, true},
        {"settings changed", MSG_SETTINGS_CHANGED, true, {"refresh After 7"}, u"After", 1, true},
        {"apply done", MSG_APPLY_DONE, true, {"idle"}, u"Before", 0, false},
        {"device changed", MSG_DEVICE_CHANGED, true, {"refresh Before 7"}, u"Before", 1, true},
        {"accepted and ignored", MSG_MONITOR_IGNORED, true, {}, u"Before", 0, true},
        {"below the Monitor's", MSG_SETTINGS_RELOAD - 1, false, {}, u"Before", 0, true},
        {"above the Monitor's", MSG_MONITOR_IGNORED + 1, false, {}, u"Before", 0, true},
        {"Option's own apply", MSG_APPLY_SETTINGS, false, {}, u"Before", 0, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        auto program = std::make_unique<SmallProgram>();
        SettingsBlock& area = *program->channel.area;
        SetText(area.profiles[0].ProFileName, u"Before");
        area.profiles[0].LtSwitch = 3;
        program->session.Start();
        program->session.Apply(ApplyKind::Edits);
        // What the Monitor changed before it posted.
        SetText(area.profiles[0].ProFileName, u"After");
        area.profiles[0].LtSwitch = 7;
        area.PollingChanged[1] = 1;
        program->log.clear();

        EXPECT_EQ(program->session.OnMonitorMessage(row.message), row.handled);
        EXPECT_EQ(program->log, row.seen);
        const ProgramState& state = program->state;
        EXPECT_EQ(TextIn(state.WorkingSettings().profiles[0].ProFileName), row.workingName);
        EXPECT_EQ(state.SavedSettings().PollingChanged[1], row.pollingFlag);
        EXPECT_EQ(program->session.Busy(), row.busy);
    }
}

// What Apply would carry: any edit of a record, a switch of profile or an import counts until an
// apply takes it or the edit is undone; the change flags alone count for nothing.
TEST_F(SessionTest, EditsCountAsUnappliedUntilAppliedOrUndone) {
    session.Start();
    EXPECT_FALSE(EditsUnapplied(state.SavedSettings(), state.WorkingSettings())) << "after the start";
    struct Case {
        const char* what;
        void (*edit)(SettingsBlock&);
        void (*undo)(SettingsBlock&);
    };
    const Case cases[] = {
        {"a rename", [](SettingsBlock& b) { SetText(b.profiles[4].ProFileName, u"Racing"); },
         [](SettingsBlock& b) { SetText(b.profiles[4].ProFileName, u"Profile #5"); }},
        {"a colour", [](SettingsBlock& b) { b.profiles[0].FColor[7] ^= 1; },
         [](SettingsBlock& b) { b.profiles[0].FColor[7] ^= 1; }},
        {"the last field", [](SettingsBlock& b) { b.profiles[4].DeviceStatus ^= 1; },
         [](SettingsBlock& b) { b.profiles[4].DeviceStatus ^= 1; }},
        {"another profile", [](SettingsBlock& b) { b.CurrentProfile = 3; },
         [](SettingsBlock& b) { b.CurrentProfile = 1; }},
        {"an import", [](SettingsBlock& b) { b.ProfileImported[2] = 1; },
         [](SettingsBlock& b) { b.ProfileImported[2] = 0; }},
    };
    for (SettingsBlock* image : {&state.SavedSettings(), &state.WorkingSettings()}) {
        SetText(image->profiles[4].ProFileName, u"Profile #5");
        image->CurrentProfile = 1;
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.edit(state.WorkingSettings());
        EXPECT_TRUE(EditsUnapplied(state.SavedSettings(), state.WorkingSettings()));
        c.undo(state.WorkingSettings());
        EXPECT_FALSE(EditsUnapplied(state.SavedSettings(), state.WorkingSettings())) << "undone";
        c.edit(state.WorkingSettings());
        ASSERT_TRUE(session.Apply(ApplyKind::Edits));
        EXPECT_FALSE(EditsUnapplied(state.SavedSettings(), state.WorkingSettings())) << "applied";
        c.undo(state.WorkingSettings());
        ASSERT_TRUE(session.Apply(ApplyKind::Edits));
    }
    // Flags that a failed apply left behind say nothing the records do not.
    MarkAllChanged(state.WorkingSettings());
    EXPECT_FALSE(EditsUnapplied(state.SavedSettings(), state.WorkingSettings()));
}

// A stored current profile that no page can show becomes the first one in the working image at
// the start: that is no edit of the user's, but choosing another profile is.
TEST_F(SessionTest, TheFirstProfileInPlaceOfAnUnusableStoredOneIsNoEdit) {
    channel.present = false;
    files.block->CurrentProfile = -1;
    session.Start();
    ASSERT_EQ(state.SavedSettings().CurrentProfile, -1);
    ASSERT_EQ(state.WorkingSettings().CurrentProfile, 0);
    EXPECT_FALSE(EditsUnapplied(state.SavedSettings(), state.WorkingSettings()));
    session.SelectProfile(2);
    EXPECT_TRUE(EditsUnapplied(state.SavedSettings(), state.WorkingSettings()));
}

TEST_F(SessionTest, AFailedReadKeepsTheImagesAsTheyWere) {
    session.Start();
    channel.mutex = false;
    SetText(channel.area->profiles[0].ProFileName, u"unreachable");
    session.OnSettingsChanged();
    session.OnDeviceChanged();
    EXPECT_NE(TextIn(state.WorkingSettings().profiles[0].ProFileName), u"unreachable");
}

TEST_F(SessionTest, HostileImagesAreMadeSafeAtIntake) {
    SettingsBlock& area = *channel.area;
    area.CurrentProfile = 7;
    std::fill(std::begin(area.profiles[1].ProFileName), std::end(area.profiles[1].ProFileName), u'x');
    area.profiles[1].TotalMacro = 99;
    StoreEntry(area.profiles[1], 10, MacroEntry(u"a"));
    StoreEntry(area.profiles[1], 11, MacroEntry(u"b"));
    area.profiles[3].TotalMacro = -4;
    session.Start();
    const SettingsBlock& working = state.WorkingSettings();
    EXPECT_EQ(working.CurrentProfile, 0);
    EXPECT_EQ(state.SavedSettings().CurrentProfile, 7);
    EXPECT_EQ(working.profiles[1].TotalMacro, 2);
    EXPECT_EQ(working.profiles[3].TotalMacro, 0);
    EXPECT_EQ(TextIn(working.profiles[1].ProFileName).size(), std::size_t(kProfileNameUnits - 1));
    session.Apply(ApplyKind::Edits);
    EXPECT_EQ(channel.area->CurrentProfileChanged, 1);  // the Monitor learns of the repair
    EXPECT_EQ(channel.area->CurrentProfile, 0);
}

TEST_F(SessionTest, ShutdownReleasesTheAreaAndSavesThenFreesTheLibrary) {
    session.Start();
    AppendEmptyMacro(state.Macros(), u"kept");
    log.clear();
    session.Shutdown();
    EXPECT_THAT(log, ElementsAre("close", "save macros"));
    EXPECT_EQ(files.savedMacroCount, 1u);
    EXPECT_TRUE(state.Macros().empty());
}

// The same loop over real files in a scratch program folder.
class SessionFilesTest : public ::testing::Test {
protected:
    SessionFilesTest()
        : channel(log),
          view(log),
          store(SettingsFiles{folder.Path(), {codec, fileStore}}, language),
          session(state, channel, store, view, clock, language) {
        channel.present = false;
        channel.monitorWindow = false;
    }
    std::string Config() const { return testing::ReadAll(folder / "config.ini"); }
    std::unique_ptr<ProfileRecord> LoadProfile(int i) const {
        auto record = std::make_unique<ProfileRecord>();
        std::memset(record.get(), 0, sizeof(ProfileRecord));
        LoadProfileFile(*record, store.Files().ProfilePath(i), {codec, fileStore});
        return record;
    }

    Log log;
    testing::ScratchFolder folder;
    Windows1252Codec codec;
    PortableFileStore fileStore;
    const FakeLanguage language{{1040, u"Profile"}};
    ProgramState state;
    FakeChannel channel;
    FakeView view;
    FixedClock clock;
    FolderSettingsStore store;
    Session session;
};

TEST_F(SessionFilesTest, FirstStartGivesFiveDefaultProfilesAndClosingWritesNoSettings) {
    session.Start();
    for (int i = 0; i < kProfileCount; ++i) {
        EXPECT_EQ(TextIn(state.WorkingSettings().profiles[i].ProFileName),
                  u"Profile #" + std::u16string(1, char16_t(u'1' + i)));
    }
    EXPECT_EQ(state.SavedSettings().CurrentProfile, -1);
    EXPECT_EQ(state.WorkingSettings().CurrentProfile, 0);
    EXPECT_TRUE(std::filesystem::exists(MacroFilePath(folder.Path())));
    session.SelectProfile(2);
    session.Shutdown();
    EXPECT_FALSE(std::filesystem::exists(folder / "config.ini"));
    EXPECT_FALSE(std::filesystem::exists(store.Files().ProfilePath(0)));
}

TEST_F(SessionFilesTest, ApplyAfterSwitchingWritesTheProfileAndTheStamp) {
    session.Start();
    session.SelectProfile(3);
    SetText(state.WorkingSettings().profiles[3].ProFileName, u"Racing");
    session.Apply(ApplyKind::Edits);
    const std::string config = Config();
    EXPECT_NE(config.find("CurrentProfile=3\r\n"), std::string::npos) << config;
    EXPECT_NE(config.find("[HidAccessCode]"), std::string::npos);
    EXPECT_EQ(TextIn(LoadProfile(3)->ProFileName), u"Racing");
    EXPECT_FALSE(session.Busy());

    ProgramState again;
    Session restarted(again, channel, store, view, clock, language);
    restarted.Start();
    EXPECT_EQ(again.WorkingSettings().CurrentProfile, 3);
    EXPECT_EQ(TextIn(again.WorkingSettings().profiles[3].ProFileName), u"Racing");
}

TEST_F(SessionFilesTest, ResetLeavesFiveDefaultProfileFiles) {
    session.Start();
    StorePlainCode(state.WorkingSettings().profiles[1], 45, 0);
    state.WorkingSettings().profiles[4].LtTimeout = 3;
    session.Apply(ApplyKind::Edits);
    session.ResetAllProfiles();
    ProfileRecord expected{};
    for (int i = 0; i < kProfileCount; ++i) {
        std::memset(&expected, 0, sizeof expected);
        DefaultProfile(expected, i, language);
        const auto loaded = LoadProfile(i);
        EXPECT_EQ(std::memcmp(loaded.get(), &expected, sizeof expected), 0) << i;
    }
    EXPECT_NE(Config().find("CurrentProfile=0\r\n"), std::string::npos);
}

TEST_F(SessionFilesTest, ImportBringsTheProfilesMacrosAndARepairedCountAndExportWritesIt) {
    session.Start();
    session.SelectProfile(1);
    ProfileRecord& p = state.WorkingSettings().profiles[1];
    KeyAssignment macro{};
    macro.action = kActionMacro;
    macro.kind = static_cast<std::uint8_t>(AssignmentKind::Macro);
    SetText(macro.macroName, u"Travel");
    ASSERT_TRUE(StoreEntry(p, 45, macro));
    p.TotalMacro = 17;  // as a hand-edited file might carry it
    ASSERT_TRUE(session.ExportProfile(folder / "Travel.gkp"));

    session.SelectProfile(4);
    log.clear();
    ASSERT_TRUE(session.ImportProfile(folder / "Travel.gkp"));
    const SettingsBlock& working = state.WorkingSettings();
    EXPECT_EQ(working.profiles[4].standardkey[45], CodeOfEntry(0));
    EXPECT_EQ(working.profiles[4].TotalMacro, 1);
    EXPECT_EQ(working.ProfileImported[4], 1);
    EXPECT_TRUE(MacroNameExists(state.Macros(), u"Travel"));
    EXPECT_EQ(log.back(), "refresh");
    EXPECT_FALSE(session.ImportProfile(folder / "missing.gkp"));
}

// The same loop over files in memory, which can be held by another program or refuse writes.
class SessionHeldFilesTest : public ::testing::Test {
protected:
    SessionHeldFilesTest()
        : channel(log),
          view(log),
          store(SettingsFiles{"prog", {codec, memory}}, language),
          session(state, channel, store, view, clock, language) {
        channel.present = false;
        channel.monitorWindow = false;
    }
    std::filesystem::path MacroPath() const { return MacroFilePath("prog"); }
    std::vector<std::u16string> MacroNames(const std::filesystem::path& path) {
        MacroLibrary library;
        LoadMacroLibrary(library, IniFile(path, {codec, memory}));
        std::vector<std::u16string> names;
        for (std::size_t i = 0; i < library.size(); ++i) names.emplace_back(TextIn(library[i].name));
        return names;
    }
    void PutMacros(std::initializer_list<const char16_t*> names) {
        MacroLibrary library;
        for (const char16_t* name : names) AppendEmptyMacro(library, name);
        ASSERT_TRUE(SaveMacroLibrary(library, IniFile(MacroPath(), {codec, memory})));
    }

    Log log;
    Windows1252Codec codec;
    testing::MemoryFileStore memory;
    const FakeLanguage language{{{kMacroFileHeldString, u"Not read: %s"}, {kFilesNotSavedString, u"Not saved: %s"}}};
    ProgramState state;
    FakeChannel channel;
    FakeView view;
    FixedClock clock;
    FolderSettingsStore store;
    Session session;
};

// Another program holds sequence.dat while Option starts and lets go of it later: the library
// that lacks its macros must never be written over it, and the user is told once.
TEST_F(SessionHeldFilesTest, AMacroFileHeldAtStartUpIsNeverSavedOverAndTakenInOnceReadable) {
    PutMacros({u"First", u"Second"});
    const std::string original = *memory.Content(MacroPath());
    memory.MakeUnreadable(MacroPath());
    session.Start();
    EXPECT_THAT(view.notices, ElementsAre(u"Not read: config\\sequence.dat"));
    EXPECT_TRUE(state.Macros().empty());
    AppendEmptyMacro(state.Macros(), u"Made meanwhile");
    EXPECT_TRUE(session.Apply(ApplyKind::Edits));  // the library waits; the settings are saved
    session.Shutdown();
    EXPECT_EQ(*memory.Content(MacroPath()), original);
    EXPECT_EQ(view.notices.size(), 1u);

    ProgramState again;
    Session restarted(again, channel, store, view, clock, language);
    restarted.Start();
    EXPECT_EQ(view.notices.size(), 2u);  // a new start, still held
    AppendEmptyMacro(again.Macros(), u"Made meanwhile");
    memory.MakeReadable(MacroPath());
    restarted.Apply(ApplyKind::Edits);
    EXPECT_THAT(MacroNames(MacroPath()), ElementsAre(u"Made meanwhile", u"First", u"Second"));
    EXPECT_EQ(again.Macros().size(), 3u);
    EXPECT_EQ(view.notices.size(), 2u);
}

// Apply cannot write some files (a read-only folder, a file another program holds): the user is
// told which, and the edits stay unapplied so that Apply can be pressed again.
TEST_F(SessionHeldFilesTest, AFailedSaveIsToldAndLeavesTheEditsUnapplied) {
    session.Start();
    ASSERT_TRUE(session.Apply(ApplyKind::Edits));
    const auto applied = std::make_unique<SettingsBlock>(state.SavedSettings());
    const std::filesystem::path held = SettingsFiles{"prog", {codec, memory}}.ProfilePath(2);
    struct Case {
        const char* what;
        void (*block)(testing::MemoryFileStore&, const std::filesystem::path&);
        std::u16string notice;
    };
    const Case cases[] = {
        {"a profile file held without sharing",
         [](testing::MemoryFileStore& m, const std::filesystem::path& path) { m.MakeUnreadable(path); },
         std::u16string(u"Not saved: ") + std::filesystem::path("config/Default2.gkp").u16string()},
        {"a folder that takes no writes", [](testing::MemoryFileStore& m, const std::filesystem::path&) { m.failReplaces = true; },
         u"Not saved: " + std::filesystem::path("config.ini").u16string() + u", " +
             std::filesystem::path("config/Default0.gkp").u16string() + u", " +
             std::filesystem::path("config/Default1.gkp").u16string() + u", " +
             std::filesystem::path("config/Default2.gkp").u16string() + u", " +
             std::filesystem::path("config/Default3.gkp").u16string() + u", " +
             std::filesystem::path("config/Default4.gkp").u16string() + u", " +
             std::filesystem::path("config/sequence.dat").u16string()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        view.notices.clear();
        const std::string before = *memory.Content(held);
        c.block(memory, held);
        SettingsBlock& working = state.WorkingSettings();
        working.CurrentProfile = 2;
        working.profiles[2].LtTimeout = 7;
        EXPECT_FALSE(session.Apply(ApplyKind::Edits));
        EXPECT_THAT(view.notices, ElementsAre(c.notice));
        EXPECT_EQ(std::memcmp(&state.SavedSettings(), applied.get(), sizeof(SettingsBlock)), 0);
        EXPECT_EQ(working.LightingChanged[2], 1);
        EXPECT_EQ(working.CurrentProfileChanged, 1);
        EXPECT_EQ(*memory.Content(held), before);
        EXPECT_FALSE(session.Busy());

        memory.MakeReadable(held);
        memory.failReplaces = false;
        store.SaveMacroLibrary(state.Macros());  // a failure before an apply is not the apply's
        memory.failReplaces = true;
        store.SaveMacroLibrary(state.Macros());
        memory.failReplaces = false;
        EXPECT_TRUE(session.Apply(ApplyKind::Edits));  // pressed again
        EXPECT_EQ(view.notices.size(), 1u);
        EXPECT_EQ(state.SavedSettings().profiles[2].LtTimeout, 7);
        EXPECT_EQ(working.LightingChanged[2], 0);
        auto loaded = std::make_unique<ProfileRecord>();
        LoadProfileFile(*loaded, held, {codec, memory});
        EXPECT_EQ(loaded->LtTimeout, 7);
        // Back to the applied state for the next case.
        working.profiles[2].LtTimeout = applied->profiles[2].LtTimeout;
        working.CurrentProfile = applied->CurrentProfile;
        ASSERT_TRUE(session.Apply(ApplyKind::Edits));
    }
}

// A profile file of hundreds of megabytes ended the program at every start: above the size limit
// it counts as unreadable, so its profile gets its defaults and no save replaces it.
TEST_F(SessionHeldFilesTest, AHugeProfileFileIsUnreadable) {
    testing::ScratchFolder folder;
    PortableFileStore disk;
    FolderSettingsStore files(SettingsFiles{folder.Path(), {codec, disk}}, language);
    Session onDisk(state, channel, files, view, clock, language);
    const std::filesystem::path huge = files.Files().ProfilePath(1);
    std::filesystem::create_directories(huge.parent_path());
    testing::WriteAll(huge, "[Setting]\r\nProFileName=Huge\r\n");
    std::filesystem::resize_file(huge, kMaxStoredFileBytes + 1);
    onDisk.Start();
    EXPECT_EQ(TextIn(state.WorkingSettings().profiles[1].ProFileName), u" #2");
    EXPECT_FALSE(onDisk.Apply(ApplyKind::Edits));
    EXPECT_EQ(std::filesystem::file_size(huge), kMaxStoredFileBytes + 1);
    ASSERT_EQ(view.notices.size(), 1u);
    EXPECT_NE(view.notices[0].find(u"Default1.gkp"), std::u16string::npos);
}

}  // namespace
}  // namespace tavrin
