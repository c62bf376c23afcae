; The Windows installer: tarnel.exe, its help page and README in Program Files\Tarnel, a
; Start-menu entry with the program's icon, and an uninstaller that removes exactly those and
; leaves the user's settings (tarnel.ini beside the program or in %APPDATA%\Tarnel).
; makensis -DVERSION=1.10 -DSOURCE=<folder with the files> -DOUTFILE=<setup.exe> tarnel.nsi

; A 64-bit installer (like the program), so it sees the 64-bit Program Files and registry.
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tarnel"

Name "Tarnel ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Tarnel"
Icon "${SOURCE}\tarnel.ico"
UninstallIcon "${SOURCE}\tarnel.ico"
ShowInstDetails nevershow
ShowUninstDetails nevershow

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Section "Tarnel"
    SetShellVarContext all
    SetOutPath "$INSTDIR"
    File "${SOURCE}\tarnel.exe"
    File "${SOURCE}\help.html"
    File "${SOURCE}\README.txt"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    CreateShortcut "$SMPROGRAMS\Tarnel.lnk" "$INSTDIR\tarnel.exe" "" "$INSTDIR\tarnel.exe" 0
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Tarnel"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\tarnel.exe,0"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; Only what the installer put there; tarnel.ini stays, and with it the folder.
Section "Uninstall"
    SetShellVarContext all
    Delete "$SMPROGRAMS\Tarnel.lnk"
    Delete "$INSTDIR\tarnel.exe"
    Delete "$INSTDIR\help.html"
    Delete "$INSTDIR\README.txt"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
