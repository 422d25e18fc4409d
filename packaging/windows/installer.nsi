; The Windows installer: for the current user only, without administrator
; rights, into %LOCALAPPDATA%\Programs\lanzhou-haolu, so that the updater the
; program carries can write beside it. A Start-menu shortcut, an entry in the
; system's list of programs, and an uninstaller that keeps the user's draw
; store (%APPDATA%\lanzhou-haolu) unless the user asks to remove it.
;
; scripts/package-windows.sh passes:
;   VERSION   the program's version ("3.2")
;   STAGE     the folder holding the files to install
;   OUTFILE   the installer's path
;   ICON      the program's .ico
Unicode true
; A 64-bit installer for a 64-bit program (and one that runs under wine64 alone).
Target amd64-unicode
ManifestDPIAware true
SetCompressor /SOLID lzma
RequestExecutionLevel user

!define PACKAGE "lanzhou-haolu"
!define TITLE "澜舟号录分析工具"
!define PROGRAM "澜舟号录.exe"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PACKAGE}"

!include "MUI2.nsh"

; Windows lets nobody open a running program's file for writing, nor replace
; or remove it: $R0 is 1 when the program or its updater in $INSTDIR runs.
!macro RunningFunction UN
Function ${UN}ProgramRunning
  StrCpy $R0 0
  Push "$INSTDIR\${PROGRAM}"
  Push "$INSTDIR\升级文件\update.exe"
  StrCpy $R1 2
  next:
    Pop $R2
    IntOp $R1 $R1 - 1
    IfFileExists $R2 0 checked
    ClearErrors
    FileOpen $R3 $R2 a
    IfErrors 0 +3
      StrCpy $R0 1
      Goto checked
    FileClose $R3
  checked:
    IntCmp $R1 0 0 0 next
FunctionEnd
!macroend
!insertmacro RunningFunction ""
!insertmacro RunningFunction "un."

; Goes on only once the program has ended: an installation or removal over a
; running program could replace or remove everything but its file, leaving a
; mix of versions or a program nothing can uninstall. Asks the user to close
; it; a silent run ends at once with exit code 2 and changes nothing.
!macro WaitUntilClosed UN
  ${UN}waitUntilClosed:
  Call ${UN}ProgramRunning
  StrCmp $R0 1 0 ${UN}closed
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
      "${TITLE}正在运行（$INSTDIR\${PROGRAM}）。请先关闭它，然后点“重试”。" \
      /SD IDCANCEL IDRETRY ${UN}waitUntilClosed
    DetailPrint "${TITLE}正在运行，未作改动。"
    SetErrorLevel 2
    Quit
  ${UN}closed:
!macroend

; What an update left in the program's folder when it was cut short or could
; not finish: files staged beside their place (.<name>.update-new), old files
; moved aside (.<name>.update-old, read-only ones too), the downloaded package
; and its unpacked copy.
!macro RemoveLeftoversFunction UN
Function ${UN}RemoveUpdateLeftovers
  FindFirst $R0 $R1 "$INSTDIR\.*.update-*"
  loop:
    StrCmp $R1 "" done
    SetFileAttributes "$INSTDIR\$R1" NORMAL
    Delete "$INSTDIR\$R1"
    FindNext $R0 $R1
    Goto loop
  done:
  FindClose $R0
  Delete "$INSTDIR\升级文件\update-package.zip"
  RMDir /r "$INSTDIR\升级文件\e_update"
FunctionEnd
!macroend
!insertmacro RemoveLeftoversFunction ""
!insertmacro RemoveLeftoversFunction "un."

Name "${TITLE} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\${PACKAGE}"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${TITLE} ${VERSION}"

VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=2052 "ProductName" "${TITLE}"
VIAddVersionKey /LANG=2052 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=2052 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=2052 "FileDescription" "${TITLE} ${VERSION} 安装程序"
VIAddVersionKey /LANG=2052 "LegalCopyright" "GPL-3.0-or-later"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\${PROGRAM}"
!insertmacro MUI_PAGE_LICENSE "${STAGE}\LICENSE.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "SimpChinese"

Section "Install"
  SetShellVarContext current
  !insertmacro WaitUntilClosed ""
  Call RemoveUpdateLeftovers
  SetOutPath "$INSTDIR"
  ; A read-only file of an earlier copy is replaced too; a file that could
  ; still not be written stops the installation with exit code 2 instead of
  ; leaving the old one in place.
  SetFileAttributes "$INSTDIR\${PROGRAM}" NORMAL
  SetFileAttributes "$INSTDIR\ssq-numbers.exe" NORMAL
  SetFileAttributes "$INSTDIR\LICENSE.txt" NORMAL
  ClearErrors
  File "${STAGE}\${PROGRAM}"
  File "${STAGE}\ssq-numbers.exe"
  File "${STAGE}\LICENSE.txt"
  IfErrors 0 +4
    DetailPrint "文件无法写入（$INSTDIR），安装未完成。"
    SetErrorLevel 2
    Quit
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortCut "$SMPROGRAMS\${TITLE}.lnk" "$INSTDIR\${PROGRAM}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${TITLE}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${PROGRAM}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "The Lanzhou Haolu developers"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  SetShellVarContext current
  !insertmacro WaitUntilClosed "un."
  Delete "$SMPROGRAMS\${TITLE}.lnk"
  SetFileAttributes "$INSTDIR\${PROGRAM}" NORMAL
  SetFileAttributes "$INSTDIR\ssq-numbers.exe" NORMAL
  SetFileAttributes "$INSTDIR\LICENSE.txt" NORMAL
  Delete "$INSTDIR\${PROGRAM}"
  Delete "$INSTDIR\ssq-numbers.exe"
  Delete "$INSTDIR\LICENSE.txt"
  ; What an update left, and the updater's folder.
  Call un.RemoveUpdateLeftovers
  RMDir /r "$INSTDIR\升级文件"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  ; The draw store is the user's: kept unless asked (a silent uninstall keeps it).
  IfFileExists "$APPDATA\${PACKAGE}\*.*" 0 done
    MessageBox MB_YESNO|MB_ICONQUESTION|MB_DEFBUTTON2 \
      "是否同时删除已保存的开奖数据（$APPDATA\${PACKAGE}）？" /SD IDNO IDNO done
    RMDir /r "$APPDATA\${PACKAGE}"
  done:
SectionEnd
