; The per-user installer of the shipped program folder. scripts/dist builds it with
;   makensis -INPUTCHARSET UTF8 -DVERSION=1.0.0 -DDIST=<shipped folder> -DOUTFILE=<setup.exe>
; and, to sign the uninstaller and the setup program, -DSIGN=<command that signs a file in place>.
; It needs no administrator rights: the program writes into its own System folder, so it
; lives in the user's own programs folder, never under Program Files.
Unicode true
; A 64-bit installer for the 64-bit program.
Target amd64-unicode
ManifestDPIAware true
RequestExecutionLevel user
SetCompressor /SOLID lzma

!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"

!define PRODUCT "Oskavel Brisanta システム"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Brisanta"
!define SHORTCUT "$SMPROGRAMS\${PRODUCT}.lnk"
; What the installation put in place of the user's data files: for each, by its path in the
; program folder, "<size> <CRC-32>" of the file as it was written.
!define FILES_KEY "${UNINSTALL_KEY}\Files"
!define WORKBOOK "System\KOV.sys"
!define CATALOGUE "System\CityList.csv"
!define RUN_WORKBOOK "System\Chart_R3.xlsm"
!define WORKBOOK_BESIDE "System\KOV(配布版 ${VERSION}).sys"
!define CATALOGUE_BESIDE "System\CityList(配布版 ${VERSION}).csv"
; What the installer kept of the user's and where it put the shipped file instead, for a
; silent install too: a file of its own, as LogText writes nothing without a logging build
; of NSIS (Debian ships none).
!define NOTES_FILE "setup.log"
!define RUNNING_TEXT "${PRODUCT}が実行中です。プログラムを終了してから「再試行」を押して下さい。"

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

!define MUI_ICON "${__FILEDIR__}/../resources/MainIcon.ico"
!define MUI_UNICON "${__FILEDIR__}/../resources/MainIcon.ico"
!define MUI_FINISHPAGE_RUN "$INSTDIR\Brisanta.exe"
!define MUI_FINISHPAGE_TEXT "$FinishText"
!define MUI_FINISHPAGE_TEXT_LARGE
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Japanese"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=${LANG_JAPANESE} "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=${LANG_JAPANESE} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_JAPANESE} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_JAPANESE} "FileDescription" "${PRODUCT} セットアップ"
; makensis wants this standard key; no copyright holder is named.
VIAddVersionKey /LANG=${LANG_JAPANESE} "LegalCopyright" ""



; Ends the installation or the uninstallation as failed (exit code 2), with the reason in
; its details.
!macro Fail text
    DetailPrint "${text}"
    Abort "${text}"
!macroend

!macro FileFunctions un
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

; Pushes "<size> <CRC-32>" of the file whose path is on the stack, or "" when it cannot be read.
Function ${un}FileSum
    Call ${un}ReadWhole
    Exch $R0
    ${If} $R0 == 0
        StrCpy $R0 ""
    ${Else}
        Exch
        Exch $R1
        Push $R2
        System::Call 'ntdll::RtlComputeCrc32(i 0, p R0, i R1) i .R2'
        System::Free $R0
        StrCpy $R0 "$R1 $R2"
        Pop $R2
        Pop $R1
    ${EndIf}
    Exch $R0
FunctionEnd

; Checks, before anything is changed, that the program of this folder is not running: its
; image is mapped while it runs, so its file cannot be opened for writing. Interactively the
; user ends it and retries, or cancels; a silent run changes nothing and fails.
Function ${un}StopIfRunning
    Push $R0
    Push $R1
    ${Do}
        System::Call 'kernel32::CreateFileW(w "$INSTDIR\Brisanta.exe", i 0x40000000, i 0, p 0, i 3, i 0, p 0) p .R0 ?e'
        Pop $R1
        ${If} $R0 != -1
            System::Call 'kernel32::CloseHandle(p R0)'
            ${ExitDo}
        ${EndIf}
        ; ERROR_SHARING_VIOLATION
        ${IfThen} $R1 != 32 ${|} ${ExitDo} ${|}
        MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "${RUNNING_TEXT}" /SD IDCANCEL IDRETRY retry
        !insertmacro Fail "${PRODUCT}が実行中のため、何も変更せずに終了しました。"
    retry:
    ${Loop}
    Pop $R1
    Pop $R0
FunctionEnd
!macroend
!insertmacro FileFunctions ""
!insertmacro FileFunctions "un."

; Extracts a shipped file into the output folder and fails when it could not be written.
!macro Put source name
    ClearErrors
    File "${source}"
    ${If} ${Errors}
        !insertmacro Fail "$OUTDIR\${name} を書き込めなかったため、インストールを中止しました。"
    ${EndIf}
!macroend

; Pushes 1 when the two files whose paths are on the stack hold the same bytes, else 0.
Function SameBytes
    Exch $R0
    Exch
    Exch $R1
    Push $R2
    Push $R3
    Push $R4
    Push $R5
    Push $R6
    StrCpy $R6 0
    Push $R0
    Call ReadWhole
    Pop $R2
    ${If} $R2 != 0
        Pop $R3
        Push $R1
        Call ReadWhole
        Pop $R4
        ${If} $R4 != 0
            Pop $R5
            ${If} $R3 == $R5
                System::Call 'ntdll::RtlCompareMemory(p R2, p R4, p R3) p .R5'
                ${IfThen} $R5 == $R3 ${|} StrCpy $R6 1 ${|}
            ${EndIf}
            System::Free $R4
        ${EndIf}
        System::Free $R2
    ${EndIf}
    StrCpy $R0 $R6
    Pop $R6
    Pop $R5
    Pop $R4
    Pop $R3
    Pop $R2
    Pop $R1
    Exch $R0
FunctionEnd

; Copies the shipped file $2 to $INSTDIR\$6 (with its time) and records what it put there.
Function PlaceShipped
    System::Call 'kernel32::CopyFileW(w r2, w "$INSTDIR\$6", i 0) i .r7'
    ${If} $7 == 0
        !insertmacro Fail "$INSTDIR\$6 を書き込めなかったため、インストールを中止しました。"
    ${EndIf}
    Push "$INSTDIR\$6"
    Call FileSum
    Pop $7
    WriteRegStr HKCU "${FILES_KEY}" $6 $7
FunctionEnd

; Puts the shipped file $2 in place as $0 where that is absent or as the installation put
; it (its recorded checksum) or as this setup ships it; a file the user or a run changed
; stays, and the shipped one goes beside it as $1.
Function PlaceData
    StrCpy $3 1
    ${If} ${FileExists} "$INSTDIR\$0"
        Push "$INSTDIR\$0"
        Call FileSum
        Pop $4
        ReadRegStr $5 HKCU "${FILES_KEY}" $0
        ${If} $4 == ""
        ${OrIf} $4 != $5
            Push "$INSTDIR\$0"
            Push $2
            Call SameBytes
            Pop $3
        ${EndIf}
    ${EndIf}
    ${If} $3 == 1
        StrCpy $6 $0
    ${Else}
        StrCpy $6 $1
        DeleteRegValue HKCU "${FILES_KEY}" $0
        StrCpy $4 "お使いの $0 は変更されているため、そのまま残しました。配布版は $1 として置きました。"
        DetailPrint $4
        StrCpy $Notes "$Notes$4$\r$\n"
        ; The beside file's name without its folder, "System\".
        StrCpy $4 $1 "" 7
        StrCpy $FinishItems "$FinishItems$0 → $4$\r$\n"
    ${EndIf}
    Call PlaceShipped
FunctionEnd

Section
    Call StopIfRunning
    ; Records made for another folder say nothing about this one.
    ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $0 != $INSTDIR
        DeleteRegKey HKCU "${FILES_KEY}"
    ${EndIf}

    SetOutPath "$INSTDIR"
    !insertmacro Put "${DIST}/Brisanta.exe" "Brisanta.exe"
    !insertmacro Put "${DIST}/THIRD-PARTY-NOTICES.txt" "THIRD-PARTY-NOTICES.txt"
    SetOutPath "$INSTDIR\manual"
    !insertmacro Put "${DIST}/manual/基本編(操作マニュアル).pdf" "基本編(操作マニュアル).pdf"
    !insertmacro Put "${DIST}/manual/詳細編(副読本).pdf" "詳細編(副読本).pdf"

    ; The workbook and the catalogue are the user's once changed: they are compared with
    ; the shipped ones before anything replaces them.
    InitPluginsDir
    SetOutPath "$PLUGINSDIR"
    !insertmacro Put "${DIST}/System/CityList.csv" "CityList.csv"
    !insertmacro Put "${DIST}/System/KOV.sys" "KOV.sys"
    CreateDirectory "$INSTDIR\System"
    StrCpy $Notes ""
    StrCpy $FinishItems ""
    StrCpy $2 "$PLUGINSDIR\KOV.sys"
    ${If} ${FileExists} "$INSTDIR\${RUN_WORKBOOK}"
        ; A run cut short left the user's latest workbook under its run name; a KOV.sys
        ; beside it would make the next run take the old one.
        StrCpy $6 "${WORKBOOK_BESIDE}"
        Call PlaceShipped
        StrCpy $4 "中断された分析のブック ${RUN_WORKBOOK} をそのまま残しました。配布版のブックは ${WORKBOOK_BESIDE} として置きました。"
        DetailPrint $4
        StrCpy $Notes "$Notes$4$\r$\n"
        StrCpy $4 "${WORKBOOK_BESIDE}" "" 7
        StrCpy $FinishItems "$FinishItems${RUN_WORKBOOK}(中断された分析のブック) → $4$\r$\n"
    ${Else}
        StrCpy $0 "${WORKBOOK}"
        StrCpy $1 "${WORKBOOK_BESIDE}"
        Call PlaceData
    ${EndIf}
    StrCpy $0 "${CATALOGUE}"
    StrCpy $1 "${CATALOGUE_BESIDE}"
    StrCpy $2 "$PLUGINSDIR\CityList.csv"
    Call PlaceData

    ; The shortcut starts the program in its own folder.
    SetOutPath "$INSTDIR"
    ClearErrors
    CreateShortCut "${SHORTCUT}" "$INSTDIR\Brisanta.exe"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    ${If} ${Errors}
        !insertmacro Fail "ショートカットまたは $INSTDIR\uninstall.exe を書き込めなかったため、インストールを中止しました。"
    ${EndIf}

    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "Oskavel Brisanta"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Brisanta.exe"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1

    ; What was kept shows on the finish page and, for a silent install, stays in the log
    ; file (an earlier install's log goes when nothing was kept this time).
    ${If} $Notes == ""
        StrCpy $FinishText "$(MUI_TEXT_FINISH_INFO_TEXT)"
        Delete "$INSTDIR\${NOTES_FILE}"
    ${Else}
        StrCpy $FinishText "次のファイルはお使いのものなので、そのまま残しました。配布版はその隣に置きました。$\r$\n$\r$\n$FinishItems"
        ClearErrors
        FileOpen $0 "$INSTDIR\${NOTES_FILE}" w
        ${If} ${Errors}
            DetailPrint "$INSTDIR\${NOTES_FILE} を書き込めませんでした。"
        ${Else}
            FileWriteWord $0 0xFEFF
            FileWriteUTF16LE $0 "${PRODUCT} ${VERSION} のセットアップ$\r$\n$Notes"
            FileClose $0
        ${EndIf}
    ${EndIf}
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

; Deletes the file whose path is on the stack, if present; fails when it stays.
Function un.RemoveFile
    Exch $R0
    ${If} ${FileExists} $R0
        ClearErrors
        Delete $R0
        ${If} ${Errors}
        ${OrIf} ${FileExists} $R0
            !insertmacro Fail "$R0 を削除できなかったため、アンインストールを中止しました。"
        ${EndIf}
    ${EndIf}
    Pop $R0
FunctionEnd

!macro Remove path
    Push "${path}"
    Call un.RemoveFile
!macroend

; Removes the file $INSTDIR\<path> (second on the stack) when it matches what was recorded
; under <record> (on top), or whatever it holds when $R9 is "all"; otherwise adds it to $Kept.
Function un.ClearOne
    Exch $R2
    Exch
    Exch $R3
    Push $R4
    Push $R5
    ${If} ${FileExists} "$INSTDIR\$R3"
        ReadRegStr $R4 HKCU "${FILES_KEY}" $R2
        Push "$INSTDIR\$R3"
        Call un.FileSum
        Pop $R5
        ${If} $R5 != ""
        ${AndIf} $R5 == $R4
            !insertmacro Remove "$INSTDIR\$R3"
        ${ElseIf} $R9 == "all"
            !insertmacro Remove "$INSTDIR\$R3"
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
; workbook under its run name, which is as installed while it matches the recorded workbook.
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

; Removes what the installer put there, file by file, once the program has ended. The
; user's changed files stay unless the user agrees to their removal (a silent uninstall
; keeps them); the working folders a user made inside the program folder stay, and so do
; the folders holding anything.
Section "Uninstall"
    Call un.StopIfRunning
    StrCpy $Kept ""
    StrCpy $R9 "installed"
    Call un.ClearData
    ${If} $Kept != ""
        MessageBox MB_YESNO|MB_ICONQUESTION|MB_DEFBUTTON2 "次のファイルは、インストールされたときから変更されているか、お使いのものです。$\r$\n$\r$\n$Kept$\r$\nこれらも削除しますか?「いいえ」を選ぶと、フォルダーに残ります。" /SD IDNO IDNO kept
        StrCpy $R9 "all"
        Call un.ClearData
    kept:
    ${EndIf}
    ; The selection file is the program's: a run rewrites it, and no run is going on now.
    !insertmacro Remove "$INSTDIR\System\SelectedCity.dat"
    !insertmacro Remove "$INSTDIR\Brisanta.exe"
    !insertmacro Remove "$INSTDIR\THIRD-PARTY-NOTICES.txt"
    !insertmacro Remove "$INSTDIR\${NOTES_FILE}"
    !insertmacro Remove "$INSTDIR\manual\基本編(操作マニュアル).pdf"
    !insertmacro Remove "$INSTDIR\manual\詳細編(副読本).pdf"
    !insertmacro Remove "${SHORTCUT}"
    !insertmacro Remove "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR\System"
    RMDir "$INSTDIR\manual"
    RMDir "$INSTDIR"
    ; The entry goes with the program; what the user kept stays in the folder.
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
