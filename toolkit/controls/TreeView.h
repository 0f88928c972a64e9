#pragma once
// A tree of text items: TTreeView shows the nodes of its Items, unfolds
// and folds them, and lets the user select one or, with MultiSelect, several
// (Ctrl adds or takes away one, Shift a run).
#include <memory>
#include <vector>

#include "toolkit/controls/StdCtrls.h"

class QItemSelectionModel;
class QModelIndex;
class TTreeView;
class TTreeNodes;

/// One item of a tree view: a text, an untyped pointer for the owner's use,
/// and the nodes below it in order.
class TTreeNode {
 public:
  TTreeNode(const TTreeNode&) = delete;
  TTreeNode& operator=(const TTreeNode&) = delete;

  /// The text shown for the node.
  String Text() const { return FText; }
  /// Sets the text; the view shows it at once.
  void SetText(const String& Value);
  /// The owner's pointer, never used by the tree.
  void* Data() const { return FData; }
  /// Sets the owner's pointer.
  void SetData(void* Value) { FData = Value; }
  /// nullptr for a node at the top.
  TTreeNode* Parent() const { return FParent; }
  /// The number of nodes right below this one.
  int Count() const { return int(FChildren.size()); }
  /// The node at Index right below this one.
  TTreeNode* Item(int Index) const { return FChildren.at(size_t(Index)).get(); }
  /// The place among its parent's nodes (or the top nodes).
  int Index() const { return FIndex; }
  /// Whether the nodes below show; new nodes are unfolded.
  bool Expanded() const { return FExpanded; }
  /// Unfolds or folds the node.
  void SetExpanded(bool Value);
  /// Whether the node is selected.
  bool Selected() const;
  /// The current node: where the keys move from and Shift runs from.
  bool Focused() const;
  /// Where the node's row shows, in the tree view's client coordinates; empty
  /// while it does not (folded away, or no window yet).
  TRect DisplayRect() const;

 private:
  friend class TTreeNodes;
  friend class TTreeModel;
  friend class TTreeView;
  TTreeNode(TTreeNodes* Owner, TTreeNode* Parent, int Index, const String& Text, void* Data)
      : FOwner(Owner), FParent(Parent), FIndex(Index), FText(Text), FData(Data) {}
  TTreeNodes* FOwner;
  TTreeNode* FParent;
  int FIndex;
  String FText;
  void* FData;
  bool FExpanded = true;
  std::vector<std::unique_ptr<TTreeNode>> FChildren;
};

/// The nodes of a tree view. Changes between BeginUpdate and EndUpdate reach
/// the view once, at the end: filling thousands of nodes costs the view one
/// layout instead of one per node.
class TTreeNodes {
 public:
  /// The nodes of the tree view Owner.
  explicit TTreeNodes(TTreeView* Owner) : FOwner(Owner) {}
  /// Frees every node.
  ~TTreeNodes();
  TTreeNodes(const TTreeNodes&) = delete;
  TTreeNodes& operator=(const TTreeNodes&) = delete;

  /// Appends a node below Parent (at the top for nullptr).
  TTreeNode* AddChild(TTreeNode* Parent, const String& Text, void* Data = nullptr);
  /// Takes every node away.
  void Clear();
  /// Holds the view's updates back until the matching EndUpdate; calls nest.
  void BeginUpdate();
  /// Ends a BeginUpdate; the outer one brings the view in step.
  void EndUpdate();
  /// The top nodes.
  int Count() const { return int(FRoots.size()); }
  /// The top node at Index.
  TTreeNode* Item(int Index) const { return FRoots.at(size_t(Index)).get(); }
  /// Every node, at every depth.
  int TotalCount() const { return FTotal; }

 private:
  friend class TTreeNode;
  friend class TTreeView;
  friend class TTreeModel;
  TTreeView* FOwner;
  std::vector<std::unique_ptr<TTreeNode>> FRoots;
  // Nodes cleared during an update live until its end: the view may still
  // ask about them before it hears of the change.
  std::vector<std::unique_ptr<TTreeNode>> FCleared;
  int FTotal = 0;
  int FUpdating = 0;
};

/// A tree view of text nodes, selected one at a time or, with MultiSelect, several.
class TTreeView : public TWinControl {
  Q_OBJECT
  Q_PROPERTY(TkControls::TAlign Align READ Align WRITE SetAlign)
  Q_PROPERTY(TkControls::TBorderStyle BorderStyle READ BorderStyle WRITE SetBorderStyle)
  Q_PROPERTY(TColor Color READ Color WRITE SetColor)
  Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
  Q_PROPERTY(TFont* Font READ Font WRITE SetFont)
  Q_PROPERTY(bool MultiSelect READ MultiSelect WRITE SetMultiSelect)
  Q_PROPERTY(bool ParentColor READ ParentColor WRITE SetParentColor)
  Q_PROPERTY(bool ParentFont READ ParentFont WRITE SetParentFont)
  Q_PROPERTY(TPopupMenu* PopupMenu READ PopupMenu WRITE SetPopupMenu)
  Q_PROPERTY(bool ShowHint READ ShowHint WRITE SetShowHint)
  Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
  Q_PROPERTY(TMethod OnChange READ GetOnChange WRITE SetOnChange)
  Q_PROPERTY(TMethod OnClick READ GetOnClick WRITE SetOnClick)
  Q_PROPERTY(TMethod OnDblClick READ GetOnDblClick WRITE SetOnDblClick)
  Q_PROPERTY(TMethod OnEnter READ GetOnEnter WRITE SetOnEnter)
  Q_PROPERTY(TMethod OnExit READ GetOnExit WRITE SetOnExit)
  Q_PROPERTY(TMethod OnKeyDown READ GetOnKeyDown WRITE SetOnKeyDown)
  Q_PROPERTY(TMethod OnKeyPress READ GetOnKeyPress WRITE SetOnKeyPress)
  Q_PROPERTY(TMethod OnKeyUp READ GetOnKeyUp WRITE SetOnKeyUp)
 public:
  /// Creates an empty tree view with a single border.
  Q_INVOKABLE explicit TTreeView(TComponent* AOwner);
  /// Frees the nodes.
  ~TTreeView() override;

  /// The nodes shown.
  TTreeNodes* Items() const { return FItems.get(); }
  /// Whether a border is drawn around the view.
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  /// Sets the border.
  void SetBorderStyle(TBorderStyle Value);
  /// Whether the user may select several nodes (Ctrl adds or takes away one, Shift a run).
  bool MultiSelect() const { return FMultiSelect; }
  /// Allows or stops selecting several nodes.
  void SetMultiSelect(bool Value);

  /// The selected nodes in the order of the tree; Selected() is the first,
  /// nullptr when none is.
  std::vector<TTreeNode*> Selections() const;
  /// The number of selected nodes.
  int SelectionCount() const;
  /// The first selected node in the order of the tree, nullptr when none is.
  TTreeNode* Selected() const;
  /// Makes exactly these nodes the selection (the first the current node,
  /// scrolled into view). OnChange does not fire: it tells of the user's
  /// changes.
  void Select(const std::vector<TTreeNode*>& Nodes);
  /// Unfolds every node.
  void FullExpand();

  /// After the user changed the selection (a click, a key).
  TNotifyEvent OnChange;

  TK_WINCONTROL_EVENT_ACCESSORS
  TK_EVENT_ACCESSORS(OnChange)

 protected:
  /// Makes the tree widget that shows the nodes.
  QWidget* CreateWidget(QWidget* ParentWidget) override;
  /// Gives the tree widget the new colour.
  void ColorChanged() override;

 private:
  friend class TTreeNodes;
  friend class TTreeNode;
  friend class TTreeModel;
  void SyncWidget();
  // The model's reset around a change of the nodes, and the nodes' unfolded
  // state given back to the view after it.
  void BeginReset();
  void EndReset();
  void NodeInserted(TTreeNode* Node);
  void NodeChanged(TTreeNode* Node);
  void NodeExpandedChanged(TTreeNode* Node);
  void ApplyExpanded();
  QModelIndex IndexOf(const TTreeNode* Node) const;

  QObject FSignals;
  std::unique_ptr<TTreeNodes> FItems;
  std::unique_ptr<class TTreeModel> FModel;
  std::unique_ptr<QItemSelectionModel> FSelection;
  TBorderStyle FBorderStyle = bsSingle;
  bool FMultiSelect = false;
  int FSyncing = 0;  // the view changes for the program, not the user
};
