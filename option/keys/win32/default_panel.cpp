#include "option/keys/win32/default_panel.h"

#include "option/keys/key_function_model.h"

namespace tavrin {

void DefaultPanel::Show() { ShowDefaultOrDisable(Site().state); }

std::unique_ptr<KeyFunctionPanel> MakeDefaultPanel(const KeyFunctionPanelSite& site) {
    return MakeKeyPanel<DefaultPanel>(site);
}

}  // namespace tavrin
