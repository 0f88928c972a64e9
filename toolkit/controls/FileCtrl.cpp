/*
 * Four linked controls let a user pick a file: choosing a drive moves the directory list, which
 * moves the file list, while the filter combo sets the file list's mask. Changes travel in that
 * direction alone. Each control keeps its state in plain fields and copies it to a Qt widget when
 * there is one, so properties can be set before the widget exists. Links between controls are raw
 * pointers that Notification clears when the target is removed.
 */
#include "toolkit/controls/FileCtrl.h"

#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QSignalBlocker>

#include "toolkit/controls/ControlSupport.h"
#include "toolkit/controls/ControlWidget.h"
#include "toolkit/platform/QtBridge.h"

using namespace tk;

namespace {
// Signals stay blocked during the refill, because clear and setCurrentRow would otherwise report
// row changes the user did not make. A Current of -1 leaves no row current.
void FillList(QListWidget* L, const TStrings* Items, int Current) {
  QSignalBlocker B(L);
  L->clear();
  L->addItems(Items->ToStringList());
  L->setCurrentRow(Current);
}

// Points Field at Value and asks to hear when Value goes, so that
// Notification clears the field.
template <class T>
void SetLink(TComponent* Self, T*& Field, T* Value) {
  // The old registration goes before the new one is made, so linking the same component again
  // still ends up registered.
  if (Field) Field->RemoveFreeNotification(Self);
  Field = Value;
  if (Value) Value->FreeNotification(Self);
}
}  // namespace

// ---------------------------------------------------------------- file list

TFileListBox::TFileListBox(TComponent* AOwner)
    : TWinControl(AOwner), FItems(std::make_unique<TStringList>()), FDirectory(QDir::currentPath()) {
  SetEditDefaults(145, 97);
  UpdateFileList();
}

TFileListBox::~TFileListBox() = default;

// Rereads the disk and drops the selection without calling OnChange; callers that need the event
// raise it themselves.
void TFileListBox::UpdateFileList() {
  QDir D(FDirectory);
  // A mask of "*.cpp; *.h" becomes "*.cpp" and "*.h" once trimmed. With no patterns at all,
  // entryList applies no name filter.
  QStringList Patterns = FMask.split(QLatin1Char(';'), Qt::SkipEmptyParts);
  for (QString& P : Patterns) {
    P = P.trimmed();
    // "*.*" means every file, also those without a dot.
    if (P == QLatin1String("*.*")) P = QStringLiteral("*");
  }
  const QStringList Files = D.entryList(Patterns, QDir::Files | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
  FItems->BeginUpdate();
  FItems->Clear();
  for (const QString& F : Files) FItems->Add(F);
  FItems->EndUpdate();
  // The old index could point at a different file in the new list.
  FItemIndex = -1;
  SyncWidget();
}

QWidget* TFileListBox::CreateWidget(QWidget* ParentWidget) {
  auto* L = new QListWidget(ParentWidget);
  // FSignals is the context object, so Qt drops these connections when it is destroyed.
  QObject::connect(L, &QListWidget::currentRowChanged, &FSignals, [this](int Row) {
    if (FSyncing) return;
    FItemIndex = Row;
    SafeCall([this] { OnChange(this); });
  });
  QObject::connect(L, &QListWidget::itemClicked, &FSignals, [this] { SafeCall([this] { Click(); }); });
  QObject::connect(L, &QListWidget::itemDoubleClicked, &FSignals, [this] { SafeCall([this] { DblClick(); }); });
  // Must be set before SyncWidget, which returns at once while FWidget is null.
  FWidget = L;
  SyncWidget();
  return L;
}

void TFileListBox::SyncWidget() {
  auto* L = static_cast<QListWidget*>(FWidget);
  if (!L) return;
  // The blocker inside FillList ends when it returns, so this flag also covers the selection mode
  // change that follows. The row handler checks it and leaves FItemIndex alone.
  FSyncing = true;
  FillList(L, FItems.get(), FItemIndex);
  L->setSelectionMode(FMultiSelect ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
  SetWidgetColor(L, FColor, QPalette::Base);
  FSyncing = false;
}

void TFileListBox::ColorChanged() {
  TWinControl::ColorChanged();
  SetWidgetColor(FWidget, FColor, QPalette::Base);
}

// Comparing absolute paths makes a relative spelling of the current directory a no-op. To reread
// an unchanged directory, call UpdateFileList.
void TFileListBox::SetDirectory(const String& Value) {
  const String Dir = QDir(Value).absolutePath();
  if (Dir == FDirectory) return;
  FDirectory = Dir;
  UpdateFileList();
  OnChange(this);
}

String TFileListBox::FileName() const {
  if (FItemIndex < 0 || FItemIndex >= FItems->Count()) return String();
  return QDir(FDirectory).filePath(FItems->Get(FItemIndex));
}

void TFileListBox::SetFileName(const String& Value) {
  if (Value.isEmpty()) {
    SetItemIndex(-1);
    return;
  }
  // A relative Value is resolved against FDirectory: with "/a" and "b/c.txt", the directory
  // becomes "/a/b" and "c.txt" is looked up there.
  const QFileInfo I(QDir(FDirectory), Value);
  // The directory has to change first, since that refills FItems and resets the index. A file the
  // mask hides is not found, which leaves nothing selected.
  if (I.absolutePath() != FDirectory) SetDirectory(I.absolutePath());
  SetItemIndex(FItems->IndexOf(I.fileName()));
}

void TFileListBox::SetMask(const String& Value) {
  FMask = Value.isEmpty() ? QStringLiteral("*.*") : Value;
  UpdateFileList();
}

void TFileListBox::SetMultiSelect(bool Value) {
  FMultiSelect = Value;
  SyncWidget();
}

// Out-of-range values clear the selection instead of failing. OnChange is not called for an index
// set from code.
void TFileListBox::SetItemIndex(int Value) {
  if (Value < -1 || Value >= FItems->Count()) Value = -1;
  FItemIndex = Value;
  SyncWidget();
}

// ---------------------------------------------------------------- directory list

TDirectoryListBox::TDirectoryListBox(TComponent* AOwner)
    : TWinControl(AOwner), FItems(std::make_unique<TStringList>()), FDirectory(QDir::currentPath()) {
  SetEditDefaults(145, 97);
  ReadDirectory();
}

TDirectoryListBox::~TDirectoryListBox() = default;

// Fills FItems and FPaths in step, so a row number indexes both. For "/usr/lib" the rows are "/",
// "usr" and "lib", then the subdirectories; FPathLines is 3.
void TDirectoryListBox::ReadDirectory() {
  FItems->BeginUpdate();
  FItems->Clear();
  FPaths.clear();
  // The path from the root down to the directory, then what lies below it.
  QDir D(FDirectory);
  std::vector<String> Up;
  for (QDir P = D;;) {
    Up.push_back(P.absolutePath());
    if (P.isRoot() || !P.cdUp()) break;
  }
  for (auto It = Up.rbegin(); It != Up.rend(); ++It) {
    const QDir P(*It);
    // dirName is empty for a root, so its full path is shown instead.
    FItems->Add(P.isRoot() ? P.absolutePath() : P.dirName());
    FPaths.push_back(*It);
  }
  FPathLines = int(FPaths.size());
  for (const QString& Sub : D.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
    FItems->Add(Sub);
    FPaths.push_back(D.filePath(Sub));
  }
  FItems->EndUpdate();
  SyncWidget();
}

QWidget* TDirectoryListBox::CreateWidget(QWidget* ParentWidget) {
  auto* L = new QListWidget(ParentWidget);
  L->setIconSize(QSize(16, 16));
  QObject::connect(L, &QListWidget::itemClicked, &FSignals, [this] { SafeCall([this] { Click(); }); });
  QObject::connect(L, &QListWidget::itemDoubleClicked, &FSignals, [this] {
    SafeCall([this] {
      // Opening comes first, so a double-click handler already sees the new directory. A single
      // click leaves the directory unchanged.
      OpenCurrent();
      DblClick();
    });
  });
  FWidget = L;
  SyncWidget();
  return L;
}

void TDirectoryListBox::SyncWidget() {
  auto* L = static_cast<QListWidget*>(FWidget);
  if (!L) return;
  // The last path line is the open directory itself: row 2 when FPathLines is 3.
  FillList(L, FItems.get(), FPathLines - 1);
  for (int I = 0; I < L->count(); ++I) L->item(I)->setIcon(L->style()->standardIcon(QStyle::SP_DirIcon));
  SetWidgetColor(L, FColor, QPalette::Base);
}

void TDirectoryListBox::ColorChanged() {
  TWinControl::ColorChanged();
  SetWidgetColor(FWidget, FColor, QPalette::Base);
}

String TDirectoryListBox::GetItemPath(int Index) const {
  if (Index < 0 || Index >= int(FPaths.size()))
    throw EInvalidOperation(QStringLiteral("List index out of bounds (%1)").arg(Index));
  return FPaths[size_t(Index)];
}

void TDirectoryListBox::OpenCurrent() {
  auto* L = static_cast<QListWidget*>(FWidget);
  // GetItemPath returns a copy, which stays valid while SetDirectory rebuilds FPaths.
  if (L && L->currentRow() >= 0) SetDirectory(GetItemPath(L->currentRow()));
}

// A directory that does not exist is ignored and the current one kept. The linked file list is
// updated before OnChange, so a handler finds both lists in agreement.
void TDirectoryListBox::SetDirectory(const String& Value) {
  const String Dir = QDir(Value).absolutePath();
  if (Dir == FDirectory || !QDir(Dir).exists()) return;
  FDirectory = Dir;
  ReadDirectory();
  if (FFileList) FFileList->SetDirectory(Dir);
  OnChange(this);
}

void TDirectoryListBox::SetFileList(TFileListBox* Value) {
  SetLink(this, FFileList, Value);
  // While IsReading holds, the link is stored but the directory is not pushed to the file list.
  if (Value && !IsReading(this)) Value->SetDirectory(FDirectory);
}

void TDirectoryListBox::Notification(TComponent* AComponent, TOperation Operation) {
  TWinControl::Notification(AComponent, Operation);
  // Without this the field would keep pointing at a removed component.
  if (Operation == opRemove && AComponent == FFileList) FFileList = nullptr;
}

// ---------------------------------------------------------------- drives

TDriveComboBox::TDriveComboBox(TComponent* AOwner) : TWinControl(AOwner), FItems(std::make_unique<TStringList>()) {
  SetEditDefaults(145, 21);
  for (const QFileInfo& D : QDir::drives()) FItems->Add(D.absolutePath());
  FDrive = FItems->Count() > 0 ? FItems->Get(0) : QStringLiteral("/");
  const String Current = QDir::currentPath();
  // There is no break, so the last drive that prefixes the current path wins. Case is ignored, so
  // "c:/work" matches "C:/".
  for (int I = 0; I < FItems->Count(); ++I)
    if (Current.startsWith(FItems->Get(I), Qt::CaseInsensitive)) FDrive = FItems->Get(I);
}

TDriveComboBox::~TDriveComboBox() = default;

QWidget* TDriveComboBox::CreateWidget(QWidget* ParentWidget) {
  auto* C = new QComboBox(ParentWidget);
  C->addItems(FItems->ToStringList());
  C->setCurrentIndex(FItems->IndexOf(FDrive));
  SetWidgetColor(C, FColor, QPalette::Base);
  QObject::connect(C, QOverload<int>::of(&QComboBox::activated), &FSignals, [this](int I) {
    if (I >= 0) SafeCall([this, I] { SetDrive(FItems->Get(I)); });
  });
  return C;
}

void TDriveComboBox::ColorChanged() {
  TWinControl::ColorChanged();
  SetWidgetColor(FWidget, FColor, QPalette::Base);
}

// Unknown drives are ignored, and so is picking the current drive again, which therefore does not
// send the directory list back to the root.
void TDriveComboBox::SetDrive(const String& Value) {
  const int I = FItems->IndexOf(Value);
  if (I < 0 || FItems->Get(I) == FDrive) return;
  FDrive = FItems->Get(I);
  if (auto* C = static_cast<QComboBox*>(FWidget)) {
    QSignalBlocker B(C);
    C->setCurrentIndex(I);
  }
  if (FDirList) FDirList->SetDirectory(FDrive);
  OnChange(this);
}

// Linking does not move the directory list; that waits for the next drive change.
void TDriveComboBox::SetDirList(TDirectoryListBox* Value) { SetLink(this, FDirList, Value); }

void TDriveComboBox::Notification(TComponent* AComponent, TOperation Operation) {
  TWinControl::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FDirList) FDirList = nullptr;
}

// ---------------------------------------------------------------- filters

TFilterComboBox::TFilterComboBox(TComponent* AOwner) : TWinControl(AOwner), FItems(std::make_unique<TStringList>()) {
  SetEditDefaults(145, 21);
  SetFilter(QStringLiteral("All files (*.*)|*.*"));
}

TFilterComboBox::~TFilterComboBox() = default;

QWidget* TFilterComboBox::CreateWidget(QWidget* ParentWidget) {
  auto* C = new QComboBox(ParentWidget);
  C->addItems(FItems->ToStringList());
  C->setCurrentIndex(FItemIndex);
  SetWidgetColor(C, FColor, QPalette::Base);
  QObject::connect(C, QOverload<int>::of(&QComboBox::activated), &FSignals,
                   [this](int I) { SafeCall([this, I] { SetItemIndex(I); }); });
  return C;
}

void TFilterComboBox::ColorChanged() {
  TWinControl::ColorChanged();
  SetWidgetColor(FWidget, FColor, QPalette::Base);
}

// Splits the filter into descriptions for FItems and masks for FMasks, kept in step by index. "All
// files (*.*)|*.*" gives one entry with the mask "*.*". The first entry becomes current, and
// OnChange is not called.
void TFilterComboBox::SetFilter(const String& Value) {
  FFilter = Value;
  FItems->Clear();
  FMasks.clear();
  for (const auto& [Desc, Mask] : SplitFilter(Value)) {
    FItems->Add(Desc);
    FMasks.push_back(Mask);
  }
  FItemIndex = FItems->Count() > 0 ? 0 : -1;
  if (auto* C = static_cast<QComboBox*>(FWidget)) {
    QSignalBlocker B(C);
    C->clear();
    C->addItems(FItems->ToStringList());
    C->setCurrentIndex(FItemIndex);
  }
  if (FFileList && !IsReading(this)) FFileList->SetMask(Mask());
}

String TFilterComboBox::Mask() const {
  // With no current entry the mask falls back to all files.
  return FItemIndex >= 0 && FItemIndex < int(FMasks.size()) ? FMasks[size_t(FItemIndex)] : QStringLiteral("*.*");
}

void TFilterComboBox::SetItemIndex(int Value) {
  // Unlike the file list, an out-of-range index leaves the choice as it was, so -1 cannot clear
  // it.
  if (Value < 0 || Value >= FItems->Count() || Value == FItemIndex) return;
  FItemIndex = Value;
  if (auto* C = static_cast<QComboBox*>(FWidget)) {
    QSignalBlocker B(C);
    C->setCurrentIndex(Value);
  }
  // SetMask rescans the directory and clears the file selection before OnChange runs.
  if (FFileList) FFileList->SetMask(Mask());
  OnChange(this);
}

void TFilterComboBox::SetFileList(TFileListBox* Value) {
  SetLink(this, FFileList, Value);
  // The file list takes the current mask as soon as it is linked, except while IsReading holds.
  if (Value && !IsReading(this)) Value->SetMask(Mask());
}

void TFilterComboBox::Notification(TComponent* AComponent, TOperation Operation) {
  TWinControl::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FFileList) FFileList = nullptr;
}
