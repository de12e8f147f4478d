// The keyboard focus among a form's controls: whether a control can take it, the tab
// order, and the step to the next control, also when the focused one goes out of use.
#include <algorithm>

#include "forms/core/Form.h"
#include "forms/core/WinControl.h"

bool TWinControl::CanFocus() const {
    return Focusable() && Showing() && EnabledChain();
}

bool TWinControl::TakesInput() const {
    if (!handle_) return false;
    for (HWND w = handle_; w && w != GetDesktopWindow(); w = GetAncestor(w, GA_PARENT))
        if (!IsWindowEnabled(w)) return false;
    return true;
}

bool TWinControl::Focused() const {
    return handle_ && GetFocus() == handle_;
}

void TWinControl::SetFocus() {
    if (handle_) ::SetFocus(handle_);
}

std::vector<TWinControl*> TWinControl::TabOrderList() const {
    std::vector<TWinControl*> children;
    for (TControl* c : controls_)
        if (auto* w = dynamic_cast<TWinControl*>(c); w && w->TabOrder() >= 0) children.push_back(w);
    std::stable_sort(children.begin(), children.end(),
                     [](TWinControl* a, TWinControl* b) { return a->TabOrder() < b->TabOrder(); });
    std::vector<TWinControl*> list;
    for (TWinControl* w : children) {
        list.push_back(w);
        const auto nested = w->TabOrderList();
        list.insert(list.end(), nested.begin(), nested.end());
    }
    return list;
}

bool TWinControl::SelectNext(TWinControl* current, bool forward, bool checkTabStop) {
    const auto list = TabOrderList();
    const auto n = static_cast<std::ptrdiff_t>(list.size());
    if (n == 0) return false;
    auto at = std::find(list.begin(), list.end(), current) - list.begin();
    if (at == n) at = forward ? -1 : n;
    for (std::ptrdiff_t step = 1; step <= n; ++step) {
        const auto i = ((at + (forward ? step : -step)) % n + n) % n;
        TWinControl* w = list[static_cast<size_t>(i)];
        // Never current itself, nor one of its own children.
        const bool outside = w != current && !(current && IsChild(current->Handle(), w->Handle()));
        if (outside && w->CanFocus() && (!checkTabStop || w->TabStop())) {
            w->SetFocus();
            return true;
        }
    }
    return false;
}

void TWinControl::LosingUse() {
    const HWND focus = GetFocus();
    if (!handle_ || !focus || (focus != handle_ && !IsChild(handle_, focus))) return;
    TForm* form = ParentForm();
    if (!form || form == this) return;
    // The next tab stop outside this control takes the focus, else the form.
    if (!form->SelectNext(this, true, true)) ::SetFocus(form->Handle());
}
