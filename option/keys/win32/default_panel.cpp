#include "option/keys/win32/default_panel.h"

#include "option/keys/key_function_model.h"

namespace tavrin {

void DefaultPanel::Show() { ShowDefaultOrDisable(Site().state); }

std::unique_ptr<KeyFunctionPanel> MakeDefaultPanel(const KeyFunctionPanelSite& site) {
    auto panel = std::make_unique<DefaultPanel>(site);
    if (!panel->CreatePanel()) return nullptr;
    return panel;
}

}  // namespace tavrin
