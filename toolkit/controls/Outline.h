#pragma once
// A tree of text items. Lines holds one item per line; each leading tab or
// blank puts it one level deeper, below the nearest line before it that is
// less deep.
#include "toolkit/controls/StdCtrls.h"

namespace TkOutline {
Q_NAMESPACE
/// How the outline draws its items: text alone, or with plus/minus buttons, pictures or tree lines.
enum TOutlineStyle {
  osText,                  ///< Text alone.
  osPlusMinusText,         ///< A plus or minus button, then the text.
  osPictureText,           ///< A picture, then the text.
  osPlusMinusPictureText,  ///< A plus or minus button, a picture, then the text.
  osTreeText,              ///< Tree lines, then the text.
  osTreePictureText        ///< Tree lines, a picture, then the text.
};
Q_ENUM_NS(TOutlineStyle)
}  // namespace TkOutline
// The enumerations live in the namespace for their run-time type
// information; their names reach the global scope one by one.
using TkOutline::osPictureText;
using TkOutline::osPlusMinusPictureText;
using TkOutline::osPlusMinusText;
using TkOutline::osText;
using TkOutline::osTreePictureText;
using TkOutline::osTreeText;
using TkOutline::TOutlineStyle;

/// A tree of text items, one per line of Lines, nested by their leading tabs or blanks.
class TOutline : public TWinControl {
  Q_OBJECT
  Q_PROPERTY(TkControls::TAlign Align READ Align WRITE SetAlign)
  Q_PROPERTY(TkControls::TBorderStyle BorderStyle READ BorderStyle WRITE SetBorderStyle)
  Q_PROPERTY(TColor Color READ Color WRITE SetColor)
  Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
  Q_PROPERTY(TFont* Font READ Font WRITE SetFont)
  Q_PROPERTY(int ItemHeight READ ItemHeight WRITE SetItemHeight)
  Q_PROPERTY(TStrings* Lines READ Lines WRITE SetLines)
  Q_PROPERTY(TkOutline::TOutlineStyle OutlineStyle READ OutlineStyle WRITE SetOutlineStyle)
  Q_PROPERTY(bool ParentColor READ ParentColor WRITE SetParentColor)
  Q_PROPERTY(bool ParentFont READ ParentFont WRITE SetParentFont)
  Q_PROPERTY(TPopupMenu* PopupMenu READ PopupMenu WRITE SetPopupMenu)
  Q_PROPERTY(bool ShowHint READ ShowHint WRITE SetShowHint)
  Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
  Q_PROPERTY(TMethod OnClick READ GetOnClick WRITE SetOnClick)
  Q_PROPERTY(TMethod OnDblClick READ GetOnDblClick WRITE SetOnDblClick)
  Q_PROPERTY(TMethod OnEnter READ GetOnEnter WRITE SetOnEnter)
  Q_PROPERTY(TMethod OnExit READ GetOnExit WRITE SetOnExit)
 public:
  /// Creates an empty outline with a single border.
  Q_INVOKABLE explicit TOutline(TComponent* AOwner);
  /// Stops following Lines.
  ~TOutline() override;

  /// Whether a border is drawn around the outline.
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  /// Sets the border and redraws.
  void SetBorderStyle(TBorderStyle Value);
  /// The height of an item, in pixels.
  int ItemHeight() const { return FItemHeight; }
  /// Sets the item height in pixels.
  void SetItemHeight(int Value) { FItemHeight = Value; }
  /// The items, one per line; each leading tab or blank puts an item one level deeper.
  TStrings* Lines() const { return FLines.get(); }
  /// Copies Value's lines into Lines.
  void SetLines(TStrings* Value) { FLines->Assign(Value); }
  /// How items are drawn.
  TOutlineStyle OutlineStyle() const { return FOutlineStyle; }
  /// Sets how items are drawn.
  void SetOutlineStyle(TOutlineStyle Value) { FOutlineStyle = Value; }
  /// The number of items, and the level (1 for the top) of the item of a line.
  int ItemCount() const { return FLines->Count(); }
  /// The level of the item of line Index, 1 for the top.
  int Level(int Index) const;

  TK_WINCONTROL_EVENT_ACCESSORS

 protected:
  /// Makes the tree view that shows the items.
  QWidget* CreateWidget(QWidget* ParentWidget) override;
  /// Gives the tree view the new colour.
  void ColorChanged() override;
  /// Rebuilds the tree view's items from Lines.
  void SyncWidget();

  /// Carries the tree view's signals; dies with the outline.
  QObject FSignals;
  /// The items, one per line.
  std::unique_ptr<TStringList> FLines;
  /// The border.
  TBorderStyle FBorderStyle = bsSingle;
  /// How items are drawn.
  TOutlineStyle FOutlineStyle = osTreePictureText;
  /// The height of an item, in pixels.
  int FItemHeight = 16;
};
