#pragma once
// The standard message dialogs, centred on the screen: information ("情報") and warning
// ("警告") with their icons, as task dialogs where the system has them; and the plain
// message box with the application title as caption.
#include <cstdint>
#include <string>

enum class TMsgDlgType { mtWarning, mtInformation };

using TMsgDlgButtons = uint32_t;
constexpr TMsgDlgButtons mbYes = 1;
constexpr TMsgDlgButtons mbOK = 2;

// Returns the modal result of the button pressed (mrCancel when closed otherwise).
int MessageDlg(const std::wstring& message, TMsgDlgType type, TMsgDlgButtons buttons);
void ShowMessage(const std::wstring& message);
