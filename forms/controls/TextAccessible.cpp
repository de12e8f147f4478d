/*
 * Describes a text control to accessibility clients from its window's live text and style, and
 * searches the form for its name.
 */
#include "forms/controls/TextAccessible.h"

#include "forms/controls/Label.h"
#include "forms/core/Form.h"
#include "runtime/Trim.h"

// The first matching label among the form's components wins, even if its caption is empty.
std::wstring TTextAccessible::Name(long) const {
    if (const TForm* form = Control().ParentForm())
        for (const auto& component : form->Components())
            if (const auto* label = dynamic_cast<const TLabel*>(component.get());
                label && label->FocusControl() == Control().Name())
                return label->Caption();
    if (std::wstring group = GroupCaption(); !group.empty()) return group;
    return Trim(Value(CHILDID_SELF));
}

long TTextAccessible::State(long child) const {
    long state = TAccessible::State(child);
    // Read from the window's style, so a later EM_SETREADONLY shows here too.
    if (GetWindowLongPtrW(Control().Handle(), GWL_STYLE) & ES_READONLY)
        state |= STATE_SYSTEM_READONLY;
    return state;
}

std::wstring TTextAccessible::Value(long) const {
    return Control().WindowText();
}
