; SPDX-FileCopyrightText: 2026 Cambiabasi contributors
; SPDX-License-Identifier: GPL-3.0-or-later

; The Windows installer: both programs in Program Files, a Start-menu entry
; for the window, and an uninstaller that Windows lists among the installed
; programs. makensis gets VERSION, STAGE (the folder holding the programs and
; the texts) and OUTFILE from cmake (packaging/windows/CMakeLists.txt).

; A 64-bit installer, as the programs are: it runs wherever they do, and
; $PROGRAMFILES64 is Program Files, not Program Files (x86).
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin

!define KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Cambiabasi"

Name "Cambiabasi ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Cambiabasi"
Icon "${STAGE}\cambiabasi.ico"
UninstallIcon "${STAGE}\cambiabasi.ico"
LicenseData "${STAGE}\LICENSE.txt"
BrandingText "Cambiabasi ${VERSION}"

Page license
Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

LoadLanguageFile "${NSISDIR}\Contrib\Language files\Italian.nlf"

Section
  SetShellVarContext all
  SetOutPath "$INSTDIR"
  File "${STAGE}\cambiabasi.exe"
  File "${STAGE}\cambiabasi-cli.exe"
  File "${STAGE}\LICENSE.txt"
  File "${STAGE}\EB-Garamond-OFL.txt"
  File "${STAGE}\LEGGIMI.txt"
  WriteUninstaller "$INSTDIR\disinstalla.exe"
  CreateShortcut "$SMPROGRAMS\Cambiabasi.lnk" "$INSTDIR\cambiabasi.exe"
  WriteRegStr HKLM "${KEY}" "DisplayName" "Cambiabasi"
  WriteRegStr HKLM "${KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${KEY}" "Publisher" "Cambiabasi contributors"
  WriteRegStr HKLM "${KEY}" "DisplayIcon" "$INSTDIR\cambiabasi.exe"
  WriteRegStr HKLM "${KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${KEY}" "UninstallString" '"$INSTDIR\disinstalla.exe"'
  WriteRegDWORD HKLM "${KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  SetShellVarContext all
  Delete "$SMPROGRAMS\Cambiabasi.lnk"
  Delete "$INSTDIR\cambiabasi.exe"
  Delete "$INSTDIR\cambiabasi-cli.exe"
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\EB-Garamond-OFL.txt"
  Delete "$INSTDIR\LEGGIMI.txt"
  Delete "$INSTDIR\disinstalla.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${KEY}"
SectionEnd
