#pragma once
// What the stand-in spreadsheet application and its tests agree on: the variable that
// names its control folder and the files in it. The commands of a script are listed in
// StandinSheet.cpp, where they are carried out.
namespace standin {
constexpr wchar_t ControlVariable[] = L"STANDIN_SHEET_DIR";
constexpr wchar_t ScriptFile[] = L"script.txt";
// Written last, so its presence means the stand-in has recorded everything.
constexpr wchar_t RecordFile[] = L"record.txt";
// A copy of the selection file as it lay beside the workbook.
constexpr wchar_t SelectionCopy[] = L"selection.dat";
// Present when a command failed; says which and with what error.
constexpr wchar_t ErrorFile[] = L"error.txt";
// Marked by a stand-in started with --dde once it serves.
constexpr wchar_t DdeReady[] = L"dde-ready";
// Marked by it when the shell that sent it the document has ended the conversation.
constexpr wchar_t DdeDone[] = L"dde-done";
// How long a `wait` command waits when its script gives no time.
constexpr unsigned long DefaultWaitMs = 30000;
} // namespace standin
