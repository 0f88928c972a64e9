#pragma once
// A tree of text items. Lines holds one item per line; each leading tab or
// blank puts it one level deeper, below the nearest line before it that is
// less deep.
#include "toolkit/controls/StdCtrls.h"

namespace TkOutline {
Q_NAMESPACE
enum TOutlineStyle { osText, osPlusMinusText, osPictureText, osPlusMinusPictureText, osTreeText, osTreePictureText };
Q_ENUM_NS(TOutlineStyle)
}  // namespace TkOutline
using namespace TkOutline;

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
  Q_INVOKABLE explicit TOutline(TComponent* AOwner);
  ~TOutline() override;

  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle Value);
  int ItemHeight() const { return FItemHeight; }
  void SetItemHeight(int Value) { FItemHeight = Value; }
  TStrings* Lines() const { return FLines.get(); }
  void SetLines(TStrings* Value) { FLines->Assign(Value); }
  TOutlineStyle OutlineStyle() const { return FOutlineStyle; }
  void SetOutlineStyle(TOutlineStyle Value) { FOutlineStyle = Value; }
  // The number of items, and the level (1 for the top) of the item of a line.
  int ItemCount() const { return FLines->Count(); }
  int Level(int Index) const;

  TK_WINCONTROL_EVENT_ACCESSORS

 protected:
  QWidget* CreateWidget(QWidget* ParentWidget) override;
  void ColorChanged() override;
  void SyncWidget();

  QObject FSignals;
  std::unique_ptr<TStringList> FLines;
  TBorderStyle FBorderStyle = bsSingle;
  TOutlineStyle FOutlineStyle = osTreePictureText;
  int FItemHeight = 16;
};
