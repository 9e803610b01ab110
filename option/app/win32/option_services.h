#pragma once
// Everything of Option that is not a window: the language, the files of the program folder, the
// Monitor's channel and the program state, wired to the apply loop. The main window creates one
// while it is created and lends it to its pages and dialogs.
#include <windows.h>

#include <string>

#include "common/win32/language_library.h"
#include "option/device/folder_settings_store.h"
#include "option/device/program_state.h"
#include "option/device/session.h"
#include "option/device/win32/message_box_notice.h"
#include "option/device/win32/shared_area.h"
#include "option/settings/win32/ansi_codec.h"
#include "option/settings/win32/win32_file_store.h"

namespace tavrin {

// The folder of a module's file, with its trailing backslash.
std::wstring ProgramFolderOf(HMODULE module);

class OptionServices {
public:
    // `programFolder` ends with a backslash; `view` is the main window. The channel's one
    // notice goes to a message box unless `notices` takes it (tests).
    OptionServices(std::wstring programFolder, SessionView& view, NoticePort* notices = nullptr);
    OptionServices(const OptionServices&) = delete;
    OptionServices& operator=(const OptionServices&) = delete;

    const std::wstring& ProgramFolder() const { return programFolder_; }
    const LanguageLookup& Language() const { return language_; }
    ProgramState& State() { return state_; }
    Session& GetSession() { return session_; }
    const SettingsFiles& Files() const { return store_.Files(); }
    // The files as the session reads and writes them, for whoever must write them the same way.
    SettingsStore& Store() { return store_; }
    SharedArea& Channel() { return channel_; }
    // The owner of "Could not map view of file." once the main window exists.
    MessageBoxNotice& Notices() { return messageBox_; }

private:
    std::wstring programFolder_;
    LanguageLibrary language_;
    AnsiCodePageCodec codec_;
    Win32FileStore fileStore_;
    MessageBoxNotice messageBox_;
    SharedArea channel_;
    FolderSettingsStore store_;
    SystemClock clock_;
    ProgramState state_;
    Session session_;
};

}  // namespace tavrin
