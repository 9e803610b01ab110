#pragma once
// The room every end-to-end suite of Option works in: a program folder of its own per case,
// staged as an installation has it, the real Option.exe started in it, and its main window's
// controls found by their skin keys (main_key). A suite derives from it and adds what its
// cases share; the stand-in Monitor, where a case needs one, is the case's own
// (monitor_testing::StandIn), since whether it runs is what many cases are about.
#include <gtest/gtest.h>
#include <windows.h>

#include "testing/scratch_folder.h"
#include "testing/win32/option_e2e_support.h"

namespace tavrin::e2e {

class OptionEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override { StageProgramFolder(folder.Path()); }

    // Option started in the folder, its main window shown and idle (also kept as `main`); null
    // when it did not come.
    HWND StartOption(DWORD settleMs = 500) { return main = option.StartAndSettle(folder.Path(), settleMs); }

    // A control of the main window by its skin key, in the main window's client coordinates.
    SkinRect MainRect(int key) const { return SkinButton(folder.Path(), kMainSkin, key); }
    HWND MainControl(int key) const { return main != nullptr ? ChildAt(main, MainRect(key)) : nullptr; }
    void ClickMain(int key) { ClickButton(main, MainRect(key)); }

    testing::ScratchFolder folder;
    OptionProcess option;
    HWND main = nullptr;
};

}  // namespace tavrin::e2e
