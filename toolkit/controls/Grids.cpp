/*
 * Shows a grid of cells in a Qt table widget, while the grid object keeps the settings, the
 * current cell and, in the string grid, a sparse map of texts. Most setters store a value and call
 * SyncWidget, which copies the whole state into the table and does nothing until CreateWidget has
 * made one. In the other direction, the table's signals bring back the user's selection and edits,
 * and FSyncing marks changes the code makes itself so that they are not taken for the user's.
 * Painting goes from the delegate to DrawCell, which ends by firing OnDrawCell. Grid calls take
 * the column first, Qt's the row first.
 */
#include "toolkit/controls/Grids.h"

#include <QHeaderView>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include "toolkit/controls/ControlSupport.h"
#include "toolkit/controls/ControlWidget.h"
#include "toolkit/platform/QtBridge.h"
#include "toolkit/core/Streaming.h"

using namespace tk;

// Paints every cell through the grid, so that OnDrawCell draws as the class
// library's grids let it.
class TGridDelegate : public QStyledItemDelegate {
 public:
  TGridDelegate(TDrawGrid* Grid, QObject* Parent) : QStyledItemDelegate(Parent), FGrid(Grid) {}
  void paint(QPainter* P, const QStyleOptionViewItem& O, const QModelIndex& I) const override {
    TGridDrawState S;
    if (O.state & QStyle::State_Selected) S.Include(gdSelected);
    if (O.state & QStyle::State_HasFocus) S.Include(gdFocused);
    if (I.column() < FGrid->FixedCols() || I.row() < FGrid->FixedRows()) S.Include(gdFixed);
    P->save();
    // The canvas is shared by all cells, so its font starts afresh from the grid's here; otherwise
    // a font changed while drawing one cell would carry over to the next.
    FGrid->Canvas()->Font()->Assign(FGrid->Font());
    // The painter is valid only during this call, so EndPainter must detach it before paint
    // returns.
    FGrid->Canvas()->BeginPainter(P);
    SafeCall([&] { FGrid->DrawCell(I.column(), I.row(), FromQRect(O.rect), S); });
    FGrid->Canvas()->EndPainter();
    P->restore();
  }

 private:
  TDrawGrid* FGrid;
};

TDrawGrid::TDrawGrid(TComponent* AOwner) : TWinControl(AOwner), FCanvas(std::make_unique<TCanvas>()) {
  SetEditDefaults(320, 120);
  // goEditing is not among the defaults, so the cells cannot be edited until SetOptions adds it.
  FOptions = {goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect};
}

TDrawGrid::~TDrawGrid() = default;

QWidget* TDrawGrid::CreateWidget(QWidget* ParentWidget) {
  auto* T = new QTableWidget(ParentWidget);
  T->horizontalHeader()->hide();
  T->verticalHeader()->hide();
  // The table does not take ownership of a delegate set this way; having the table as parent is
  // what frees it.
  T->setItemDelegate(new TGridDelegate(this, T));
  // A move is accepted only outside the fixed cells and if OnSelectCell leaves Allow true. With
  // one fixed row, a click in row 0 is refused without asking the handler.
  QObject::connect(T, &QTableWidget::currentCellChanged, &FSignals,
                   [this, T](int Row, int Col, int OldRow, int OldCol) {
                     if (FSyncing || Row < 0 || Col < 0) return;
                     bool Allow = Row >= FFixedRows && Col >= FFixedCols;
                     if (Allow) SafeCall([&] { OnSelectCell(this, Col, Row, Allow); });
                     if (!Allow) {
                       FSyncing = true;
                       // Going back emits currentCellChanged again; without FSyncing the handler
                       // would be asked about the old cell too.
                       T->setCurrentCell(OldRow, OldCol);
                       FSyncing = false;
                       return;
                     }
                     // Stored only once the move is accepted, so a handler that reads the grid's
                     // position during OnSelectCell still finds the old cell.
                     FCol = Col;
                     FRow = Row;
                   });
  // Takes over text typed by the user. SetCellText only stores it, as the item already shows it.
  QObject::connect(T, &QTableWidget::cellChanged, &FSignals, [this, T](int Row, int Col) {
    if (FSyncing) return;
    if (QTableWidgetItem* I = T->item(Row, Col)) SetCellText(Col, Row, I->text());
  });
  QObject::connect(T, &QTableWidget::cellClicked, &FSignals, [this] { SafeCall([this] { Click(); }); });
  QObject::connect(T, &QTableWidget::cellDoubleClicked, &FSignals, [this] { SafeCall([this] { DblClick(); }); });
  // Must come before SyncWidget, which returns at once while FWidget is null.
  FWidget = T;
  SyncWidget();
  return T;
}

void TDrawGrid::ColorChanged() {
  TWinControl::ColorChanged();
  // Base is the palette role item views use for their background.
  SetWidgetColor(FWidget, FColor, QPalette::Base);
}

// Copies every setting and every cell text, so its cost grows with rows times columns. The counts
// go first because items and the current cell need existing rows and columns.
void TDrawGrid::SyncWidget() {
  auto* T = static_cast<QTableWidget*>(FWidget);
  if (!T) return;
  FSyncing = true;
  T->setColumnCount(FColCount);
  T->setRowCount(FRowCount);
  T->horizontalHeader()->setDefaultSectionSize(FDefaultColWidth);
  T->verticalHeader()->setDefaultSectionSize(FDefaultRowHeight);
  // Qt has one switch for both directions, so either option alone shows all the lines.
  T->setShowGrid(FOptions.Contains(goVertLine) || FOptions.Contains(goHorzLine));
  T->setEditTriggers(FOptions.Contains(goEditing) ? QAbstractItemView::AllEditTriggers
                                                  : QAbstractItemView::NoEditTriggers);
  T->setSelectionBehavior(FOptions.Contains(goRowSelect) ? QAbstractItemView::SelectRows
                                                         : QAbstractItemView::SelectItems);
  T->setSelectionMode(FOptions.Contains(goRangeSelect) ? QAbstractItemView::ContiguousSelection
                                                       : QAbstractItemView::SingleSelection);
  const bool H = FScrollBars == ssHorizontal || FScrollBars == ssBoth;
  const bool V = FScrollBars == ssVertical || FScrollBars == ssBoth;
  T->setHorizontalScrollBarPolicy(H ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  T->setVerticalScrollBarPolicy(V ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  T->setFrameShape(FBorderStyle == bsSingle ? QFrame::StyledPanel : QFrame::NoFrame);
  for (int R = 0; R < FRowCount; ++R)
    for (int C = 0; C < FColCount; ++C) {
      const String Text = CellText(C, R);
      QTableWidgetItem* I = T->item(R, C);
      if (!I) T->setItem(R, C, I = new QTableWidgetItem());
      if (I->text() != Text) I->setText(Text);
    }
  // Runs under FSyncing, so a current cell set from code does not fire OnSelectCell.
  if (FRow < FRowCount && FCol < FColCount) T->setCurrentCell(FRow, FCol);
  SetWidgetColor(T, FColor, QPalette::Base);
  FSyncing = false;
}

void TDrawGrid::DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState) {
  TRect R = ARect;
  // Fixed wins over selected: a cell that is both keeps the fixed colour.
  FCanvas->Brush()->SetColor(AState.Contains(gdFixed)      ? FFixedColor
                             : AState.Contains(gdSelected) ? clHighlight
                                                           : FColor);
  FCanvas->FillRect(R);
  if (AState.Contains(gdFixed)) {
    // Frame3D shrinks the rectangle it is given, hence the copy.
    TRect F = R;
    Frame3D(FCanvas.get(), F, clBtnHighlight, clBtnShadow, 1);
  }
  OnDrawCell(this, ACol, ARow, ARect, AState);
}

void TDrawGrid::SetBorderStyle(TBorderStyle Value) {
  FBorderStyle = Value;
  SyncWidget();
}

void TDrawGrid::SetColCount(int Value) {
  FColCount = std::max(1, Value);
  // Keeps at least one column that is not fixed: reducing 5 columns to 2 with 3 fixed leaves 1
  // fixed. While reading, the fixed count is left alone, since the properties arrive one by one
  // and the counts may not match yet.
  if (!IsReading(this)) FFixedCols = std::min(FFixedCols, FColCount - 1);
  SyncWidget();
}

void TDrawGrid::SetRowCount(int Value) {
  FRowCount = std::max(1, Value);
  if (!IsReading(this)) FFixedRows = std::min(FFixedRows, FRowCount - 1);
  SyncWidget();
}

void TDrawGrid::SetDefaultColWidth(int Value) {
  FDefaultColWidth = std::max(0, Value);
  SyncWidget();
}

void TDrawGrid::SetDefaultRowHeight(int Value) {
  FDefaultRowHeight = std::max(0, Value);
  SyncWidget();
}

void TDrawGrid::SetFixedColor(TColor Value) {
  FFixedColor = Value;
  Invalidate();
}

void TDrawGrid::SetFixedCols(int Value) {
  if (Value < 0 || (Value >= FColCount && !IsReading(this)))
    throw EInvalidOperation(QStringLiteral("Fixed column count must be less than column count"));
  FFixedCols = Value;
  // Moves the current cell out of the fixed columns: with FCol at 1, fixing 2 columns makes it 2.
  FCol = std::max(FCol, Value);
  SyncWidget();
}

void TDrawGrid::SetFixedRows(int Value) {
  if (Value < 0 || (Value >= FRowCount && !IsReading(this)))
    throw EInvalidOperation(QStringLiteral("Fixed row count must be less than row count"));
  FFixedRows = Value;
  FRow = std::max(FRow, Value);
  SyncWidget();
}

void TDrawGrid::SetGridLineWidth(int Value) {
  FGridLineWidth = std::max(0, Value);
  Invalidate();
}

void TDrawGrid::SetOptions(TGridOptions Value) {
  FOptions = Value;
  SyncWidget();
}

void TDrawGrid::SetScrollBars(TScrollStyle Value) {
  FScrollBars = Value;
  SyncWidget();
}

void TDrawGrid::SetCol(int Value) {
  // A column that is fixed or out of range is ignored silently, unlike a bad fixed count, which
  // throws.
  if (Value < FFixedCols || Value >= FColCount) return;
  FCol = Value;
  SyncWidget();
}

void TDrawGrid::SetRow(int Value) {
  if (Value < FFixedRows || Value >= FRowCount) return;
  FRow = Value;
  SyncWidget();
}

TRect TDrawGrid::CellRect(int ACol, int ARow) {
  auto* T = static_cast<QTableWidget*>(Widget());
  if (ACol < 0 || ARow < 0 || ACol >= FColCount || ARow >= FRowCount) return TRect();
  const QRect R = T->visualRect(T->model()->index(ARow, ACol));
  if (!R.isValid()) return TRect();
  // visualRect counts from the viewport's corner; adding the viewport's position gives coordinates
  // of the whole widget, frame included.
  return FromQRect(R.translated(T->viewport()->pos()));
}

// ---------------------------------------------------------------- string grid

TStringGrid::TStringGrid(TComponent* AOwner) : TDrawGrid(AOwner) {}

// A cell without an entry reads as an empty string, whether it was never set or lies outside the
// grid.
String TStringGrid::Cells(int ACol, int ARow) const {
  auto It = FCells.find({ACol, ARow});
  return It == FCells.end() ? String() : It->second;
}

void TStringGrid::SetCells(int ACol, int ARow, const String& Value) {
  SetCellText(ACol, ARow, Value);
  if (auto* T = static_cast<QTableWidget*>(FWidget))
    if (QTableWidgetItem* I = T->item(ARow, ACol)) {
      // setText emits cellChanged, which would otherwise store the same text a second time.
      FSyncing = true;
      I->setText(Value);
      FSyncing = false;
    }
}

// Empty texts are erased, so the map holds only cells with text. There is no upper bound: a text
// beyond the current counts is kept although the table has no item for it.
void TStringGrid::SetCellText(int ACol, int ARow, const String& Value) {
  if (ACol < 0 || ARow < 0) return;
  if (Value.isEmpty()) FCells.erase({ACol, ARow});
  else FCells[{ACol, ARow}] = Value;
}

void TStringGrid::ClearCells() {
  FCells.clear();
  SyncWidget();
}

void TStringGrid::DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState) {
  TRect R = ARect;
  FCanvas->Brush()->SetColor(AState.Contains(gdFixed)      ? FFixedColor
                             : AState.Contains(gdSelected) ? clHighlight
                                                           : FColor);
  // Set for every cell from the grid's own font, so the highlight colour of a selected cell does
  // not stay on.
  FCanvas->Font()->SetColor(AState.Contains(gdSelected) && !AState.Contains(gdFixed) ? clHighlightText
                                                                                     : Font()->Color());
  // TextRect also fills the cell with the brush, so no separate FillRect is needed; the text
  // starts 2 pixels in from the left and top.
  FCanvas->TextRect(R, R.Left + 2, R.Top + 2, Cells(ACol, ARow));
  if (AState.Contains(gdFixed)) Frame3D(FCanvas.get(), R, clBtnHighlight, clBtnShadow, 1);
  OnDrawCell(this, ACol, ARow, ARect, AState);
}

void TStringGrid::DefineProperties(TFiler* Filer) {
  TDrawGrid::DefineProperties(Filer);
  // The cells that hold a text, as (column, row, text) triples.
  Filer->DefineProperty(
      QStringLiteral("Cells"),
      [this](TReader* R) {
        FCells.clear();
        R->ReadListBegin();
        while (!R->EndOfList()) {
          // Column and row are read in statements of their own because C++ does not fix the order
          // in which call arguments are evaluated. The order must match the writer's: "A" in
          // column 2, row 1 is stored as 2, 1, "A".
          const int C = R->ReadInteger();
          const int Row = R->ReadInteger();
          SetCellText(C, Row, R->ReadString());
        }
        R->ReadListEnd();
        // One pass after the whole list, instead of updating the table for each cell read.
        SyncWidget();
      },
      [this](TWriter* W) {
        W->WriteListBegin();
        for (const auto& [Key, Text] : FCells) {
          W->WriteInteger(Key.first);
          W->WriteInteger(Key.second);
          W->WriteString(Text);
        }
        W->WriteListEnd();
      },
      !FCells.empty());
}
