/*
 * Implements the standard controls over Qt widgets, except the label and the group box, which
 * paint themselves. A control's fields hold its state; CreateWidget makes the widget later, and
 * SyncWidget copies the fields into it, returning at once when there is none, so setters work
 * before and after creation. User input comes back through signal connections that update the
 * fields first and then run the events. Signal blockers and the FSyncing and FEditing flags keep a
 * change made by the control from being taken for the user's. While a control is being read,
 * IsReading holds back many of the events and checks, and Loaded catches up.
 */
#include "toolkit/controls/StdCtrls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QKeyEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>

#include "toolkit/controls/ControlSupport.h"
#include "toolkit/controls/ControlWidget.h"
#include "toolkit/platform/QtBridge.h"

using namespace tk;

// Puts a sorted list's items in order (case-insensitive), marking the
// change as the control's own so that it is not taken for a user's edit.
static void SortItems(TStrings* Items, bool& Syncing) {
  const QStringList S = Items->ToStringList();
  QStringList Sorted = S;
  std::sort(Sorted.begin(), Sorted.end(),
            [](const QString& A, const QString& B) { return A.compare(B, Qt::CaseInsensitive) < 0; });
  // A list already in order is left untouched, so it sends no further change notice.
  if (Sorted == S) return;
  // The list's OnChange leads back to ItemsChanged. With Syncing set, that call neither sorts
  // again nor refreshes the widget; the outer ItemsChanged does so once after the sort.
  Syncing = true;
  Items->BeginUpdate();
  Items->Clear();
  for (const QString& T : Sorted) Items->Add(T);
  Items->EndUpdate();
  Syncing = false;
}

// ---------------------------------------------------------------- label

TLabel::TLabel(TComponent* AOwner) : TGraphicControl(AOwner) {
  FControlStyle.Include(csReplicatable);
  FWidth = 65;
  FHeight = 17;
}

void TLabel::SetAlignment(TAlignment Value) {
  if (SetField(FAlignment, Value)) Invalidate();
}

void TLabel::SetAutoSize(bool Value) {
  if (SetField(FAutoSize, Value)) AdjustBounds();
}

void TLabel::SetLayout(TTextLayout Value) {
  if (SetField(FLayout, Value)) Invalidate();
}

void TLabel::SetShowAccelChar(bool Value) {
  if (!SetField(FShowAccelChar, Value)) return;
  // Whether an ampersand is drawn or marks a mnemonic changes the measured width as well as the
  // picture, so both are redone.
  AdjustBounds();
  Invalidate();
}

void TLabel::SetTransparent(bool Value) {
  if (SetField(FTransparent, Value)) Invalidate();
}

void TLabel::SetWordWrap(bool Value) {
  if (!SetField(FWordWrap, Value)) return;
  AdjustBounds();
  Invalidate();
}

void TLabel::SetText(const String& Value) {
  if (Value == FText) return;
  TGraphicControl::SetText(Value);
  AdjustBounds();
}

void TLabel::FontChanged() {
  TGraphicControl::FontChanged();
  AdjustBounds();
}

// Sizing is false during reading, so the setters left the bounds alone; the label is measured here
// once its properties have arrived.
void TLabel::Loaded() {
  TGraphicControl::Loaded();
  AdjustBounds();
}

namespace {
// Shared by TextSize and Paint, so that text wraps and treats ampersands the same way when
// measured and when drawn.
int LabelFlags(TAlignment A, TTextLayout L, bool WordWrap, bool ShowAccel) {
  int F = int(HorizontalAlignment(A));
  F |= L == tlBottom ? Qt::AlignBottom : L == tlCenter ? Qt::AlignVCenter : Qt::AlignTop;
  if (WordWrap) F |= Qt::TextWordWrap;
  if (ShowAccel) F |= Qt::TextShowMnemonic;
  return F;
}
}  // namespace

// An aligned label keeps the bounds it is given, and during reading the caption, font and width
// may not all be there yet.
bool TLabel::Sizing() const { return FAutoSize && FAlign == alNone && !IsReading(this); }

QSize TLabel::TextSize(int Width) const {
  String Text = FText;
  // An empty caption keeps the height of a line.
  if (Text.isEmpty() || (FShowAccelChar && Text == QLatin1String("&"))) Text += QLatin1Char(' ');
  const QFontMetrics FM(ToQFont(Font()));
  const int Flags = LabelFlags(taLeftJustify, tlTop, FWordWrap, FShowAccelChar);
  // 1 << 20 stands for unlimited room. Without wrapping the text takes its natural width; with
  // wrapping the width is fixed, at least 1, and only the height grows.
  const QRect R = FM.boundingRect(QRect(0, 0, FWordWrap ? std::max(1, Width) : 1 << 20, 1 << 20), Flags, Text);
  // A wrapped label reports the width it was given, not that of its longest line; otherwise it
  // would narrow with each measuring and wrap anew.
  return {FWordWrap ? Width : R.width(), R.height()};
}

void TLabel::AdjustBounds() {
  if (!Sizing()) return;
  const QSize S = TextSize(FWidth);
  int W = S.width(), H = S.height();
  ConstrainSize(W, H);
  int L = FLeft;
  // Right-aligned text keeps its right edge: at left 100 and width 65, a new width of 40 moves the
  // left to 125, and the edge stays at 165.
  if (FAlignment == taRightJustify) L = FLeft + FWidth - W;
  SetBounds(L, FTop, W, H);
}

void TLabel::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  // An auto-sized label overrides the size a caller asks for. With word wrap the width is kept and
  // just the height is worked out; without it both come from the text.
  if (Sizing()) {
    const QSize S = TextSize(AWidth);
    AWidth = S.width();
    AHeight = S.height();
  }
  TGraphicControl::SetBounds(ALeft, ATop, AWidth, AHeight);
}

void TLabel::Paint() {
  QPainter* P = Canvas()->Painter();
  if (!P) return;
  const QRect R(0, 0, FWidth, FHeight);
  if (!FTransparent) P->fillRect(R, ToQColor(FColor));
  // Font and pen are restored afterwards so that later drawing with the same painter does not
  // inherit them.
  P->save();
  P->setFont(ToQFont(Font()));
  P->setPen(FEnabled ? ToQColor(Font()->Color()) : ToQColor(clGrayText));
  P->drawText(R, LabelFlags(FAlignment, FLayout, FWordWrap, FShowAccelChar), FText);
  P->restore();
}

// ---------------------------------------------------------------- edit

namespace {
// Drops the characters other than the digits that the user types into an
// edit, as the platform's number-only edit does; a paste goes through.
class TDigitsOnly : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* Event) override {
    if (Event->type() != QEvent::KeyPress) return false;
    const auto* Key = static_cast<QKeyEvent*>(Event);
    // Shortcuts such as Ctrl+C and Ctrl+V carry text too and must get through.
    if (Key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    const QString Text = Key->text();
    // True swallows the key. Arrows have no text and Backspace has an unprintable character, so
    // they pass, as does "5"; "a", "-" and "." are dropped.
    return !Text.isEmpty() && Text.at(0).isPrint() &&
           !(Text.at(0) >= QLatin1Char('0') && Text.at(0) <= QLatin1Char('9'));
  }
};
// One filter serves every such edit; made on first use, under the application.
QObject* DigitsOnly() {
  static TDigitsOnly Filter;
  return &Filter;
}
}  // namespace

TEdit::TEdit(TComponent* AOwner) : TWinControl(AOwner) { SetEditDefaults(121, 21); }

TEdit::~TEdit() = default;

QWidget* TEdit::CreateWidget(QWidget* ParentWidget) {
  auto* E = new QLineEdit(ParentWidget);
  E->setText(FText);
  // QLineEdit emits textEdited for the user's edits but not for setText, so neither the recasing
  // below nor SyncWidget comes back here.
  QObject::connect(E, &QLineEdit::textEdited, &FSignals, [this, E](const QString& T) {
    const String C = Cased(T);
    if (C != T) {
      // setText moves the cursor to the end, which would throw the user out of the middle of a
      // word.
      const int Pos = E->cursorPosition();
      E->setText(C);
      E->setCursorPosition(Pos);
    }
    // The fields are set before Change runs, so a handler that reads the text sees the new one.
    FText = C;
    FModified = true;
    SafeCall([this] { Change(); });
  });
  // SyncWidget works on FWidget, so the field must be set before the call.
  FWidget = E;
  SyncWidget();
  return E;
}

void TEdit::SyncWidget() {
  auto* E = static_cast<QLineEdit*>(FWidget);
  if (!E) return;
  E->setFrame(FBorderStyle == bsSingle);
  // Qt lays the text out anew on each of these, even when nothing changes.
  if (const int Max = FMaxLength > 0 ? FMaxLength : 32767; E->maxLength() != Max) E->setMaxLength(Max);
  E->setReadOnly(FReadOnly);
  if (const Qt::Alignment A = HorizontalAlignment(FAlignment) | Qt::AlignVCenter; E->alignment() != A)
    E->setAlignment(A);
  // Qt keeps a filter just once per object, so installing it on each sync does not stack it, and
  // removing one that is not installed does nothing.
  if (FNumbersOnly) E->installEventFilter(DigitsOnly());
  else E->removeEventFilter(DigitsOnly());
  if (const auto Mode = FPasswordChar.isEmpty() ? QLineEdit::Normal : QLineEdit::Password; E->echoMode() != Mode)
    E->setEchoMode(Mode);
  SetWidgetColor(E, FColor, QPalette::Base);
  // Equal text is not set again, because that would move the cursor and drop the selection
  // whenever some other property changes.
  if (E->text() != FText) {
    QSignalBlocker B(E);
    E->setText(FText);
  }
}

String TEdit::Cased(const String& S) const {
  return FCharCase == ecUpperCase ? S.toUpper() : FCharCase == ecLowerCase ? S.toLower() : S;
}

void TEdit::SetAlignment(TAlignment Value) {
  FAlignment = Value;
  SyncWidget();
}

void TEdit::SetNumbersOnly(bool Value) {
  FNumbersOnly = Value;
  SyncWidget();
}

void TEdit::SetBorderStyle(TBorderStyle Value) {
  FBorderStyle = Value;
  SyncWidget();
}

void TEdit::SetCharCase(TEditCharCase Value) {
  FCharCase = Value;
  // Going through SetText recases the present text and reports the change: "Abc" becomes "ABC"
  // under ecUpperCase. Text that already fits causes no event.
  SetText(Cased(FText));
}

void TEdit::SetMaxLength(int Value) {
  FMaxLength = std::max(0, Value);
  SyncWidget();
}

void TEdit::SetPasswordChar(const String& Value) {
  // Any character just turns on the widget's password mode; the widget masks with its own symbol.
  FPasswordChar = Value.left(1);
  SyncWidget();
}

void TEdit::SetReadOnly(bool Value) {
  FReadOnly = Value;
  SyncWidget();
}

void TEdit::SetText(const String& Value) {
  // The case is applied before comparing, so setting "abc" on an upper-case edit that holds "ABC"
  // is no change.
  const String V = Cased(Value);
  if (V == FText) return;
  FText = V;
  SyncWidget();
  Change();
}

void TEdit::SelectAll() {
  if (auto* E = static_cast<QLineEdit*>(FWidget)) E->selectAll();
}

void TEdit::Change() {
  if (!IsReading(this)) OnChange(this);
}

void TEdit::ColorChanged() {
  TWinControl::ColorChanged();
  SyncWidget();
}

// ---------------------------------------------------------------- memo

TMemo::TMemo(TComponent* AOwner) : TWinControl(AOwner), FLines(std::make_unique<TStringList>()) {
  SetEditDefaults(185, 89);
  // The line list is the master copy: changes from code and from typing both arrive in
  // LinesChanged, which updates FText and fires OnChange.
  FLines->OnChange = [this](TObject*) { LinesChanged(); };
}

// Unhooked first, so that the list cannot call into a memo that is already being destroyed.
TMemo::~TMemo() { FLines->OnChange = nullptr; }

QWidget* TMemo::CreateWidget(QWidget* ParentWidget) {
  auto* E = new QPlainTextEdit(ParentWidget);
  // Filled before the signal is connected, so the initial text is not reported as an edit.
  E->setPlainText(FLines->ToStringList().join(QLatin1Char('\n')));
  QObject::connect(E, &QPlainTextEdit::textChanged, &FSignals, [this, E] {
    // Tells LinesChanged that the text came from the widget. Writing it back would move the cursor
    // and clear the undo history with each keystroke.
    FEditing = true;
    FLines->SetText(E->toPlainText());
    FEditing = false;
  });
  FWidget = E;
  SyncWidget();
  return E;
}

void TMemo::SyncWidget() {
  auto* E = static_cast<QPlainTextEdit*>(FWidget);
  if (!E) return;
  E->setReadOnly(FReadOnly);
  E->setLineWrapMode(FWordWrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
  E->setTabChangesFocus(!FWantTabs);
  E->setFrameShape(FBorderStyle == bsSingle ? QFrame::StyledPanel : QFrame::NoFrame);
  const bool H = FScrollBars == ssHorizontal || FScrollBars == ssBoth;
  const bool V = FScrollBars == ssVertical || FScrollBars == ssBoth;
  E->setHorizontalScrollBarPolicy(H ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  E->setVerticalScrollBarPolicy(V ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  SetWidgetColor(E, FColor, QPalette::Base);
}

void TMemo::LinesChanged() {
  FText = FLines->Text();
  if (!FEditing)
    if (auto* E = static_cast<QPlainTextEdit*>(FWidget)) {
      // setPlainText emits textChanged, which would otherwise send the lines round again.
      QSignalBlocker B(E);
      E->setPlainText(FLines->ToStringList().join(QLatin1Char('\n')));
    }
  if (!IsReading(this)) OnChange(this);
}

void TMemo::SetAlignment(TAlignment Value) {
  FAlignment = Value;
  if (auto* E = static_cast<QPlainTextEdit*>(FWidget)) {
    // The option is a copy; changing just its alignment and setting it back keeps the document's
    // other text settings, such as the wrap mode.
    QTextOption O = E->document()->defaultTextOption();
    O.setAlignment(HorizontalAlignment(Value));
    E->document()->setDefaultTextOption(O);
  }
}

void TMemo::SetBorderStyle(TBorderStyle Value) {
  FBorderStyle = Value;
  SyncWidget();
}

void TMemo::SetReadOnly(bool Value) {
  FReadOnly = Value;
  SyncWidget();
}

void TMemo::SetScrollBars(TScrollStyle Value) {
  FScrollBars = Value;
  SyncWidget();
}

void TMemo::SetWantTabs(bool Value) {
  FWantTabs = Value;
  SyncWidget();
}

void TMemo::SetWordWrap(bool Value) {
  FWordWrap = Value;
  SyncWidget();
}

// FText is not set here; it follows through the list's OnChange.
void TMemo::SetText(const String& Value) { FLines->SetText(Value); }

void TMemo::ColorChanged() {
  TWinControl::ColorChanged();
  SyncWidget();
}

// ---------------------------------------------------------------- button

TButton::TButton(TComponent* AOwner) : TWinControl(AOwner) {
  FWidth = 75;
  FHeight = 25;
  FTabStop = true;
}

TButton::~TButton() = default;

QWidget* TButton::CreateWidget(QWidget* ParentWidget) {
  auto* B = new QPushButton(ParentWidget);
  QObject::connect(B, &QPushButton::clicked, &FSignals, [this] { SafeCall([this] { Click(); }); });
  FWidget = B;
  SyncWidget();
  return B;
}

void TButton::SyncWidget() {
  auto* B = static_cast<QPushButton*>(FWidget);
  if (!B) return;
  B->setText(FText);
  B->setDefault(FDefault);
  // Qt lets an auto-default button in a dialog become the default when it gets the focus; with
  // this off, FDefault alone decides.
  B->setAutoDefault(false);
}

void TButton::SetDefault(bool Value) {
  FDefault = Value;
  SyncWidget();
}

void TButton::SetText(const String& Value) {
  if (SetField(FText, Value)) SyncWidget();
}

// ---------------------------------------------------------------- check box and radio button

TButtonControl::TButtonControl(TComponent* AOwner) : TWinControl(AOwner) {
  FTabStop = true;
  FWidth = 97;
  FHeight = 17;
}

TButtonControl::~TButtonControl() = default;

void TButtonControl::SetChecked(bool Value) {
  // A grayed box equals neither state, so setting either value counts as a change.
  const TCheckBoxState S = Value ? cbChecked : cbUnchecked;
  if (S == FState) return;
  FState = S;
  SyncWidget();
  StateChanged();
}

void TButtonControl::SetAlignment(TAlignment Value) {
  // These controls have two sides for the text, so centred is stored as right. Left-justified puts
  // the text before the box by reversing the layout direction.
  FAlignment = Value == taCenter ? taRightJustify : Value;
  if (FWidget) FWidget->setLayoutDirection(FAlignment == taLeftJustify ? Qt::RightToLeft : Qt::LeftToRight);
}

void TButtonControl::SetText(const String& Value) {
  if (!SetField(FText, Value)) return;
  if (auto* B = static_cast<QAbstractButton*>(FWidget)) B->setText(Value);
}

// Takes a state the widget already shows after a click, so there is no sync here; a state equal to
// the field causes no second event.
void TButtonControl::Toggled(TCheckBoxState NewState) {
  if (NewState == FState) return;
  FState = NewState;
  StateChanged();
}

void TButtonControl::StateChanged() {
  // Click runs for a state set from code as well as for the user's, but not while the control is
  // being read.
  if (!IsReading(this)) Click();
}

void TButtonControl::ColorChanged() {
  TWinControl::ColorChanged();
  SetWidgetColor(FWidget, FColor, QPalette::Window);
}

TCheckBox::TCheckBox(TComponent* AOwner) : TButtonControl(AOwner) {}

QWidget* TCheckBox::CreateWidget(QWidget* ParentWidget) {
  auto* B = new QCheckBox(FText, ParentWidget);
  QObject::connect(B, &QCheckBox::clicked, &FSignals, [this, B] {
    SafeCall([this, B] {
      // By the time clicked arrives the widget has moved to its next state, so it is read from the
      // widget.
      const Qt::CheckState S = B->checkState();
      Toggled(S == Qt::Checked ? cbChecked : S == Qt::PartiallyChecked ? cbGrayed : cbUnchecked);
    });
  });
  FWidget = B;
  SyncWidget();
  SetAlignment(FAlignment);
  return B;
}

void TCheckBox::SyncWidget() {
  auto* B = static_cast<QCheckBox*>(FWidget);
  if (!B) return;
  QSignalBlocker Blocker(B);
  B->setTristate(FAllowGrayed);
  B->setCheckState(FState == cbChecked ? Qt::Checked : FState == cbGrayed ? Qt::PartiallyChecked : Qt::Unchecked);
  SetWidgetColor(B, FColor, QPalette::Window);
}

void TCheckBox::SetAllowGrayed(bool Value) {
  FAllowGrayed = Value;
  // A gray state that is no longer allowed turns unchecked without calling Click.
  if (!Value && FState == cbGrayed) FState = cbUnchecked;
  SyncWidget();
}

void TCheckBox::SetState(TCheckBoxState Value) {
  // During reading the state may arrive before AllowGrayed, so gray is accepted then.
  if (Value == cbGrayed && !FAllowGrayed && !IsReading(this)) Value = cbUnchecked;
  if (!SetField(FState, Value)) return;
  SyncWidget();
  StateChanged();
}

TRadioButton::TRadioButton(TComponent* AOwner) : TButtonControl(AOwner) { FWidth = 113; }

QWidget* TRadioButton::CreateWidget(QWidget* ParentWidget) {
  auto* B = new QRadioButton(FText, ParentWidget);
  // The control unchecks its siblings itself, also while it has no window.
  B->setAutoExclusive(false);
  QObject::connect(B, &QRadioButton::clicked, &FSignals, [this, B] {
    SafeCall([this, B] {
      if (!B->isChecked()) {
        // A click on a checked radio button leaves it checked.
        QSignalBlocker Blocker(B);
        B->setChecked(true);
        return;
      }
      Toggled(cbChecked);
    });
  });
  FWidget = B;
  SyncWidget();
  SetAlignment(FAlignment);
  return B;
}

void TRadioButton::SyncWidget() {
  auto* B = static_cast<QRadioButton*>(FWidget);
  if (!B) return;
  QSignalBlocker Blocker(B);
  B->setChecked(FState == cbChecked);
  SetWidgetColor(B, FColor, QPalette::Window);
}

void TRadioButton::SetChecked(bool Value) {
  if (Value == Checked()) return;
  // Checking goes through Toggled, which clears the siblings and calls Click; unchecking does
  // neither and may leave the group with no button checked.
  if (Value) Toggled(cbChecked);
  else {
    FState = cbUnchecked;
    SyncWidget();
  }
}

void TRadioButton::Toggled(TCheckBoxState NewState) {
  if (NewState != cbChecked || FState == cbChecked) return;
  FState = cbChecked;
  SyncWidget();
  // Siblings are cleared before StateChanged, so a handler finds one button checked among those of
  // this parent. They are changed through the field and get no Click of their own.
  if (FParent)
    for (TControl* C : FParent->ControlList())
      if (auto* R = qobject_cast<TRadioButton*>(C); R && R != this && R->Checked()) {
        R->FState = cbUnchecked;
        R->SyncWidget();
      }
  StateChanged();
}

// ---------------------------------------------------------------- list box

TListBox::TListBox(TComponent* AOwner) : TWinControl(AOwner), FItems(std::make_unique<TStringList>()) {
  SetEditDefaults(121, 97);
  FItems->OnChange = [this](TObject*) { ItemsChanged(); };
}

TListBox::~TListBox() { FItems->OnChange = nullptr; }

QWidget* TListBox::CreateWidget(QWidget* ParentWidget) {
  auto* L = new QListWidget(ParentWidget);
  L->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  L->setUniformItemSizes(true);
  // SyncWidget moves the current row too, also to -1 while it clears the list; FSyncing keeps that
  // from overwriting FItemIndex.
  QObject::connect(L, &QListWidget::currentRowChanged, &FSignals, [this](int Row) {
    if (!FSyncing) FItemIndex = Row;
  });
  QObject::connect(L, &QListWidget::itemSelectionChanged, &FSignals, [this, L] {
    if (FSyncing) return;
    // The flags are rebuilt whole from the widget's selection, one for each item, so deselected
    // rows need no handling of their own.
    FSelected.assign(size_t(FItems->Count()), false);
    for (QListWidgetItem* I : L->selectedItems()) {
      const int Row = L->row(I);
      if (Row >= 0 && Row < int(FSelected.size())) FSelected[size_t(Row)] = true;
    }
  });
  QObject::connect(L, &QListWidget::itemClicked, &FSignals, [this] { SafeCall([this] { Click(); }); });
  QObject::connect(L, &QListWidget::itemDoubleClicked, &FSignals, [this] { SafeCall([this] { DblClick(); }); });
  FWidget = L;
  SyncWidget();
  return L;
}

void TListBox::SyncWidget() {
  auto* L = static_cast<QListWidget*>(FWidget);
  if (!L) return;
  FSyncing = true;
  const QStringList Texts = FItems->ToStringList();
  bool Same = L->count() == Texts.size();
  // The count test guards item(I), which is null past the widget's last row. Equal texts leave the
  // rows alone and so keep the scroll position.
  for (int I = 0; Same && I < Texts.size(); ++I) Same = L->item(I)->text() == Texts[I];
  if (!Same) {
    L->clear();
    L->addItems(Texts);
  }
  // FExtendedSelect has no effect unless FMultiSelect is on.
  L->setSelectionMode(!FMultiSelect     ? QAbstractItemView::SingleSelection
                      : FExtendedSelect ? QAbstractItemView::ExtendedSelection
                                        : QAbstractItemView::MultiSelection);
  L->setFlow(QListView::TopToBottom);
  L->setWrapping(FColumns > 0);
  L->setFrameShape(FBorderStyle == bsSingle ? QFrame::StyledPanel : QFrame::NoFrame);
  // Setting the current row can change the selection, so the stored flags are applied after it.
  L->setCurrentRow(FItemIndex);
  if (FMultiSelect)
    for (int I = 0; I < L->count(); ++I) L->item(I)->setSelected(I < int(FSelected.size()) && FSelected[size_t(I)]);
  else if (FItemIndex < 0) L->clearSelection();
  SetWidgetColor(L, FColor, QPalette::Base);
  FSyncing = false;
}

void TListBox::ItemsChanged() {
  // Sorting comes first, as the checks below and the widget refresh need the final list.
  if (FSorted && !FSyncing) SortItems(FItems.get(), FSyncing);
  // The index keeps its number, not its item: with 5 items and index 4, deleting one leaves 4
  // items and the index becomes -1.
  if (FItemIndex >= FItems->Count()) FItemIndex = -1;
  FSelected.resize(size_t(FItems->Count()), false);
  if (!FSyncing) SyncWidget();
}

void TListBox::SetBorderStyle(TBorderStyle Value) {
  FBorderStyle = Value;
  SyncWidget();
}

void TListBox::SetColumns(int Value) {
  FColumns = std::max(0, Value);
  SyncWidget();
}

void TListBox::SetExtendedSelect(bool Value) {
  FExtendedSelect = Value;
  SyncWidget();
}

void TListBox::SetItemHeight(int Value) {
  if (Value > 0) FItemHeight = Value;
}

void TListBox::SetMultiSelect(bool Value) {
  FMultiSelect = Value;
  SyncWidget();
}

void TListBox::SetSorted(bool Value) {
  FSorted = Value;
  // Turning sorting off leaves the items in the order they have.
  if (Value) ItemsChanged();
}

void TListBox::SetItemIndex(int Value) {
  // An index out of range clears the selection, whereas Selected and SetSelected raise an
  // exception for one.
  if (Value < -1 || Value >= FItems->Count()) Value = -1;
  FItemIndex = Value;
  // With multiple selection the current item and the selected flags are independent, so the flags
  // stay as they are.
  if (!FMultiSelect) {
    FSelected.assign(size_t(FItems->Count()), false);
    if (Value >= 0) FSelected[size_t(Value)] = true;
  }
  SyncWidget();
}

int TListBox::TopIndex() const {
  if (auto* L = static_cast<QListWidget*>(FWidget)) {
    // The item under a point just inside the corner is the top one; an empty list has none there
    // and gives 0.
    QListWidgetItem* I = L->itemAt(2, 2);
    return I ? L->row(I) : 0;
  }
  return FTopIndex;
}

void TListBox::SetTopIndex(int Value) {
  // The inner max keeps the upper bound at 0 for an empty list, since clamp needs its bounds in
  // order.
  FTopIndex = std::clamp(Value, 0, std::max(0, FItems->Count() - 1));
  if (auto* L = static_cast<QListWidget*>(FWidget))
    if (QListWidgetItem* I = L->item(FTopIndex)) L->scrollToItem(I, QAbstractItemView::PositionAtTop);
}

bool TListBox::Selected(int Index) const {
  if (Index < 0 || Index >= FItems->Count())
    throw EInvalidOperation(QStringLiteral("List index out of bounds (%1)").arg(Index));
  if (!FMultiSelect) return Index == FItemIndex;
  return Index < int(FSelected.size()) && FSelected[size_t(Index)];
}

void TListBox::SetSelected(int Index, bool Value) {
  if (Index < 0 || Index >= FItems->Count())
    throw EInvalidOperation(QStringLiteral("List index out of bounds (%1)").arg(Index));
  if (!FMultiSelect) {
    // Deselecting clears the index just when it is the selected item: with item 2 selected,
    // deselecting 3 changes nothing.
    SetItemIndex(Value ? Index : (FItemIndex == Index ? -1 : FItemIndex));
    return;
  }
  FSelected.resize(size_t(FItems->Count()), false);
  FSelected[size_t(Index)] = Value;
  SyncWidget();
}

int TListBox::SelCount() const {
  // A single-selection list has no count and answers -1, even with an item selected.
  if (!FMultiSelect) return -1;
  return int(std::count(FSelected.begin(), FSelected.end(), true));
}

void TListBox::ColorChanged() {
  TWinControl::ColorChanged();
  SyncWidget();
}

// ---------------------------------------------------------------- combo box

TComboBox::TComboBox(TComponent* AOwner) : TWinControl(AOwner), FItems(std::make_unique<TStringList>()) {
  SetEditDefaults(145, 21);
  FItems->OnChange = [this](TObject*) { ItemsChanged(); };
}

TComboBox::~TComboBox() { FItems->OnChange = nullptr; }

QWidget* TComboBox::CreateWidget(QWidget* ParentWidget) {
  auto* C = new QComboBox(ParentWidget);
  // Qt emits activated for the user's choice, also when the same item is picked again, and not for
  // setCurrentIndex.
  QObject::connect(C, QOverload<int>::of(&QComboBox::activated), &FSignals, [this, C](int Index) {
    if (FSyncing) return;
    FItemIndex = Index;
    FText = C->itemText(Index);
    SafeCall([this] {
      Click();
      OnChange(this);
    });
  });
  QObject::connect(C, &QComboBox::editTextChanged, &FSignals, [this, C](const QString& T) {
    // The edit text changes on a pick or a setText as well; the line edit's modified flag singles
    // out typing.
    if (FSyncing || !C->lineEdit() || !C->lineEdit()->isModified()) return;
    FText = T;
    // Typed text belongs to no item, even if it happens to equal one.
    FItemIndex = -1;
    SafeCall([this] { OnChange(this); });
  });
  FWidget = C;
  SyncWidget();
  return C;
}

void TComboBox::SyncWidget() {
  auto* C = static_cast<QComboBox*>(FWidget);
  if (!C) return;
  FSyncing = true;
  const bool Editable = FStyle == csDropDown || FStyle == csSimple;
  // Switching creates or removes the line edit, so it is done on a real difference and before the
  // line edit is used below.
  if (C->isEditable() != Editable) C->setEditable(Editable);
  const QStringList Texts = FItems->ToStringList();
  bool Same = C->count() == Texts.size();
  for (int I = 0; Same && I < Texts.size(); ++I) Same = C->itemText(I) == Texts[I];
  if (!Same) {
    C->clear();
    C->addItems(Texts);
  }
  // A count of 0 or less still shows one row.
  C->setMaxVisibleItems(std::max(1, FDropDownCount));
  C->setCurrentIndex(FItemIndex);
  if (Editable) {
    // Follows setCurrentIndex, which puts the item's own text into the edit; typed text with index
    // -1 would be lost the other way round.
    C->setEditText(FText);
    if (C->lineEdit()) C->lineEdit()->setMaxLength(FMaxLength > 0 ? FMaxLength : 32767);
  }
  SetWidgetColor(C, FColor, QPalette::Base);
  FSyncing = false;
}

void TComboBox::ItemsChanged() {
  if (FSorted && !FSyncing) SortItems(FItems.get(), FSyncing);
  // During reading the index may be there before its items, so the check waits for Loaded.
  if (FItemIndex >= FItems->Count() && !IsReading(this)) FItemIndex = -1;
  if (!FSyncing) SyncWidget();
}

void TComboBox::SetDropDownCount(int Value) {
  FDropDownCount = Value;
  SyncWidget();
}

void TComboBox::SetItemIndex(int Value) {
  if (IsReading(this)) {
    // The items may come later; Loaded checks the index.
    FItemIndex = Value;
    return;
  }
  if (Value < -1 || Value >= FItems->Count()) Value = -1;
  FItemIndex = Value;
  // Index -1 empties the text, also in an editable combo box. No event is fired.
  FText = Value >= 0 ? FItems->Get(Value) : String();
  SyncWidget();
}

void TComboBox::SetMaxLength(int Value) {
  FMaxLength = std::max(0, Value);
  SyncWidget();
}

void TComboBox::SetSorted(bool Value) {
  FSorted = Value;
  if (Value) ItemsChanged();
}

void TComboBox::SetStyle(TComboBoxStyle Value) {
  FStyle = Value;
  SyncWidget();
}

void TComboBox::SetText(const String& Value) {
  // The text of an item selects it, as the platform's combo box does.
  FText = Value;
  if (!IsReading(this)) {
    // The match is exact, case included; the first of equal items wins, and text of no item gives
    // -1.
    FItemIndex = FItems->ToStringList().indexOf(Value);
    SyncWidget();
    OnChange(this);
  } else {
    const int I = FItems->ToStringList().indexOf(Value);
    // Without a match an index read earlier is kept, because the items may still be to come.
    if (I >= 0) FItemIndex = I;
  }
}

void TComboBox::Loaded() {
  TWinControl::Loaded();
  if (FItemIndex < -1 || FItemIndex >= FItems->Count()) FItemIndex = -1;
  // A pure drop-down list can show nothing but an item, so its text follows the index; an editable
  // one keeps the text it was read with.
  if (FItemIndex >= 0 && FStyle == csDropDownList) FText = FItems->Get(FItemIndex);
  SyncWidget();
}

bool TComboBox::DroppedDown() const {
  auto* C = static_cast<QComboBox*>(FWidget);
  return C && C->view() && C->view()->isVisible();
}

void TComboBox::SetDroppedDown(bool Value) {
  auto* C = static_cast<QComboBox*>(Widget());
  if (Value) {
    // Fired before the popup opens, so a handler can still fill in the items.
    OnDropDown(this);
    C->showPopup();
  } else {
    C->hidePopup();
  }
}

void TComboBox::ColorChanged() {
  TWinControl::ColorChanged();
  SyncWidget();
}

// ---------------------------------------------------------------- scroll bar

TScrollBar::TScrollBar(TComponent* AOwner) : TWinControl(AOwner) {
  FWidth = 121;
  FHeight = 16;
  FTabStop = true;
}

TScrollBar::~TScrollBar() = default;

QWidget* TScrollBar::CreateWidget(QWidget* ParentWidget) {
  auto* S = new QScrollBar(ParentWidget);
  QObject::connect(S, &QScrollBar::valueChanged, &FSignals, [this](int V) {
    // Setting the range can make Qt clamp and report a value halfway through a sync; FSyncing
    // keeps that out of FPosition.
    if (FSyncing || V == FPosition) return;
    FPosition = V;
    SafeCall([this] { OnChange(this); });
  });
  FWidget = S;
  SyncWidget();
  return S;
}

void TScrollBar::SyncWidget() {
  auto* S = static_cast<QScrollBar*>(FWidget);
  if (!S) return;
  FSyncing = true;
  // The range is set before the value because Qt clamps a value to the range in force. With FMin
  // 0, FMax 100 and FPageSize 10 the last position is 100 - 9 = 91, where the page covers 91 to
  // 100; page sizes 0 and 1 both give 100.
  S->setOrientation(FKind == sbHorizontal ? Qt::Horizontal : Qt::Vertical);
  // Qt's maximum is the last position of the page's start.
  S->setRange(FMin, std::max(FMin, FMax - std::max(0, FPageSize - 1)));
  // Without a page size, FLargeChange is the distance of a click beside the thumb.
  S->setPageStep(FPageSize > 0 ? FPageSize : FLargeChange);
  S->setSingleStep(FSmallChange);
  S->setValue(FPosition);
  FSyncing = false;
}

void TScrollBar::SetKind(TScrollBarKind Value) {
  if (!SetField(FKind, Value)) return;
  // Width and height change places, so 121 by 16 becomes 16 by 121. During reading the bounds are
  // left alone, as they are read themselves.
  if (!IsReading(this)) SetBounds(FLeft, FTop, FHeight, FWidth);
  SyncWidget();
}

void TScrollBar::SetLargeChange(int Value) {
  FLargeChange = Value;
  SyncWidget();
}

void TScrollBar::SetSmallChange(int Value) {
  FSmallChange = Value;
  SyncWidget();
}

void TScrollBar::SetPageSize(int Value) {
  FPageSize = std::max(0, Value);
  SyncWidget();
}

void TScrollBar::SetParams(int APosition, int AMin, int AMax) {
  if (IsReading(this)) {
    // Min and Max arrive one at a time; Loaded puts them in order.
    FPosition = APosition;
    FMin = AMin;
    FMax = AMax;
    return;
  }
  // Checked before any field is written, so a refused call leaves the scroll bar as it was.
  if (AMax < AMin) throw EInvalidOperation(QStringLiteral("Scroll bar property out of range"));
  // A position outside the new range moves to its nearest end: 50 in the range 0 to 10 becomes 10,
  // and OnChange reports the move.
  APosition = std::clamp(APosition, AMin, AMax);
  const bool Changed = APosition != FPosition;
  FPosition = APosition;
  FMin = AMin;
  FMax = AMax;
  SyncWidget();
  if (Changed) OnChange(this);
}

void TScrollBar::Loaded() {
  TWinControl::Loaded();
  // The maximum is raised first because clamp needs its bounds in order: minimum 10, maximum 5 and
  // position 3 all end as 10.
  if (FMax < FMin) FMax = FMin;
  FPosition = std::clamp(FPosition, FMin, FMax);
  SyncWidget();
}

// ---------------------------------------------------------------- group box

TGroupBox::TGroupBox(TComponent* AOwner) : TCustomControl(AOwner) {
  FControlStyle.Include(csAcceptsControls);
  FWidth = 185;
  FHeight = 105;
  FColor = clBtnFace;
}

void TGroupBox::SetText(const String& Value) {
  if (Value == FText) return;
  TCustomControl::SetText(Value);
  // The caption is part of what Paint draws, so new text needs a repaint.
  Invalidate();
}

void TGroupBox::Paint() { tk::PaintGroupFrame(this, Canvas()); }
