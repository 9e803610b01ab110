#pragma once
// The panel of the default key and disable kinds: no controls; showing it sets the result.
#include <memory>

#include "option/keys/win32/key_panel_window.h"

namespace tavrin {

class DefaultPanel final : public KeyPanelWindow {
public:
    using KeyPanelWindow::KeyPanelWindow;
    void Show() override;

protected:
    std::u16string SkinFileName() const override { return u"skin_default.ini"; }
};

std::unique_ptr<KeyFunctionPanel> MakeDefaultPanel(const KeyFunctionPanelSite& site);

}  // namespace tavrin
