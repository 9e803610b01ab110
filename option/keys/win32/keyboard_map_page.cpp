#include "option/keys/win32/keyboard_map_page.h"

#include <utility>
#include <variant>

#include "common/win32/start_up_trace.h"
#include "option/keys/assignment_entry.h"
#include "option/keys/key_function_model.h"

namespace tavrin {
namespace {

constexpr int kFirstKeyPosition = 40;  // "BUTTONPOS" key of KeyIndex 0

// Null when the image names no profile (a hostile image before it is repaired).
ProfileRecord* CurrentProfileOf(SettingsBlock& working) {
    const int current = working.CurrentProfile;
    return current >= 0 && current < kProfileCount ? &working.profiles[current] : nullptr;
}

}  // namespace

KeyboardMapPage::KeyboardMapPage(SkinContext& context, SettingsBlock& working, KeyAssignment& pending,
                                 const KeyboardLayout& layout, KeyFunctionRunner runKeyFunction)
    : SkinnedPage(context),
      working_(working),
      pending_(pending),
      layout_(layout),
      runKeyFunction_(std::move(runKeyFunction)) {}

bool KeyboardMapPage::CreateControls(const SkinSource& skin) {
    // The caps draw from the page's own pictures, the state pictures kept once read.
    pictures_.normal = &Background();
    pictures_.states = skin.States();
    pictures_.states->KeepWhole();
    MarkStartUp(L"keyboard page pictures");
    fonts_.SetScale(Context().scale);
    for (int k = 0; k < kKeyCount; ++k) {
        const SkinRect rect = skin.ButtonPosition(kFirstKeyPosition + k).rect;
        auto button = std::make_unique<KeyCapButton>(Context(), fonts_, toolTips_, pictures_);
        // Most keys do their own job: their first face shows the legend alone.
        const std::u16string legend = PositionName(static_cast<KeyIndex>(k), layout_, Context().language);
        if (!button->Create(Handle(), ToRect(rect), kKeyIdBase + k, legend)) return false;
        button->SetHint(kKeyIdBase + k, u"");
        keys_[k] = std::move(button);
    }
    const SkinRect enterRect = skin.ButtonPosition(kFirstKeyPosition + kEnterKey).rect;
    auto enter = std::make_unique<EnterKeyButton>(Context(), fonts_, toolTips_);
    enter->SetMaskFile(
        SkinFilePath(SkinFolderPath(Context().skinFolder, SkinFolderKind::Skin), u"enter_key_mask.bmp"));
    // Without its outline the shaped cap would take no click at all; the plain cap then stays.
    if (enter->Create(L"Enter", ToRect(enterRect), Handle(), kEnterId) && enter->HasShape()) {
        enter->SetPicturesFromStates(skin, enterRect);
        enter->SetHintNumber(kKeyIdBase + kEnterKey);
        ShowWindow(keys_[kEnterKey]->Handle(), SW_HIDE);
        enter_ = std::move(enter);
    }
    MarkStartUp(L"key caps");
    // A page made after the profile was loaded shows it without waiting for the next refresh.
    RefreshAllKeyButtons();
    return true;
}

void KeyboardMapPage::RefreshAllKeyButtons() {
    const ProfileRecord* profile = CurrentProfileOf(working_);
    if (profile == nullptr || !keys_[0]) return;
    for (const KeyIndex key : faces_.Refresh(*profile, layout_, Context().language)) ShowFace(key);
}

void KeyboardMapPage::RefreshKeyButton(KeyIndex key, KeyCode code) {
    const ProfileRecord* profile = CurrentProfileOf(working_);
    if (profile == nullptr || key >= kKeyCount || !keys_[key]) return;
    KeyFace face = FaceOfKey(*profile, key, layout_, Context().language);
    face.assigned = code != DefaultKeyTable[key];
    faces_.Set(key, std::move(face));
    ShowFace(key);
}

void KeyboardMapPage::OpenKeyFunction(KeyIndex key) {
    ProfileRecord* profile = CurrentProfileOf(working_);
    if (profile == nullptr || key >= kKeyCount) return;
    const int openedFor = working_.CurrentProfile;
    KeyFunctionEdit edit = OpenKeyFunctionEdit(*profile, key);
    pending_ = edit.entry;
    if (!runKeyFunction_) return;
    const std::optional<KeyFunctionResult> result =
        runKeyFunction_(GetAncestor(Handle(), GA_ROOT), edit, *profile);
    if (!result) return;
    if (const KeyAssignment* entry = std::get_if<KeyAssignment>(&*result)) pending_ = *entry;
    // The Monitor may have switched profiles while the dialog ran; the page then already shows the
    // new profile, and the edit stays with the profile whose key the user saw.
    StoreKeyResult(working_, openedFor, key, *result);
    if (working_.CurrentProfile == openedFor) RefreshKeyButton(key, profile->standardkey[key]);
}

void KeyboardMapPage::ShowFace(KeyIndex key) {
    if (key == kEnterKey && enter_) {
        enter_->ShowFace(faces_.Face(key));
    } else if (keys_[key]) {
        keys_[key]->ShowFace(faces_.Face(key));
    }
}

HWND KeyboardMapPage::KeyWindow(KeyIndex key) const {
    if (key == kEnterKey && enter_) return enter_->Handle();
    return key < kKeyCount && keys_[key] ? keys_[key]->Handle() : nullptr;
}

ButtonPicture KeyboardMapPage::ShownPicture(KeyIndex key) const {
    if (key == kEnterKey && enter_) return enter_->ShownPicture();
    return key < kKeyCount && keys_[key] ? keys_[key]->ShownPicture() : ButtonPicture::Normal;
}

bool KeyboardMapPage::LegendFits(KeyIndex key) const {
    if (key == kEnterKey && enter_) return enter_->LegendFits();
    return key < kKeyCount && keys_[key] && keys_[key]->LegendFits();
}

int KeyboardMapPage::KeyOfWindow(HWND window) const {
    if (window == nullptr) return -1;
    if (enter_ && enter_->Handle() == window) return kEnterKey;
    for (int k = 0; k < kKeyCount; ++k)
        if (keys_[k] && keys_[k]->Handle() == window) return k;
    return -1;
}

LRESULT KeyboardMapPage::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
        const int key = KeyOfWindow(reinterpret_cast<HWND>(lParam));
        if (key >= 0) {
            OpenKeyFunction(static_cast<KeyIndex>(key));
            return 0;
        }
    }
    return SkinnedPage::OnMessage(message, wParam, lParam);
}

}  // namespace tavrin
