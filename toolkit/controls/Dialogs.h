#pragma once
// The common dialogs as non-visual components (file open and save, font,
// colour, print, printer setup, find, replace), message boxes, and a hook
// that answers dialogs in place of a person.
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>

#include "toolkit/core/Classes.h"
#include "toolkit/controls/Graphics.h"
#include "toolkit/core/Streams.h"
#include "toolkit/platform/Handles.h"

class QDialog;

namespace TkDialogs {
Q_NAMESPACE
enum TOpenOption {
  ofReadOnly,
  ofOverwritePrompt,
  ofHideReadOnly,
  ofNoChangeDir,
  ofShowHelp,
  ofNoValidate,
  ofAllowMultiSelect,
  ofExtensionDifferent,
  ofPathMustExist,
  ofFileMustExist,
  ofCreatePrompt,
  ofShareAware,
  ofNoReadOnlyReturn,
  ofNoTestFileCreate,
  ofNoNetworkButton,
  ofNoLongNames,
  ofOldStyleDialog,
  ofNoDereferenceLinks,
  ofEnableIncludeNotify,
  ofEnableSizing,
  ofDontAddToRecent,
  ofForceShowHidden
};
Q_ENUM_NS(TOpenOption)
enum TFontDialogOption {
  fdAnsiOnly,
  fdTrueTypeOnly,
  fdEffects,
  fdFixedPitchOnly,
  fdForceFontExist,
  fdNoFaceSel,
  fdNoOEMFonts,
  fdNoSimulations,
  fdNoSizeSel,
  fdNoStyleSel,
  fdNoVectorFonts,
  fdShowHelp,
  fdWysiwyg,
  fdLimitSize,
  fdScalableOnly,
  fdApplyButton
};
Q_ENUM_NS(TFontDialogOption)
enum TColorDialogOption { cdFullOpen, cdPreventFullOpen, cdShowHelp, cdSolidColor, cdAnyColor };
Q_ENUM_NS(TColorDialogOption)
enum TPrintRange { prAllPages, prSelection, prPageNums };
Q_ENUM_NS(TPrintRange)
enum TPrintDialogOption { poPrintToFile, poPageNums, poSelection, poWarning, poHelp, poDisablePrintToFile };
Q_ENUM_NS(TPrintDialogOption)
enum TFindOption {
  frDown,
  frFindNext,
  frHideMatchCase,
  frHideWholeWord,
  frHideUpDown,
  frMatchCase,
  frDisableMatchCase,
  frDisableUpDown,
  frDisableWholeWord,
  frReplace,
  frReplaceAll,
  frWholeWord,
  frShowHelp
};
Q_ENUM_NS(TFindOption)
enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
Q_ENUM_NS(TMsgDlgType)
enum TMsgDlgBtn { mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp };
Q_ENUM_NS(TMsgDlgBtn)
}  // namespace TkDialogs
// The enumerations live in the namespace for their run-time type
// information; their names reach the global scope one by one.
using TkDialogs::cdAnyColor;
using TkDialogs::cdFullOpen;
using TkDialogs::cdPreventFullOpen;
using TkDialogs::cdShowHelp;
using TkDialogs::cdSolidColor;
using TkDialogs::fdAnsiOnly;
using TkDialogs::fdApplyButton;
using TkDialogs::fdEffects;
using TkDialogs::fdFixedPitchOnly;
using TkDialogs::fdForceFontExist;
using TkDialogs::fdLimitSize;
using TkDialogs::fdNoFaceSel;
using TkDialogs::fdNoOEMFonts;
using TkDialogs::fdNoSimulations;
using TkDialogs::fdNoSizeSel;
using TkDialogs::fdNoStyleSel;
using TkDialogs::fdNoVectorFonts;
using TkDialogs::fdScalableOnly;
using TkDialogs::fdShowHelp;
using TkDialogs::fdTrueTypeOnly;
using TkDialogs::fdWysiwyg;
using TkDialogs::frDisableMatchCase;
using TkDialogs::frDisableUpDown;
using TkDialogs::frDisableWholeWord;
using TkDialogs::frDown;
using TkDialogs::frFindNext;
using TkDialogs::frHideMatchCase;
using TkDialogs::frHideUpDown;
using TkDialogs::frHideWholeWord;
using TkDialogs::frMatchCase;
using TkDialogs::frReplace;
using TkDialogs::frReplaceAll;
using TkDialogs::frShowHelp;
using TkDialogs::frWholeWord;
using TkDialogs::mbAbort;
using TkDialogs::mbAll;
using TkDialogs::mbCancel;
using TkDialogs::mbHelp;
using TkDialogs::mbIgnore;
using TkDialogs::mbNo;
using TkDialogs::mbNoToAll;
using TkDialogs::mbOK;
using TkDialogs::mbRetry;
using TkDialogs::mbYes;
using TkDialogs::mbYesToAll;
using TkDialogs::mtConfirmation;
using TkDialogs::mtCustom;
using TkDialogs::mtError;
using TkDialogs::mtInformation;
using TkDialogs::mtWarning;
using TkDialogs::ofAllowMultiSelect;
using TkDialogs::ofCreatePrompt;
using TkDialogs::ofDontAddToRecent;
using TkDialogs::ofEnableIncludeNotify;
using TkDialogs::ofEnableSizing;
using TkDialogs::ofExtensionDifferent;
using TkDialogs::ofFileMustExist;
using TkDialogs::ofForceShowHidden;
using TkDialogs::ofHideReadOnly;
using TkDialogs::ofNoChangeDir;
using TkDialogs::ofNoDereferenceLinks;
using TkDialogs::ofNoLongNames;
using TkDialogs::ofNoNetworkButton;
using TkDialogs::ofNoReadOnlyReturn;
using TkDialogs::ofNoTestFileCreate;
using TkDialogs::ofNoValidate;
using TkDialogs::ofOldStyleDialog;
using TkDialogs::ofOverwritePrompt;
using TkDialogs::ofPathMustExist;
using TkDialogs::ofReadOnly;
using TkDialogs::ofShareAware;
using TkDialogs::ofShowHelp;
using TkDialogs::poDisablePrintToFile;
using TkDialogs::poHelp;
using TkDialogs::poPageNums;
using TkDialogs::poPrintToFile;
using TkDialogs::poSelection;
using TkDialogs::poWarning;
using TkDialogs::prAllPages;
using TkDialogs::prPageNums;
using TkDialogs::prSelection;
using TkDialogs::TColorDialogOption;
using TkDialogs::TFindOption;
using TkDialogs::TFontDialogOption;
using TkDialogs::TMsgDlgBtn;
using TkDialogs::TMsgDlgType;
using TkDialogs::TOpenOption;
using TkDialogs::TPrintDialogOption;
using TkDialogs::TPrintRange;

using TOpenOptions = TSet<TOpenOption>;
TK_DECLARE_SET(TOpenOptions)
using TFontDialogOptions = TSet<TFontDialogOption>;
TK_DECLARE_SET(TFontDialogOptions)
using TColorDialogOptions = TSet<TColorDialogOption>;
TK_DECLARE_SET(TColorDialogOptions)
using TPrintDialogOptions = TSet<TPrintDialogOption>;
TK_DECLARE_SET(TPrintDialogOptions)
using TFindOptions = TSet<TFindOption>;
TK_DECLARE_SET(TFindOptions)
using TMsgDlgButtons = TSet<TMsgDlgBtn>;

class TCommonDialog : public TComponent {
  Q_OBJECT
  Q_PROPERTY(int HelpContext READ HelpContext WRITE SetHelpContext)
  Q_PROPERTY(TMethod OnClose READ GetOnClose WRITE SetOnClose)
  Q_PROPERTY(TMethod OnShow READ GetOnShow WRITE SetOnShow)
 public:
  Q_INVOKABLE explicit TCommonDialog(TComponent* AOwner);
  ~TCommonDialog() override;
  int HelpContext() const { return FHelpContext; }
  void SetHelpContext(int Value) { FHelpContext = Value; }
  // Shows the dialog modally; false when the user cancelled. With a dialog
  // hook set, the hook answers instead.
  bool Execute();

  TNotifyEvent OnClose;
  TNotifyEvent OnShow;
  TK_EVENT_ACCESSORS(OnClose)
  TK_EVENT_ACCESSORS(OnShow)

 protected:
  // Shows the Qt dialog and takes its answer into the properties.
  virtual bool DoExecute() { return false; }

 private:
  int FHelpContext = 0;
};

// For tests: when set, Execute calls this instead of showing a dialog. It may
// set the dialog's properties (FileName, Font...) and answers Execute's
// result. Pass nullptr to show real dialogs again.
using TDialogHook = std::function<bool(TCommonDialog* Dialog)>;
void SetDialogHook(TDialogHook Hook);

class TOpenDialog : public TCommonDialog {
  Q_OBJECT
  Q_PROPERTY(String DefaultExt READ DefaultExt WRITE SetDefaultExt)
  Q_PROPERTY(String FileName READ FileName WRITE SetFileName)
  Q_PROPERTY(String Filter READ Filter WRITE SetFilter)
  Q_PROPERTY(int FilterIndex READ FilterIndex WRITE SetFilterIndex)
  Q_PROPERTY(String InitialDir READ InitialDir WRITE SetInitialDir)
  Q_PROPERTY(TOpenOptions Options READ Options WRITE SetOptions)
  Q_PROPERTY(String Title READ Title WRITE SetTitle)
 public:
  Q_INVOKABLE explicit TOpenDialog(TComponent* AOwner);
  ~TOpenDialog() override;

  // Without its dot ("pnl"); added to a chosen name that has no extension.
  String DefaultExt() const { return FDefaultExt; }
  void SetDefaultExt(const String& Value) { FDefaultExt = Value; }
  String FileName() const { return FFileName; }
  void SetFileName(const String& Value) { FFileName = Value; }
  // Pairs of description and mask separated by '|': "Panels (*.pnl)|*.pnl".
  String Filter() const { return FFilter; }
  void SetFilter(const String& Value) { FFilter = Value; }
  // 1-based, as the class library counts.
  int FilterIndex() const { return FFilterIndex; }
  void SetFilterIndex(int Value) { FFilterIndex = Value; }
  String InitialDir() const { return FInitialDir; }
  void SetInitialDir(const String& Value) { FInitialDir = Value; }
  TOpenOptions Options() const { return FOptions; }
  void SetOptions(TOpenOptions Value) { FOptions = Value; }
  String Title() const { return FTitle; }
  void SetTitle(const String& Value) { FTitle = Value; }
  // All chosen names (with ofAllowMultiSelect more than one).
  TStrings* Files() const;

 protected:
  bool DoExecute() override;
  virtual bool IsSaveDialog() const { return false; }

 private:
  String FDefaultExt, FFileName, FFilter, FInitialDir, FTitle;
  int FFilterIndex = 1;
  TOpenOptions FOptions{ofHideReadOnly, ofEnableSizing};
  std::unique_ptr<TStrings> FFiles;
};

class TSaveDialog : public TOpenDialog {
  Q_OBJECT
 public:
  Q_INVOKABLE explicit TSaveDialog(TComponent* AOwner);

 protected:
  bool IsSaveDialog() const override { return true; }
};

// The Qt name filters of a filter in the class library's syntax.
QStringList FilterToNameFilters(const String& Filter);
// A name with the default extension added when it has none.
String AddDefaultExt(const String& FileName, const String& DefaultExt);

class TFontDialog : public TCommonDialog {
  Q_OBJECT
  Q_PROPERTY(TFont* Font READ Font WRITE SetFont)
  Q_PROPERTY(int MaxFontSize READ MaxFontSize WRITE SetMaxFontSize)
  Q_PROPERTY(int MinFontSize READ MinFontSize WRITE SetMinFontSize)
  Q_PROPERTY(TFontDialogOptions Options READ Options WRITE SetOptions)
 public:
  Q_INVOKABLE explicit TFontDialog(TComponent* AOwner);
  ~TFontDialog() override;
  TFont* Font() const { return FFont.get(); }
  void SetFont(TFont* Value) { FFont->Assign(Value); }
  int MaxFontSize() const { return FMaxFontSize; }
  void SetMaxFontSize(int Value) { FMaxFontSize = Value; }
  int MinFontSize() const { return FMinFontSize; }
  void SetMinFontSize(int Value) { FMinFontSize = Value; }
  TFontDialogOptions Options() const { return FOptions; }
  void SetOptions(TFontDialogOptions Value) { FOptions = Value; }

 protected:
  bool DoExecute() override;

 private:
  std::unique_ptr<TFont> FFont;
  int FMaxFontSize = 0, FMinFontSize = 0;
  TFontDialogOptions FOptions{fdEffects};
};

class TColorDialog : public TCommonDialog {
  Q_OBJECT
  Q_PROPERTY(TColor Color READ Color WRITE SetColor)
  Q_PROPERTY(TColorDialogOptions Options READ Options WRITE SetOptions)
 public:
  Q_INVOKABLE explicit TColorDialog(TComponent* AOwner);
  TColor Color() const { return FColor; }
  void SetColor(TColor Value) { FColor = Value; }
  TColorDialogOptions Options() const { return FOptions; }
  void SetOptions(TColorDialogOptions Value) { FOptions = Value; }

 protected:
  bool DoExecute() override;

 private:
  TColor FColor = clBlack;
  TColorDialogOptions FOptions;
};

// Asks for the pages and copies to print; there is no printing behind it.
class TPrintDialog : public TCommonDialog {
  Q_OBJECT
  Q_PROPERTY(bool Collate READ Collate WRITE SetCollate)
  Q_PROPERTY(int Copies READ Copies WRITE SetCopies)
  Q_PROPERTY(int FromPage READ FromPage WRITE SetFromPage)
  Q_PROPERTY(int MaxPage READ MaxPage WRITE SetMaxPage)
  Q_PROPERTY(int MinPage READ MinPage WRITE SetMinPage)
  Q_PROPERTY(TPrintDialogOptions Options READ Options WRITE SetOptions)
  Q_PROPERTY(bool PrintToFile READ PrintToFile WRITE SetPrintToFile)
  Q_PROPERTY(TkDialogs::TPrintRange PrintRange READ PrintRange WRITE SetPrintRange)
  Q_PROPERTY(int ToPage READ ToPage WRITE SetToPage)
 public:
  Q_INVOKABLE explicit TPrintDialog(TComponent* AOwner);
  bool Collate() const { return FCollate; }
  void SetCollate(bool Value) { FCollate = Value; }
  int Copies() const { return FCopies; }
  void SetCopies(int Value) { FCopies = Value; }
  int FromPage() const { return FFromPage; }
  void SetFromPage(int Value) { FFromPage = Value; }
  int ToPage() const { return FToPage; }
  void SetToPage(int Value) { FToPage = Value; }
  int MinPage() const { return FMinPage; }
  void SetMinPage(int Value) { FMinPage = Value; }
  int MaxPage() const { return FMaxPage; }
  void SetMaxPage(int Value) { FMaxPage = Value; }
  TPrintDialogOptions Options() const { return FOptions; }
  void SetOptions(TPrintDialogOptions Value) { FOptions = Value; }
  bool PrintToFile() const { return FPrintToFile; }
  void SetPrintToFile(bool Value) { FPrintToFile = Value; }
  TPrintRange PrintRange() const { return FPrintRange; }
  void SetPrintRange(TPrintRange Value) { FPrintRange = Value; }

 protected:
  bool DoExecute() override;

 private:
  bool FCollate = false, FPrintToFile = false;
  int FCopies = 0, FFromPage = 0, FToPage = 0, FMinPage = 0, FMaxPage = 0;
  TPrintDialogOptions FOptions;
  TPrintRange FPrintRange = prAllPages;
};

// Asks for the printer's paper and orientation; there is no printer behind it.
class TPrinterSetupDialog : public TCommonDialog {
  Q_OBJECT
 public:
  Q_INVOKABLE explicit TPrinterSetupDialog(TComponent* AOwner);

 protected:
  bool DoExecute() override;
};

// Modeless: Execute shows it and returns at once; OnFind fires for each
// Find Next with FindText and Options (frDown, frMatchCase, frWholeWord,
// frFindNext) as the user set them.
class TFindDialog : public TCommonDialog {
  Q_OBJECT
  Q_PROPERTY(String FindText READ FindText WRITE SetFindText)
  Q_PROPERTY(TFindOptions Options READ Options WRITE SetOptions)
  Q_PROPERTY(TMethod OnFind READ GetOnFind WRITE SetOnFind)
 public:
  Q_INVOKABLE explicit TFindDialog(TComponent* AOwner);
  ~TFindDialog() override;
  String FindText() const { return FFindText; }
  void SetFindText(const String& Value) { FFindText = Value; }
  TFindOptions Options() const { return FOptions; }
  void SetOptions(TFindOptions Value) { FOptions = Value; }
  void CloseDialog();

  TNotifyEvent OnFind;
  TK_EVENT_ACCESSORS(OnFind)

 protected:
  bool DoExecute() override;
  // Builds the window; the replace dialog adds its own rows.
  virtual QDialog* CreateDialog();
  void TakeOptions();

  String FFindText;
  TFindOptions FOptions{frDown};
  // Freed with its parent window, which may go first.
  QPointer<QDialog> FDialog;
};

class TReplaceDialog : public TFindDialog {
  Q_OBJECT
  Q_PROPERTY(String ReplaceText READ ReplaceText WRITE SetReplaceText)
  Q_PROPERTY(TMethod OnReplace READ GetOnReplace WRITE SetOnReplace)
 public:
  Q_INVOKABLE explicit TReplaceDialog(TComponent* AOwner);
  String ReplaceText() const { return FReplaceText; }
  void SetReplaceText(const String& Value) { FReplaceText = Value; }

  // Fires for Replace (frReplace in Options) and Replace All (frReplaceAll).
  TNotifyEvent OnReplace;
  TK_EVENT_ACCESSORS(OnReplace)

 protected:
  QDialog* CreateDialog() override;

 private:
  String FReplaceText;
};

// ---------------------------------------------------------------- message boxes

// The box shows Msg with the buttons asked for and answers the modal result
// of the one chosen (mrOk, mrYes...). Goes through Application->MessageBox,
// so tests answer it as they answer message boxes.
int MessageDlg(const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int HelpCtx);
void ShowMessage(const String& Msg);
// The platform's message box: MB_ flags in, IDOK... out.
int MessageBox(HWND Wnd, const String& Text, const String& Caption, int Flags);
