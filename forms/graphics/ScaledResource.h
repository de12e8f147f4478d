#pragma once
// The resource of a picture or glyph drawn for a DPI: NAME_150 or NAME_200 where the
// program carries one for the DPI's scaling, else NAME itself.
#include <windows.h>

#include <string>

std::wstring ScaledResourceName(const wchar_t* name, const wchar_t* type, int dpi);
