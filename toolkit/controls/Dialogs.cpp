/*
 * Runs the common dialogs as Qt dialogs and maps their options and results to and from the
 * components' fields. Execute is the shared entry: it fires OnShow, lets an installed hook answer
 * in place of the dialog or else calls the class's DoExecute, then fires OnClose. The file, font,
 * colour and print dialogs are modal, live on the stack for one call and write their fields only
 * after acceptance. The find and replace dialogs are instead built once, kept in FDialog, shown
 * without waiting, and report through OnFind and OnReplace. Message boxes all end in
 * Application->MessageBox.
 */
#include "toolkit/controls/Dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QVBoxLayout>

#include "toolkit/controls/ControlSupport.h"
#include "toolkit/controls/Forms.h"
#include "toolkit/controls/ControlWidget.h"
#include "toolkit/platform/QtBridge.h"
#include "toolkit/controls/StdCtrls.h"

using namespace tk;

namespace {
// A function-local static is built on first use, so a hook can be set even during static
// initialisation. The returned reference is the one slot that SetDialogHook writes and Execute
// reads.
TDialogHook& Hook() {
  static TDialogHook H;
  return H;
}

// Null when no window of the application is active; the dialog is then a top-level window without
// a parent.
QWidget* DialogParent() { return QApplication::activeWindow(); }
}  // namespace

// Replaces the previous hook for all dialog classes; an empty one hands control back to DoExecute.
void SetDialogHook(TDialogHook AHook) { Hook() = std::move(AHook); }

// ---------------------------------------------------------------- common

TCommonDialog::TCommonDialog(TComponent* AOwner) : TComponent(AOwner) {}
TCommonDialog::~TCommonDialog() = default;

// A hook's answer is returned as it is and DoExecute is not entered, so the hook must itself fill
// in the fields a caller reads afterwards. OnClose fires for a cancelled dialog too.
bool TCommonDialog::Execute() {
  OnShow(this);
  const bool Result = Hook() ? Hook()(this) : DoExecute();
  OnClose(this);
  return Result;
}

// ---------------------------------------------------------------- file dialogs

QStringList FilterToNameFilters(const String& Filter) {
  QStringList Result;
  // Matches one pair of parentheses at the very end of the text, trailing blanks allowed, and
  // captures what is inside. In "Text (old) (*.txt)" that is "*.txt".
  static const QRegularExpression Trailing(QStringLiteral("\\(([^()]*)\\)\\s*$"));
  for (const auto& [Desc, Mask] : SplitFilter(Filter)) {
    QStringList Patterns = Mask.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (QString& P : Patterns) P = P.trimmed();
    const QString Joined = Patterns.join(QLatin1Char(' '));
    // Qt takes the patterns from the parentheses that end the text.
    const QRegularExpressionMatch M = Trailing.match(Desc);
    QString Shown = Desc.trimmed();
    // The description is kept if its closing parentheses already list the same patterns in the
    // same order, whether split by semicolons or blanks; otherwise the mask is appended. With the
    // mask "*.txt;*.log", "Logs (*.txt; *.log)" stays as it is, while "Logs" becomes "Logs (*.txt
    // *.log)".
    if (!M.hasMatch() ||
        M.captured(1).split(QRegularExpression(QStringLiteral("[;\\s]+")), Qt::SkipEmptyParts).join(QLatin1Char(' ')) !=
            Joined)
      Shown += QStringLiteral(" (") + Joined + QLatin1Char(')');
    Result << Shown;
  }
  return Result;
}

String AddDefaultExt(const String& FileName, const String& DefaultExt) {
  // An extension already present wins over the default, and the default may be given with or
  // without its dot: "notes" with ".txt" or "txt" gives "notes.txt", while "notes.old" is
  // unchanged.
  if (FileName.isEmpty() || DefaultExt.isEmpty()) return FileName;
  if (!QFileInfo(FileName).suffix().isEmpty()) return FileName;
  String Ext = DefaultExt;
  if (Ext.startsWith(QLatin1Char('.'))) Ext = Ext.mid(1);
  return FileName + QLatin1Char('.') + Ext;
}

TOpenDialog::TOpenDialog(TComponent* AOwner) : TCommonDialog(AOwner), FFiles(std::make_unique<TStringList>()) {}
TOpenDialog::~TOpenDialog() = default;

TStrings* TOpenDialog::Files() const { return FFiles.get(); }

bool TOpenDialog::DoExecute() {
  QFileDialog D(DialogParent(), FTitle);
  // Qt's own dialog: the same on every platform, and it runs in this loop.
  D.setOption(QFileDialog::DontUseNativeDialog, true);
  const bool Save = IsSaveDialog();
  D.setAcceptMode(Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // The order decides: a save dialog must accept names that do not exist yet, whatever the other
  // options say. ofAllowMultiSelect comes before ofFileMustExist because ExistingFiles already
  // demands that the files exist.
  if (Save) D.setFileMode(QFileDialog::AnyFile);
  else if (FOptions.Contains(ofAllowMultiSelect)) D.setFileMode(QFileDialog::ExistingFiles);
  else if (FOptions.Contains(ofFileMustExist)) D.setFileMode(QFileDialog::ExistingFile);
  else D.setFileMode(QFileDialog::AnyFile);
  // Qt's option is the negative of ofOverwritePrompt, hence the inversion.
  D.setOption(QFileDialog::DontConfirmOverwrite, !FOptions.Contains(ofOverwritePrompt));
  D.setOption(QFileDialog::ReadOnly, false);
  if (FOptions.Contains(ofForceShowHidden)) D.setFilter(D.filter() | QDir::Hidden);
  const QStringList Filters = FilterToNameFilters(FFilter);
  if (!Filters.isEmpty()) {
    D.setNameFilters(Filters);
    // FFilterIndex counts from 1 and is clamped before use: with three filters, 0 selects the
    // first and 9 the third.
    D.selectNameFilter(Filters.value(std::clamp(FFilterIndex, 1, int(Filters.size())) - 1));
  }
  String Ext = FDefaultExt;
  if (Ext.startsWith(QLatin1Char('.'))) Ext = Ext.mid(1);
  D.setDefaultSuffix(Ext);
  const QFileInfo Current(FFileName);
  // FInitialDir takes precedence over the folder of FFileName, which is used only if it exists.
  // With neither, Qt's own starting folder stays.
  if (!FInitialDir.isEmpty()) D.setDirectory(FInitialDir);
  else if (!FFileName.isEmpty() && Current.dir().exists()) D.setDirectory(Current.absolutePath());
  if (!FFileName.isEmpty()) D.selectFile(Current.fileName());
  // Leaving here, or at the empty selection below, keeps FFiles, FFileName and FFilterIndex from
  // before the call.
  if (D.exec() != QDialog::Accepted) return false;
  const QStringList Chosen = D.selectedFiles();
  if (Chosen.isEmpty()) return false;
  FFiles->Clear();
  for (const QString& F : Chosen) FFiles->Add(AddDefaultExt(F, Ext));
  FFileName = FFiles->Get(0);
  // indexOf gives -1 for a filter not in the list, as when there are no filters; that becomes 0
  // and then 1, so the index stays 1-based.
  FFilterIndex = int(Filters.indexOf(D.selectedNameFilter())) + 1;
  if (FFilterIndex <= 0) FFilterIndex = 1;
  return true;
}

TSaveDialog::TSaveDialog(TComponent* AOwner) : TOpenDialog(AOwner) {}

// ---------------------------------------------------------------- font and colour

namespace {
void FromQFont(const QFont& Q, TFont* F) {
  F->SetName(Q.family());
  // A QFont holds either a pixel or a point size and reports -1 for the other, so just one branch
  // applies. Pixels become a negative Height; points are rounded to the nearest whole, 9.75 to 10.
  if (Q.pixelSize() > 0) F->SetHeight(-Q.pixelSize());
  else if (Q.pointSizeF() > 0) F->SetSize(int(Q.pointSizeF() + 0.5));
  TFontStyles S;
  if (Q.bold()) S.Include(fsBold);
  if (Q.italic()) S.Include(fsItalic);
  if (Q.underline()) S.Include(fsUnderline);
  if (Q.strikeOut()) S.Include(fsStrikeOut);
  F->SetStyle(S);
}
}  // namespace

TFontDialog::TFontDialog(TComponent* AOwner) : TCommonDialog(AOwner), FFont(std::make_unique<TFont>()) {}
TFontDialog::~TFontDialog() = default;

// The dialog starts from FFont and writes the choice back into the same object, so pointers to
// that font stay valid.
bool TFontDialog::DoExecute() {
  QFontDialog D(ToQFont(FFont.get()), DialogParent());
  D.setOption(QFontDialog::DontUseNativeDialog, true);
  if (FOptions.Contains(fdFixedPitchOnly)) D.setOption(QFontDialog::MonospacedFonts, true);
  if (FOptions.Contains(fdScalableOnly)) D.setOption(QFontDialog::ScalableFonts, true);
  if (D.exec() != QDialog::Accepted) return false;
  FromQFont(D.selectedFont(), FFont.get());
  return true;
}

TColorDialog::TColorDialog(TComponent* AOwner) : TCommonDialog(AOwner) {}

bool TColorDialog::DoExecute() {
  QColorDialog D(ToQColor(FColor), DialogParent());
  D.setOption(QColorDialog::DontUseNativeDialog, true);
  if (D.exec() != QDialog::Accepted) return false;
  const QColor C = D.selectedColor();
  // Only red, green and blue are taken over; the alpha part of the Qt colour is dropped.
  FColor = RGBToColor(C.red(), C.green(), C.blue());
  return true;
}

// ---------------------------------------------------------------- printing

TPrintDialog::TPrintDialog(TComponent* AOwner) : TCommonDialog(AOwner) {}

bool TPrintDialog::DoExecute() {
  QDialog D(DialogParent());
  D.setWindowTitle(QStringLiteral("Print"));
  // The layout and widgets are children of D and are freed with it when the method returns, so
  // their values must be read before then.
  auto* Form = new QFormLayout(&D);
  auto* Copies = new QSpinBox(&D);
  Copies->setRange(1, 999);
  Copies->setValue(std::max(1, FCopies));
  Form->addRow(QStringLiteral("Number of &copies:"), Copies);
  auto* From = new QSpinBox(&D);
  auto* To = new QSpinBox(&D);
  const bool Pages = FOptions.Contains(poPageNums);
  for (QSpinBox* S : {From, To}) {
    // The range must be set before the values: a spin box starts at 0 to 99 and would cut page 150
    // down to 99. The max keeps the range valid when FMaxPage is below FMinPage; 5 and 0 give 5 to
    // 5.
    S->setRange(FMinPage, std::max(FMinPage, FMaxPage));
    S->setEnabled(Pages);
  }
  From->setValue(FFromPage);
  To->setValue(FToPage);
  Form->addRow(QStringLiteral("&From page:"), From);
  Form->addRow(QStringLiteral("&To page:"), To);
  auto* ToFile = new QCheckBox(QStringLiteral("Print to fi&le"), &D);
  ToFile->setChecked(FPrintToFile);
  // A hidden box still holds FPrintToFile, so reading it back after acceptance leaves the field
  // unchanged.
  ToFile->setVisible(FOptions.Contains(poPrintToFile));
  Form->addRow(ToFile);
  auto* Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &D);
  QObject::connect(Buttons, &QDialogButtonBox::accepted, &D, &QDialog::accept);
  QObject::connect(Buttons, &QDialogButtonBox::rejected, &D, &QDialog::reject);
  Form->addRow(Buttons);
  if (D.exec() != QDialog::Accepted) return false;
  FCopies = Copies->value();
  FPrintToFile = ToFile->isChecked();
  // Without poPageNums the page boxes are disabled, and the page fields and FPrintRange keep their
  // values.
  if (Pages) {
    FFromPage = From->value();
    FToPage = To->value();
    FPrintRange = prPageNums;
  }
  return true;
}

TPrinterSetupDialog::TPrinterSetupDialog(TComponent* AOwner) : TCommonDialog(AOwner) {}

// Shows a fixed message and changes no field; the result only tells OK from Cancel.
bool TPrinterSetupDialog::DoExecute() {
  QDialog D(DialogParent());
  D.setWindowTitle(QStringLiteral("Print Setup"));
  auto* L = new QVBoxLayout(&D);
  L->addWidget(new QLabel(QStringLiteral("No printer is installed."), &D));
  auto* Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &D);
  QObject::connect(Buttons, &QDialogButtonBox::accepted, &D, &QDialog::accept);
  QObject::connect(Buttons, &QDialogButtonBox::rejected, &D, &QDialog::reject);
  L->addWidget(Buttons);
  return D.exec() == QDialog::Accepted;
}

// ---------------------------------------------------------------- find and replace

TFindDialog::TFindDialog(TComponent* AOwner) : TCommonDialog(AOwner) {}

// The dialog's parent window may have destroyed it already; FDialog then reads null and the delete
// does nothing. Otherwise it must go here, since its button handlers hold this object.
TFindDialog::~TFindDialog() { delete FDialog.data(); }

// Hiding keeps the dialog and its widgets for the next Execute.
void TFindDialog::CloseDialog() {
  if (FDialog) FDialog->hide();
}

bool TFindDialog::DoExecute() {
  // Created here rather than in the constructor so that the virtual call reaches TReplaceDialog's
  // version.
  if (!FDialog) FDialog = CreateDialog();
  // Widgets are found by object name, and one that is absent is skipped. That lets this method
  // serve both dialogs: only the replace dialog has "ReplaceText". The names must match those
  // given in CreateDialog.
  if (auto* E = FDialog->findChild<QLineEdit*>(QStringLiteral("FindText"))) E->setText(FFindText);
  if (auto* E = FDialog->findChild<QLineEdit*>(QStringLiteral("ReplaceText")))
    if (auto* R = qobject_cast<TReplaceDialog*>(this)) E->setText(R->ReplaceText());
  if (auto* C = FDialog->findChild<QCheckBox*>(QStringLiteral("MatchCase")))
    C->setChecked(FOptions.Contains(frMatchCase));
  if (auto* C = FDialog->findChild<QCheckBox*>(QStringLiteral("WholeWord")))
    C->setChecked(FOptions.Contains(frWholeWord));
  if (auto* C = FDialog->findChild<QCheckBox*>(QStringLiteral("Up"))) C->setChecked(!FOptions.Contains(frDown));
  FDialog->show();
  FDialog->raise();
  return true;
}

// The reverse of the loading in DoExecute. Each button handler calls it first, so that the event
// handler sees what the user has typed and ticked.
void TFindDialog::TakeOptions() {
  if (!FDialog) return;
  if (auto* E = FDialog->findChild<QLineEdit*>(QStringLiteral("FindText"))) FFindText = E->text();
  if (auto* E = FDialog->findChild<QLineEdit*>(QStringLiteral("ReplaceText")))
    if (auto* R = qobject_cast<TReplaceDialog*>(this)) R->SetReplaceText(E->text());
  auto Set = [this](const char* Name, TFindOption O, bool Invert = false) {
    if (auto* C = FDialog->findChild<QCheckBox*>(QString::fromLatin1(Name))) {
      // Invert handles "Up", which stands for the opposite of frDown: unticked, false != true
      // includes frDown; ticked, true != true is false and excludes it.
      if (C->isChecked() != Invert) FOptions.Include(O);
      else FOptions.Exclude(O);
    }
  };
  Set("MatchCase", frMatchCase);
  Set("WholeWord", frWholeWord);
  Set("Up", frDown, true);
  // Clears the action of the previous click; the caller then includes its own, so one action flag
  // at most is set when the event fires.
  FOptions.Exclude(frFindNext);
  FOptions.Exclude(frReplace);
  FOptions.Exclude(frReplaceAll);
}

QDialog* TFindDialog::CreateDialog() {
  auto* D = new QDialog(DialogParent());
  D->setWindowTitle(QStringLiteral("Find"));
  auto* Form = new QFormLayout(D);
  auto* Text = new QLineEdit(D);
  Text->setObjectName(QStringLiteral("FindText"));
  Form->addRow(QStringLiteral("Fi&nd what:"), Text);
  auto AddCheck = [&](const char* Name, const char* Caption, bool Hidden) {
    auto* C = new QCheckBox(QString::fromLatin1(Caption), D);
    C->setObjectName(QString::fromLatin1(Name));
    // A hidden box is still created and filled, so its option passes through TakeOptions
    // unchanged.
    C->setVisible(!Hidden);
    Form->addRow(C);
  };
  AddCheck("MatchCase", "Match &case", FOptions.Contains(frHideMatchCase));
  AddCheck("WholeWord", "Match &whole word only", FOptions.Contains(frHideWholeWord));
  AddCheck("Up", "Search &up", FOptions.Contains(frHideUpDown));
  auto* Buttons = new QDialogButtonBox(D);
  QPushButton* Next = Buttons->addButton(QStringLiteral("&Find Next"), QDialogButtonBox::ActionRole);
  Next->setDefault(true);
  Buttons->addButton(QDialogButtonBox::Cancel);
  // D as the context object ends the connection when the dialog is destroyed.
  QObject::connect(Next, &QPushButton::clicked, D, [this] {
    TakeOptions();
    FOptions.Include(frFindNext);
    SafeCall([this] { OnFind(this); });
  });
  QObject::connect(Buttons, &QDialogButtonBox::rejected, D, &QDialog::hide);
  Form->addRow(Buttons);
  return D;
}

TReplaceDialog::TReplaceDialog(TComponent* AOwner) : TFindDialog(AOwner) {}

QDialog* TReplaceDialog::CreateDialog() {
  QDialog* D = TFindDialog::CreateDialog();
  D->setWindowTitle(QStringLiteral("Replace"));
  // The cast relies on the base method having installed a QFormLayout; changing the layout there
  // means changing this too.
  auto* Form = static_cast<QFormLayout*>(D->layout());
  auto* Text = new QLineEdit(D);
  Text->setObjectName(QStringLiteral("ReplaceText"));
  // Row 1 places the field directly below "Find what", which is row 0.
  Form->insertRow(1, QStringLiteral("Re&place with:"), Text);
  auto* Buttons = D->findChild<QDialogButtonBox*>();
  QPushButton* One = Buttons->addButton(QStringLiteral("&Replace"), QDialogButtonBox::ActionRole);
  QPushButton* All = Buttons->addButton(QStringLiteral("Replace &All"), QDialogButtonBox::ActionRole);
  // Both replace buttons fire OnReplace; the handler tells them apart by frReplace or frReplaceAll
  // in the options.
  QObject::connect(One, &QPushButton::clicked, D, [this] {
    TakeOptions();
    FOptions.Include(frReplace);
    SafeCall([this] { OnReplace(this); });
  });
  QObject::connect(All, &QPushButton::clicked, D, [this] {
    TakeOptions();
    FOptions.Include(frReplaceAll);
    SafeCall([this] { OnReplace(this); });
  });
  return D;
}

// ---------------------------------------------------------------- message boxes

int MessageDlg(const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int HelpCtx) {
  // Both tables are indexed by DlgType, so their order must follow TMsgDlgType. The last entry is
  // for mtCustom, which has no icon and takes the application's title as its caption.
  static const char* const Captions[] = {"Warning", "Error", "Information", "Confirm", ""};
  static const int Icons[] = {MB_ICONWARNING, MB_ICONERROR, MB_ICONINFORMATION, MB_ICONQUESTION, 0};
  int Flags = Icons[DlgType];
  // The nearest set of buttons the message box offers.
  if (Buttons.Contains(mbYes) || Buttons.Contains(mbNo))
    Flags |= Buttons.Contains(mbCancel) ? MB_YESNOCANCEL : MB_YESNO;
  else if (Buttons.Contains(mbCancel)) Flags |= MB_OKCANCEL;
  else Flags |= MB_OK;
  const String Caption = DlgType == mtCustom ? Application->Title() : QString::fromLatin1(Captions[DlgType]);
  // The answers IDOK, IDCANCEL, IDYES and IDNO are the modal results.
  return Application->MessageBox(Msg, Caption, Flags);
}

void ShowMessage(const String& Msg) { Application->MessageBox(Msg, Application->Title(), MB_OK); }

int MessageBox(HWND, const String& Text, const String& Caption, int Flags) {
  return Application->MessageBox(Text, Caption, Flags);
}
