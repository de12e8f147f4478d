/*
 * Both functions work on a copy of their argument.
 */
#include "forms/services/ApplicationText.h"

#include <cwctype>

#include "runtime/PathParts.h"

std::wstring DefaultApplicationTitle(const std::wstring& exePath) {
    std::wstring name = FileNameOf(exePath);
    const size_t dot = name.rfind(L'.');
    // Only the last dot counts: MY.TOOL.EXE gives "My.tool".
    if (dot != std::wstring::npos) name.resize(dot);
    for (size_t i = 1; i < name.size(); ++i)
        name[i] = static_cast<wchar_t>(std::towlower(name[i]));
    return name;
}

std::wstring ErrorReportText(const std::wstring& message) {
    std::wstring text = message;
    // "?" and "。" come after "." and gain one; "!" does not.
    if (!text.empty() && text.back() > L'.') text += L'.';
    return text;
}
