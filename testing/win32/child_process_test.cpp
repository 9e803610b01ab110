// The command line against the platform's own splitter, which the started programs use: each
// word must come back unchanged, whatever blanks, quotes and backslashes it holds.
#include "testing/win32/child_process.h"

#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace tavrin::test {
namespace {

std::vector<std::wstring> Split(const std::wstring& line) {
    int count = 0;
    LPWSTR* words = CommandLineToArgvW(line.c_str(), &count);
    std::vector<std::wstring> split(words, words + count);
    LocalFree(words);
    return split;
}

TEST(CommandLine, EveryWordReachesTheProgramUnchanged) {
    const std::vector<std::wstring> words = {
        L"--no-osd",
        L"C:\\Temp\\folder with blanks",
        L"C:\\Temp\\folder\\",  // a backslash at the end, before the closing quote
        L"C:\\Temp\\blank folder\\",
        L"",  // an empty word still counts
        L"say \"hello\"",
        L"\\\"",             // a backslash before a quote
        L"a\\\\b\\\\\\\"c",  // runs of backslashes, one before a quote
        L"tab\there",
        L"caf\u00e9 \u65e5\u672c",
    };
    const std::filesystem::path program = L"C:\\Program Files\\Tool\\Monitor.exe";
    const std::vector<std::wstring> split = Split(CommandLine(program, words));
    ASSERT_EQ(split.size(), words.size() + 1) << CommandLine(program, words).c_str();
    EXPECT_EQ(split[0], program.wstring());
    for (std::size_t i = 0; i < words.size(); ++i) EXPECT_EQ(split[i + 1], words[i]) << i;
}

}  // namespace
}  // namespace tavrin::test
