#include "forms/dialogs/SaveDialog.h"

#include <windows.h>

#include <commdlg.h>

#include "forms/core/Application.h"
#include "forms/core/Layout.h"
#include "forms/services/ModalScope.h"

void TSaveDialog::ApplyLayout(const TLayoutRow& row) {
    TComponent::ApplyLayout(row);
    options_ = row.Options;
}

bool TSaveDialog::Execute() {
    std::wstring filter = filter_;
    for (wchar_t& c : filter)
        if (c == L'|') c = L'\0';
    filter.append(2, L'\0');
    // Room for any path the dialog can return.
    std::wstring file(32768, L'\0');
    fileName_.copy(file.data(), file.size() - 1);

    const HWND owner = Application ? Application->DialogOwner() : nullptr;
    const TModalScope modal(owner);
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = filter_.empty() ? nullptr : filter.c_str();
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = file.data();
    ofn.nMaxFile = static_cast<DWORD>(file.size());
    ofn.lpstrTitle = title_.empty() ? nullptr : title_.c_str();
    ofn.Flags = OFN_EXPLORER | OFN_ENABLESIZING;
    if (options_ & ofHideReadOnly) ofn.Flags |= OFN_HIDEREADONLY;
    if (options_ & ofNoNetworkButton) ofn.Flags |= OFN_NONETWORKBUTTON;
    if (options_ & ofOverwritePrompt) ofn.Flags |= OFN_OVERWRITEPROMPT;
    if (options_ & ofFileMustExist) ofn.Flags |= OFN_FILEMUSTEXIST;
    if (!GetSaveFileNameW(&ofn)) return false;
    file.resize(file.find(L'\0')); // the chosen path ends at its first NUL
    fileName_ = file;
    return true;
}
