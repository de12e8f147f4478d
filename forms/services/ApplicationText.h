#pragma once
// The application object's text rules. Pure: they build natively as well.
#include <string>

// The title a program gets when none is set: the executable's name without folder and
// extension, every character after the first in lower case.
std::wstring DefaultApplicationTitle(const std::wstring& exePath);
// The text of an error report: the message, with "." added when its last character comes
// after "." in code order.
std::wstring ErrorReportText(const std::wstring& message);
