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

!define PRODUCT "Oskavel Brisanta システム"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Brisanta"
!define SHORTCUT "$SMPROGRAMS\${PRODUCT}.lnk"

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

!define MUI_ICON "${__FILEDIR__}/../resources/MainIcon.ico"
!define MUI_UNICON "${__FILEDIR__}/../resources/MainIcon.ico"
!define MUI_FINISHPAGE_RUN "$INSTDIR\Brisanta.exe"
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

Section
    SetOutPath "$INSTDIR"
    File "${DIST}/Brisanta.exe"
    File "${DIST}/THIRD-PARTY-NOTICES.txt"
    SetOutPath "$INSTDIR\System"
    File "${DIST}/System/CityList.csv"
    File "${DIST}/System/KOV.sys"
    SetOutPath "$INSTDIR\manual"
    File "${DIST}/manual/基本編(操作マニュアル).pdf"
    File "${DIST}/manual/詳細編(副読本).pdf"

    ; The shortcut starts the program in its own folder.
    SetOutPath "$INSTDIR"
    CreateShortCut "${SHORTCUT}" "$INSTDIR\Brisanta.exe"
    WriteUninstaller "$INSTDIR\uninstall.exe"

    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "Oskavel Brisanta"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Brisanta.exe"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

; Removes what the installer put there, file by file. The working folders a user made
; inside the program folder stay, and so do the folders holding them.
Section "Uninstall"
    Delete "${SHORTCUT}"
    Delete "$INSTDIR\Brisanta.exe"
    Delete "$INSTDIR\THIRD-PARTY-NOTICES.txt"
    Delete "$INSTDIR\System\CityList.csv"
    Delete "$INSTDIR\System\KOV.sys"
    ; The workbook under its run name and the selection file remain only after a run
    ; that was cut short; they are the program's own.
    Delete "$INSTDIR\System\Chart_R3.xlsm"
    Delete "$INSTDIR\System\SelectedCity.dat"
    Delete "$INSTDIR\manual\基本編(操作マニュアル).pdf"
    Delete "$INSTDIR\manual\詳細編(副読本).pdf"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR\System"
    RMDir "$INSTDIR\manual"
    RMDir "$INSTDIR"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
