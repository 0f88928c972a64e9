#pragma once
// The structure view of a design: TPlanoraTree shows the base control of its
// Designer, the controls on it and those nested in containers, each by name
// and class, and keeps its selection and the designer's in step both ways.
#include <unordered_map>
#include <vector>

#include "designer/Planora.h"
#include "toolkit/controls/TreeView.h"

/// A tree view of a designer's design that follows its commands and selection, and selects in the
/// design what the user selects in it.
class TPlanoraTree : public TTreeView, public TPlanoraListener {
  Q_OBJECT
  Q_PROPERTY(TPlanora* Designer READ Designer WRITE SetDesigner)
 public:
  /// An empty tree, showing nothing until Designer is set.
  Q_INVOKABLE explicit TPlanoraTree(TComponent* AOwner);
  ~TPlanoraTree() override;

  /// Published: the designer whose design the tree shows; nil shows nothing.
  TPlanora* Designer() const { return FDesigner; }
  /// Sets Designer and shows its design.
  void SetDesigner(TPlanora* Value);
  /// The node of a control of the design (or of the base control), nullptr for any other.
  TTreeNode* NodeOf(TControl* Control) const;
  /// The text of a control's node: its name and its class, "Label1: TLabel".
  static String NodeText(TControl* Control);

  /// Selects the nodes of the designer's new selection.
  void PlanoraSelectionChanged(TPlanora* Designer) override;
  /// Makes the nodes anew from the design.
  void PlanoraDesignChanged(TPlanora* Designer) override;
  /// A freed designer leaves the tree empty.
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  // Makes the nodes anew from the design, keeping folded what was folded.
  void Rebuild();
  // Selects the nodes of the designer's selection.
  void ShowSelection();
  // The user changed the tree's selection: the designer's follows.
  void TreeChanged(TObject* Sender);

  TPlanora* FDesigner = nullptr;
  std::unordered_map<const TControl*, TTreeNode*> FNodes;
  // What the nodes show, in their order: a control, its depth, its text.
  struct TRow {
    const TControl* Control;
    int Depth;
    String Text;
    bool operator==(const TRow& O) const { return Control == O.Control && Depth == O.Depth && Text == O.Text; }
    bool operator!=(const TRow& O) const { return !(*this == O); }
  };
  std::vector<TRow> FRows;
};
