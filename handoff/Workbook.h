#pragma once
// The analysis workbook in SystemDir: stored as KOV.sys with a first byte of our own, run
// as Chart_R3.xlsm, a ZIP package again once its first byte is 0x50. No other byte of the
// file is ever changed.
#include <windows.h>

#include <cstdint>
#include <string>

namespace Main {
constexpr uint8_t RunnableFirstByte = 0x50;
// Any byte but 0x50 hides the ZIP signature; this one is used everywhere.
constexpr uint8_t StoredFirstByte = 0x4B;

constexpr wchar_t StoredWorkbookName[] = L"KOV.sys";
constexpr wchar_t RunnableWorkbookName[] = L"Chart_R3.xlsm";

// Writes one byte at offset 0 of an existing file, which is neither created nor
// truncated and stays open to other readers and writers meanwhile.
void WriteFirstByte(const std::wstring& path, uint8_t value);

// Turns KOV.sys into Chart_R3.xlsm when the stored form exists.
void PrepareWorkbook();

// What came of a workbook run.
enum class TWorkbookRun {
    Refused,     // the shell could not open the workbook; nothing was waited for
    NeverOpened, // the workbook was neither seen held nor changed, also in the grace after
    Released,    // the workbook was held (or written) and let go again
    StillHeld,   // the user asked to close while another process still held the workbook
};

// Opens Chart_R3.xlsm with its associated application (the shell's messages owned by the
// host's launch owner) and waits, dispatching window
// messages, until the started process has ended and no other process holds the
// workbook any more.
TWorkbookRun RunWorkbook();

// RunWorkbook, then StoreWorkbook unless the workbook is still held; a session end is
// refused from the launch until the workbook is stored back (TShutdownBlock).
TWorkbookRun RunAndStoreWorkbook();

// A process holds the runnable workbook of that System folder (a run of another window,
// or one that was cut short, left it open in the spreadsheet application).
bool RunnableWorkbookHeld(const std::wstring& systemDir);

// Turns Chart_R3.xlsm back into KOV.sys with normal attributes and the stored first byte.
void StoreWorkbook();
} // namespace Main
