#include "common/win32/accessible.h"

#include <cwchar>
#include <new>

#include "common/win32/late_library.h"
#include "common/win32/trace.h"
#include "common/win32/window.h"

namespace tavrin {
namespace {

// A child id as the object's own (CHILDID_SELF), one of a list's lines (1..count), or neither.
constexpr LONG kNoChild = -1;

HRESULT NewString(const std::wstring& text, BSTR* result) {
    *result = nullptr;
    if (text.empty()) return S_FALSE;
    *result = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return *result != nullptr ? S_OK : E_OUTOFMEMORY;
}

void SetNumber(VARIANT* result, LONG value) {
    VariantInit(result);
    result->vt = VT_I4;
    result->lVal = value;
}

class AccessibleControl final : public IAccessible {
public:
    AccessibleControl(HWND window, IAccessible* standard) : window_(window), standard_(standard) {}
    AccessibleControl(const AccessibleControl&) = delete;
    AccessibleControl& operator=(const AccessibleControl&) = delete;

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
        if (object == nullptr) return E_POINTER;
        if (id == IID_IUnknown || id == IID_IDispatch || id == IID_IAccessible) {
            *object = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&references_)); }
    ULONG STDMETHODCALLTYPE Release() override {
        const LONG left = InterlockedDecrement(&references_);
        if (left == 0) delete this;
        return static_cast<ULONG>(left);
    }

    // IDispatch: tools call the members directly.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        if (count == nullptr) return E_POINTER;
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        return E_NOTIMPL;
    }

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        if (parent == nullptr) return E_POINTER;
        *parent = nullptr;
        return standard_ != nullptr ? standard_->get_accParent(parent) : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
        if (count == nullptr) return E_POINTER;
        *count = 0;
        return Guarded([&] {
            const AccessibleSource* source = Source();
            if (source != nullptr && source->HasAccessibleItems()) {
                *count = source->AccessibleItemCount();
                return S_OK;
            }
            return standard_ != nullptr ? standard_->get_accChildCount(count) : S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** result) override {
        if (result == nullptr) return E_POINTER;
        *result = nullptr;
        return Guarded([&] {
            const AccessibleSource* source = Source();
            if (source != nullptr && source->HasAccessibleItems()) {
                // Lines are simple elements, asked through this object with their id.
                return ChildOf(child, source) > 0 ? S_FALSE : E_INVALIDARG;
            }
            return standard_ != nullptr ? standard_->get_accChild(child, result) : E_INVALIDARG;
        });
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        if (name == nullptr) return E_POINTER;
        *name = nullptr;
        return Guarded([&] {
            const AccessibleSource* source = Source();
            const LONG id = ChildOf(child, source);
            if (source == nullptr || id == kNoChild) return Forward(&IAccessible::get_accName, child, name);
            return NewString(id == CHILDID_SELF ? source->AccessibleName() : source->AccessibleItemName(id - 1),
                             name);
        });
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        if (value == nullptr) return E_POINTER;
        *value = nullptr;
        return Guarded([&] {
            const AccessibleSource* source = Source();
            const LONG id = ChildOf(child, source);
            if (source != nullptr && id > 0) return S_FALSE;
            if (source != nullptr && id == CHILDID_SELF) {
                if (const auto text = source->AccessibleValue()) return NewString(*text, value);
            }
            return Forward(&IAccessible::get_accValue, child, value);
        });
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
        if (description == nullptr) return E_POINTER;
        *description = nullptr;
        return Guarded([&] {
            const AccessibleSource* source = Source();
            const LONG id = ChildOf(child, source);
            if (source != nullptr && id > 0) return S_FALSE;
            if (source != nullptr && id == CHILDID_SELF) return NewString(source->AccessibleDescription(), description);
            return Forward(&IAccessible::get_accDescription, child, description);
        });
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        if (role == nullptr) return E_POINTER;
        VariantInit(role);
        return Guarded([&] {
            const AccessibleSource* source = Source();
            const LONG id = ChildOf(child, source);
            if (source == nullptr || id == kNoChild) return Forward(&IAccessible::get_accRole, child, role);
            SetNumber(role, id == CHILDID_SELF ? source->AccessibleRole() : ROLE_SYSTEM_LISTITEM);
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        if (state == nullptr) return E_POINTER;
        VariantInit(state);
        return Guarded([&] {
            const AccessibleSource* source = Source();
            const LONG id = ChildOf(child, source);
            if (source == nullptr || id == kNoChild) return Forward(&IAccessible::get_accState, child, state);
            if (id > 0) {
                LONG flags = STATE_SYSTEM_SELECTABLE;
                if (source->AccessibleItemSelected(id - 1)) flags |= STATE_SYSTEM_SELECTED;
                SetNumber(state, flags);
                return S_OK;
            }
            SetNumber(state, WindowState() | source->AccessibleState());
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
        return ForwardOwn(&IAccessible::get_accHelp, child, help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
        if (file != nullptr) *file = nullptr;
        if (topic != nullptr) *topic = 0;
        return standard_ != nullptr ? standard_->get_accHelpTopic(file, child, topic) : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
        return ForwardOwn(&IAccessible::get_accKeyboardShortcut, child, shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
        if (focus == nullptr) return E_POINTER;
        VariantInit(focus);
        return standard_ != nullptr ? standard_->get_accFocus(focus) : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
        if (selection == nullptr) return E_POINTER;
        VariantInit(selection);
        return Guarded([&] {
            const AccessibleSource* source = Source();
            if (source == nullptr || !source->HasAccessibleItems())
                return standard_ != nullptr ? standard_->get_accSelection(selection) : S_FALSE;
            const int count = source->AccessibleItemCount();
            for (int index = 0; index < count; ++index) {
                if (!source->AccessibleItemSelected(index)) continue;
                SetNumber(selection, index + 1);
                return S_OK;
            }
            return S_FALSE;
        });
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        return ForwardOwn(&IAccessible::get_accDefaultAction, child, action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override {
        return standard_ != nullptr ? standard_->accSelect(flags, child) : E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override {
        if (left == nullptr || top == nullptr || width == nullptr || height == nullptr) return E_POINTER;
        *left = *top = *width = *height = 0;
        return Guarded([&] {
            const AccessibleSource* source = Source();
            const LONG id = ChildOf(child, source);
            if (source == nullptr || id <= 0) {
                return standard_ != nullptr ? standard_->accLocation(left, top, width, height, child) : E_NOTIMPL;
            }
            RECT rect = source->AccessibleItemRect(id - 1);
            MapWindowPoints(window_, nullptr, reinterpret_cast<POINT*>(&rect), 2);
            *left = rect.left;
            *top = rect.top;
            *width = rect.right - rect.left;
            *height = rect.bottom - rect.top;
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
        if (end == nullptr) return E_POINTER;
        VariantInit(end);
        return standard_ != nullptr ? standard_->accNavigate(direction, start, end) : E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long left, long top, VARIANT* child) override {
        if (child == nullptr) return E_POINTER;
        VariantInit(child);
        return standard_ != nullptr ? standard_->accHitTest(left, top, child) : E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        return standard_ != nullptr ? standard_->accDoDefaultAction(child) : E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

private:
    ~AccessibleControl() {
        if (standard_ != nullptr) standard_->Release();
    }

    // Asked anew at every call: the control may have gone, and its state changes.
    const AccessibleSource* Source() const {
        if (!IsWindow(window_)) return nullptr;
        return dynamic_cast<const AccessibleSource*>(Window::FromHandle(window_));
    }

    // CHILDID_SELF, a line's id, or kNoChild for an id that is neither (left to the system's
    // object, which knows the child windows).
    static LONG ChildOf(const VARIANT& child, const AccessibleSource* source) {
        if (child.vt != VT_I4) return kNoChild;
        if (child.lVal == CHILDID_SELF) return CHILDID_SELF;
        if (source == nullptr || !source->HasAccessibleItems()) return kNoChild;
        return child.lVal > 0 && child.lVal <= source->AccessibleItemCount() ? child.lVal : kNoChild;
    }

    // What the system would say of the window itself, in case its object cannot tell.
    LONG WindowState() const {
        LONG flags = 0;
        if (standard_ != nullptr) {
            VARIANT self;
            SetNumber(&self, CHILDID_SELF);
            VARIANT state;
            VariantInit(&state);
            if (standard_->get_accState(self, &state) == S_OK && state.vt == VT_I4) return state.lVal;
            VariantClear(&state);
        }
        const LONG style = GetWindowLongW(window_, GWL_STYLE);
        if ((style & WS_DISABLED) != 0) flags |= STATE_SYSTEM_UNAVAILABLE;
        if ((style & WS_VISIBLE) == 0) flags |= STATE_SYSTEM_INVISIBLE;
        if (GetFocus() == window_) flags |= STATE_SYSTEM_FOCUSED;
        return flags;
    }

    template <typename Result>
    HRESULT Forward(HRESULT (STDMETHODCALLTYPE IAccessible::*member)(VARIANT, Result*), const VARIANT& child,
                    Result* result) {
        if (standard_ == nullptr) return E_INVALIDARG;
        return (standard_->*member)(child, result);
    }
    // Members that say nothing of a list's lines.
    HRESULT ForwardOwn(HRESULT (STDMETHODCALLTYPE IAccessible::*member)(VARIANT, BSTR*), VARIANT child,
                       BSTR* result) {
        if (result == nullptr) return E_POINTER;
        *result = nullptr;
        return Guarded([&] {
            if (ChildOf(child, Source()) > 0) return S_FALSE;
            return Forward(member, child, result);
        });
    }

    // Nothing thrown crosses into the tool that called.
    template <typename Call>
    static HRESULT Guarded(Call call) noexcept {
        try {
            return call();
        } catch (const std::bad_alloc&) {
            return E_OUTOFMEMORY;
        } catch (...) {
            TraceLine(L"AccessibleControl: a call failed\n");
            return E_FAIL;
        }
    }

    LONG references_ = 1;
    HWND window_;
    IAccessible* standard_;  // may be null
};

// COM on this thread, started once; it stays for the thread's life, since tools may keep the
// objects handed out for as long as the windows live.
bool ComStarted() noexcept {
    static thread_local HRESULT started = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    // RPC_E_CHANGED_MODE: the thread already has COM, in the other model.
    return SUCCEEDED(started) || started == RPC_E_CHANGED_MODE;
}

}  // namespace

LRESULT AnswerAccessibleObject(HWND window, WPARAM wParam, LPARAM lParam) noexcept {
    if (static_cast<LONG>(static_cast<DWORD>(lParam)) != OBJID_CLIENT) return 0;
    if (dynamic_cast<const AccessibleSource*>(Window::FromHandle(window)) == nullptr) return 0;
    if (!ComStarted()) {
        TraceFailure(L"CoInitializeEx");
        return 0;
    }
    // The accessibility library is loaded at the first question: most starts have no tool asking.
    const auto createStandard =
        LateFunctionOf<decltype(CreateStdAccessibleObject)>(L"oleacc.dll", "CreateStdAccessibleObject");
    const auto lresultFromObject = LateFunctionOf<decltype(LresultFromObject)>(L"oleacc.dll", "LresultFromObject");
    if (createStandard == nullptr || lresultFromObject == nullptr) return 0;
    IAccessible* standard = nullptr;
    if (FAILED(createStandard(window, OBJID_CLIENT, IID_IAccessible, reinterpret_cast<void**>(&standard))))
        standard = nullptr;
    auto* object = new (std::nothrow) AccessibleControl(window, standard);
    if (object == nullptr) {
        if (standard != nullptr) standard->Release();
        return 0;
    }
    const LRESULT result = lresultFromObject(IID_IAccessible, wParam, object);
    object->Release();
    if (FAILED(static_cast<HRESULT>(result))) {
        TraceFailure(L"LresultFromObject", static_cast<DWORD>(result));
        return 0;
    }
    return result;
}

void NotifyAccessibleNameChanged(HWND window) noexcept {
    if (window != nullptr) NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, window, OBJID_CLIENT, CHILDID_SELF);
}

void NotifyAccessibleValueChanged(HWND window) noexcept {
    if (window != nullptr) NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, window, OBJID_CLIENT, CHILDID_SELF);
}

std::wstring ColourName(COLORREF colour) {
    wchar_t text[8];
    std::swprintf(text, 8, L"#%02X%02X%02X", static_cast<unsigned>(GetRValue(colour)),
                  static_cast<unsigned>(GetGValue(colour)), static_cast<unsigned>(GetBValue(colour)));
    return text;
}

}  // namespace tavrin
