#pragma once
// FOLDER\monitor.log, one line per apply (apply_log.h gives the format). The file is opened
// for each line and shared for reading and deleting, so that a test can read it, or remove it,
// while the stand-in runs.
#include <string>
#include <utility>

#include "option/settings/settings_block.h"

namespace tavrin::monitor {

class MonitorLog {
public:
    explicit MonitorLog(std::wstring path) : path_(std::move(path)) {}

    // Appends the line of an apply that took the image, and returns it.
    std::string AppendApply(int applyKind, const SettingsBlock& image) const;
    // Appends the line of an apply that could not take the mutex.
    void AppendMutexTimeout(int applyKind) const;
    void Append(const std::string& line) const;

private:
    std::wstring path_;
};

}  // namespace tavrin::monitor
