#pragma once
// Grids of cells: the draw grid, whose cells OnDrawCell paints, and the
// string grid, which holds a text per cell.
#include <map>

#include "toolkit/controls/StdCtrls.h"

namespace TkGrids {
Q_NAMESPACE
enum TGridOption {
  goFixedVertLine,
  goFixedHorzLine,
  goVertLine,
  goHorzLine,
  goRangeSelect,
  goDrawFocusSelected,
  goRowSizing,
  goColSizing,
  goRowMoving,
  goColMoving,
  goEditing,
  goTabs,
  goRowSelect,
  goAlwaysShowEditor,
  goThumbTracking
};
Q_ENUM_NS(TGridOption)
enum TGridDrawStateItem { gdSelected, gdFocused, gdFixed };
Q_ENUM_NS(TGridDrawStateItem)
}  // namespace TkGrids
// The enumerations live in the namespace for their run-time type
// information; their names reach the global scope one by one.
using TkGrids::gdFixed;
using TkGrids::gdFocused;
using TkGrids::gdSelected;
using TkGrids::goAlwaysShowEditor;
using TkGrids::goColMoving;
using TkGrids::goColSizing;
using TkGrids::goDrawFocusSelected;
using TkGrids::goEditing;
using TkGrids::goFixedHorzLine;
using TkGrids::goFixedVertLine;
using TkGrids::goHorzLine;
using TkGrids::goRangeSelect;
using TkGrids::goRowMoving;
using TkGrids::goRowSelect;
using TkGrids::goRowSizing;
using TkGrids::goTabs;
using TkGrids::goThumbTracking;
using TkGrids::goVertLine;
using TkGrids::TGridDrawStateItem;
using TkGrids::TGridOption;
using TGridOptions = TSet<TGridOption>;
TK_DECLARE_SET(TGridOptions)
using TGridDrawState = TSet<TGridDrawStateItem>;

using TDrawCellEvent = TEvent<TObject*, int, int, TRect, TGridDrawState>;
using TSelectCellEvent = TEvent<TObject*, int, int, bool&>;

class TDrawGrid : public TWinControl {
  Q_OBJECT
  Q_PROPERTY(TkControls::TAlign Align READ Align WRITE SetAlign)
  Q_PROPERTY(TkControls::TBorderStyle BorderStyle READ BorderStyle WRITE SetBorderStyle)
  Q_PROPERTY(TColor Color READ Color WRITE SetColor)
  Q_PROPERTY(int ColCount READ ColCount WRITE SetColCount)
  Q_PROPERTY(int DefaultColWidth READ DefaultColWidth WRITE SetDefaultColWidth)
  Q_PROPERTY(int DefaultRowHeight READ DefaultRowHeight WRITE SetDefaultRowHeight)
  Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
  Q_PROPERTY(TColor FixedColor READ FixedColor WRITE SetFixedColor)
  Q_PROPERTY(int FixedCols READ FixedCols WRITE SetFixedCols)
  Q_PROPERTY(int FixedRows READ FixedRows WRITE SetFixedRows)
  Q_PROPERTY(TFont* Font READ Font WRITE SetFont)
  Q_PROPERTY(int GridLineWidth READ GridLineWidth WRITE SetGridLineWidth)
  Q_PROPERTY(TGridOptions Options READ Options WRITE SetOptions)
  Q_PROPERTY(bool ParentColor READ ParentColor WRITE SetParentColor)
  Q_PROPERTY(bool ParentFont READ ParentFont WRITE SetParentFont)
  Q_PROPERTY(TPopupMenu* PopupMenu READ PopupMenu WRITE SetPopupMenu)
  Q_PROPERTY(int RowCount READ RowCount WRITE SetRowCount)
  Q_PROPERTY(TkStdCtrls::TScrollStyle ScrollBars READ ScrollBars WRITE SetScrollBars)
  Q_PROPERTY(bool ShowHint READ ShowHint WRITE SetShowHint)
  Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
  Q_PROPERTY(TMethod OnClick READ GetOnClick WRITE SetOnClick)
  Q_PROPERTY(TMethod OnDblClick READ GetOnDblClick WRITE SetOnDblClick)
  Q_PROPERTY(TMethod OnDrawCell READ GetOnDrawCell WRITE SetOnDrawCell)
  Q_PROPERTY(TMethod OnEnter READ GetOnEnter WRITE SetOnEnter)
  Q_PROPERTY(TMethod OnExit READ GetOnExit WRITE SetOnExit)
  Q_PROPERTY(TMethod OnKeyDown READ GetOnKeyDown WRITE SetOnKeyDown)
  Q_PROPERTY(TMethod OnKeyPress READ GetOnKeyPress WRITE SetOnKeyPress)
  Q_PROPERTY(TMethod OnKeyUp READ GetOnKeyUp WRITE SetOnKeyUp)
  Q_PROPERTY(TMethod OnSelectCell READ GetOnSelectCell WRITE SetOnSelectCell)
 public:
  Q_INVOKABLE explicit TDrawGrid(TComponent* AOwner);
  ~TDrawGrid() override;

  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle Value);
  int ColCount() const { return FColCount; }
  void SetColCount(int Value);
  int RowCount() const { return FRowCount; }
  void SetRowCount(int Value);
  int DefaultColWidth() const { return FDefaultColWidth; }
  void SetDefaultColWidth(int Value);
  int DefaultRowHeight() const { return FDefaultRowHeight; }
  void SetDefaultRowHeight(int Value);
  TColor FixedColor() const { return FFixedColor; }
  void SetFixedColor(TColor Value);
  // Fixed columns and rows stay fewer than the columns and rows.
  int FixedCols() const { return FFixedCols; }
  void SetFixedCols(int Value);
  int FixedRows() const { return FFixedRows; }
  void SetFixedRows(int Value);
  int GridLineWidth() const { return FGridLineWidth; }
  void SetGridLineWidth(int Value);
  TGridOptions Options() const { return FOptions; }
  void SetOptions(TGridOptions Value);
  TScrollStyle ScrollBars() const { return FScrollBars; }
  void SetScrollBars(TScrollStyle Value);
  // The selected cell.
  int Col() const { return FCol; }
  void SetCol(int Value);
  int Row() const { return FRow; }
  void SetRow(int Value);
  // A cell's rectangle in client coordinates (empty when it is not shown).
  TRect CellRect(int ACol, int ARow);

  // (Sender, column, row, cell rectangle, state); draws on Canvas.
  TDrawCellEvent OnDrawCell;
  TSelectCellEvent OnSelectCell;
  TCanvas* Canvas() const { return FCanvas.get(); }
  TK_WINCONTROL_EVENT_ACCESSORS
  TK_EVENT_ACCESSORS(OnDrawCell)
  TK_EVENT_ACCESSORS(OnSelectCell)

  // Toolkit-internal: paints one cell (the default fills fixed cells and
  // calls OnDrawCell).
  virtual void DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState);

 protected:
  QWidget* CreateWidget(QWidget* ParentWidget) override;
  void ColorChanged() override;
  virtual void SyncWidget();
  // The text a cell shows (none in a draw grid).
  virtual String CellText(int ACol, int ARow) const { return String(); }
  virtual void SetCellText(int ACol, int ARow, const String& Value) {}

  QObject FSignals;
  std::unique_ptr<TCanvas> FCanvas;
  TBorderStyle FBorderStyle = bsSingle;
  TGridOptions FOptions;
  TScrollStyle FScrollBars = ssBoth;
  TColor FFixedColor = clBtnFace;
  int FColCount = 5, FRowCount = 5, FDefaultColWidth = 64, FDefaultRowHeight = 24, FFixedCols = 1, FFixedRows = 1;
  int FGridLineWidth = 1, FCol = 1, FRow = 1;
  bool FSyncing = false;
  friend class TGridDelegate;
};

// Each cell holds a text. The texts are stored with the grid as Cells, a
// list of (column, row, text) for the cells that hold one.
class TStringGrid : public TDrawGrid {
  Q_OBJECT
 public:
  Q_INVOKABLE explicit TStringGrid(TComponent* AOwner);

  String Cells(int ACol, int ARow) const;
  void SetCells(int ACol, int ARow, const String& Value);
  // Empties every cell.
  void ClearCells();
  void DefineProperties(TFiler* Filer) override;

  void DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState) override;

 protected:
  String CellText(int ACol, int ARow) const override { return Cells(ACol, ARow); }
  void SetCellText(int ACol, int ARow, const String& Value) override;

 private:
  std::map<std::pair<int, int>, String> FCells;
};
