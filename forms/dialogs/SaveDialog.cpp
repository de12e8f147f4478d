#include "forms/dialogs/SaveDialog.h"

#include <windows.h>

#include <commdlg.h>
#include <dlgs.h>

#include "forms/core/Application.h"
#include "forms/core/Layout.h"
#include "forms/services/ModalScope.h"
#include "runtime/PathParts.h"

namespace {
// Posted to the hook's dialog once a change of folder has been handled to the end.
constexpr UINT WM_FOLDERCHANGED = WM_APP + 1;
// The edit field of the Explorer-style dialog's file-name box, a combo box (cmb13) with
// an edit field in it, or in a combo box in it where the box is an extended one. Read and
// written directly: the extended box keeps a text of its own besides its field's.
HWND FileNameEdit(HWND dialog) {
    const HWND box = GetDlgItem(dialog, cmb13);
    if (!box) return nullptr;
    if (const HWND edit = FindWindowExW(box, nullptr, L"Edit", nullptr)) return edit;
    const HWND inner = FindWindowExW(box, nullptr, L"ComboBox", nullptr);
    return inner ? FindWindowExW(inner, nullptr, L"Edit", nullptr) : nullptr;
}

// The dialog empties its file-name box when the user goes to another folder by typing its
// path; the proposed name is put back then, so that the save button works at once. A name
// the user typed stays. The hook makes Windows show the Explorer-style dialog of XP on
// later systems too, as the toolkits of that time did.
UINT_PTR CALLBACK KeepNameHook(HWND hook, UINT message, WPARAM, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        SetWindowLongPtrW(hook, GWLP_USERDATA,
                          reinterpret_cast<const OPENFILENAMEW*>(lParam)->lCustData);
        break;
    case WM_NOTIFY:
        if (reinterpret_cast<const NMHDR*>(lParam)->code == CDN_FOLDERCHANGE)
            PostMessageW(hook, WM_FOLDERCHANGED, 0, 0);
        break;
    case WM_FOLDERCHANGED: {
        const auto* name =
            reinterpret_cast<const std::wstring*>(GetWindowLongPtrW(hook, GWLP_USERDATA));
        const HWND edit = FileNameEdit(GetParent(hook));
        if (name && edit && GetWindowTextLengthW(edit) == 0) SetWindowTextW(edit, name->c_str());
        break;
    }
    default:
        break;
    }
    return 0;
}
} // namespace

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
    const std::wstring proposed = FileNameOf(fileName_);
    ofn.lpfnHook = KeepNameHook;
    ofn.lCustData = reinterpret_cast<LPARAM>(&proposed);
    ofn.Flags = OFN_EXPLORER | OFN_ENABLESIZING | OFN_ENABLEHOOK;
    if (options_ & ofHideReadOnly) ofn.Flags |= OFN_HIDEREADONLY;
    if (options_ & ofNoNetworkButton) ofn.Flags |= OFN_NONETWORKBUTTON;
    if (options_ & ofOverwritePrompt) ofn.Flags |= OFN_OVERWRITEPROMPT;
    if (options_ & ofFileMustExist) ofn.Flags |= OFN_FILEMUSTEXIST;
    if (!GetSaveFileNameW(&ofn)) return false;
    file.resize(file.find(L'\0')); // the chosen path ends at its first NUL
    fileName_ = file;
    return true;
}
