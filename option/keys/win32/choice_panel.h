#pragma once
// The panels of one row of mutually exclusive buttons (mouse function, media function, profile
// function, shortcut), each driven by its ChoiceTable: the table names the skin, the captions
// and what a button stores.
#include <windows.h>

#include <memory>
#include <vector>

#include "option/keys/key_function_model.h"
#include "option/keys/win32/key_panel_window.h"
#include "option/skin/win32/bitmap_button.h"

namespace tavrin {

class ChoicePanel final : public KeyPanelWindow {
public:
    // Button i carries control id kFirstButtonId + i.
    static constexpr int kFirstButtonId = 100;

    ChoicePanel(const KeyFunctionPanelSite& site, const ChoiceTable& table);

    void Show() override;
    // The lit button; none when no button is on.
    std::optional<int> LitButton() const;
    const ChoiceTable& Table() const { return table_; }
    int ButtonCount() const { return static_cast<int>(buttons_.size()); }
    // Button i of the row; null past its end.
    const BitmapButton* Button(int i) const {
        return i >= 0 && i < ButtonCount() ? buttons_[static_cast<std::size_t>(i)].get() : nullptr;
    }

protected:
    std::u16string SkinFileName() const override { return std::u16string(table_.skinFile); }
    bool CreateControls(const SkinSource& skin) override;
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void Light(std::optional<int> button);

    const ChoiceTable& table_;
    std::vector<std::unique_ptr<BitmapButton>> buttons_;
};

// A choice panel of `table` for the dialog at `site`; null when its window could not be made.
std::unique_ptr<KeyFunctionPanel> MakeChoicePanel(const KeyFunctionPanelSite& site, const ChoiceTable& table);

}  // namespace tavrin
