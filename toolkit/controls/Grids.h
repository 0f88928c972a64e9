#pragma once
// Grids of cells: the draw grid, whose cells OnDrawCell paints, and the
// string grid, which holds a text per cell.
#include <map>

#include "toolkit/controls/StdCtrls.h"

namespace TkGrids {
Q_NAMESPACE
/// A switch of a grid's look and behaviour, a member of Options.
enum TGridOption {
  goFixedVertLine,      ///< Lines between the fixed columns.
  goFixedHorzLine,      ///< Lines between the fixed rows.
  goVertLine,           ///< Lines between the columns.
  goHorzLine,           ///< Lines between the rows.
  goRangeSelect,        ///< The user may select a range of cells, not only one.
  goDrawFocusSelected,  ///< The focused cell is drawn as selected too.
  goRowSizing,          ///< The user may resize rows.
  goColSizing,          ///< The user may resize columns.
  goRowMoving,          ///< The user may move rows.
  goColMoving,          ///< The user may move columns.
  goEditing,            ///< The user may edit a cell's text in place.
  goTabs,               ///< Tab and Shift+Tab move between cells rather than between controls.
  goRowSelect,          ///< A whole row is selected at a time.
  goAlwaysShowEditor,   ///< The editor shows at once, without a key or click to open it.
  goThumbTracking       ///< The grid scrolls while the scroll box is dragged.
};
Q_ENUM_NS(TGridOption)
/// How a cell is to be drawn, a member of TGridDrawState.
enum TGridDrawStateItem {
  gdSelected,  ///< The cell is selected.
  gdFocused,   ///< The cell is the current one.
  gdFixed      ///< The cell is in a fixed row or column.
};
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
/// The switches of a grid.
using TGridOptions = TSet<TGridOption>;
TK_DECLARE_SET(TGridOptions)
/// How a cell is to be drawn.
using TGridDrawState = TSet<TGridDrawStateItem>;

/// OnDrawCell: (Sender, column, row, the cell's rectangle in client coordinates, how it is to be drawn).
using TDrawCellEvent = TEvent<TObject*, int, int, TRect, TGridDrawState>;
/// OnSelectCell: (Sender, column, row, in-out permission to make the cell current).
using TSelectCellEvent = TEvent<TObject*, int, int, bool&>;

/// A grid of cells that OnDrawCell paints; the top rows and left columns may stay fixed as headings.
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
  /// Creates a grid of 5 by 5 cells, one fixed row and column, cells 64 by 24 pixels.
  Q_INVOKABLE explicit TDrawGrid(TComponent* AOwner);
  /// Frees the canvas.
  ~TDrawGrid() override;

  /// Whether a border is drawn around the grid.
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  /// Sets the border.
  void SetBorderStyle(TBorderStyle Value);
  /// The number of columns, at least 1.
  int ColCount() const { return FColCount; }
  /// Sets the number of columns; fewer fixed columns remain when needed.
  void SetColCount(int Value);
  /// The number of rows, at least 1.
  int RowCount() const { return FRowCount; }
  /// Sets the number of rows; fewer fixed rows remain when needed.
  void SetRowCount(int Value);
  /// The width of a column, in pixels.
  int DefaultColWidth() const { return FDefaultColWidth; }
  /// Sets the width of the columns, in pixels.
  void SetDefaultColWidth(int Value);
  /// The height of a row, in pixels.
  int DefaultRowHeight() const { return FDefaultRowHeight; }
  /// Sets the height of the rows, in pixels.
  void SetDefaultRowHeight(int Value);
  /// The colour of the fixed cells.
  TColor FixedColor() const { return FFixedColor; }
  /// Sets the colour of the fixed cells and repaints.
  void SetFixedColor(TColor Value);
  /// Fixed columns and rows stay fewer than the columns and rows.
  int FixedCols() const { return FFixedCols; }
  /// Sets the number of fixed columns; raises EInvalidOperation unless it is fewer than the columns.
  void SetFixedCols(int Value);
  /// The number of fixed rows at the top.
  int FixedRows() const { return FFixedRows; }
  /// Sets the number of fixed rows; raises EInvalidOperation unless it is fewer than the rows.
  void SetFixedRows(int Value);
  /// The width of the lines between cells, in pixels.
  int GridLineWidth() const { return FGridLineWidth; }
  /// Sets the width of the lines, in pixels, and repaints.
  void SetGridLineWidth(int Value);
  /// The switches of the grid's look and behaviour.
  TGridOptions Options() const { return FOptions; }
  /// Sets the switches.
  void SetOptions(TGridOptions Value);
  /// Which scroll bars the grid shows when the cells do not fit.
  TScrollStyle ScrollBars() const { return FScrollBars; }
  /// Sets the scroll bars.
  void SetScrollBars(TScrollStyle Value);
  /// The selected cell.
  int Col() const { return FCol; }
  /// Makes the cell in column Value current; a fixed or missing column is ignored.
  void SetCol(int Value);
  /// The row of the selected cell.
  int Row() const { return FRow; }
  /// Makes the cell in row Value current; a fixed or missing row is ignored.
  void SetRow(int Value);
  /// A cell's rectangle in client coordinates (empty when it is not shown).
  TRect CellRect(int ACol, int ARow);

  /// (Sender, column, row, cell rectangle, state); draws on Canvas.
  TDrawCellEvent OnDrawCell;
  /// Fires when the user is about to make a cell current; clearing the permission keeps the current one.
  TSelectCellEvent OnSelectCell;
  /// The canvas that OnDrawCell and DrawCell draw on while a cell paints.
  TCanvas* Canvas() const { return FCanvas.get(); }
  TK_WINCONTROL_EVENT_ACCESSORS
  TK_EVENT_ACCESSORS(OnDrawCell)
  TK_EVENT_ACCESSORS(OnSelectCell)

  /// Toolkit-internal: paints one cell (the default fills fixed cells and
  /// calls OnDrawCell).
  virtual void DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState);

 protected:
  /// Makes the table widget that shows the cells.
  QWidget* CreateWidget(QWidget* ParentWidget) override;
  /// Gives the table widget the new colour.
  void ColorChanged() override;
  /// Brings the table widget in step with the properties.
  virtual void SyncWidget();
  /// The text a cell shows (none in a draw grid).
  virtual String CellText(int ACol, int ARow) const { return String(); }
  /// Stores a text the user entered in a cell (a draw grid keeps none).
  virtual void SetCellText(int ACol, int ARow, const String& Value) {}

  /// Carries the table widget's signals; dies with the grid.
  QObject FSignals;
  /// The canvas cells are drawn on.
  std::unique_ptr<TCanvas> FCanvas;
  /// The border.
  TBorderStyle FBorderStyle = bsSingle;
  /// The switches.
  TGridOptions FOptions;
  /// The scroll bars.
  TScrollStyle FScrollBars = ssBoth;
  /// The colour of the fixed cells.
  TColor FFixedColor = clBtnFace;
  int FColCount = 5,           ///< The number of columns.
      FRowCount = 5,           ///< The number of rows.
      FDefaultColWidth = 64,   ///< The width of a column.
      FDefaultRowHeight = 24,  ///< The height of a row.
      FFixedCols = 1,          ///< The fixed columns.
      FFixedRows = 1;          ///< The fixed rows.
  int FGridLineWidth = 1,      ///< The width of the lines.
      FCol = 1,                ///< The current cell's column.
      FRow = 1;                ///< The current cell's row.
  /// Set while SyncWidget updates the table widget, so that its signals are not taken for the user's.
  bool FSyncing = false;
  friend class TGridDelegate;
};

/// Each cell holds a text. The texts are stored with the grid as Cells, a
/// list of (column, row, text) for the cells that hold one.
class TStringGrid : public TDrawGrid {
  Q_OBJECT
 public:
  /// Creates a grid of empty cells.
  Q_INVOKABLE explicit TStringGrid(TComponent* AOwner);

  /// The text of a cell; empty when it holds none.
  String Cells(int ACol, int ARow) const;
  /// Sets the text of a cell and shows it.
  void SetCells(int ACol, int ARow, const String& Value);
  /// Empties every cell.
  void ClearCells();
  /// Streams the texts as the defined property Cells.
  void DefineProperties(TFiler* Filer) override;

  /// Fills the cell and writes its text; OnDrawCell may draw over it.
  void DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState) override;

 protected:
  /// The text of a cell, as Cells.
  String CellText(int ACol, int ARow) const override { return Cells(ACol, ARow); }
  /// Stores a text the user entered in a cell.
  void SetCellText(int ACol, int ARow, const String& Value) override;

 private:
  std::map<std::pair<int, int>, String> FCells;
};
