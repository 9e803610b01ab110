// The Monitor's images as the session takes them in: at start-up and on the Monitor's
// messages the channel hands over any image, edited between the messages, and the session also
// applies, resets, switches profiles and imports profile files made from the image in between. Whenever the
// pages are refreshed and after every step, both copies have their texts terminated inside their buffers and
// every profile's "TotalMacro" counts the entries in use, and the working copy has a usable current profile.
// Taking the same image in again adds no macro to the library, and the library the session
// saves loads back as it is.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "fuzz/fuzz_input.h"
#include "option/device/session.h"
#include "option/keys/assignment_entry.h"
#include "option/macros/macro_file.h"
#include "option/settings/config_file.h"
#include "option/settings/profile_files.h"
#include "option/settings/profile_transfer.h"
#include "option/settings/text_field.h"
#include "testing/memory_file_store.h"

namespace tavrin {
namespace {

using testing::FuzzInput;
using testing::MemoryFileStore;

const Windows1252Codec kCodec;
const NoLanguage kLanguage;

template <std::size_t N>
bool Terminated(const char16_t (&buffer)[N]) {
    return TextIn(buffer).size() < N;
}

void CheckImage(const SettingsBlock& block) {
    for (const ProfileRecord& profile : block.profiles) {
        FUZZ_CHECK(Terminated(profile.ProFileName) && Terminated(profile.GameFile));
        FUZZ_CHECK(profile.TotalMacro == CountEntriesInUse(profile));
    }
}

void CheckState(const ProgramState& state) {
    FUZZ_CHECK(UsableProfile(state.WorkingSettings().CurrentProfile));
    CheckImage(state.WorkingSettings());
    CheckImage(state.SavedSettings());
}

// The Monitor's side: the area holds whatever the input made of it.
class FuzzChannel final : public DeviceChannel {
public:
    FuzzChannel() : area(std::make_unique<SettingsBlock>()) {}
    bool OpenSharedArea() override { return open = present; }
    void CloseSharedArea() override { open = false; }
    bool IsOpen() const override { return open; }
    bool ReadSharedSettings(SettingsBlock& destination) override {
        if (!open || !mutex) return false;
        destination = *area;
        return true;
    }
    bool WriteSharedSettings(const SettingsBlock& source) override {
        if (!open || !mutex) return false;
        *area = source;
        return true;
    }
    bool NotifyMonitor(ApplyKind) override { return open; }

    bool present = true, mutex = true, open = false;
    std::unique_ptr<SettingsBlock> area;
};

// The program folder's files in memory: config.ini and sequence.dat through their real
// formats, the five profile files (a target of their own) as one image that a load hands back as
// it was saved, or the defaults of missing files when none was saved; imports through their real
// code. Nothing reaches the disk.
class MemorySettingsStore final : public SettingsStore {
public:
    MemorySettingsStore() : files{std::filesystem::path(), IniPorts{kCodec, store}} {}
    void LoadAllSettings(SettingsBlock& block) override {
        if (profiles) {
            block = *profiles;
            return;
        }
        block.CurrentProfile = -1;
        for (int i = 0; i < kProfileCount; ++i) DefaultProfile(block.profiles[i], i, kLanguage);
    }
    void SaveAllSettings(const SettingsBlock& block) override {
        profiles = std::make_unique<SettingsBlock>(block);
    }
    void LoadOsdSettings(OsdSettingsRecord& record) override { tavrin::LoadOsdSettings(record, files); }
    void SaveOsdSettings(const OsdSettingsRecord& record) override { tavrin::SaveOsdSettings(record, files); }
    void WriteAccessStamp(std::uint32_t seconds) override { tavrin::WriteAccessStamp(seconds, files); }
    void LoadMacroLibrary(MacroLibrary& library) override { tavrin::LoadMacroLibrary(library, Macros()); }
    void SaveMacroLibrary(MacroLibrary& library) override {
        tavrin::SaveMacroLibrary(library, Macros());
    }
    bool ExportProfile(const SettingsBlock&, const std::filesystem::path&) override { return false; }
    bool ImportProfile(SettingsBlock& working, const std::filesystem::path& picked) override {
        return tavrin::ImportProfile(working, picked, files);
    }
    // Without a folder, so that the save's making of the folder has nothing to make.
    IniFile Macros() const { return IniFile("sequence.dat", files.ports); }

    MemoryFileStore store;
    SettingsFiles files;
    std::unique_ptr<SettingsBlock> profiles;
};

// The pages run on every refresh: what they read must be usable then.
class CheckingView final : public SessionView {
public:
    explicit CheckingView(const ProgramState& state) : state_(state) {}
    void RefreshAll() override { CheckState(state_); }
    void EnterBusy() override {}
    void LeaveBusy() override {}

private:
    const ProgramState& state_;
};

class FixedClock final : public Clock {
public:
    std::uint32_t SecondsSince1970() const override { return 1700000000u; }
};

// The first image: defaults, a byte pattern that makes some keys point to entries, or one byte
// everywhere (unterminated texts, a current profile out of range, no key an entry code).
void BaseImage(FuzzInput& input, SettingsBlock& image) {
    const unsigned kind = input.Below(3);
    const std::uint8_t b = input.Byte();
    auto* bytes = reinterpret_cast<std::uint8_t*>(&image);
    if (kind == 0) {
        ClearSettingsBlock(image);
        ResetToDefaults(image, kLanguage);
    } else if (kind == 1) {
        for (std::size_t i = 0; i < sizeof image; ++i) bytes[i] = static_cast<std::uint8_t>(i * 31 + b);
    } else {
        std::memset(bytes, b, sizeof image);
    }
}

// One change of the Monitor's image, aimed at what the intake repairs and what the macro pass
// reads.
void EditImage(FuzzInput& input, SettingsBlock& image) {
    ProfileRecord& profile = image.profiles[input.Below(kProfileCount)];
    switch (input.Below(7)) {
    case 0: {  // any bytes anywhere
        const std::size_t low = input.Word();
        const std::size_t at = (low | std::size_t{input.Byte()} << 16) % sizeof image;
        const std::string bytes = input.Bytes(48);
        std::memcpy(reinterpret_cast<char*>(&image) + at, bytes.data(),
                    std::min(bytes.size(), sizeof image - at));
        break;
    }
    case 1:  // a key pointing to an entry, or to a code beside the entry codes
        profile.standardkey[input.Below(kKeyCount)] = static_cast<KeyCode>(150 + input.Below(34));
        break;
    case 2: {  // a macro entry, in use or not
        const unsigned slot = input.Below(kEntryCount);
        KeyAssignment& entry = profile.MacroKeyInfo[slot];
        const std::uint8_t how = input.Byte();
        entry.action = how & 1 ? input.Byte() : kActionMacro;
        entry.kind = static_cast<std::uint8_t>(AssignmentKind::Macro);
        entry.key = static_cast<std::uint8_t>(input.Below(kKeyCount + 2));
        const std::u16string name = input.Text(30);
        if (how & 2) {  // every unit used, no terminating zero
            for (int i = 0; i < kMacroNameUnits; ++i)
                entry.macroName[i] =
                    name.empty() ? u'm' : (name[i % name.size()] ? name[i % name.size()] : u'z');
        } else {
            SetText(entry.macroName, name);
        }
        entry.count = input.Byte();
        entry.repeatCount = static_cast<std::int8_t>(input.Byte());
        const std::string events = input.Bytes(sizeof entry.events);
        std::memcpy(entry.events, events.data(), events.size());
        if (how & 4) profile.standardkey[input.Below(kKeyCount)] = CodeOfEntry(static_cast<int>(slot));
        break;
    }
    case 3:  // texts without a terminating zero
        for (char16_t& c : profile.ProFileName) c = static_cast<char16_t>(0x100 | input.Byte());
        for (char16_t& c : profile.GameFile) c = u'g';
        break;
    case 4: image.CurrentProfile = static_cast<std::int8_t>(input.Byte()); break;
    case 5: profile.TotalMacro = static_cast<std::int32_t>(static_cast<std::int16_t>(input.Word())); break;
    default:  // the same macros in two profiles
        image.profiles[input.Below(kProfileCount)] = profile;
        break;
    }
}

// A message that takes the area in; a reload takes it in twice, the second time finding every
// macro of the keys in the library already.
void Deliver(Session& session, ProgramState& state, const MemorySettingsStore& files, unsigned message) {
    FUZZ_CHECK(session.OnMonitorMessage(message));
    if (message != MSG_SETTINGS_RELOAD) return;
    const std::size_t macros = state.Macros().size();
    FUZZ_CHECK(session.OnMonitorMessage(message));
    FUZZ_CHECK(state.Macros().size() == macros);
    MacroLibrary saved;
    tavrin::LoadMacroLibrary(saved, files.Macros());
    FUZZ_CHECK(saved.size() == macros);
    for (std::size_t i = 0; i < macros; ++i)
        FUZZ_CHECK(std::memcmp(&saved[i], &state.Macros()[i], sizeof(MacroRecord)) == 0);
}

// A profile file made from a profile of the Monitor's image, led by lines from the input that
// come first (another "TotalMacro", keys in another case, a section of the same name).
void ImportProfileFile(FuzzInput& input, Session& session, MemorySettingsStore& files,
                       const SettingsBlock& image) {
    const ProfileRecord& profile = image.profiles[input.Below(kProfileCount)];
    const std::string lead = input.Bytes(64);
    IniDocument document(kCodec);
    WriteProfileKeys(document, profile);
    const std::filesystem::path picked = "/tavrin-memory/picked.gkp";
    files.store.Put(picked, lead + document.Serialize());
    FUZZ_CHECK(session.ImportProfile(picked));
}

}  // namespace
}  // namespace tavrin

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tavrin;
    FuzzInput input(data, size);
    auto state = std::make_unique<ProgramState>();
    FuzzChannel channel;
    auto files = std::make_unique<MemorySettingsStore>();
    CheckingView view(*state);
    const FixedClock clock;
    Session session(*state, channel, *files, view, clock, kLanguage);

    const std::uint8_t setup = input.Byte();
    channel.present = setup & 1;
    channel.mutex = setup & 2;
    BaseImage(input, *channel.area);
    for (unsigned edits = input.Below(8); edits > 0; --edits) EditImage(input, *channel.area);
    // Without a readable area the session starts from the files: the same image saved there.
    if (setup & 4) files->SaveAllSettings(*channel.area);
    MacroLibrary library;
    for (unsigned n = input.Below(4); n > 0; --n) {
        MacroRecord& record = AppendEmptyMacro(library, input.Text(30));
        record.repeatCount = input.Byte();
    }
    tavrin::SaveMacroLibrary(library, files->Macros());

    session.Start();
    CheckState(*state);
    Deliver(session, *state, *files, MSG_SETTINGS_RELOAD);
    static const unsigned kOtherMessages[] = {MSG_APPLY_DONE, MSG_MONITOR_IGNORED};
    for (int step = 0; step < 16 && !input.Empty(); ++step) {
        switch (input.Below(8)) {
        case 0: Deliver(session, *state, *files, MSG_SETTINGS_RELOAD); break;
        case 1: Deliver(session, *state, *files, MSG_SETTINGS_CHANGED); break;
        case 2: Deliver(session, *state, *files, MSG_DEVICE_CHANGED); break;
        case 3: Deliver(session, *state, *files, kOtherMessages[input.Below(2)]); break;
        case 4: EditImage(input, *channel.area); break;
        case 5: channel.mutex = !channel.mutex; break;
        case 6: session.SelectProfile(static_cast<int>(input.Below(7)) - 1); break;
        default: {
            const std::uint8_t what = input.Byte();
            if (what & 1)
                session.ResetAllProfiles();
            else if (what & 2)
                ImportProfileFile(input, session, *files, *channel.area);
            else
                session.Apply(ApplyKind::Edits);
            break;
        }
        }
        CheckState(*state);
    }
    session.Shutdown();
    return 0;
}
