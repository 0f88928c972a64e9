#include "toolkit/controls/PropertyGrid.h"

#include <algorithm>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QHelpEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSet>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <QTreeView>

#include "toolkit/controls/ControlWidget.h"

namespace {

// Data of a row, kept on its items.
enum : int {
  PathRole = Qt::UserRole + 1,  // on both items
  StyleRole,                    // on the value item
  PickListRole,
  DialogRole,
  FullTextRole,  // several lines, as they are edited
};

// The drop-down's last item when the row has a dialog too.
const char* const kDialogItem = "Custom...";

String PathOf(const QModelIndex& Index) { return Index.sibling(Index.row(), 0).data(PathRole).toString(); }

TPropertyEditStyle StyleOf(const QModelIndex& Index) {
  return TPropertyEditStyle(Index.sibling(Index.row(), 1).data(StyleRole).toInt());
}

bool HasDialog(const QModelIndex& Index) { return Index.sibling(Index.row(), 1).data(DialogRole).toBool(); }

// A drop-down that knows whether its list was shown.
class TPickBox : public QComboBox {
 public:
  using QComboBox::QComboBox;
  void showPopup() override {
    Picked = true;
    QComboBox::showPopup();
  }
  bool Picked = false;
};

// Edits the value column: a line, a drop-down or several lines (joined by
// line feeds in the value).
class TValueDelegate : public QStyledItemDelegate {
 public:
  TValueDelegate(TPropertyGrid* Grid, QObject* Parent) : QStyledItemDelegate(Parent), FGrid(Grid) {}

  QWidget* createEditor(QWidget* Parent, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
    switch (StyleOf(Index)) {
      case esPickList: {
        auto* Box = new TPickBox(Parent);
        // A name may be typed as well as picked.
        Box->setEditable(true);
        Box->setInsertPolicy(QComboBox::NoInsert);
        Box->setCompleter(nullptr);
        for (const QString& Name : Index.data(PickListRole).toStringList()) Box->addItem(Name);
        if (HasDialog(Index)) Box->addItem(QString::fromLatin1(kDialogItem));
        // Picking a name applies it at once.
        // (Enter in the box's line activates it too; the delegate applies
        // that one.)
        connect(Box, QOverload<int>::of(&QComboBox::activated), this, [this, Box] {
          if (!Box->Picked) return;
          auto* Self = const_cast<TValueDelegate*>(this);
          emit Self->commitData(Box);
          emit Self->closeEditor(Box);
        });
        return Box;
      }
      case esMultiLine: {
        auto* Edit = new QPlainTextEdit(Parent);
        Edit->setTabChangesFocus(true);
        return Edit;
      }
      case esReadOnly: return nullptr;
      case esText: break;
    }
    return QStyledItemDelegate::createEditor(Parent, Option, Index);
  }

  void setEditorData(QWidget* Editor, const QModelIndex& Index) const override {
    const QString Value = Index.data(Qt::DisplayRole).toString();
    if (auto* Box = qobject_cast<QComboBox*>(Editor)) {
      Box->setCurrentIndex(Box->findText(Value));
      Box->setEditText(Value);
      Box->lineEdit()->selectAll();
    } else if (auto* Edit = qobject_cast<QPlainTextEdit*>(Editor)) {
      Edit->setPlainText(Index.data(FullTextRole).toString());
    } else if (auto* Line = qobject_cast<QLineEdit*>(Editor)) {
      Line->setText(Value);
      Line->selectAll();
    }
  }

  void setModelData(QWidget* Editor, QAbstractItemModel*, const QModelIndex& Index) const override {
    // The grid's owner applies the value and gives the rows again; nothing
    // is written into the model here.
    const String Path = PathOf(Index);
    const QString Shown = Index.data(Qt::DisplayRole).toString();
    if (auto* Box = qobject_cast<QComboBox*>(Editor)) {
      if (HasDialog(Index) && Box->currentText() == QString::fromLatin1(kDialogItem)) {
        FGrid->UserEditDialog(Path);
        return;
      }
      if (Box->currentText() != Shown) FGrid->UserSetValue(Path, Box->currentText());
    } else if (auto* Edit = qobject_cast<QPlainTextEdit*>(Editor)) {
      FGrid->UserSetValue(Path, Edit->toPlainText());
    } else if (auto* Line = qobject_cast<QLineEdit*>(Editor)) {
      if (Line->text() != Shown) FGrid->UserSetValue(Path, Line->text());
    }
  }

  // A name or value cut at its column's edge shows whole in a tip, a value
  // of several lines as its lines.
  bool helpEvent(QHelpEvent* Event, QAbstractItemView* View, const QStyleOptionViewItem& Option,
                 const QModelIndex& Index) override {
    if (!Event || Event->type() != QEvent::ToolTip || !Index.isValid())
      return QStyledItemDelegate::helpEvent(Event, View, Option, Index);
    QStyleOptionViewItem Item = Option;
    initStyleOption(&Item, Index);
    const QWidget* Widget = Item.widget;
    QStyle* Style = Widget ? Widget->style() : QApplication::style();
    const int Margin = Style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, Widget) + 1;
    const QRect Text = Style->subElementRect(QStyle::SE_ItemViewItemText, &Item, Widget);
    const QString Full = Index.column() == 1 ? Index.data(FullTextRole).toString() : Item.text;
    if (Full != Item.text || Item.fontMetrics.horizontalAdvance(Item.text) > Text.width() - 2 * Margin)
      QToolTip::showText(Event->globalPos(), Full, View->viewport(), Option.rect);
    else QToolTip::hideText();
    return true;
  }

  void updateEditorGeometry(QWidget* Editor, const QStyleOptionViewItem& Option,
                            const QModelIndex& Index) const override {
    QRect R = Option.rect;
    // Several lines need room for several lines.
    if (qobject_cast<QPlainTextEdit*>(Editor)) R.setHeight(qMax(R.height() * 6, 96));
    // A drop-down needs the room of its text: as high as it asks, over the
    // row's middle.
    if (qobject_cast<QComboBox*>(Editor) && Editor->sizeHint().height() > R.height()) {
      const int Extra = Editor->sizeHint().height() - R.height();
      R.adjust(0, -Extra / 2, 0, Extra - Extra / 2);
    }
    Editor->setGeometry(R);
  }

 protected:
  bool eventFilter(QObject* Object, QEvent* Event) override {
    // Ctrl+Enter applies several lines; Enter alone starts a new line.
    if (Event->type() == QEvent::KeyPress)
      if (auto* Edit = qobject_cast<QPlainTextEdit*>(Object)) {
        auto* K = static_cast<QKeyEvent*>(Event);
        if ((K->key() == Qt::Key_Return || K->key() == Qt::Key_Enter) && (K->modifiers() & Qt::ControlModifier)) {
          emit commitData(Edit);
          emit closeEditor(Edit, QAbstractItemDelegate::NoHint);
          return true;
        }
      }
    return QStyledItemDelegate::eventFilter(Object, Event);
  }

 private:
  TPropertyGrid* FGrid;
};

class TPropertyView : public QTreeView {
 public:
  TPropertyView(TPropertyGrid* Grid, QWidget* Parent) : QTreeView(Parent), FGrid(Grid) {}
  using QTreeView::edit;

  // The name column takes the width of the longest name shown, between two
  // and three fifths of the view, until the user sizes it by the header;
  // the value column takes the rest. The view sizes both itself: the
  // header's stretched last section keeps a width of its own when the view
  // narrows on Qt 5, which cut the values and put a scroll bar under them.
  void FitNameColumn() {
    if (!model()) return;
    const int Share = viewport()->width();
    if (!FNameWidthByUser) {
      const int Wanted = std::clamp(sizeHintForColumn(0), Share * 2 / 5, Share * 3 / 5);
      if (Wanted != columnWidth(0)) {
        FFitting = true;
        setColumnWidth(0, Wanted);
        FFitting = false;
      }
    }
    FillValueColumn();
  }
  void NameSectionResized() {
    if (FFitting) return;
    FNameWidthByUser = true;
    FillValueColumn();
  }
  void FillValueColumn() {
    const int Rest = std::max(viewport()->width() - columnWidth(0), header()->minimumSectionSize());
    if (Rest != columnWidth(1)) setColumnWidth(1, Rest);
  }
  bool IsEditing() const { return state() == EditingState; }

  // The name column is never edited: its value's is.
  bool edit(const QModelIndex& Index, EditTrigger Trigger, QEvent* Event) override {
    if (!Index.isValid()) return false;
    const QModelIndex Value = Index.sibling(Index.row(), 1);
    if (Trigger == QAbstractItemView::EditKeyPressed || Trigger == QAbstractItemView::DoubleClicked ||
        Trigger == QAbstractItemView::AllEditTriggers) {
      if (StyleOf(Value) == esReadOnly) {
        if (!HasDialog(Value) || state() == EditingState) return false;
        FGrid->UserEditDialog(PathOf(Index));
        return true;
      }
    }
    return QTreeView::edit(Value, Trigger, Event);
  }

  // Letters look for a name among the shown rows, from the current one on:
  // the letters typed one after the other, until another key or a pause.
  void keyboardSearch(const QString& Search) override {
    if (Search.isEmpty()) return;
    const qint64 Now = FClock.isValid() ? FClock.elapsed() : 0;
    if (!FClock.isValid()) FClock.start();
    if (Now - FLastLetter > QApplication::keyboardInputInterval()) FSearch.clear();
    FLastLetter = Now;
    // The same letter again goes on to the next row that begins with it.
    const bool Again = FSearch.size() == 1 && Search.compare(FSearch, Qt::CaseInsensitive) == 0;
    if (!Again) FSearch += Search;
    QModelIndex Start =
        currentIndex().isValid() ? currentIndex().sibling(currentIndex().row(), 0) : model()->index(0, 0);
    QModelIndex I = Again || !Start.isValid() ? indexBelow(Start) : Start;
    for (int Steps = 0; Steps < 2; ++Steps) {
      for (; I.isValid(); I = indexBelow(I))
        if (I.data(Qt::DisplayRole).toString().startsWith(FSearch, Qt::CaseInsensitive)) {
          setCurrentIndex(I);
          return;
        }
      I = model()->index(0, 0);  // from the top once more
    }
  }

 protected:
  void resizeEvent(QResizeEvent* Event) override {
    QTreeView::resizeEvent(Event);
    FitNameColumn();
  }

  void keyPressEvent(QKeyEvent* Event) override {
    if (Event->text().isEmpty() || !Event->text().at(0).isPrint()) FSearch.clear();
    QTreeView::keyPressEvent(Event);
  }

  // A click on a value edits it at once.
  void mouseReleaseEvent(QMouseEvent* Event) override {
    QTreeView::mouseReleaseEvent(Event);
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    const QModelIndex Index = indexAt(Event->position().toPoint());
#else
    const QModelIndex Index = indexAt(Event->pos());
#endif
    if (Event->button() == Qt::LeftButton && Index.isValid() && Index.column() == 1 && state() != EditingState &&
        StyleOf(Index) != esReadOnly)
      QTreeView::edit(Index, QAbstractItemView::AllEditTriggers, Event);
  }

 private:
  TPropertyGrid* FGrid;
  QString FSearch;
  QElapsedTimer FClock;
  qint64 FLastLetter = 0;
  bool FNameWidthByUser = false, FFitting = false;
};

void CollectPaths(const std::vector<TPropertyRow>& Rows, const String& Prefix, QStringList& Paths) {
  for (const TPropertyRow& R : Rows) {
    const String Path = Prefix.isEmpty() ? R.Name : Prefix + QLatin1Char('.') + R.Name;
    Paths << Path;
    CollectPaths(R.Rows, Path, Paths);
  }
}

QStringList PickListOf(const TPropertyRow& R) {
  QStringList L;
  for (const String& S : R.PickList) L << S;
  return L;
}

// The value as the row shows it: several lines on one.
QString ShownValue(const TPropertyRow& R) {
  if (R.EditStyle != esMultiLine) return R.Value;
  QString V = R.Value;
  V.replace(QLatin1Char('\n'), QStringLiteral(" \u21b5 "));
  return V;
}

void FillValueItem(QStandardItem* Item, const TPropertyRow& R) {
  Item->setData(ShownValue(R), Qt::DisplayRole);
  Item->setData(R.Value, FullTextRole);
  Item->setData(int(R.EditStyle), StyleRole);
  Item->setData(PickListOf(R), PickListRole);
  Item->setData(R.HasDialog, DialogRole);
  Qt::ItemFlags F = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (R.EditStyle != esReadOnly) F |= Qt::ItemIsEditable;
  Item->setFlags(F);
}

void AddRows(QStandardItem* Parent, const std::vector<TPropertyRow>& Rows, const String& Prefix) {
  for (const TPropertyRow& R : Rows) {
    const String Path = Prefix.isEmpty() ? R.Name : Prefix + QLatin1Char('.') + R.Name;
    auto* Name = new QStandardItem(R.Name);
    Name->setData(Path, PathRole);
    Name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    auto* Value = new QStandardItem;
    Value->setData(Path, PathRole);
    FillValueItem(Value, R);
    Parent->appendRow({Name, Value});
    AddRows(Name, R.Rows, Path);
  }
}

QModelIndex FindIndex(QStandardItemModel* Model, const String& Path) {
  if (Path.isEmpty()) return {};
  const QModelIndexList Found =
      Model->match(Model->index(0, 0), PathRole, Path, 1, Qt::MatchExactly | Qt::MatchRecursive);
  return Found.isEmpty() ? QModelIndex() : Found.first();
}

}  // namespace

TPropertyGrid::TPropertyGrid(TComponent* AOwner) : TWinControl(AOwner), FModel(std::make_unique<QStandardItemModel>()) {
  FWidth = 240;
  FHeight = 320;
  FTabStop = true;
  FModel->setHorizontalHeaderLabels({QStringLiteral("Property"), QStringLiteral("Value")});
}

// The view lets go of the model before the model goes.
TPropertyGrid::~TPropertyGrid() {
  if (auto* View = static_cast<QTreeView*>(FWidget)) View->setModel(nullptr);
}

QWidget* TPropertyGrid::CreateWidget(QWidget* ParentWidget) {
  auto* View = new TPropertyView(this, ParentWidget);
  View->setModel(FModel.get());
  View->setItemDelegate(new TValueDelegate(this, View));
  View->setSelectionBehavior(QAbstractItemView::SelectRows);
  View->setSelectionMode(QAbstractItemView::SingleSelection);
  View->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
  View->setAllColumnsShowFocus(true);
  View->setUniformRowHeights(true);
  View->header()->setSectionResizeMode(0, QHeaderView::Interactive);
  View->header()->setSectionResizeMode(1, QHeaderView::Interactive);
  View->header()->setStretchLastSection(false);
  View->setColumnWidth(0, FWidth * 2 / 5);
  QObject::connect(View->header(), &QHeaderView::sectionResized, View, [View](int Section, int, int) {
    if (Section == 0) View->NameSectionResized();
  });
  QObject::connect(View, &QTreeView::expanded, View, [this, View](const QModelIndex& I) {
    View->FitNameColumn();
    if (!FRebuilding) RowUnfolded(PathOf(I));
  });
  QObject::connect(View, &QTreeView::collapsed, View, [View] { View->FitNameColumn(); });
  FWidget = View;
  return View;
}

void TPropertyGrid::SetRows(std::vector<TPropertyRow> Rows) {
  QStringList Before, After;
  CollectPaths(FRows, String(), Before);
  CollectPaths(Rows, String(), After);
  FRows = std::move(Rows);
  if (Before == After) Refill(FModel->invisibleRootItem(), FRows);
  else Rebuild();
}

void TPropertyGrid::Refill(QStandardItem* Parent, const std::vector<TPropertyRow>& Rows) {
  for (int I = 0; I < int(Rows.size()) && I < Parent->rowCount(); ++I) {
    const TPropertyRow& R = Rows[size_t(I)];
    QStandardItem* Value = Parent->child(I, 1);
    // Unchanged values stay untouched: an editor open on one keeps its text.
    if (Value->data(Qt::DisplayRole).toString() != ShownValue(R) ||
        Value->data(StyleRole).toInt() != int(R.EditStyle) ||
        Value->data(PickListRole).toStringList() != PickListOf(R) || Value->data(DialogRole).toBool() != R.HasDialog)
      FillValueItem(Value, R);
    Refill(Parent->child(I, 0), R.Rows);
  }
}

void TPropertyGrid::Rebuild() {
  auto* View = static_cast<QTreeView*>(FWidget);
  const String Current = CurrentPath();
  QSet<QString> Unfolded;
  if (View) {
    QStringList All;
    // The paths of the model as it is, before it goes.
    const QModelIndexList Items =
        FModel->match(FModel->index(0, 0), PathRole, QStringLiteral("*"), -1, Qt::MatchWildcard | Qt::MatchRecursive);
    for (const QModelIndex& I : Items)
      if (I.column() == 0 && View->isExpanded(I)) Unfolded.insert(I.data(PathRole).toString());
  }
  FModel->removeRows(0, FModel->rowCount());
  AddRows(FModel->invisibleRootItem(), FRows, String());
  if (!View) return;
  FRebuilding = true;
  for (const QString& Path : Unfolded)
    if (QModelIndex I = FindIndex(FModel.get(), Path); I.isValid()) View->setExpanded(I, true);
  FRebuilding = false;
  if (QModelIndex I = FindIndex(FModel.get(), Current); I.isValid()) View->setCurrentIndex(I);
  static_cast<TPropertyView*>(View)->FitNameColumn();
}

const TPropertyRow* TPropertyGrid::FindRow(const String& Path) const {
  const std::vector<TPropertyRow>* Level = &FRows;
  const TPropertyRow* Found = nullptr;
  for (const String& Name : Path.split(QLatin1Char('.'))) {
    Found = nullptr;
    for (const TPropertyRow& R : *Level)
      if (R.Name == Name) Found = &R;
    if (!Found) return nullptr;
    Level = &Found->Rows;
  }
  return Found;
}

String TPropertyGrid::CurrentPath() const {
  auto* View = static_cast<QTreeView*>(FWidget);
  return View && View->currentIndex().isValid() ? PathOf(View->currentIndex()) : String();
}

void TPropertyGrid::SetCurrentPath(const String& Path) {
  auto* View = static_cast<QTreeView*>(Widget());
  const QModelIndex I = FindIndex(FModel.get(), Path);
  if (!I.isValid()) return;
  for (QModelIndex P = I.parent(); P.isValid(); P = P.parent()) View->setExpanded(P, true);
  View->setCurrentIndex(I);
  View->scrollTo(I);
}

void TPropertyGrid::SetExpanded(const String& Path, bool Value) {
  auto* View = static_cast<QTreeView*>(Widget());
  if (QModelIndex I = FindIndex(FModel.get(), Path); I.isValid()) View->setExpanded(I, Value);
}

bool TPropertyGrid::Expanded(const String& Path) const {
  auto* View = static_cast<QTreeView*>(FWidget);
  const QModelIndex I = FindIndex(FModel.get(), Path);
  return View && I.isValid() && View->isExpanded(I);
}

bool TPropertyGrid::Editing() const {
  auto* View = static_cast<TPropertyView*>(FWidget);
  return View && View->IsEditing();
}

TRect TPropertyGrid::CellRect(const String& Path, int Column) const {
  auto* View = static_cast<QTreeView*>(FWidget);
  const QModelIndex I = FindIndex(FModel.get(), Path);
  if (!View || !I.isValid()) return {};
  const QRect R = View->visualRect(I.sibling(I.row(), Column));
  if (R.isEmpty()) return {};
  const QPoint TopLeft = View->viewport()->mapTo(View, R.topLeft());
  return Bounds(TopLeft.x(), TopLeft.y(), R.width(), R.height());
}

bool TPropertyGrid::ContainsFocus() const {
  QWidget* Focus = QApplication::focusWidget();
  return FWidget && Focus && (Focus == FWidget || FWidget->isAncestorOf(Focus));
}

void TPropertyGrid::UserSetValue(const String& Path, const String& Value) {
  tk::SafeCall([&] { SetValue(Path, Value); });
}

void TPropertyGrid::UserEditDialog(const String& Path) {
  tk::SafeCall([&] { EditDialog(Path); });
}

void TPropertyGrid::SetValue(const String& Path, const String& Value) { OnSetValue(this, Path, Value); }

void TPropertyGrid::EditDialog(const String& Path) { OnEditDialog(this, Path); }

void TPropertyGrid::RowUnfolded(const String&) {}
