#pragma once
// What the stand-in does when a run is tried by hand (scripts/run): it holds the workbook
// as a spreadsheet application would, shows in a small Japanese window the selection it
// received, writes a small result file into the working folder named there, and lets the
// workbook go when its window is closed.
#include <string>

int RunDemonstration(const std::wstring& workbook);
