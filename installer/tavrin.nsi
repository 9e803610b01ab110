; The suite's installer: a per-user install into the user's own programs folder, since Option
; writes config.ini and config\ beside itself and so needs a folder its user may write.
; installer/CMakeLists.txt runs makensis with:
;   VERSION      1.0.0      (cmake/TavrinVersion.cmake)
;   VERSION4     1.0.0.0
;   BIN          the build's program folder (Option.exe, OSD.exe, lan.dll, the skin set of every
;                display scale in skins\, skins_125\, skins_150\ and skins_200\, the manual)
;   ICON         Option's icon
;   OUTFILE      the installer to write
;   COMPRESSOR   lzma (shipped) or zlib (the test's older version, built fast)
;   GERMAN_LAN, GERMAN_MANUAL   when the build has them: the German lan.dll and manual, which
;                               then become a choice of the language group
;
; Silent use (/S) takes the defaults; these switches change them:
;   /SIMULATOR        also installs the device simulator
;   /LANG=en|de       the language instead of the user's UI language
; The uninstaller keeps config.ini and config\ unless its box is ticked, or, silent,
; /REMOVECONFIG is given.
;
; Exit codes: 0 installed, 1 cancelled by the user, 2 Option was running and was not closed.

Unicode true
ManifestDPIAware true
RequestExecutionLevel user
SetCompressor /SOLID ${COMPRESSOR}

!define PRODUCT "TAVRIN VX60"
!define PRODUCT_LONG "TAVRIN VX60 Gaming Keyboard"
!define PUBLISHER "TAVRIN"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\TAVRIN VX60"
!define MENU_FOLDER "$SMPROGRAMS\TAVRIN VX60"
!define OPTION_TITLE "TAVRIN VX60 Option"

Name "${PRODUCT_LONG}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\TAVRIN VX60"
; An upgrade goes where the installed copy is, with its config\.
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PRODUCT_LONG} ${VERSION}"

VIProductVersion ${VERSION4}
VIFileVersion ${VERSION4}
VIAddVersionKey /LANG=1033 "ProductName" "${PRODUCT_LONG}"
VIAddVersionKey /LANG=1033 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1033 "FileDescription" "${PRODUCT_LONG} Setup"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION4}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION4}"
VIAddVersionKey /LANG=1033 "OriginalFilename" "TAVRIN-VX60-Setup-${VERSION}.exe"
VIAddVersionKey /LANG=1033 "LegalCopyright" "© ${PUBLISHER}"

!include MUI2.nsh
!include LogicLib.nsh
!include Sections.nsh
!include FileFunc.nsh

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_COMPONENTSPAGE_SMALLDESC
!define MUI_FINISHPAGE_RUN "$INSTDIR\Option.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Start TAVRIN VX60 Option"

!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH

!define MUI_PAGE_HEADER_TEXT "Uninstall TAVRIN VX60"
!define MUI_PAGE_HEADER_SUBTEXT "The programs go; your profiles and macros stay unless you say otherwise."
!define MUI_COMPONENTSPAGE_TEXT_TOP "Option, OSD, the skins, the manual and the device simulator are removed. Your profiles, macros and settings (config.ini and the config folder) are kept for a later install, unless you tick the box below."
!define MUI_COMPONENTSPAGE_TEXT_COMPLIST "Also remove:"
!insertmacro MUI_UNPAGE_COMPONENTS
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "English"

Var languageChoice  ; the selected section of the language group (radio buttons)

; Option holds its files open and would overwrite config\ with what it has in memory on its
; next apply, so no file is replaced under it: the user is asked to close it.
!macro DEFINE_CLOSE_OPTION prefix
Function ${prefix}CloseOption
  ${Do}
    FindWindow $0 "" "${OPTION_TITLE}"
    ${If} $0 == 0
      Return
    ${EndIf}
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
      "TAVRIN VX60 Option is running.$\r$\n$\r$\nClose it, then choose Retry." \
      /SD IDCANCEL IDRETRY next
    SetErrorLevel 2
    Quit
    next:
  ${Loop}
FunctionEnd
!macroend
!insertmacro DEFINE_CLOSE_OPTION ""
!insertmacro DEFINE_CLOSE_OPTION "un."

; One skin set, named as Option looks for the set of a display scale. The skins are the
; program's own: those of an older version go with it, but only from a folder that holds the
; suite, not from one a user typed that has a skins folder of its own.
!macro SKIN_SET FOLDER
  ${If} ${FileExists} "$INSTDIR\uninstall.exe"
    RMDir /r "$INSTDIR\${FOLDER}"
  ${EndIf}
  SetOutPath "$INSTDIR\${FOLDER}"
  File /r "${BIN}\${FOLDER}\*.*"
!macroend

Section "TAVRIN VX60 suite" SecSuite
  SectionIn RO
  Call CloseOption
  SetOutPath "$INSTDIR"
  File "${BIN}\Option.exe"
  File "${BIN}\OSD.exe"
  !insertmacro SKIN_SET "skins"
  !insertmacro SKIN_SET "skins_125"
  !insertmacro SKIN_SET "skins_150"
  !insertmacro SKIN_SET "skins_200"
  ; Never anything inside: what is there is the user's.
  CreateDirectory "$INSTDIR\config"

  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  SetShellVarContext current
  CreateDirectory "${MENU_FOLDER}"
  CreateShortCut "${MENU_FOLDER}\TAVRIN VX60 Option.lnk" "$INSTDIR\Option.exe" "" "$INSTDIR\Option.exe" 0
SectionEnd

SectionGroup /e "Language" SecLanguage
  Section "English" SecEnglish
    SetOutPath "$INSTDIR"
    File "${BIN}\lan.dll"
    File "${BIN}\User Manual.pdf"
  SectionEnd
!ifdef GERMAN_LAN
  Section /o "Deutsch" SecGerman
    SetOutPath "$INSTDIR"
    File "/oname=lan.dll" "${GERMAN_LAN}"
  !ifdef GERMAN_MANUAL
    File "/oname=User Manual.pdf" "${GERMAN_MANUAL}"
  !else
    File "${BIN}\User Manual.pdf"
  !endif
  SectionEnd
!endif
SectionGroupEnd

Section /o "Device simulator" SecSimulator
  SetOutPath "$INSTDIR"
  File "${BIN}\Monitor.exe"
  SetShellVarContext current
  CreateShortCut "${MENU_FOLDER}\TAVRIN VX60 Device Simulator.lnk" "$INSTDIR\Monitor.exe" "" "$INSTDIR\Monitor.exe" 0
SectionEnd

Section "-Register"
  SetShellVarContext current
  ${IfNot} ${SectionIsSelected} ${SecSimulator}
    Delete "$INSTDIR\Monitor.exe"
    Delete "$INSTDIR\monitor.log"
    Delete "${MENU_FOLDER}\TAVRIN VX60 Device Simulator.lnk"
  ${EndIf}
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT_LONG}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Option.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

!insertmacro MUI_FUNCTION_DESCRIPTION_BEGIN
  !insertmacro MUI_DESCRIPTION_TEXT ${SecSuite} "Option, the configuration program, the on-screen display, the skins and the user manual."
  !insertmacro MUI_DESCRIPTION_TEXT ${SecLanguage} "The language of the programs and the manual."
  !insertmacro MUI_DESCRIPTION_TEXT ${SecSimulator} "Plays the keyboard's device service, so that the suite can be tried without the keyboard. Not needed with a keyboard."
!insertmacro MUI_FUNCTION_DESCRIPTION_END

Function .onInit
  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "/SIMULATOR" $R1
  ${IfNot} ${Errors}
  ${OrIf} ${FileExists} "$INSTDIR\Monitor.exe"
    !insertmacro SelectSection ${SecSimulator}
  ${EndIf}

  StrCpy $languageChoice ${SecEnglish}
!ifdef GERMAN_LAN
  ; The user's UI language, unless the command line names one.
  System::Call 'kernel32::GetUserDefaultUILanguage() i .r0'
  IntOp $0 $0 & 0x3FF
  ${If} $0 = 0x07
    StrCpy $languageChoice ${SecGerman}
  ${EndIf}
  ClearErrors
  ${GetOptions} $R0 "/LANG=" $R1
  ${IfNot} ${Errors}
    ${If} $R1 == "de"
      StrCpy $languageChoice ${SecGerman}
    ${ElseIf} $R1 == "en"
      StrCpy $languageChoice ${SecEnglish}
    ${EndIf}
  ${EndIf}
  !insertmacro UnselectSection ${SecEnglish}
  !insertmacro UnselectSection ${SecGerman}
  !insertmacro SelectSection $languageChoice
!else
  ; The one language there is cannot be left out.
  SectionSetFlags ${SecEnglish} ${SF_SELECTED}|${SF_RO}
!endif

  Call CloseOption
FunctionEnd

!ifdef GERMAN_LAN
Function .onSelChange
  !insertmacro StartRadioButtons $languageChoice
    !insertmacro RadioButton ${SecEnglish}
    !insertmacro RadioButton ${SecGerman}
  !insertmacro EndRadioButtons
FunctionEnd
!endif

; Uninstall: the program files go; the user's files stay unless the box is ticked.
Section "-un.Program files"
  Call un.CloseOption
  SetShellVarContext current
  Delete "$INSTDIR\Option.exe"
  Delete "$INSTDIR\OSD.exe"
  Delete "$INSTDIR\lan.dll"
  Delete "$INSTDIR\User Manual.pdf"
  Delete "$INSTDIR\Monitor.exe"
  Delete "$INSTDIR\monitor.log"
  RMDir /r "$INSTDIR\skins"
  RMDir /r "$INSTDIR\skins_125"
  RMDir /r "$INSTDIR\skins_150"
  RMDir /r "$INSTDIR\skins_200"
  Delete "$INSTDIR\uninstall.exe"
  Delete "${MENU_FOLDER}\TAVRIN VX60 Option.lnk"
  Delete "${MENU_FOLDER}\TAVRIN VX60 Device Simulator.lnk"
  RMDir "${MENU_FOLDER}"
SectionEnd

Section /o "un.Remove my profiles and macros" SecRemoveConfig
  Delete "$INSTDIR\config.ini"
  RMDir /r "$INSTDIR\config"
SectionEnd

; Last, so that a finished uninstall is the one without the entry.
Section "-un.Unregister"
  ; Only when empty: a folder with the user's files stays.
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd

!insertmacro MUI_UNFUNCTION_DESCRIPTION_BEGIN
  !insertmacro MUI_DESCRIPTION_TEXT ${SecRemoveConfig} "Also deletes config.ini and the config folder: all profiles, macros and exported profile files kept there are lost."
!insertmacro MUI_UNFUNCTION_DESCRIPTION_END

Function un.onInit
  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "/REMOVECONFIG" $R1
  ${IfNot} ${Errors}
    !insertmacro SelectSection ${SecRemoveConfig}
  ${EndIf}
  Call un.CloseOption
FunctionEnd
