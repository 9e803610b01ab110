// The installer as a user runs it, in a Wine prefix on which nothing was installed before
// (run_installer_tests.sh makes it fresh). The cases run in order over that one prefix, each
// saying what it starts from: a first install, the programs run from the installed folder, an
// upgrade over an older version with the user's files, a repair, and both uninstalls.
#include <windows.h>
#include <commctrl.h>
#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/display_scale.h"
#include "common/osd_protocol.h"
#include "common/wide_text.h"
#include "option/app/main_window_model.h"
#include "option/device/win32/monitor_names.h"
#include "testing/win32/child_process.h"
#include "testing/win32/message_box_wait.h"
#include "testing/win32/monitor_test_support.h"
#include "testing/win32/option_e2e_support.h"

namespace tavrin {
namespace {

namespace fs = std::filesystem;
using monitor_testing::BinFolder;
using monitor_testing::LogLines;

constexpr wchar_t kVersion[] = L"" TAVRIN_VERSION_TEXT;
constexpr wchar_t kOlderVersion[] = L"" TAVRIN_OLDER_VERSION_TEXT;
constexpr wchar_t kUninstallKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\TAVRIN VX60";
constexpr DWORD kSetupTimeoutMs = 120000;
// The state image of a box of NSIS's components list that is not ticked.
constexpr UINT kUntickedImage = 1;

fs::path SetupProgram() { return BinFolder().parent_path() / TAVRIN_SETUP_NAME; }
fs::path OlderSetupProgram() { return BinFolder().parent_path() / TAVRIN_OLDER_SETUP_NAME; }
// The typeset German manual, which the installer ships for German; the English one is the
// program folder's "User Manual.pdf".
fs::path GermanManual() { return BinFolder().parent_path() / TAVRIN_GERMAN_MANUAL_NAME; }

fs::path KnownFolder(int csidl) {
    wchar_t path[MAX_PATH] = L"";
    SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path);
    return path;
}
// The user's own programs folder: writable without administrator rights.
fs::path InstallFolder() { return KnownFolder(CSIDL_LOCAL_APPDATA) / L"Programs" / L"TAVRIN VX60"; }
fs::path MenuFolder() { return KnownFolder(CSIDL_PROGRAMS) / L"TAVRIN VX60"; }
fs::path OptionShortcut() { return MenuFolder() / L"TAVRIN VX60 Option.lnk"; }
fs::path SimulatorShortcut() { return MenuFolder() / L"TAVRIN VX60 Device Simulator.lnk"; }

std::optional<std::wstring> UninstallValue(const wchar_t* name) {
    wchar_t value[1024] = L"";
    DWORD size = sizeof value;
    if (RegGetValueW(HKEY_CURRENT_USER, kUninstallKey, name, RRF_RT_REG_SZ, nullptr, value, &size) != ERROR_SUCCESS)
        return std::nullopt;
    return std::wstring(value);
}

bool Registered() {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kUninstallKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
}

std::wstring FileVersion(const fs::path& file) {
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(file.c_str(), &ignored);
    if (size == 0) return L"none";
    std::vector<char> data(size);
    VS_FIXEDFILEINFO* info = nullptr;
    UINT length = 0;
    if (!GetFileVersionInfoW(file.c_str(), 0, size, data.data()) ||
        !VerQueryValueW(data.data(), L"\\", reinterpret_cast<void**>(&info), &length))
        return L"none";
    return std::to_wstring(HIWORD(info->dwFileVersionMS)) + L"." + std::to_wstring(LOWORD(info->dwFileVersionMS)) +
           L"." + std::to_wstring(HIWORD(info->dwFileVersionLS)) + L"." +
           std::to_wstring(LOWORD(info->dwFileVersionLS));
}

fs::path ShortcutTarget(const fs::path& link) {
    CoInitialize(nullptr);
    fs::path target;
    IShellLinkW* shellLink = nullptr;
    if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                   reinterpret_cast<void**>(&shellLink)))) {
        IPersistFile* file = nullptr;
        if (SUCCEEDED(shellLink->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
            wchar_t path[MAX_PATH] = L"";
            if (SUCCEEDED(file->Load(link.c_str(), STGM_READ)) &&
                SUCCEEDED(shellLink->GetPath(path, MAX_PATH, nullptr, 0)))
                target = path;
            file->Release();
        }
        shellLink->Release();
    }
    CoUninitialize();
    return target;
}

std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

// Every file of the user's data, by its path in the program folder, with its bytes.
using Snapshot = std::map<std::wstring, std::string>;
Snapshot UserFiles(const fs::path& folder) {
    Snapshot files;
    if (fs::exists(folder / L"config.ini")) files[L"config.ini"] = Bytes(folder / L"config.ini");
    if (fs::exists(folder / L"config"))
        for (const auto& entry : fs::recursive_directory_iterator(folder / L"config"))
            if (entry.is_regular_file()) files[fs::relative(entry.path(), folder).wstring()] = Bytes(entry.path());
    return files;
}

// The folder of the skin set of every display scale, below the program folder.
std::vector<fs::path> SkinSetFolders() {
    std::vector<fs::path> folders;
    for (const int percent : kSkinScalePercents) {
        std::u16string name = SkinSetFolderName(DisplayScale{percent});
        name.pop_back();  // the backslash
        folders.emplace_back(std::wstring(name.begin(), name.end()));
    }
    return folders;
}

// What the installer ships, by its path in the program folder (the simulator apart).
std::vector<std::wstring> SuiteFiles() {
    std::vector<std::wstring> files = {L"Option.exe", L"OSD.exe", L"lan.dll", L"User Manual.pdf"};
    for (const fs::path& set : SkinSetFolders()) {
        EXPECT_TRUE(fs::exists(BinFolder() / set / L"skin_Config.ini")) << set.string() << " is not staged";
        for (const auto& entry : fs::recursive_directory_iterator(BinFolder() / set))
            if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), BinFolder()).wstring());
    }
    return files;
}

// The file that Option's manual button opens when Option runs from the installed folder.
fs::path ManualOpenedByOption() {
    return fs::path(UserManualPath(FromWide(InstallFolder().wstring() + L"\\")));
}

// The shipped files that are missing from the installed folder or differ from the build's.
std::vector<std::wstring> WrongFiles(const std::vector<std::wstring>& files) {
    std::vector<std::wstring> wrong;
    for (const auto& file : files)
        if (!fs::exists(InstallFolder() / file) || Bytes(InstallFolder() / file) != Bytes(BinFolder() / file))
            wrong.push_back(file);
    return wrong;
}

std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

// A program run to its end; its exit code, -1 when it did not start or end in time.
int RunToEnd(const fs::path& program, const std::vector<std::wstring>& arguments, DWORD* tookMs = nullptr) {
    test::ChildProcess process;
    test::Launch launch;
    launch.program = program;
    launch.arguments = arguments;
    const DWORD start = GetTickCount();
    if (!process.Start(launch)) return -1;
    const std::optional<DWORD> code = process.WaitExit(kSetupTimeoutMs);
    if (tookMs) *tookMs = GetTickCount() - start;
    return code ? static_cast<int>(*code) : -1;
}

bool WaitUntil(const std::function<bool()>& done, DWORD timeoutMs) {
    for (const DWORD start = GetTickCount(); !done();) {
        if (GetTickCount() - start >= timeoutMs) return false;
        Sleep(50);
    }
    return true;
}

void Report(const char* what, DWORD ms) { std::printf("[ measured ] %s: %lu ms\n", what, ms); }

int Install(const fs::path& setup, std::vector<std::wstring> arguments = {}, const char* what = nullptr) {
    arguments.insert(arguments.begin(), L"/S");
    DWORD took = 0;
    const int code = RunToEnd(setup, arguments, &took);
    if (what) Report(what, took);
    return code;
}

// The uninstaller hands over to a copy of itself outside the folder and ends at once: it is
// done when its entry is gone, which it removes last.
::testing::AssertionResult Uninstall(bool removeConfig, const char* what = nullptr) {
    const DWORD start = GetTickCount();
    std::vector<std::wstring> arguments = {L"/S"};
    if (removeConfig) arguments.push_back(L"/REMOVECONFIG");
    const int code = RunToEnd(InstallFolder() / L"uninstall.exe", arguments);
    if (code != 0) return ::testing::AssertionFailure() << "uninstall.exe ended with " << code;
    if (!WaitUntil([] { return !Registered(); }, kSetupTimeoutMs))
        return ::testing::AssertionFailure() << "the entry of the installed programs stayed";
    if (what) Report(what, GetTickCount() - start);
    return ::testing::AssertionSuccess();
}

// Option of the installed folder, with its main window shown and idle.
HWND StartOption(e2e::OptionProcess& option) {
    if (!option.Start(InstallFolder())) return nullptr;
    HWND window = option.WaitWindow(kOptionWindowTitle);
    if (window) e2e::Settle(option.Process(), 500);
    return window;
}

bool CloseOption(e2e::OptionProcess& option, HWND window) {
    PostMessageW(window, WM_CLOSE, 0, 0);
    return option.WaitExit(10000) == 0;
}

// Profiles, macros and an exported profile as a user leaves them: what Option wrote itself in
// an apply, then changed by hand and added to, so that no byte of it is the installer's.
void EditUserFiles(const fs::path& folder) {
    e2e::OptionProcess option;
    HWND window = StartOption(option);
    ASSERT_NE(window, nullptr);
    e2e::ClickButton(window, e2e::SkinButton(folder, e2e::kMainSkin, ProfileSelectorKey(2)));
    e2e::ClickButton(window, e2e::SkinButton(folder, e2e::kMainSkin, main_key::kApply));
    // Without a device service the apply writes the files at once.
    ASSERT_TRUE(WaitUntil([&] { return fs::exists(folder / L"config" / L"Default4.gkp"); }, 10000));
    ASSERT_TRUE(CloseOption(option, window));
    ASSERT_TRUE(fs::exists(folder / L"config.ini"));
    ASSERT_TRUE(fs::exists(folder / L"config" / L"sequence.dat"));
    for (int i = 0; i < 5; ++i) {
        const fs::path profile = folder / L"config" / (L"Default" + std::to_wstring(i) + L".gkp");
        WriteBytes(profile, Bytes(profile) + "; edited " + std::to_string(i) + "\r\n");
    }
    WriteBytes(folder / L"config.ini", Bytes(folder / L"config.ini") + "[Edited]\r\nBy=hand\r\n");
    WriteBytes(folder / L"config" / L"sequence.dat", Bytes(folder / L"config" / L"sequence.dat") + "macro bytes");
    WriteBytes(folder / L"config" / L"Race night.gkp", Bytes(folder / L"config" / L"Default2.gkp"));
}

BOOL CALLBACK FindTree(HWND child, LPARAM param) {
    wchar_t className[32] = L"";
    GetClassNameW(child, className, 32);
    if (std::wstring(className) != WC_TREEVIEWW) return TRUE;
    *reinterpret_cast<HWND*>(param) = child;
    return FALSE;
}

struct TitleSearch {
    std::wstring start;
    HWND found = nullptr;
};

BOOL CALLBACK FindTitleStart(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<TitleSearch*>(param);
    wchar_t title[256] = L"";
    GetWindowTextW(window, title, 256);
    if (!IsWindowVisible(window) || std::wstring(title).rfind(search->start, 0) != 0) return TRUE;
    search->found = window;
    return FALSE;
}

// The uninstaller's window, whose title NSIS ends with a blank.
HWND UninstallerWindow() {
    TitleSearch search{L"TAVRIN VX60 Gaming Keyboard Uninstall"};
    EnumWindows(FindTitleStart, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The first tree view under `window`: the list of components of an installer page.
HWND ComponentTree(HWND window) {
    HWND found = nullptr;
    EnumChildWindows(window, FindTree, reinterpret_cast<LPARAM>(&found));
    return found;
}

class InstallerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(SetupProgram())) << SetupProgram().string();
        ASSERT_EQ(FindWindowW(nullptr, kOptionWindowTitle), nullptr);
    }
};

TEST_F(InstallerTest, FirstSilentInstallPlacesTheSuiteForThisUserWithItsMenuEntryAndUninstaller) {
    ASSERT_FALSE(fs::exists(InstallFolder())) << "the prefix is not fresh";
    ASSERT_FALSE(Registered());

    ASSERT_EQ(Install(SetupProgram(), {}, "first install"), 0);

    EXPECT_TRUE(WrongFiles(SuiteFiles()).empty()) << Narrow(WrongFiles(SuiteFiles()).front());
    // The English manual, where Option's manual button looks for it.
    EXPECT_EQ(Bytes(ManualOpenedByOption()), Bytes(BinFolder() / L"User Manual.pdf"));
    EXPECT_TRUE(fs::is_directory(InstallFolder() / L"config"));
    EXPECT_TRUE(UserFiles(InstallFolder()).empty()) << "the installer wrote user files";
    EXPECT_TRUE(fs::exists(InstallFolder() / L"uninstall.exe"));
    // The simulator is off unless chosen.
    EXPECT_FALSE(fs::exists(InstallFolder() / L"Monitor.exe"));
    EXPECT_FALSE(fs::exists(SimulatorShortcut()));

    EXPECT_EQ(fs::path(ShortcutTarget(OptionShortcut())), InstallFolder() / L"Option.exe");

    EXPECT_EQ(UninstallValue(L"DisplayName").value_or(L""), L"TAVRIN VX60 Gaming Keyboard");
    EXPECT_EQ(UninstallValue(L"DisplayVersion").value_or(L""), kVersion);
    EXPECT_EQ(UninstallValue(L"Publisher").value_or(L""), L"TAVRIN");
    EXPECT_EQ(fs::path(UninstallValue(L"InstallLocation").value_or(L"")), InstallFolder());
    EXPECT_EQ(UninstallValue(L"UninstallString").value_or(L""),
              L"\"" + (InstallFolder() / L"uninstall.exe").wstring() + L"\"");

    // One version number everywhere.
    const std::wstring version = std::wstring(kVersion) + L".0";
    EXPECT_EQ(FileVersion(InstallFolder() / L"Option.exe"), version);
    EXPECT_EQ(FileVersion(InstallFolder() / L"OSD.exe"), version);
    EXPECT_EQ(FileVersion(SetupProgram()), version);
}

TEST_F(InstallerTest, TheSimulatorComesWithItsMenuEntryAndTheInstalledProgramsApplyThroughIt) {
    ASSERT_TRUE(Registered()) << "starts from the first install";
    ASSERT_EQ(Install(SetupProgram(), {L"/SIMULATOR"}), 0);
    ASSERT_TRUE(fs::exists(InstallFolder() / L"Monitor.exe"));
    EXPECT_EQ(Bytes(InstallFolder() / L"Monitor.exe"), Bytes(BinFolder() / L"Monitor.exe"));
    EXPECT_EQ(fs::path(ShortcutTarget(SimulatorShortcut())), InstallFolder() / L"Monitor.exe");

    // As its menu entry starts it: no arguments, it serves its own folder and starts its OSD.
    test::ChildProcess simulator;
    test::Launch launch;
    launch.program = InstallFolder() / L"Monitor.exe";
    launch.workingFolder = InstallFolder();
    ASSERT_TRUE(simulator.Start(launch));
    ASSERT_TRUE(WaitUntil([] { return FindWindowW(nullptr, kMonitorWindowTitle) != nullptr; }, 20000));
    HWND osdWindow = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (osdWindow = FindWindowW(nullptr, kOsdWindowName)) != nullptr; }, 20000));
    DWORD osdId = 0;
    GetWindowThreadProcessId(osdWindow, &osdId);
    {
        const ProcessHandle osd(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, osdId));
        wchar_t image[MAX_PATH] = L"";
        DWORD length = MAX_PATH;
        ASSERT_TRUE(osd && QueryFullProcessImageNameW(osd.Get(), 0, image, &length));
        EXPECT_EQ(fs::path(image), InstallFolder() / L"OSD.exe");
    }

    e2e::OptionProcess option;
    HWND window = StartOption(option);
    ASSERT_NE(window, nullptr);
    e2e::ClickButton(window, e2e::SkinButton(InstallFolder(), e2e::kMainSkin, ProfileSelectorKey(2)));
    e2e::ClickButton(window, e2e::SkinButton(InstallFolder(), e2e::kMainSkin, main_key::kApply));
    ASSERT_TRUE(WaitUntil([] { return LogLines(InstallFolder()).size() == 1; }, 10000));
    EXPECT_EQ(LogLines(InstallFolder())[0].rfind("apply kind=0 profile=2 ", 0), 0u) << LogLines(InstallFolder())[0];
    // Apply is enabled again only once the stand-in has answered.
    HWND apply = e2e::ChildAt(window, e2e::SkinButton(InstallFolder(), e2e::kMainSkin, main_key::kApply));
    ASSERT_NE(apply, nullptr);
    EXPECT_TRUE(WaitUntil([&] { return IsWindowEnabled(apply) != FALSE; }, 10000)) << "no answer to the apply";

    // An installer started now asks for Option to be closed, and changes nothing when it is not.
    fs::remove(InstallFolder() / L"User Manual.pdf");
    {
        test::ChildProcess setup;
        test::Launch asking;
        asking.program = SetupProgram();
        ASSERT_TRUE(setup.Start(asking));
        const HWND box = test::WaitMessageBox(setup.Process());
        ASSERT_NE(box, nullptr) << "the installer did not ask";
        EXPECT_NE(test::MessageBoxText(box).find(L"TAVRIN VX60 Option is running"), std::wstring::npos)
            << Narrow(test::MessageBoxText(box));
        PostMessageW(box, WM_COMMAND, IDCANCEL, 0);
        EXPECT_EQ(setup.WaitExit(20000).value_or(99), 2u);
    }
    EXPECT_EQ(Install(SetupProgram()), 2) << "a silent install goes on while Option runs";
    EXPECT_FALSE(fs::exists(InstallFolder() / L"User Manual.pdf"));

    ASSERT_TRUE(CloseOption(option, window));
    EXPECT_EQ(RunToEnd(InstallFolder() / L"Monitor.exe", {L"quit"}), 0);
    EXPECT_TRUE(simulator.WaitExit(10000).has_value());
}

TEST_F(InstallerTest, UpgradeOverAnOlderVersionKeepsEveryUserFileByteForByte) {
    ASSERT_TRUE(Registered()) << "starts from the install with the simulator";
    ASSERT_TRUE(Uninstall(true));
    ASSERT_FALSE(fs::exists(InstallFolder()));

    ASSERT_EQ(Install(OlderSetupProgram()), 0);
    ASSERT_EQ(UninstallValue(L"DisplayVersion").value_or(L""), kOlderVersion);
    EditUserFiles(InstallFolder());
    const Snapshot before = UserFiles(InstallFolder());
    ASSERT_EQ(before.size(), 8u) << "config.ini, five profiles, sequence.dat, one export";
    // A picture that only the older version shipped, in every skin set.
    for (const fs::path& set : SkinSetFolders()) WriteBytes(InstallFolder() / set / L"retired.bmp", "BM");

    ASSERT_EQ(Install(SetupProgram(), {}, "upgrade"), 0);

    EXPECT_EQ(UninstallValue(L"DisplayVersion").value_or(L""), kVersion);
    EXPECT_TRUE(WrongFiles(SuiteFiles()).empty()) << Narrow(WrongFiles(SuiteFiles()).front());
    for (const fs::path& set : SkinSetFolders())
        EXPECT_FALSE(fs::exists(InstallFolder() / set / L"retired.bmp")) << set.string();
    const Snapshot after = UserFiles(InstallFolder());
    EXPECT_EQ(after.size(), before.size());
    for (const auto& [name, bytes] : before) {
        const auto kept = after.find(name);
        EXPECT_TRUE(kept != after.end() && kept->second == bytes) << Narrow(name) << " changed";
    }
}

TEST_F(InstallerTest, ASecondInstallOfTheSameVersionRepairsDeletedAndDamagedFiles) {
    ASSERT_EQ(UninstallValue(L"DisplayVersion").value_or(L""), kVersion) << "starts from the upgrade";
    const Snapshot user = UserFiles(InstallFolder());
    fs::remove(InstallFolder() / L"lan.dll");
    fs::remove(InstallFolder() / L"skins" / e2e::kMainSkin);
    fs::remove(InstallFolder() / SkinSetFolders().back() / L"Button" / L"skin_set_button.ini");
    WriteBytes(InstallFolder() / L"OSD.exe", "damaged");
    ASSERT_EQ(WrongFiles(SuiteFiles()).size(), 4u);

    ASSERT_EQ(Install(SetupProgram(), {}, "repair"), 0);

    EXPECT_TRUE(WrongFiles(SuiteFiles()).empty()) << Narrow(WrongFiles(SuiteFiles()).front());
    EXPECT_EQ(UserFiles(InstallFolder()), user);
}

TEST_F(InstallerTest, UninstallKeepsTheUserFilesUnlessTheBoxIsTicked) {
    ASSERT_TRUE(Registered()) << "starts from the repaired install";
    const Snapshot user = UserFiles(InstallFolder());
    ASSERT_FALSE(user.empty());

    // Started by hand, it shows one box, not ticked, and goes when cancelled.
    {
        test::ChildProcess uninstaller;
        test::Launch launch;
        launch.program = InstallFolder() / L"uninstall.exe";
        ASSERT_TRUE(uninstaller.Start(launch));
        HWND page = nullptr;
        HWND tree = nullptr;
        ASSERT_TRUE(WaitUntil(
            [&] {
                page = UninstallerWindow();
                tree = page ? ComponentTree(page) : nullptr;
                return tree && IsWindowVisible(tree);
            },
            20000));
        const auto box = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(box)), 0)
            << "more than the one box";
        const auto state = static_cast<UINT>(
            SendMessageW(tree, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(box), TVIS_STATEIMAGEMASK));
        EXPECT_EQ(state >> 12, kUntickedImage);
        EXPECT_TRUE(e2e::Screenshot(page, L"uninstaller"));
        PostMessageW(page, WM_COMMAND, IDCANCEL, 0);
        EXPECT_TRUE(WaitUntil([] { return UninstallerWindow() == nullptr; }, 20000));
    }
    ASSERT_TRUE(Registered());

    ASSERT_TRUE(Uninstall(false, "uninstall"));
    for (const auto& file : SuiteFiles()) EXPECT_FALSE(fs::exists(InstallFolder() / file)) << Narrow(file);
    for (const fs::path& set : SkinSetFolders()) EXPECT_FALSE(fs::exists(InstallFolder() / set)) << set.string();
    EXPECT_FALSE(fs::exists(InstallFolder() / L"uninstall.exe"));
    EXPECT_FALSE(fs::exists(MenuFolder()));
    EXPECT_EQ(UserFiles(InstallFolder()), user);

    // A later install finds them as they were; the ticked box then removes them and the folder.
    ASSERT_EQ(Install(SetupProgram()), 0);
    EXPECT_EQ(UserFiles(InstallFolder()), user);
    ASSERT_TRUE(Uninstall(true));
    EXPECT_FALSE(fs::exists(InstallFolder()));
    EXPECT_FALSE(fs::exists(MenuFolder()));
}

// Last, from the removed install: German chosen on the command line, as a German user's UI
// language chooses it, is the German library and manual under the names Option opens.
TEST_F(InstallerTest, ASilentGermanInstallPlacesTheGermanLibraryAndManual) {
    ASSERT_FALSE(Registered()) << "starts from the uninstall that removed everything";
    ASSERT_EQ(Install(SetupProgram(), {L"/LANG=de"}, "German install"), 0);

    const std::string german = Bytes(BinFolder() / L"lan_de.dll");
    ASSERT_FALSE(german.empty());
    ASSERT_NE(german, Bytes(BinFolder() / L"lan.dll"));
    EXPECT_EQ(Bytes(InstallFolder() / L"lan.dll"), german) << "the installed lan.dll is not the German one";
    EXPECT_FALSE(fs::exists(InstallFolder() / L"lan_de.dll"));
    // And the German manual, where Option's manual button looks for it.
    const std::string germanManual = Bytes(GermanManual());
    ASSERT_FALSE(germanManual.empty());
    ASSERT_NE(germanManual, Bytes(BinFolder() / L"User Manual.pdf"));
    EXPECT_EQ(Bytes(ManualOpenedByOption()), germanManual) << "the installed manual is not the German one";
    std::vector<std::wstring> others = SuiteFiles();
    std::erase(others, std::wstring(L"lan.dll"));
    std::erase(others, std::wstring(L"User Manual.pdf"));
    EXPECT_TRUE(WrongFiles(others).empty()) << Narrow(WrongFiles(others).front());

    ASSERT_TRUE(Uninstall(true));
    EXPECT_FALSE(fs::exists(InstallFolder()));
}

}  // namespace
}  // namespace tavrin
