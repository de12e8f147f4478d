; The per-user installer of the shipped program folder. scripts/dist builds it with
;   makensis -INPUTCHARSET UTF8 -DVERSION=1.0.0 -DDIST=<shipped folder> -DOUTFILE=<setup.exe>
; and, to sign the uninstaller and the setup program, -DSIGN=<command that signs a file in place>.
; It needs no administrator rights: the program writes into its own System folder, so it
; lives in the user's own programs folder, never under Program Files.
;
; Both the setup program and the uninstaller look before they change anything, and end with
;   0 done, 1 cancelled by the user, 2 stopped before anything was changed,
;   3 failed while writing (each file is the old or the new one),
; with the reason in setup.log (in the program folder, or in the temporary folder when that
; cannot be written) and, when interactive, in a message box.
Unicode true
; A 64-bit installer for the 64-bit program.
Target amd64-unicode
ManifestDPIAware true
RequestExecutionLevel user
SetCompressor /SOLID lzma

!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"

!define HERE "${__FILEDIR__}"
; The name as the program's window captions write it.
!define PRODUCT "Oskavel Brisantaシステム"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Brisanta"
!define SHORTCUT "$SMPROGRAMS\${PRODUCT}.lnk"
; The shortcut's name in earlier releases, which a setup over one and the uninstaller remove.
!define OLD_SHORTCUT "$SMPROGRAMS\Oskavel Brisanta システム.lnk"
; What the installation put in place of the user's data files: for each, by its path in the
; program folder, "<size> <CRC-32>" of the file as it was written.
!define FILES_KEY "${UNINSTALL_KEY}\Files"
!define WORKBOOK "System\KOV.sys"
!define CATALOGUE "System\CityList.csv"
!define RUN_WORKBOOK "System\Chart_R3.xlsm"
!define RUN_LOCK "System\Run.lock"
!define SELECTION "System\SelectedCity.dat"
; A file is written whole under its own name with this added, in its own folder, and then
; moved over the old one.
!define PARTIAL ".setup-part"
; What the installer kept of the user's and where it put the shipped file instead, and why a
; run stopped: a file of its own, as LogText writes nothing without a logging build of NSIS
; (Debian ships none).
!define NOTES_FILE "setup.log"
!define FALLBACK_NOTES "Brisanta-setup.log"
; Who installed the folder (the account's SID and name) and the files of that installation,
; in the folder itself, for other accounts, which cannot read this one's record in HKCU. A
; folder without it is taken for this account's: earlier releases wrote none.
!define OWNER_FILE "installation.ini"
; The program files, each replaced whole or removed.
!define PROGRAM_FILES "Brisanta.exe|THIRD-PARTY-NOTICES.txt|manual\基本編(操作マニュアル).pdf|manual\詳細編(副読本).pdf|"

!ifdef SIGN
; The uninstaller is signed before it goes into the setup program, which writes it out as
; it is; the setup program is signed once it is made.
!uninstfinalize '"${SIGN}" "%1"' = 0
!finalize '"${SIGN}" "%1"' = 0
!endif

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Brisanta"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"

Var FinishText
; What the installer kept of the user's: a sentence for each for the log, and a short line
; for each for the finish page, whose text has room for a few lines only.
Var Notes
Var FinishItems
; The user's files that the uninstaller found changed, a line for each.
Var Kept
; The sums that count as untouched for the file being decided: the record and the shipped
; file's.
Var Recorded
Var ShippedSum
; This account, and where the folder's record names another: its name, and the files of it
; that the uninstaller kept, a line for each, and how many.
Var MySid
Var MyName
Var OwnerName
Var OthersKept
Var OthersKeptCount
; 1 where the log must not go into the program folder: it is another account's, whose own
; setup.log stays.
Var NotesInTemp

!define MUI_ICON "${HERE}/../resources/MainIcon.ico"
!define MUI_UNICON "${HERE}/../resources/MainIcon.ico"
!define MUI_FINISHPAGE_RUN "$INSTDIR\Brisanta.exe"
!define MUI_FINISHPAGE_TEXT "$FinishText"
!define MUI_FINISHPAGE_TEXT_LARGE
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!define MUI_FINISHPAGE_TEXT "$FinishText"
!define MUI_FINISHPAGE_TEXT_LARGE
!insertmacro MUI_UNPAGE_FINISH
!insertmacro MUI_LANGUAGE "Japanese"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=${LANG_JAPANESE} "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=${LANG_JAPANESE} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_JAPANESE} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_JAPANESE} "FileDescription" "${PRODUCT} セットアップ"
; makensis wants this standard key; no copyright holder is named.
VIAddVersionKey /LANG=${LANG_JAPANESE} "LegalCopyright" ""

; A line of the earlier releases' table: sets $R2 to 1 when $R1 is that path and $R0 that sum.
!macro Released path sum
    ${If} $R1 == "${path}"
    ${AndIf} $R0 == "${sum}"
        StrCpy $R2 1
    ${EndIf}
!macroend

; Ends the run with that exit code (2: nothing was changed; 3: a write failed), the reason
; in the log and, interactively, in a message box.
!macro EndWith code text
    StrCpy $Notes "$Notes${text}$\r$\n"
    DetailPrint "${text}"
    !ifdef __UNINSTALL__
        Call un.WriteNotes
    !else
        Call WriteNotes
    !endif
    MessageBox MB_OK|MB_ICONSTOP "${text}" /SD IDOK
    SetErrorLevel ${code}
    Abort "${text}"
!macroend

; Takes the first name off the list LIST, names each ending in "|", into NAME; AT is
; a register to count with.
!macro TakeName LIST NAME AT
    StrCpy ${AT} 0
    ${Do}
        StrCpy ${NAME} ${LIST} 1 ${AT}
        ${IfThen} ${NAME} == "|" ${|} ${ExitDo} ${|}
        IntOp ${AT} ${AT} + 1
    ${Loop}
    StrCpy ${NAME} ${LIST} ${AT}
    IntOp ${AT} ${AT} + 1
    StrCpy ${LIST} ${LIST} "" ${AT}
!macroend

!macro FileFunctions un

; Writes $Notes into setup.log in the program folder, or in the temporary folder where that
; cannot be written, under a first line naming the product and what ran.
Function ${un}WriteNotes
    Push $R0
    Push $R1
    StrCpy $R1 "$INSTDIR\${NOTES_FILE}"
    SetErrors
    ${If} $NotesInTemp != 1
        ClearErrors
        FileOpen $R0 $R1 w
    ${EndIf}
    ${If} ${Errors}
        StrCpy $R1 "$TEMP\${FALLBACK_NOTES}"
        ClearErrors
        FileOpen $R0 $R1 w
    ${EndIf}
    ${IfNot} ${Errors}
        FileWriteWord $R0 0xFEFF
        !if "${un}" == ""
            FileWriteUTF16LE $R0 "${PRODUCT} ${VERSION} のセットアップ$\r$\n$Notes"
        !else
            FileWriteUTF16LE $R0 "${PRODUCT}のアンインストール$\r$\n$Notes"
        !endif
        FileClose $R0
    ${EndIf}
    Pop $R1
    Pop $R0
FunctionEnd

; The whole file whose path is on the stack, read into memory: pushes its size, then a
; buffer to System::Free, or 0 (and no size) when it cannot be read.
Function ${un}ReadWhole
    Exch $R0
    Push $R1
    Push $R2
    Push $R3
    Push $R4
    StrCpy $R4 0
    ; Read with every sharing: a file that another program holds without sharing reads
    ; as unreadable, and so is never taken for what the installation put there.
    System::Call 'kernel32::CreateFileW(w R0, i 0x80000000, i 7, p 0, i 3, i 0, p 0) p .R1'
    ${If} $R1 != -1
        System::Call 'kernel32::GetFileSizeEx(p R1, *l .R2) i .R3'
        ${If} $R3 != 0
            IntOp $R3 $R2 + 1
            System::Alloc $R3
            Pop $R4
            System::Call 'kernel32::ReadFile(p R1, p R4, i R2, *i .R0, p 0) i .R3'
            ${If} $R3 == 0
            ${OrIf} $R0 != $R2
                System::Free $R4
                StrCpy $R4 0
            ${EndIf}
        ${EndIf}
        System::Call 'kernel32::CloseHandle(p R1)'
    ${EndIf}
    StrCpy $R0 $R4
    StrCpy $R1 $R2
    Pop $R4
    Pop $R3
    Pop $R2
    ${If} $R0 == 0
        Pop $R1
        Exch $R0
    ${Else}
        Exch $R1
        Exch
        Exch $R0
    ${EndIf}
FunctionEnd

; Pushes "<size> <CRC-32>" of the file whose path is second on the stack, or "" when it
; cannot be read. With "stored" on top, of the file as its stored form would be: the
; runnable workbook differs from the stored one in its first byte only.
Function ${un}FileSum
    Exch $R3
    Exch
    Call ${un}ReadWhole
    Exch $R0
    ${If} $R0 == 0
        StrCpy $R0 ""
    ${Else}
        Exch
        Exch $R1
        Push $R2
        ${If} $R3 == "stored"
        ${AndIf} $R1 > 0
            System::Call '*$R0(&i1 0x4B)'
        ${EndIf}
        System::Call 'ntdll::RtlComputeCrc32(i 0, p R0, i R1) i .R2'
        System::Free $R0
        StrCpy $R0 "$R1 $R2"
        Pop $R2
        Pop $R1
    ${EndIf}
    Exch $R0
    Exch
    Pop $R3
FunctionEnd

; Pushes 1 when the sum second on the stack is that of an untouched copy of the file whose
; path in the program folder is on top: as recorded ($Recorded), as shipped ($ShippedSum)
; or as an earlier release shipped it; else 0.
Function ${un}Untouched
    Exch $R1
    Exch
    Exch $R0
    Push $R2
    StrCpy $R2 0
    ${If} $R0 != ""
        ${If} $R0 == $Recorded
        ${OrIf} $R0 == $ShippedSum
            StrCpy $R2 1
        ${EndIf}
        !include "${HERE}/Releases.nsh"
    ${EndIf}
    StrCpy $R0 $R2
    Pop $R2
    Exch
    Pop $R1
    Exch $R0
FunctionEnd

; Pushes what an open of the file on the stack, for reading, writing and deletion and
; shared with no one, answers: "free" when it opens, "absent" when the file or its folder
; is not found, "held" when another process has it open, else "unknown <code>". Only the
; first two let the file be replaced or removed.
Function ${un}Probe
    Exch $R0
    Push $R1
    Push $R2
    System::Call 'kernel32::CreateFileW(w R0, i 0xC0010000, i 0, p 0, i 3, i 0x80, p 0) p .R1 ?e'
    Pop $R2
    ${If} $R1 != -1
        System::Call 'kernel32::CloseHandle(p R1)'
        StrCpy $R0 "free"
    ${ElseIf} $R2 == 2
    ${OrIf} $R2 == 3
        StrCpy $R0 "absent"
    ${ElseIf} $R2 == 32
        StrCpy $R0 "held"
    ${Else}
        StrCpy $R0 "unknown $R2"
    ${EndIf}
    Pop $R2
    Pop $R1
    Exch $R0
FunctionEnd

; Sets $R9 to why the file $INSTDIR\<path on the stack> may not be replaced or removed, or
; leaves it as it is when it may.
Function ${un}LookAtFile
    Exch $R0
    Push $R1
    Push "$INSTDIR\$R0"
    Call ${un}Probe
    Pop $R1
    ${If} $R1 == "held"
        StrCpy $R9 "$INSTDIR\$R0 を別のプログラムが使用しています。"
    ${ElseIf} $R1 != "free"
    ${AndIf} $R1 != "absent"
        StrCpy $R1 $R1 "" 8
        StrCpy $R9 "$INSTDIR\$R0 を置き換えられるか確かめられませんでした（コード $R1）。"
    ${EndIf}
    Pop $R1
    Pop $R0
FunctionEnd

; Sets $R9 to why the folder $INSTDIR\<path on the stack> cannot take a new file, when it
; exists and a file cannot be made in it.
Function ${un}LookAtFolder
    Exch $R0
    Push $R1
    Push $R2
    ${If} ${FileExists} "$INSTDIR\$R0\*.*"
        System::Call 'kernel32::CreateFileW(w "$INSTDIR\$R0\~setup-probe.tmp", i 0x40010000, i 0, p 0, i 4, i 0x04000080, p 0) p .R1 ?e'
        Pop $R2
        ${If} $R1 != -1
            System::Call 'kernel32::CloseHandle(p R1)'
        ${Else}
            StrCpy $R9 "フォルダー $INSTDIR\$R0 に書き込めません（コード $R2）。"
        ${EndIf}
    ${EndIf}
    Pop $R2
    Pop $R1
    Pop $R0
FunctionEnd

; The look before anything is changed: sets $R9 to the reason the run cannot go on, or ""
; . The program of this folder runs while its image is mapped, so its file cannot be
; opened for writing; a run holds Run.lock open while it lasts and the spreadsheet
; application holds the runnable workbook; every other file to replace or remove must open
; for that. Each path in $R8 ("|"-separated, ending in "|") is looked at too.
Function ${un}LookFirst
    Push $R0
    Push $R1
    Push $R2
    StrCpy $R9 ""
    Push "$INSTDIR\Brisanta.exe"
    Call ${un}Probe
    Pop $R0
    ${If} $R0 == "held"
        StrCpy $R9 "${PRODUCT}が実行中です。プログラムを終了して下さい。"
    ${Else}
        Push "$INSTDIR\${RUN_LOCK}"
        Call ${un}Probe
        Pop $R0
        Push "$INSTDIR\${RUN_WORKBOOK}"
        Call ${un}Probe
        Pop $R1
        ${If} $R0 == "held"
        ${OrIf} $R1 == "held"
            StrCpy $R9 "分析の実行中か、分析用のブック $INSTDIR\${RUN_WORKBOOK} が表計算ソフトで開かれています。表計算ソフトでブックを閉じて下さい。"
        ${Else}
            Push "${RUN_LOCK}"
            Call ${un}LookAtFile
            Push "${RUN_WORKBOOK}"
            Call ${un}LookAtFile
        ${EndIf}
    ${EndIf}
    StrCpy $R0 "${PROGRAM_FILES}${NOTES_FILE}|${SELECTION}|${WORKBOOK}|${CATALOGUE}|$R8"
    ${Do}
        ${If} $R9 != ""
        ${OrIf} $R0 == ""
            ${ExitDo}
        ${EndIf}
        !insertmacro TakeName $R0 $R2 $R1
        Push $R2
        Call ${un}LookAtFile
    ${Loop}
    ${If} $R9 == ""
        Push "."
        Call ${un}LookAtFolder
        Push "System"
        Call ${un}LookAtFolder
        Push "manual"
        Call ${un}LookAtFolder
    ${EndIf}
    Pop $R2
    Pop $R1
    Pop $R0
FunctionEnd

; Looks first and, while something stops the run, lets the user put it right and retry;
; a silent run, or one the user cancels, ends with exit code 2 and nothing changed.
Function ${un}LookUntilClear
    ${Do}
        Call ${un}LookFirst
        ${IfThen} $R9 == "" ${|} ${ExitDo} ${|}
        MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$R9$\r$\n$\r$\n直してから「再試行」を押して下さい。" /SD IDCANCEL IDRETRY retry
        !insertmacro EndWith 2 "$R9 何も変更せずに終了しました。"
    retry:
    ${Loop}
FunctionEnd

; Sets $MySid and $MyName to the account this runs as: its SID as text and DOMAIN\name.
Function ${un}WhoAmI
    Push $0
    Push $1
    Push $2
    Push $3
    Push $4
    Push $5
    Push $6
    StrCpy $MySid ""
    StrCpy $MyName ""
    System::Call 'kernel32::GetCurrentProcess() p .r0'
    ; TOKEN_QUERY; TokenUser
    System::Call 'advapi32::OpenProcessToken(p r0, i 8, *p .r1) i .r2'
    ${If} $2 != 0
        System::Call 'advapi32::GetTokenInformation(p r1, i 1, p 0, i 0, *i .r3)'
        System::Alloc $3
        Pop $4
        System::Call 'advapi32::GetTokenInformation(p r1, i 1, p r4, i r3, *i .r3) i .r2'
        ${If} $2 != 0
            System::Call '*$4(p .r5)'
            System::Call 'advapi32::ConvertSidToStringSidW(p r5, *p .r6) i .r2'
            ${If} $2 != 0
                System::Call 'kernel32::lstrcpynW(w .r0, p r6, i ${NSIS_MAX_STRLEN})'
                StrCpy $MySid $0
                System::Call 'kernel32::LocalFree(p r6)'
            ${EndIf}
            System::Call 'advapi32::LookupAccountSidW(p 0, p r5, w .r2, *i ${NSIS_MAX_STRLEN}, w .r3, *i ${NSIS_MAX_STRLEN}, *i .r6) i .r0'
            ${IfThen} $0 != 0 ${|} StrCpy $MyName "$3\$2" ${|}
        ${EndIf}
        System::Free $4
        System::Call 'kernel32::CloseHandle(p r1)'
    ${EndIf}
    ${IfThen} $MyName == "" ${|} ExpandEnvStrings $MyName "%USERDOMAIN%\%USERNAME%" ${|}
    Pop $6
    Pop $5
    Pop $4
    Pop $3
    Pop $2
    Pop $1
    Pop $0
FunctionEnd

; Reads the folder's record of who installed it: where it names another account, sets
; $OwnerName to that account's name; where there is none (an earlier release's folder) or it
; names this account, leaves it ""; where it cannot be read, sets $R9 to why. Either of the
; first and the last keeps the log out of the folder.
Function ${un}ReadOwner
    Push $R0
    Push $R1
    Push $R2
    StrCpy $OwnerName ""
    StrCpy $NotesInTemp ""
    Call ${un}WhoAmI
    System::Call 'kernel32::CreateFileW(w "$INSTDIR\${OWNER_FILE}", i 0x80000000, i 7, p 0, i 3, i 0x80, p 0) p .R0 ?e'
    Pop $R1
    ${If} $R0 != -1
        System::Call 'kernel32::CloseHandle(p R0)'
        ReadINIStr $R0 "$INSTDIR\${OWNER_FILE}" "Installation" "SID"
        ReadINIStr $R2 "$INSTDIR\${OWNER_FILE}" "Installation" "User"
        ${If} $R0 == ""
        ${OrIf} $MySid == ""
            StrCpy $NotesInTemp 1
            StrCpy $R9 "$INSTDIR\${OWNER_FILE} から、このフォルダーにインストールしたアカウントを読み取れませんでした。"
        ${ElseIf} $R0 != $MySid
            StrCpy $NotesInTemp 1
            StrCpy $OwnerName "$R2（$R0）"
        ${EndIf}
    ${ElseIf} $R1 != 2
    ${AndIf} $R1 != 3
        StrCpy $NotesInTemp 1
        StrCpy $R9 "$INSTDIR\${OWNER_FILE} から、このフォルダーにインストールしたアカウントを読み取れませんでした（コード $R1）。"
    ${EndIf}
    Pop $R2
    Pop $R1
    Pop $R0
FunctionEnd

; Removes a partial file that a setup cut short left under the name of $INSTDIR\<path on
; the stack>.
Function ${un}RemovePartial
    Exch $R0
    Delete "$INSTDIR\$R0${PARTIAL}"
    Pop $R0
FunctionEnd
!macroend

!macro RemovePartials un
    !insertmacro RemovePartialOf "${un}" "Brisanta.exe"
    !insertmacro RemovePartialOf "${un}" "THIRD-PARTY-NOTICES.txt"
    !insertmacro RemovePartialOf "${un}" "manual\基本編(操作マニュアル).pdf"
    !insertmacro RemovePartialOf "${un}" "manual\詳細編(副読本).pdf"
    !insertmacro RemovePartialOf "${un}" "uninstall.exe"
    !insertmacro RemovePartialOf "${un}" "${OWNER_FILE}"
    !insertmacro RemovePartialOf "${un}" "${CATALOGUE}"
    !insertmacro RemovePartialOf "${un}" "${WORKBOOK}"
!macroend
!macro RemovePartialOf un path
    Push "${path}"
    Call ${un}RemovePartial
!macroend
!insertmacro FileFunctions ""
!insertmacro FileFunctions "un."

; Pushes the first name for the shipped copy of a kept file that is free or already holds
; the shipped bytes ($ShippedSum): "<stem>(配布版 VERSION).<ext>", then with " 2", " 3"... after
; the version. $R0 is the stem with its folder, $R1 the extension with its dot.
Function BesideName
    Push $R2
    Push $R3
    Push $R4
    StrCpy $R3 1
    ${Do}
        ${If} $R3 == 1
            StrCpy $R2 "$R0(配布版 ${VERSION})$R1"
        ${Else}
            StrCpy $R2 "$R0(配布版 ${VERSION} $R3)$R1"
        ${EndIf}
        ${IfNot} ${FileExists} "$INSTDIR\$R2"
            ${ExitDo}
        ${EndIf}
        Push "$INSTDIR\$R2"
        Push ""
        Call FileSum
        Pop $R4
        ${IfThen} $R4 == $ShippedSum ${|} ${ExitDo} ${|}
        IntOp $R3 $R3 + 1
    ${Loop}
    Pop $R4
    Pop $R3
    Exch $R2
FunctionEnd

; Writes the shipped file $2 whole to $INSTDIR\$6: under its partial name first, flushed,
; then moved over the old one, so that the file is either the old or the new one whatever
; stops the setup. A failure ends the setup with exit code 3.
Function PlaceWhole
    Push $7
    Push $8
    Delete "$INSTDIR\$6${PARTIAL}"
    System::Call 'kernel32::CopyFileW(w r2, w "$INSTDIR\$6${PARTIAL}", i 0) i .r7 ?e'
    Pop $8
    ${If} $7 != 0
        System::Call 'kernel32::CreateFileW(w "$INSTDIR\$6${PARTIAL}", i 0x40000000, i 0, p 0, i 3, i 0x80, p 0) p .r7 ?e'
        Pop $8
        ${If} $7 != -1
            System::Call 'kernel32::FlushFileBuffers(p r7) i .r8 ?e'
            System::Call 'kernel32::CloseHandle(p r7)'
            StrCpy $7 $8
            Pop $8
        ${Else}
            StrCpy $7 0
        ${EndIf}
    ${EndIf}
    ${If} $7 != 0
        ; MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH
        System::Call 'kernel32::MoveFileExW(w "$INSTDIR\$6${PARTIAL}", w "$INSTDIR\$6", i 9) i .r7 ?e'
        Pop $8
    ${EndIf}
    ${If} $7 == 0
        Delete "$INSTDIR\$6${PARTIAL}"
        !insertmacro EndWith 3 "$INSTDIR\$6 を書き込めなかったため、インストールを中止しました（コード $8）。それまでに置き換えたファイルは新しいもの、ほかのファイルは元のままです。"
    ${EndIf}
    Pop $8
    Pop $7
FunctionEnd

; Puts the shipped file $2 in place as $INSTDIR\$6 and records what it put there, once
; moved.
Function PlaceShipped
    Call PlaceWhole
    Push "$INSTDIR\$6"
    Push ""
    Call FileSum
    Pop $7
    WriteRegStr HKCU "${FILES_KEY}" $6 $7
FunctionEnd

; Notes that the user's file $0 stays and the shipped one goes beside it as $6.
Function NoteKept
    StrCpy $4 "お使いの $0 は変更されているため、そのまま残しました。配布版は $6 として置きました。"
    DetailPrint $4
    StrCpy $Notes "$Notes$4$\r$\n"
    ; The beside file's name without its folder, "System\".
    StrCpy $4 $6 "" 7
    StrCpy $FinishItems "$FinishItems$0 → $4$\r$\n"
FunctionEnd

; Reads the record of $0 and the shipped file's sum into $Recorded and $ShippedSum.
Function KnownSums
    ReadRegStr $Recorded HKCU "${FILES_KEY}" $0
    ${IfThen} $Recorded == "" ${|} StrCpy $Recorded "(none)" ${|}
    Push $2
    Push ""
    Call FileSum
    Pop $ShippedSum
FunctionEnd

; Puts the shipped file $2 in place as $0 where that is absent or untouched (as recorded,
; shipped or as an earlier release shipped it); a file the user or a run changed stays, and
; the shipped one goes beside it under the first free name from stem $1 and extension $3.
Function PlaceData
    Call KnownSums
    StrCpy $6 $0
    ${If} ${FileExists} "$INSTDIR\$0"
        Push "$INSTDIR\$0"
        Push ""
        Call FileSum
        Push $0
        Call Untouched
        Pop $4
        ${If} $4 != 1
            StrCpy $R0 $1
            StrCpy $R1 $3
            Call BesideName
            Pop $6
            DeleteRegValue HKCU "${FILES_KEY}" $0
            Call NoteKept
        ${EndIf}
    ${EndIf}
    Call PlaceShipped
FunctionEnd

; The workbook, which may lie under its run name after a run was cut short: an untouched one
; under either name is replaced by the shipped one; a changed one stays, with the shipped
; one beside it; when both names are there, both stay as they are.
Function PlaceWorkbook
    StrCpy $0 "${WORKBOOK}"
    StrCpy $1 "System\KOV"
    StrCpy $3 ".sys"
    ${IfNot} ${FileExists} "$INSTDIR\${RUN_WORKBOOK}"
        Call PlaceData
        Return
    ${EndIf}
    ${If} ${FileExists} "$INSTDIR\${WORKBOOK}"
        StrCpy $4 "${RUN_WORKBOOK} と ${WORKBOOK} の両方があるため、どちらもそのまま残しました。プログラムは ${RUN_WORKBOOK} を使います。配布版のブックは置きませんでした。"
        DetailPrint $4
        StrCpy $Notes "$Notes$4$\r$\n"
        StrCpy $FinishItems "$FinishItems${RUN_WORKBOOK} と ${WORKBOOK}(プログラムは ${RUN_WORKBOOK} を使います)$\r$\n"
        Return
    ${EndIf}
    Call KnownSums
    Push "$INSTDIR\${RUN_WORKBOOK}"
    Push "stored"
    Call FileSum
    Push $0
    Call Untouched
    Pop $4
    ${If} $4 == 1
        ; The new workbook is in place before the old one goes, so that a setup cut short
        ; leaves a workbook the program can run.
        StrCpy $6 $0
        Call PlaceShipped
        ClearErrors
        Delete "$INSTDIR\${RUN_WORKBOOK}"
        ${If} ${Errors}
            !insertmacro EndWith 3 "$INSTDIR\${RUN_WORKBOOK} を削除できなかったため、インストールを中止しました。"
        ${EndIf}
    ${Else}
        StrCpy $R0 $1
        StrCpy $R1 $3
        Call BesideName
        Pop $6
        Call PlaceShipped
        StrCpy $4 "中断された分析のブック ${RUN_WORKBOOK} をそのまま残しました。配布版のブックは $6 として置きました。"
        DetailPrint $4
        StrCpy $Notes "$Notes$4$\r$\n"
        StrCpy $4 $6 "" 7
        StrCpy $FinishItems "$FinishItems${RUN_WORKBOOK}(中断された分析のブック) → $4$\r$\n"
    ${EndIf}
FunctionEnd

; Writes a line "<path>=1" of the folder's record for each file of the installation to the
; open file $R0: those the program and the setup write, and the shipped files put beside
; kept ones, which the record in HKCU names. The error flag tells of a failed write.
Function WriteOwnerFiles
    Push $R1
    Push $R2
    Push $R3
    Push $R4
    StrCpy $R4 0
    StrCpy $R1 "${PROGRAM_FILES}uninstall.exe|${OWNER_FILE}|${NOTES_FILE}|${SELECTION}|${WORKBOOK}|${RUN_WORKBOOK}|${CATALOGUE}|"
    ${Do}
        !insertmacro TakeName $R1 $R3 $R2
        FileWriteUTF16LE $R0 "$R3=1$\r$\n"
    ${LoopUntil} $R1 == ""
    ${IfThen} ${Errors} ${|} StrCpy $R4 1 ${|}
    StrCpy $R2 0
    ${Do}
        ; The enumeration's end sets the error flag too.
        ClearErrors
        EnumRegValue $R3 HKCU "${FILES_KEY}" $R2
        ${IfThen} $R3 == "" ${|} ${ExitDo} ${|}
        IntOp $R2 $R2 + 1
        ${If} $R3 != "${WORKBOOK}"
        ${AndIf} $R3 != "${CATALOGUE}"
            FileWriteUTF16LE $R0 "$R3=1$\r$\n"
            ${IfThen} ${Errors} ${|} StrCpy $R4 1 ${|}
        ${EndIf}
    ${Loop}
    ClearErrors
    ${IfThen} $R4 == 1 ${|} SetErrors ${|}
    Pop $R4
    Pop $R3
    Pop $R2
    Pop $R1
FunctionEnd

; Writes the folder's record of who installed it and its files, whole, as each file is; a
; failure ends the setup with exit code 3.
Function WriteOwner
    Push $R0
    Push $R1
    Delete "$INSTDIR\${OWNER_FILE}${PARTIAL}"
    ClearErrors
    FileOpen $R0 "$INSTDIR\${OWNER_FILE}${PARTIAL}" w
    ${IfNot} ${Errors}
        FileWriteWord $R0 0xFEFF
        FileWriteUTF16LE $R0 "[Installation]$\r$\nSID=$MySid$\r$\nUser=$MyName$\r$\n[Files]$\r$\n"
        Call WriteOwnerFiles
        FileClose $R0
    ${EndIf}
    StrCpy $R1 0
    ${IfNot} ${Errors}
        System::Call 'kernel32::MoveFileExW(w "$INSTDIR\${OWNER_FILE}${PARTIAL}", w "$INSTDIR\${OWNER_FILE}", i 9) i .R1'
    ${EndIf}
    ${If} $R1 == 0
        Delete "$INSTDIR\${OWNER_FILE}${PARTIAL}"
        !insertmacro EndWith 3 "$INSTDIR\${OWNER_FILE} を書き込めなかったため、インストールを中止しました。ほかのファイルは新しいものです。"
    ${EndIf}
    Pop $R1
    Pop $R0
FunctionEnd

; Adds the size of the file $2, rounded up to whole clusters of $R7 bytes, to $R6.
Function AddNeed
    Push $R0
    Push $R3
    System::Call 'kernel32::CreateFileW(w r2, i 0x80000000, i 7, p 0, i 3, i 0, p 0) p .R3'
    System::Call 'kernel32::GetFileSizeEx(p R3, *l .R0)'
    System::Call 'kernel32::CloseHandle(p R3)'
    System::Int64Op $R0 + $R7
    Pop $R0
    System::Int64Op $R0 - 1
    Pop $R0
    System::Int64Op $R0 / $R7
    Pop $R0
    System::Int64Op $R0 * $R7
    Pop $R0
    System::Int64Op $R6 + $R0
    Pop $R6
    Pop $R3
    Pop $R0
FunctionEnd

; Sets $R9 to a reason when the drive of the program folder has no room for every file the
; setup writes, each written whole beside the old one before that goes.
Function LookForRoom
    ; The nearest folder on the way to the program folder that exists.
    StrCpy $R0 $INSTDIR
    ${DoUntil} ${FileExists} "$R0\*.*"
        ${GetParent} $R0 $R1
        ${IfThen} $R1 == $R0 ${|} ${ExitDo} ${|}
        ${IfThen} $R1 == "" ${|} ${ExitDo} ${|}
        StrCpy $R0 $R1
    ${Loop}
    System::Call 'kernel32::GetDiskFreeSpaceExW(w R0, *l .R1, *l .R2, *l .R3) i .R4'
    ${If} $R4 == 0
        Return
    ${EndIf}
    StrCpy $R7 4096
    StrCpy $R6 0
    ${ForEach} $R5 0 6 + 1
        ${Select} $R5
        ${Case} 0
            StrCpy $2 "$PLUGINSDIR\Brisanta.exe"
        ${Case} 1
            StrCpy $2 "$PLUGINSDIR\THIRD-PARTY-NOTICES.txt"
        ${Case} 2
            StrCpy $2 "$PLUGINSDIR\基本編(操作マニュアル).pdf"
        ${Case} 3
            StrCpy $2 "$PLUGINSDIR\詳細編(副読本).pdf"
        ${Case} 4
            StrCpy $2 "$PLUGINSDIR\uninstall.exe"
        ${Case} 5
            StrCpy $2 "$PLUGINSDIR\CityList.csv"
        ${Case} 6
            StrCpy $2 "$PLUGINSDIR\KOV.sys"
        ${EndSelect}
        Call AddNeed
    ${Next}
    ; The log, the folder's record and the folders, a cluster each.
    System::Int64Op $R6 + 20480
    Pop $R6
    System::Int64Op $R1 < $R6
    Pop $R4
    ${If} $R4 != 0
        System::Int64Op $R6 / 1024
        Pop $R6
        System::Int64Op $R1 / 1024
        Pop $R1
        StrCpy $R9 "$R0 のドライブの空き容量が足りません（必要 $R6 KB、空き $R1 KB）。"
    ${EndIf}
FunctionEnd

Section
    SetErrorLevel 0
    ; Everything to write is unpacked first, outside the program folder, so that the look
    ; can count it and a failure to unpack changes nothing there.
    InitPluginsDir
    SetOutPath "$PLUGINSDIR"
    File "${DIST}/Brisanta.exe"
    File "${DIST}/THIRD-PARTY-NOTICES.txt"
    File "${DIST}/manual/基本編(操作マニュアル).pdf"
    File "${DIST}/manual/詳細編(副読本).pdf"
    File "${DIST}/System/CityList.csv"
    File "${DIST}/System/KOV.sys"
    WriteUninstaller "$PLUGINSDIR\uninstall.exe"
    StrCpy $Notes ""
    StrCpy $FinishItems ""

    ; A folder that another account installed is left to it: its record in that account's
    ; HKCU, which this one cannot read, says what is that account's.
    StrCpy $R9 ""
    Call ReadOwner
    ${If} $R9 != ""
        !insertmacro EndWith 2 "$R9 何も変更せずに終了しました。"
    ${EndIf}
    ${If} $OwnerName != ""
        !insertmacro EndWith 2 "フォルダー $INSTDIR には、別のアカウント $OwnerNameがインストールした${PRODUCT}があります。そのアカウントでアンインストールするか、別のフォルダーにインストールして下さい。何も変更せずに終了しました。"
    ${EndIf}

    ; Records made for another folder say nothing about this one.
    ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $0 != $INSTDIR
        DeleteRegKey HKCU "${FILES_KEY}"
    ${EndIf}

    ${Do}
        StrCpy $R8 "uninstall.exe|${OWNER_FILE}|"
        Call LookUntilClear
        Call LookForRoom
        ${IfThen} $R9 == "" ${|} ${ExitDo} ${|}
        MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$R9$\r$\n$\r$\n空きを作ってから「再試行」を押して下さい。" /SD IDCANCEL IDRETRY retry
        !insertmacro EndWith 2 "$R9 何も変更せずに終了しました。"
    retry:
    ${Loop}

    ; From here on the program folder changes, one whole file at a time.
    CreateDirectory "$INSTDIR\System"
    CreateDirectory "$INSTDIR\manual"
    !insertmacro RemovePartials ""
    ${ForEach} $R5 0 4 + 1
        ${Select} $R5
        ${Case} 0
            StrCpy $6 "Brisanta.exe"
        ${Case} 1
            StrCpy $6 "THIRD-PARTY-NOTICES.txt"
        ${Case} 2
            StrCpy $6 "manual\基本編(操作マニュアル).pdf"
        ${Case} 3
            StrCpy $6 "manual\詳細編(副読本).pdf"
        ${Case} 4
            StrCpy $6 "uninstall.exe"
        ${EndSelect}
        ${GetFileName} $6 $2
        StrCpy $2 "$PLUGINSDIR\$2"
        Call PlaceWhole
    ${Next}

    ; The workbook and the catalogue are the user's once changed: they are compared with
    ; what an installation put there before anything replaces them.
    StrCpy $0 "${CATALOGUE}"
    StrCpy $1 "System\CityList"
    StrCpy $2 "$PLUGINSDIR\CityList.csv"
    StrCpy $3 ".csv"
    Call PlaceData
    StrCpy $2 "$PLUGINSDIR\KOV.sys"
    Call PlaceWorkbook
    Call WriteOwner

    ; The shortcut starts the program in its own folder.
    SetOutPath "$INSTDIR"
    ClearErrors
    CreateShortCut "${SHORTCUT}" "$INSTDIR\Brisanta.exe"
    ${If} ${Errors}
        !insertmacro EndWith 3 "ショートカット ${SHORTCUT} を書き込めなかったため、インストールを中止しました。"
    ${EndIf}
    Delete "${OLD_SHORTCUT}"

    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "Oskavel Brisanta"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Brisanta.exe"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    ; Run in place (_?=), the uninstaller is the process that the caller waits for, and its
    ; exit code is the uninstall's; started without it, NSIS hands over to a copy of it in
    ; the temporary folder and ends at once with 0.
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe" _?=$INSTDIR'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S _?=$INSTDIR'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1

    ; What was kept shows on the finish page and, for a silent install, stays in the log
    ; file (an earlier install's log goes when nothing was kept this time).
    ${If} $Notes == ""
        StrCpy $FinishText "$(MUI_TEXT_FINISH_INFO_TEXT)"
        Delete "$INSTDIR\${NOTES_FILE}"
    ${Else}
        StrCpy $FinishText "次のファイルはお使いのものなので、そのまま残しました。配布版はその隣に置きました。$\r$\n$\r$\n$FinishItems"
        Call WriteNotes
    ${EndIf}
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

; Pushes 1 when $INSTDIR\<path on the stack> is a file of another account's installation,
; which its record in the folder lists, and adds it to $OthersKept; else 0.
Function un.OthersFile
    Exch $R0
    Push $R1
    StrCpy $R1 ""
    ${If} $OwnerName != ""
        ReadINIStr $R1 "$INSTDIR\${OWNER_FILE}" "Files" $R0
    ${EndIf}
    ${If} $R1 == 1
        ${If} ${FileExists} "$INSTDIR\$R0"
            StrCpy $OthersKept "$OthersKept$R0$\r$\n"
            IntOp $OthersKeptCount $OthersKeptCount + 1
        ${EndIf}
    ${Else}
        StrCpy $R1 0
    ${EndIf}
    StrCpy $R0 $R1
    Pop $R1
    Exch $R0
FunctionEnd

; Deletes the file $INSTDIR\<path on the stack>, if present and not another account's; a
; failure ends the uninstall with exit code 3.
Function un.RemoveFile
    Exch $R0
    Push $R0
    Call un.OthersFile
    Exch $R1
    ${If} $R1 == 1
        StrCpy $R0 ""
    ${EndIf}
    Pop $R1
    ${If} $R0 != ""
    ${AndIf} ${FileExists} "$INSTDIR\$R0"
        ClearErrors
        Delete "$INSTDIR\$R0"
        ${If} ${Errors}
        ${OrIf} ${FileExists} "$INSTDIR\$R0"
            !insertmacro EndWith 3 "$INSTDIR\$R0 を削除できなかったため、アンインストールを中止しました。"
        ${EndIf}
    ${EndIf}
    Pop $R0
FunctionEnd

!macro Remove path
    Push "${path}"
    Call un.RemoveFile
!macroend

; Removes the file $INSTDIR\<path> (second on the stack) when it matches what was recorded
; under <record> (on top) or what an earlier release shipped there, or whatever it holds
; when $R9 is "all"; otherwise adds it to $Kept. The runnable workbook is compared as its
; stored form. Another account's file stays whatever it holds.
Function un.ClearOne
    Exch $R2
    Exch
    Exch $R3
    Push $R4
    Push $R5
    Push $R3
    Call un.OthersFile
    Pop $R4
    ${If} $R4 != 1
    ${AndIf} ${FileExists} "$INSTDIR\$R3"
        ReadRegStr $Recorded HKCU "${FILES_KEY}" $R2
        ${IfThen} $Recorded == "" ${|} StrCpy $Recorded "(none)" ${|}
        StrCpy $ShippedSum "(none)"
        Push "$INSTDIR\$R3"
        ${If} $R3 == "${RUN_WORKBOOK}"
            Push "stored"
        ${Else}
            Push ""
        ${EndIf}
        Call un.FileSum
        Push $R2
        Call un.Untouched
        Pop $R5
        ${If} $R5 == 1
        ${OrIf} $R9 == "all"
            !insertmacro Remove "$R3"
        ${Else}
            StrCpy $Kept "$Kept$R3$\r$\n"
        ${EndIf}
    ${EndIf}
    Pop $R5
    Pop $R4
    Pop $R3
    Pop $R2
FunctionEnd

; The user's data files: every file the installations recorded, the workbook and the
; catalogue where none is recorded (an earlier setup's or the user's own), and the
; workbook under its run name, which is as installed while its stored form is.
Function un.ClearData
    StrCpy $R0 0
    ${Do}
        ClearErrors
        EnumRegValue $R1 HKCU "${FILES_KEY}" $R0
        ${IfThen} $R1 == "" ${|} ${ExitDo} ${|}
        IntOp $R0 $R0 + 1
        Push $R1
        Push $R1
        Call un.ClearOne
    ${Loop}
    ${ForEach} $R1 0 1 + 1
        ${If} $R1 == 0
            StrCpy $R0 "${WORKBOOK}"
        ${Else}
            StrCpy $R0 "${CATALOGUE}"
        ${EndIf}
        ClearErrors
        ReadRegStr $R2 HKCU "${FILES_KEY}" $R0
        ${If} ${Errors}
            Push $R0
            Push $R0
            Call un.ClearOne
        ${EndIf}
    ${Next}
    Push "${RUN_WORKBOOK}"
    Push "${WORKBOOK}"
    Call un.ClearOne
FunctionEnd

; The recorded files, "|"-separated, into $R8 for the look.
Function un.RecordedFiles
    StrCpy $R8 ""
    StrCpy $R0 0
    ${Do}
        ClearErrors
        EnumRegValue $R1 HKCU "${FILES_KEY}" $R0
        ${IfThen} $R1 == "" ${|} ${ExitDo} ${|}
        IntOp $R0 $R0 + 1
        StrCpy $R8 "$R8$R1|"
    ${Loop}
    StrCpy $R8 "$R8${OWNER_FILE}|"
FunctionEnd

; Deletes the uninstaller's own file once the process that ran from it has ended, and the
; folders that are empty then. Tried for half a minute: the process that hands over to this
; one ends at once.
Function un.DeleteUninstaller
    ${ForEach} $R0 1 60 + 1
        Delete "$INSTDIR\uninstall.exe"
        ${IfNot} ${FileExists} "$INSTDIR\uninstall.exe"
            ${ExitFor}
        ${EndIf}
        Sleep 500
    ${Next}
    RMDir "$INSTDIR\System"
    RMDir "$INSTDIR\manual"
    RMDir "$INSTDIR"
FunctionEnd

; The uninstaller's own file goes last, unless it is another account's. Run in place (_?=),
; as the registered commands run it so that their exit code is the uninstall's, its image is
; mapped and it can be neither deleted nor moved (under Wine) while it runs: a copy of it in
; the temporary folder, made here and put into $R8, is started once the log is written and
; deletes it when this process has ended. Run from NSIS's own copy, it is deleted here.
; Where it cannot go, $R7 says so.
Function un.RemoveSelf
    StrCpy $R8 ""
    StrCpy $R7 ""
    Push "uninstall.exe"
    Call un.OthersFile
    Pop $R0
    ${If} $R0 == 1
        Return
    ${EndIf}
    ${If} $EXEPATH != "$INSTDIR\uninstall.exe"
        Call un.DeleteUninstaller
        ${If} ${FileExists} "$INSTDIR\uninstall.exe"
            StrCpy $R7 "$INSTDIR\uninstall.exe は削除できなかったため、残しました。"
        ${EndIf}
        Return
    ${EndIf}
    System::Call 'kernel32::GetTempFileNameW(w "$TEMP", w "bru", i 0, w .R0) i .R1'
    ${If} $R1 != 0
        System::Call 'kernel32::CopyFileW(w "$EXEPATH", w R0, i 0) i .R1'
        ${If} $R1 != 0
            StrCpy $R8 $R0
            Return
        ${EndIf}
        Delete $R0
    ${EndIf}
    StrCpy $R7 "$INSTDIR\uninstall.exe は削除できなかったため、残しました。"
FunctionEnd

; The copy that deletes the uninstaller's file does only that.
Function un.onInit
    ${GetParameters} $R0
    ClearErrors
    ${GetOptions} $R0 "/finish" $R1
    ${IfNot} ${Errors}
        Call un.DeleteUninstaller
        SetErrorLevel 0
        Quit
    ${EndIf}
FunctionEnd

; Removes what the installer put there, file by file, once the program has ended and no run
; holds the folder. The user's changed files stay unless the user agrees to their removal
; (a silent uninstall keeps them); the working folders a user made inside the program folder
; stay, and so do the folders holding anything.
Section "Uninstall"
    SetErrorLevel 0
    StrCpy $Notes ""
    StrCpy $OthersKept ""
    StrCpy $OthersKeptCount 0
    ; In a folder that another account installed, every file its record lists stays.
    StrCpy $R9 ""
    Call un.ReadOwner
    ${If} $R9 != ""
        !insertmacro EndWith 2 "$R9 何も変更せずに終了しました。"
    ${EndIf}
    Call un.RecordedFiles
    Call un.LookUntilClear
    ; What a setup cut short left under a partial name.
    !insertmacro RemovePartials un.
    StrCpy $Kept ""
    StrCpy $R9 "installed"
    Call un.ClearData
    ${If} $Kept != ""
        MessageBox MB_YESNO|MB_ICONQUESTION|MB_DEFBUTTON2 "次のファイルは、インストールされたときから変更されているか、お使いのものです。$\r$\n$\r$\n$Kept$\r$\nこれらも削除しますか?「いいえ」を選ぶと、フォルダーに残ります。" /SD IDNO IDNO kept
        StrCpy $R9 "all"
        StrCpy $Kept ""
        StrCpy $OthersKept ""
        StrCpy $OthersKeptCount 0
        Call un.ClearData
    kept:
    ${EndIf}
    ; The selection file is the program's: a run rewrites it, and no run is going on now; a
    ; lock file that no run holds is left from one.
    !insertmacro Remove "${SELECTION}"
    !insertmacro Remove "${RUN_LOCK}"
    !insertmacro Remove "Brisanta.exe"
    !insertmacro Remove "THIRD-PARTY-NOTICES.txt"
    !insertmacro Remove "${NOTES_FILE}"
    !insertmacro Remove "manual\基本編(操作マニュアル).pdf"
    !insertmacro Remove "manual\詳細編(副読本).pdf"
    !insertmacro Remove "${OWNER_FILE}"
    Delete "${SHORTCUT}"
    Delete "${OLD_SHORTCUT}"
    RMDir "$INSTDIR\System"
    RMDir "$INSTDIR\manual"
    ; The entry goes with the program; what the user or another account kept stays in the
    ; folder, with a log that says so.
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
    Call un.RemoveSelf
    ${If} $Kept != ""
        StrCpy $Notes "次のファイルは、インストールされたときから変更されているか、お使いのものなので、$INSTDIR に残しました。$\r$\n$Kept"
    ${EndIf}
    StrCpy $FinishText $Notes
    ; The last page has room for a few lines: it gives the number of another account's
    ; files, and the log their names.
    ${If} $OthersKept != ""
        StrCpy $Notes "$Notes次のファイルは、別のアカウント $OwnerNameがこのフォルダーにインストールしたものなので、$INSTDIR に残しました。$\r$\n$OthersKept"
        StrCpy $FinishText "$FinishText別のアカウント $OwnerNameがこのフォルダーにインストールしたファイル $OthersKeptCount 個は、$INSTDIR に残しました。一覧は $TEMP\${FALLBACK_NOTES} にあります。$\r$\n"
    ${EndIf}
    ${If} $R7 != ""
        StrCpy $Notes "$Notes$R7$\r$\n"
        StrCpy $FinishText "$FinishText$R7$\r$\n"
    ${EndIf}
    ${If} $Notes == ""
        StrCpy $FinishText "$(MUI_UNTEXT_FINISH_INFO_TEXT)"
    ${Else}
        Call un.WriteNotes
    ${EndIf}
    ${If} $R8 != ""
        Exec '"$R8" /finish _?=$INSTDIR'
    ${EndIf}
SectionEnd
