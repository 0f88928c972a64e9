// The structure view: a tree of the design that follows the designer's
// commands and selection, and selects in the design what the user selects
// in it.
#include "designer/PlanoraTree.h"

#include <algorithm>
#include <unordered_set>

#include "designer/internal/Machinery.h"

TPlanoraTree::TPlanoraTree(TComponent* AOwner) : TTreeView(AOwner) {
  SetMultiSelect(true);
  OnChange.Bind(this, &TPlanoraTree::TreeChanged);
}

TPlanoraTree::~TPlanoraTree() { SetDesigner(nullptr); }

void TPlanoraTree::SetDesigner(TPlanora* Value) {
  if (!TPlanora::Relink(FDesigner, Value, this, this)) return;
  if (!ComponentState().Contains(csDestroying)) Rebuild();
}

void TPlanoraTree::Notification(TComponent* AComponent, TOperation Operation) {
  TTreeView::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FDesigner) {
    FDesigner = nullptr;
    if (!ComponentState().Contains(csDestroying)) Rebuild();
  }
}

String TPlanoraTree::NodeText(TControl* Control) {
  const String Class = Control->ClassName();
  return Control->Name().isEmpty() ? Class : Control->Name() + QStringLiteral(": ") + Class;
}

TTreeNode* TPlanoraTree::NodeOf(TControl* Control) const {
  auto It = FNodes.find(Control);
  return It == FNodes.end() ? nullptr : It->second;
}

void TPlanoraTree::PlanoraDesignChanged(TPlanora*) { Rebuild(); }

void TPlanoraTree::PlanoraSelectionChanged(TPlanora*) { ShowSelection(); }

void TPlanoraTree::Rebuild() {
  // The design in the order of the tree, each control with its depth.
  std::vector<TRow> Rows;
  TWinControl* Base = FDesigner ? FDesigner->BaseControl() : nullptr;
  if (Base) {
    Rows.reserve(FRows.size());
    Rows.push_back({Base, 0, NodeText(Base)});
    // A container's part that is no design object of its own (a notebook's
    // page) shows its controls under the container.
    auto AddChildren = [&](auto& Self, TWinControl* Container, int Depth) -> void {
      for (TControl* Child : Container->ControlList()) {
        if (TPlanora::IsGrabHandle(Child)) continue;
        auto* W = Child->IsWindowed() ? static_cast<TWinControl*>(Child) : nullptr;
        if (FDesigner->ControlOnBaseControl(Child)) {
          Rows.push_back({Child, Depth + 1, NodeText(Child)});
          if (W) Self(Self, W, Depth + 1);
        } else if (W) {
          Self(Self, W, Depth);
        }
      }
    };
    AddChildren(AddChildren, Base, 0);
  }
  // A command that left the structure as it was (a move, say) costs the
  // view nothing.
  if (Rows != FRows) {
    TTreeNodes* Nodes = Items();
    // Control pointers only, compared and never followed: a control folded
    // before may be gone.
    std::unordered_set<const TControl*> Folded;
    for (const auto& [Control, Node] : FNodes)
      if (!Node->Expanded()) Folded.insert(Control);
    Nodes->BeginUpdate();
    Nodes->Clear();
    FNodes.clear();
    std::vector<TTreeNode*> Parents;  // the last node at each depth
    for (const TRow& R : Rows) {
      Parents.resize(size_t(R.Depth));
      TTreeNode* Node =
          Nodes->AddChild(Parents.empty() ? nullptr : Parents.back(), R.Text, const_cast<TControl*>(R.Control));
      if (Folded.count(R.Control)) Node->SetExpanded(false);
      FNodes.emplace(R.Control, Node);
      Parents.push_back(Node);
    }
    Nodes->EndUpdate();
    FRows = std::move(Rows);
  }
  ShowSelection();
}

void TPlanoraTree::ShowSelection() {
  std::vector<TTreeNode*> Wanted;
  if (FDesigner)
    for (TControl* C : FDesigner->Selection)
      if (TTreeNode* N = NodeOf(C)) Wanted.push_back(N);
  // The same nodes already selected (the user's own change, taken whole)
  // stay as they are, with the user's current node and anchor.
  std::vector<TTreeNode*> Now = Selections();
  std::vector<TTreeNode*> Sorted = Wanted;
  std::sort(Now.begin(), Now.end());
  std::sort(Sorted.begin(), Sorted.end());
  if (Now == Sorted) return;
  Select(Wanted);
}

void TPlanoraTree::TreeChanged(TObject*) {
  if (!FDesigner || !FDesigner->BaseControl()) return;
  // Only controls that are still in the design: one freed since the tree
  // was made leaves a node until the next change, and its pointer is not
  // followed.
  std::vector<TControl*> Wanted;
  {
    std::unordered_set<const TControl*> InDesign;
    auto Walk = [&](auto& Self, TWinControl* Container) -> void {
      for (TControl* Child : Container->ControlList()) {
        InDesign.insert(Child);
        if (Child->IsWindowed()) Self(Self, static_cast<TWinControl*>(Child));
      }
    };
    Walk(Walk, FDesigner->BaseControl());
    for (TTreeNode* N : Selections()) {
      auto* C = static_cast<TControl*>(N->Data());
      if (InDesign.count(C)) Wanted.push_back(C);
    }
  }
  const std::unordered_set<TControl*> WantedSet(Wanted.begin(), Wanted.end());
  {
    // One change for the host, however many controls come and go.
    TSelectionCommand Command(FDesigner);
    TSelectBatch Batch(FDesigner);
    const std::vector<TControl*> Before = FDesigner->Selection;
    for (TControl* C : Before)
      if (!WantedSet.count(C)) FDesigner->RemoveFromSelection(C);
    for (TControl* C : Wanted)
      if (!FDesigner->Selected(C)) FDesigner->AddToSelection(C);
  }
  // What the designer refused (the base control, a control the host keeps
  // out) leaves the tree's selection as well.
  ShowSelection();
}
