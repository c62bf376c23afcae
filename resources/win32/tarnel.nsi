; The Windows installer: tarnel.exe, its help page and README, a Start-menu entry with the
; program's icon, and an uninstaller that removes exactly those and leaves the user's settings
; (tarnel.ini beside the program or in %APPDATA%\Tarnel). For all users into Program Files
; (administrators), or for the current user alone, without administrator rights, into
; %LOCALAPPDATA%\Programs\Tarnel, where the settings can stay beside the program.
;   makensis -DVERSION=1.10 -DSOURCE=<folder with the files> -DOUTFILE=<setup.exe> tarnel.nsi
; Silent: setup.exe /S [/AllUsers | /CurrentUser]; uninstall.exe /S with the same choice.

; A 64-bit installer (like the program), so it sees the 64-bit Program Files and registry.
Target amd64-unicode
SetCompressor /SOLID lzma

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tarnel"

; Administrators choose; everyone else installs for themselves.
!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_INSTALLMODE_INSTDIR "Tarnel"
!include MultiUser.nsh
!include MUI2.nsh
!include FileFunc.nsh

Name "Tarnel ${VERSION}"
OutFile "${OUTFILE}"
ShowInstDetails nevershow
ShowUninstDetails nevershow

!define MUI_ICON "${SOURCE}\tarnel.ico"
!define MUI_UNICON "${SOURCE}\tarnel.ico"
; The finish page offers to start Tarnel, as the user who started the installer: through the
; shell, so that an elevated installer does not start an elevated program.
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_TEXT "Start Tarnel"
!define MUI_FINISHPAGE_RUN_FUNCTION StartTarnel

!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

Function .onInit
    !insertmacro MULTIUSER_INIT
FunctionEnd

Function un.onInit
    !insertmacro MULTIUSER_UNINIT
FunctionEnd

Function StartTarnel
    Exec '"$WINDIR\explorer.exe" "$INSTDIR\tarnel.exe"'
FunctionEnd

; The installed-programs entry, for all users (HKLM) or the current user (HKCU); the uninstaller
; is told which.
Function WriteProgramsEntry
    StrCpy $0 "/$MultiUser.InstallMode"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "Tarnel"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "Tarnel"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\tarnel.exe,0"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe" $0'
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" $0 /S'
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $1 $2 $3
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" $1
FunctionEnd

Section "Tarnel"
    SetOutPath "$INSTDIR"
    File "${SOURCE}\tarnel.exe"
    File "${SOURCE}\help.html"
    File "${SOURCE}\README.txt"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    CreateShortcut "$SMPROGRAMS\Tarnel.lnk" "$INSTDIR\tarnel.exe" "" "$INSTDIR\tarnel.exe" 0
    Call WriteProgramsEntry
SectionEnd

; Only what the installer put there; tarnel.ini stays, and with it the folder.
Section "Uninstall"
    Delete "$SMPROGRAMS\Tarnel.lnk"
    Delete "$INSTDIR\tarnel.exe"
    Delete "$INSTDIR\help.html"
    Delete "$INSTDIR\README.txt"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    DeleteRegKey SHCTX "${UNINSTALL_KEY}"
SectionEnd
