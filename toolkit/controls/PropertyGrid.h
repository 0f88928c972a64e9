#pragma once
// A property grid: rows of a name and a value in two columns, rows that
// unfold into member rows, and the value edited in place (a line of text, a
// drop-down of names, several lines) or through a dialog that the owner
// opens. The grid shows what it is given; the owner applies what the user
// enters and gives the rows again.
//
// Keys: typing the first letters of a name moves to that row, F2 edits the
// value (or asks for the dialog of a row that has one and no text to edit),
// Enter applies, Escape cancels.
#include <vector>

#include "toolkit/controls/Controls.h"

class QStandardItemModel;
class QStandardItem;

namespace TkPropertyGrid {
Q_NAMESPACE
/// How a row's value is edited: a line of text, a drop-down of PickList, several
/// lines (one a row of the text), or not at all.
enum TPropertyEditStyle {
  esText,       ///< A line of text.
  esPickList,   ///< A drop-down of the row's PickList.
  esMultiLine,  ///< Several lines, one per line of the value.
  esReadOnly    ///< Shown only.
};
Q_ENUM_NS(TPropertyEditStyle)
}  // namespace TkPropertyGrid
using TkPropertyGrid::esMultiLine;
using TkPropertyGrid::esPickList;
using TkPropertyGrid::esReadOnly;
using TkPropertyGrid::esText;
using TkPropertyGrid::TPropertyEditStyle;

/// One row of a property grid: a name, its value as text, how it is edited, and the rows it unfolds into.
struct TPropertyRow {
  /// The name in the first column; unique among its sibling rows, it makes the row's path.
  String Name;
  /// The value as shown in the second column.
  String Value;
  /// How the value is edited in place.
  TPropertyEditStyle EditStyle = esText;
  /// The names an esPickList drop-down offers.
  std::vector<String> PickList;
  /// A dialog edits the value too: F2 or a double click on a row that has no
  /// text to edit asks for it; a drop-down offers it as its last item.
  bool HasDialog = false;
  /// The rows it unfolds into.
  std::vector<TPropertyRow> Rows;
};

/// The path of a row: the names from the top row down, joined by dots
/// ("Font.Style.fsBold").
using TPropertyPathEvent = TEvent<TObject*, const String&>;
/// (Sender, the path of the row, the value the user entered).
using TPropertyValueEvent = TEvent<TObject*, const String&, const String&>;

/// A grid of property rows whose values the user edits in place; the owner applies what OnSetValue reports.
class TPropertyGrid : public TWinControl {
  Q_OBJECT
  Q_PROPERTY(TkControls::TAlign Align READ Align WRITE SetAlign)
  Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
 public:
  /// Creates an empty grid.
  Q_INVOKABLE explicit TPropertyGrid(TComponent* AOwner);
  /// Frees the rows and their model.
  ~TPropertyGrid() override;

  /// Shows Rows. Rows of the same paths as before keep their unfolding and
  /// the current row stays current; an edit in progress ends unapplied
  /// unless the paths are the same as before.
  void SetRows(std::vector<TPropertyRow> Rows);
  /// The rows shown, as last given.
  const std::vector<TPropertyRow>& Rows() const { return FRows; }
  /// The row at a path, nullptr when none.
  const TPropertyRow* FindRow(const String& Path) const;

  /// The current row ("" when none); setting makes a row current and shows
  /// it, unfolding its parents.
  String CurrentPath() const;
  /// Makes the row at Path current and shows it; a path of no row changes nothing.
  void SetCurrentPath(const String& Path);
  /// Unfolds or folds the row at Path.
  void SetExpanded(const String& Path, bool Expanded);
  /// Whether the row at Path is unfolded.
  bool Expanded(const String& Path) const;
  /// Whether a value is being edited in place.
  bool Editing() const;
  /// The name (column 0) or the value (1) of the row at Path as shown, in
  /// client coordinates; empty when the row is not shown.
  TRect CellRect(const String& Path, int Column) const;
  /// Whether the keyboard focus is on the grid or on its editor.
  bool ContainsFocus() const;

  /// The user entered Value for the row at Path (applied with Enter, picked
  /// from a drop-down, or left by moving away).
  TPropertyValueEvent OnSetValue;
  /// The user asked for the dialog of the row at Path.
  TPropertyPathEvent OnEditDialog;

  /// Toolkit-internal: called by the widget.
  void UserSetValue(const String& Path, const String& Value);
  /// Toolkit-internal: the widget's request for the dialog of the row at Path.
  void UserEditDialog(const String& Path);

 protected:
  /// Makes the tree view that shows the rows.
  QWidget* CreateWidget(QWidget* ParentWidget) override;
  /// What the events report, for a derived control to act on first.
  virtual void SetValue(const String& Path, const String& Value);
  /// Fires OnEditDialog; a derived grid may open the dialog itself.
  virtual void EditDialog(const String& Path);
  /// The user unfolded the row at Path (not called for the unfolding that
  /// SetRows keeps): a derived grid whose rows are read lazily gives them
  /// again. Does nothing.
  virtual void RowUnfolded(const String& Path);

 private:
  // Makes the model's rows anew (the paths changed), or writes the new
  // values into the rows there are (they did not).
  void Rebuild();
  void Refill(QStandardItem* Parent, const std::vector<TPropertyRow>& Rows);
  std::vector<TPropertyRow> FRows;
  std::unique_ptr<QStandardItemModel> FModel;
  bool FRebuilding = false;  // the unfolding of the rows as they were comes back
};
