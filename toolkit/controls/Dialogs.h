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
/// A switch of the file dialogs. The toolkit's dialogs act on ofOverwritePrompt, ofAllowMultiSelect, ofFileMustExist
/// and ofForceShowHidden; the others are kept and streamed.
enum TOpenOption {
  ofReadOnly,             ///< The read-only box is checked.
  ofOverwritePrompt,      ///< Saving over an existing file asks first.
  ofHideReadOnly,         ///< No read-only box is shown.
  ofNoChangeDir,          ///< Choosing a file leaves the current directory as it was.
  ofShowHelp,             ///< A Help button is shown.
  ofNoValidate,           ///< A name with characters a file name cannot hold is let through.
  ofAllowMultiSelect,     ///< Several files may be chosen (see Files).
  ofExtensionDifferent,   ///< Set by the dialog when the chosen name's extension differs from DefaultExt.
  ofPathMustExist,        ///< The directory of the name must exist.
  ofFileMustExist,        ///< The file must exist.
  ofCreatePrompt,         ///< A name that does not exist asks whether to create it.
  ofShareAware,           ///< Sharing violations are ignored.
  ofNoReadOnlyReturn,     ///< A file on a read-only medium or marked read-only is refused.
  ofNoTestFileCreate,     ///< The dialog does not test whether the file can be created.
  ofNoNetworkButton,      ///< No Network button is shown.
  ofNoLongNames,          ///< Short file names only.
  ofOldStyleDialog,       ///< The dialog of older systems.
  ofNoDereferenceLinks,   ///< A chosen shortcut is taken as it stands, not followed.
  ofEnableIncludeNotify,  ///< The host hears of each change of folder.
  ofEnableSizing,         ///< The dialog can be resized.
  ofDontAddToRecent,      ///< The file is not added to the recent documents.
  ofForceShowHidden       ///< Hidden files are shown too.
};
Q_ENUM_NS(TOpenOption)
/// A switch of the font dialog. The toolkit's dialog acts on fdFixedPitchOnly and fdScalableOnly; the others are kept
/// and streamed.
enum TFontDialogOption {
  fdAnsiOnly,        ///< Only fonts of the ANSI character set.
  fdTrueTypeOnly,    ///< Only TrueType fonts.
  fdEffects,         ///< Colour, underline and strike-out can be chosen too.
  fdFixedPitchOnly,  ///< Only fonts of fixed pitch.
  fdForceFontExist,  ///< A font name that does not exist is refused.
  fdNoFaceSel,       ///< No face is chosen at first.
  fdNoOEMFonts,      ///< No fonts of the OEM character set.
  fdNoSimulations,   ///< No bold or italic made from the regular face.
  fdNoSizeSel,       ///< No size is chosen at first.
  fdNoStyleSel,      ///< No style is chosen at first.
  fdNoVectorFonts,   ///< No vector fonts.
  fdShowHelp,        ///< A Help button is shown.
  fdWysiwyg,         ///< Only fonts both the screen and the printer have.
  fdLimitSize,       ///< Sizes are limited to MinFontSize to MaxFontSize.
  fdScalableOnly,    ///< Only scalable fonts.
  fdApplyButton      ///< An Apply button is shown.
};
Q_ENUM_NS(TFontDialogOption)
/// A switch of the colour dialog (kept and streamed; the toolkit's dialog always shows every colour).
enum TColorDialogOption {
  cdFullOpen,         ///< The custom colours show at once.
  cdPreventFullOpen,  ///< The custom colours cannot be shown.
  cdShowHelp,         ///< A Help button is shown.
  cdSolidColor,       ///< Only solid colours.
  cdAnyColor          ///< Any colour, dithered ones too.
};
Q_ENUM_NS(TColorDialogOption)
/// Which pages the print dialog chose.
enum TPrintRange {
  prAllPages,   ///< Every page.
  prSelection,  ///< The selection.
  prPageNums    ///< The pages FromPage to ToPage.
};
Q_ENUM_NS(TPrintRange)
/// A switch of the print dialog. The toolkit's dialog acts on poPrintToFile and poPageNums; the others are kept and
/// streamed.
enum TPrintDialogOption {
  poPrintToFile,        ///< A Print to file box is shown.
  poPageNums,           ///< A range of pages can be chosen.
  poSelection,          ///< The selection can be chosen.
  poWarning,            ///< A warning shows when no printer is installed.
  poHelp,               ///< A Help button is shown.
  poDisablePrintToFile  ///< The Print to file box is disabled.
};
Q_ENUM_NS(TPrintDialogOption)
/// A switch of the find and replace dialogs: set by the program before Execute, and by the user's choices.
enum TFindOption {
  frDown,              ///< Search downwards (the Down direction is chosen).
  frFindNext,          ///< Set for Find Next.
  frHideMatchCase,     ///< No Match case box.
  frHideWholeWord,     ///< No Whole word box.
  frHideUpDown,        ///< No direction buttons.
  frMatchCase,         ///< Match case is checked.
  frDisableMatchCase,  ///< The Match case box is disabled.
  frDisableUpDown,     ///< The direction buttons are disabled.
  frDisableWholeWord,  ///< The Whole word box is disabled.
  frReplace,           ///< Set for Replace.
  frReplaceAll,        ///< Set for Replace All.
  frWholeWord,         ///< Whole word is checked.
  frShowHelp           ///< A Help button is shown.
};
Q_ENUM_NS(TFindOption)
/// The kind of a message box, which sets its caption and icon.
enum TMsgDlgType {
  mtWarning,       ///< A warning.
  mtError,         ///< An error.
  mtInformation,   ///< Information.
  mtConfirmation,  ///< A question.
  mtCustom         ///< No icon; the application's title as caption.
};
Q_ENUM_NS(TMsgDlgType)
/// A button of a message box.
enum TMsgDlgBtn {
  mbYes,       ///< Yes (mrYes).
  mbNo,        ///< No (mrNo).
  mbOK,        ///< OK (mrOk).
  mbCancel,    ///< Cancel (mrCancel).
  mbAbort,     ///< Abort (mrAbort).
  mbRetry,     ///< Retry (mrRetry).
  mbIgnore,    ///< Ignore (mrIgnore).
  mbAll,       ///< All (mrAll).
  mbNoToAll,   ///< No to all (mrNoToAll).
  mbYesToAll,  ///< Yes to all (mrYesToAll).
  mbHelp       ///< Help.
};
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

/// The switches of a file dialog.
using TOpenOptions = TSet<TOpenOption>;
TK_DECLARE_SET(TOpenOptions)
/// The switches of the font dialog.
using TFontDialogOptions = TSet<TFontDialogOption>;
TK_DECLARE_SET(TFontDialogOptions)
/// The switches of the colour dialog.
using TColorDialogOptions = TSet<TColorDialogOption>;
TK_DECLARE_SET(TColorDialogOptions)
/// The switches of the print dialog.
using TPrintDialogOptions = TSet<TPrintDialogOption>;
TK_DECLARE_SET(TPrintDialogOptions)
/// The switches of the find and replace dialogs.
using TFindOptions = TSet<TFindOption>;
TK_DECLARE_SET(TFindOptions)
/// The buttons of a message box.
using TMsgDlgButtons = TSet<TMsgDlgBtn>;

/// A dialog as a non-visual component: set its properties, call Execute, read the answer from its properties.
class TCommonDialog : public TComponent {
  Q_OBJECT
  Q_PROPERTY(int HelpContext READ HelpContext WRITE SetHelpContext)
  Q_PROPERTY(TMethod OnClose READ GetOnClose WRITE SetOnClose)
  Q_PROPERTY(TMethod OnShow READ GetOnShow WRITE SetOnShow)
 public:
  /// Creates the dialog; nothing shows until Execute.
  Q_INVOKABLE explicit TCommonDialog(TComponent* AOwner);
  /// Closes the dialog if it shows.
  ~TCommonDialog() override;
  /// The help context number; 0 for none.
  int HelpContext() const { return FHelpContext; }
  /// Sets HelpContext.
  void SetHelpContext(int Value) { FHelpContext = Value; }
  /// Shows the dialog modally; false when the user cancelled. With a dialog
  /// hook set, the hook answers instead.
  bool Execute();

  /// Fires after the dialog closed (or the hook answered).
  TNotifyEvent OnClose;
  /// Fires just before the dialog shows (or the hook answers).
  TNotifyEvent OnShow;
  TK_EVENT_ACCESSORS(OnClose)
  TK_EVENT_ACCESSORS(OnShow)

 protected:
  /// Shows the Qt dialog and takes its answer into the properties.
  virtual bool DoExecute() { return false; }

 private:
  int FHelpContext = 0;
};

/// For tests: when set, Execute calls this instead of showing a dialog. It may
/// set the dialog's properties (FileName, Font...) and answers Execute's
/// result. Pass nullptr to show real dialogs again.
using TDialogHook = std::function<bool(TCommonDialog* Dialog)>;
/// Sets the hook that answers every dialog's Execute; nullptr shows real dialogs again.
void SetDialogHook(TDialogHook Hook);

/// The dialog that asks for a file to open.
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
  /// Creates the dialog with no file name, the first filter and the options ofHideReadOnly and ofEnableSizing.
  Q_INVOKABLE explicit TOpenDialog(TComponent* AOwner);
  /// Frees the list of files.
  ~TOpenDialog() override;

  /// The default extension, without its dot ("pnl"); added to a chosen name that has no extension.
  String DefaultExt() const { return FDefaultExt; }
  /// Sets DefaultExt.
  void SetDefaultExt(const String& Value) { FDefaultExt = Value; }
  /// The chosen file with its directory; what it holds when Execute starts is offered first.
  String FileName() const { return FFileName; }
  /// Sets the file name offered first.
  void SetFileName(const String& Value) { FFileName = Value; }
  /// Pairs of description and mask separated by '|': "Panels (*.pnl)|*.pnl".
  String Filter() const { return FFilter; }
  /// Sets the filters.
  void SetFilter(const String& Value) { FFilter = Value; }
  /// The chosen filter, 1-based, as the class library counts.
  int FilterIndex() const { return FFilterIndex; }
  /// Sets the filter chosen first (1 for the first).
  void SetFilterIndex(int Value) { FFilterIndex = Value; }
  /// The directory shown first; empty: the file name's or the current one.
  String InitialDir() const { return FInitialDir; }
  /// Sets InitialDir.
  void SetInitialDir(const String& Value) { FInitialDir = Value; }
  /// The switches of the dialog.
  TOpenOptions Options() const { return FOptions; }
  /// Sets the switches.
  void SetOptions(TOpenOptions Value) { FOptions = Value; }
  /// The caption of the dialog; empty: the standard one.
  String Title() const { return FTitle; }
  /// Sets the caption.
  void SetTitle(const String& Value) { FTitle = Value; }
  /// All chosen names (with ofAllowMultiSelect more than one).
  TStrings* Files() const;

 protected:
  /// Shows the Qt file dialog and takes its answer into FileName, Files and FilterIndex.
  bool DoExecute() override;
  /// Whether the dialog saves rather than opens.
  virtual bool IsSaveDialog() const { return false; }

 private:
  String FDefaultExt, FFileName, FFilter, FInitialDir, FTitle;
  int FFilterIndex = 1;
  TOpenOptions FOptions{ofHideReadOnly, ofEnableSizing};
  std::unique_ptr<TStrings> FFiles;
};

/// The dialog that asks for a file name to save under.
class TSaveDialog : public TOpenDialog {
  Q_OBJECT
 public:
  /// Creates the dialog as TOpenDialog does.
  Q_INVOKABLE explicit TSaveDialog(TComponent* AOwner);

 protected:
  /// A save dialog saves.
  bool IsSaveDialog() const override { return true; }
};

/// The Qt name filters of a filter in the class library's syntax.
QStringList FilterToNameFilters(const String& Filter);
/// A name with the default extension added when it has none.
String AddDefaultExt(const String& FileName, const String& DefaultExt);

/// The dialog that asks for a font.
class TFontDialog : public TCommonDialog {
  Q_OBJECT
  Q_PROPERTY(TFont* Font READ Font WRITE SetFont)
  Q_PROPERTY(int MaxFontSize READ MaxFontSize WRITE SetMaxFontSize)
  Q_PROPERTY(int MinFontSize READ MinFontSize WRITE SetMinFontSize)
  Q_PROPERTY(TFontDialogOptions Options READ Options WRITE SetOptions)
 public:
  /// Creates the dialog with a default font and fdEffects.
  Q_INVOKABLE explicit TFontDialog(TComponent* AOwner);
  /// Frees the font.
  ~TFontDialog() override;
  /// The font shown first and, after Execute, the chosen one.
  TFont* Font() const { return FFont.get(); }
  /// Copies Value into Font.
  void SetFont(TFont* Value) { FFont->Assign(Value); }
  /// The greatest size offered, in points, with fdLimitSize; 0 for no limit.
  int MaxFontSize() const { return FMaxFontSize; }
  /// Sets MaxFontSize.
  void SetMaxFontSize(int Value) { FMaxFontSize = Value; }
  /// The least size offered, in points, with fdLimitSize; 0 for no limit.
  int MinFontSize() const { return FMinFontSize; }
  /// Sets MinFontSize.
  void SetMinFontSize(int Value) { FMinFontSize = Value; }
  /// The switches of the dialog.
  TFontDialogOptions Options() const { return FOptions; }
  /// Sets the switches.
  void SetOptions(TFontDialogOptions Value) { FOptions = Value; }

 protected:
  /// Shows the Qt font dialog and takes the chosen font into Font.
  bool DoExecute() override;

 private:
  std::unique_ptr<TFont> FFont;
  int FMaxFontSize = 0, FMinFontSize = 0;
  TFontDialogOptions FOptions{fdEffects};
};

/// The dialog that asks for a colour.
class TColorDialog : public TCommonDialog {
  Q_OBJECT
  Q_PROPERTY(TColor Color READ Color WRITE SetColor)
  Q_PROPERTY(TColorDialogOptions Options READ Options WRITE SetOptions)
 public:
  /// Creates the dialog with black chosen.
  Q_INVOKABLE explicit TColorDialog(TComponent* AOwner);
  /// The colour shown first and, after Execute, the chosen one.
  TColor Color() const { return FColor; }
  /// Sets the colour shown first.
  void SetColor(TColor Value) { FColor = Value; }
  /// The switches of the dialog.
  TColorDialogOptions Options() const { return FOptions; }
  /// Sets the switches.
  void SetOptions(TColorDialogOptions Value) { FOptions = Value; }

 protected:
  /// Shows the Qt colour dialog and takes the chosen colour into Color.
  bool DoExecute() override;

 private:
  TColor FColor = clBlack;
  TColorDialogOptions FOptions;
};

/// Asks for the pages and copies to print; there is no printing behind it.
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
  /// Creates the dialog for all pages and no copies chosen.
  Q_INVOKABLE explicit TPrintDialog(TComponent* AOwner);
  /// Whether copies are collated.
  bool Collate() const { return FCollate; }
  /// Sets Collate.
  void SetCollate(bool Value) { FCollate = Value; }
  /// The number of copies; 0 shows as 1.
  int Copies() const { return FCopies; }
  /// Sets Copies.
  void SetCopies(int Value) { FCopies = Value; }
  /// The first page to print, with prPageNums.
  int FromPage() const { return FFromPage; }
  /// Sets FromPage.
  void SetFromPage(int Value) { FFromPage = Value; }
  /// The last page to print, with prPageNums.
  int ToPage() const { return FToPage; }
  /// Sets ToPage.
  void SetToPage(int Value) { FToPage = Value; }
  /// The least page number the user may enter.
  int MinPage() const { return FMinPage; }
  /// Sets MinPage.
  void SetMinPage(int Value) { FMinPage = Value; }
  /// The greatest page number the user may enter.
  int MaxPage() const { return FMaxPage; }
  /// Sets MaxPage.
  void SetMaxPage(int Value) { FMaxPage = Value; }
  /// The switches of the dialog.
  TPrintDialogOptions Options() const { return FOptions; }
  /// Sets the switches.
  void SetOptions(TPrintDialogOptions Value) { FOptions = Value; }
  /// Whether Print to file is checked.
  bool PrintToFile() const { return FPrintToFile; }
  /// Sets PrintToFile.
  void SetPrintToFile(bool Value) { FPrintToFile = Value; }
  /// Which pages to print.
  TPrintRange PrintRange() const { return FPrintRange; }
  /// Sets PrintRange.
  void SetPrintRange(TPrintRange Value) { FPrintRange = Value; }

 protected:
  /// Shows the dialog and takes the user's answers into the properties.
  bool DoExecute() override;

 private:
  bool FCollate = false, FPrintToFile = false;
  int FCopies = 0, FFromPage = 0, FToPage = 0, FMinPage = 0, FMaxPage = 0;
  TPrintDialogOptions FOptions;
  TPrintRange FPrintRange = prAllPages;
};

/// Asks for the printer's paper and orientation; there is no printer behind it.
class TPrinterSetupDialog : public TCommonDialog {
  Q_OBJECT
 public:
  /// Creates the dialog.
  Q_INVOKABLE explicit TPrinterSetupDialog(TComponent* AOwner);

 protected:
  /// Shows the dialog; the answer is not kept.
  bool DoExecute() override;
};

/// Modeless: Execute shows it and returns at once; OnFind fires for each
/// Find Next with FindText and Options (frDown, frMatchCase, frWholeWord,
/// frFindNext) as the user set them.
class TFindDialog : public TCommonDialog {
  Q_OBJECT
  Q_PROPERTY(String FindText READ FindText WRITE SetFindText)
  Q_PROPERTY(TFindOptions Options READ Options WRITE SetOptions)
  Q_PROPERTY(TMethod OnFind READ GetOnFind WRITE SetOnFind)
 public:
  /// Creates the dialog with frDown.
  Q_INVOKABLE explicit TFindDialog(TComponent* AOwner);
  /// Closes the window if it shows.
  ~TFindDialog() override;
  /// The text to find, shown first and as the user typed it.
  String FindText() const { return FFindText; }
  /// Sets the text shown first.
  void SetFindText(const String& Value) { FFindText = Value; }
  /// The switches; the user's choices are in them when OnFind fires.
  TFindOptions Options() const { return FOptions; }
  /// Sets the switches.
  void SetOptions(TFindOptions Value) { FOptions = Value; }
  /// Closes the dialog's window.
  void CloseDialog();

  /// Fires for each Find Next, with FindText and Options as the user set them.
  TNotifyEvent OnFind;
  TK_EVENT_ACCESSORS(OnFind)

 protected:
  /// Shows the window, modeless; answers true.
  bool DoExecute() override;
  /// Builds the window; the replace dialog adds its own rows.
  virtual QDialog* CreateDialog();
  /// Takes the window's boxes and buttons into Options.
  void TakeOptions();

  /// The text to find.
  String FFindText;
  /// The switches.
  TFindOptions FOptions{frDown};
  /// Freed with its parent window, which may go first.
  QPointer<QDialog> FDialog;
};

/// The find dialog with a replacement text: Replace and Replace All fire OnReplace.
class TReplaceDialog : public TFindDialog {
  Q_OBJECT
  Q_PROPERTY(String ReplaceText READ ReplaceText WRITE SetReplaceText)
  Q_PROPERTY(TMethod OnReplace READ GetOnReplace WRITE SetOnReplace)
 public:
  /// Creates the dialog with frDown.
  Q_INVOKABLE explicit TReplaceDialog(TComponent* AOwner);
  /// The replacement text, as the user typed it.
  String ReplaceText() const { return FReplaceText; }
  /// Sets the replacement text shown first.
  void SetReplaceText(const String& Value) { FReplaceText = Value; }

  /// Fires for Replace (frReplace in Options) and Replace All (frReplaceAll).
  TNotifyEvent OnReplace;
  TK_EVENT_ACCESSORS(OnReplace)

 protected:
  /// Builds the window with the replace rows.
  QDialog* CreateDialog() override;

 private:
  String FReplaceText;
};

// ---------------------------------------------------------------- message boxes

/// The box shows Msg with the buttons asked for and answers the modal result
/// of the one chosen (mrOk, mrYes...). Goes through Application->MessageBox,
/// so tests answer it as they answer message boxes.
int MessageDlg(const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int HelpCtx);
/// Shows Msg with an OK button and waits for it.
void ShowMessage(const String& Msg);
/// The platform's message box: MB_ flags in, IDOK... out.
int MessageBox(HWND Wnd, const String& Text, const String& Caption, int Flags);
