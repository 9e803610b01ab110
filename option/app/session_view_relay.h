#pragma once
// The apply loop is built before the main window that shows it: it talks to this relay, which
// passes each call on to the window once the window is bound, and drops calls before that.
#include "option/device/session_ports.h"

namespace tavrin {

class SessionViewRelay final : public SessionView {
public:
    void Bind(SessionView* view) { view_ = view; }
    void RefreshAll() override {
        if (view_) view_->RefreshAll();
    }
    void EnterBusy() override {
        if (view_) view_->EnterBusy();
    }
    void LeaveBusy() override {
        if (view_) view_->LeaveBusy();
    }
    void ShowNotice(std::u16string_view text) override {
        if (view_) view_->ShowNotice(text);
    }

private:
    SessionView* view_ = nullptr;
};

}  // namespace tavrin
