#pragma once
// The running stand-in: owns the named mapping and mutex, the image they carry, its window
// "TAVRIN VX60 Monitor" and the OSD.exe it started, and carries out the verbs.
#include <windows.h>

#include <memory>
#include <string>

#include "option/app/language.h"
#include "option/app/win32/handles.h"
#include "option/settings/config_file.h"
#include "option/settings/settings_block.h"
#include "option/settings/win32/ansi_codec.h"
#include "option/settings/win32/win32_file_store.h"
#include "tools/monitor/monitor_command.h"

namespace tavrin::monitor {

class MonitorService {
public:
    explicit MonitorService(const ServeOptions& options);
    MonitorService(const MonitorService&) = delete;
    MonitorService& operator=(const MonitorService&) = delete;
    ~MonitorService();

    // 0 once it serves; otherwise the exit code of a stand-in that cannot start.
    int Start(HINSTANCE instance);
    // One of the exit codes of monitor_command.h.
    int RunVerb(const VerbCommand& command);

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void OnButton(int id);
    int OnCopyData(const COPYDATASTRUCT& data);
    void OnApply(int applyKind);

    // The mapping is made anew with `bytes`; false when an old one of the same name is still
    // held open elsewhere, so that the name still means the old mapping.
    bool CreateArea(DWORD bytes);
    bool Lock();
    void Unlock();
    // Between the image and the view, as much as the view holds; call with the lock held.
    void TakeArea();
    void PutArea();
    bool PublishImage();  // PutArea under the lock

    bool LoadImageFile(const std::u16string& path);
    bool WriteConfig(const char* section, const char* key, const std::wstring& value);
    void AppendLog(const std::string& line);
    void PostToOption(UINT message);
    void PostToOsd(UINT message, WPARAM wParam, LPARAM lParam);
    void StartOsd();
    void EndOsd();
    void ShowStatus(const std::wstring& text);
    SettingsFiles Files() const;

    ServeOptions options_;
    std::wstring folder_;  // with a trailing backslash
    ReplyDelay replyDelay_;
    NoLanguage language_;
    AnsiCodePageCodec codec_;
    Win32FileStore store_;
    std::unique_ptr<SettingsBlock> image_;
    FileMappingHandle mapping_;
    MappedView view_;
    std::size_t viewBytes_ = 0;
    MutexHandle mutex_;
    bool locked_ = false;
    HWND window_ = nullptr;  // destroyed by its own WM_CLOSE
    HWND status_ = nullptr;
    ProcessHandle osd_;
    JobHandle osdJob_;  // ends the OSD.exe it started when the stand-in ends, however it ends
    UINT_PTR nextTimer_ = 100;
};

}  // namespace tavrin::monitor
