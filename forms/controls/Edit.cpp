/*
 * Turns layout settings into a Windows edit control. The read-only and border settings are read by
 * CreateParams and the limit by HandleCreated, so the layout must be applied before the window is
 * created.
 */
#include "forms/controls/Edit.h"

#include "forms/controls/TextAccessible.h"
#include "forms/core/Layout.h"

void TEdit::ApplyLayout(const TLayoutRow& row) {
    TWinControl::ApplyLayout(row);
    maxLength_ = row.MaxLength;
    readOnly_ = row.ReadOnly;
    border_ = !row.Borderless;
}

TWinControl::TCreateParams TEdit::CreateParams() const {
    DWORD style = WS_CHILD | WS_TABSTOP | WS_CLIPSIBLINGS | ES_AUTOHSCROLL;
    if (readOnly_) style |= ES_READONLY;
    return {L"EDIT", style, border_ ? static_cast<DWORD>(WS_EX_CLIENTEDGE) : 0, true};
}

void TEdit::HandleCreated() {
    if (maxLength_ > 0) SendMessageW(Handle(), EM_LIMITTEXT, static_cast<WPARAM>(maxLength_), 0);
}

std::wstring TEdit::Text() const {
    // Until there is a window, the caption holds the text.
    return Handle() ? WindowText() : Caption();
}

TAccessible* TEdit::NewAccessible() {
    return new TTextAccessible(*this);
}
