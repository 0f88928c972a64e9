/*
 * Shows the nodes of TTreeNodes in a QTreeView through TTreeModel, whose indexes carry the node
 * pointers themselves. The nodes hold text and folding, and FSelection holds the selection; these
 * outlive the widget, so they work before a window exists and carry over to the next one. A node
 * change goes to the model at once or, between BeginUpdate and EndUpdate, waits for one model
 * reset, after which ApplyExpanded gives the folding back. While FSyncing is above zero, signals
 * from the view and the selection are not taken for the user's doing.
 */
#include "toolkit/controls/TreeView.h"

#include <QAbstractItemModel>
#include <QItemSelectionModel>
#include <QTreeView>
#include <algorithm>
#include <map>

#include "toolkit/controls/ControlSupport.h"
#include "toolkit/controls/ControlWidget.h"

using namespace tk;

// The nodes as Qt's item model: each index points at its node.
class TTreeModel : public QAbstractItemModel {
 public:
  explicit TTreeModel(TTreeNodes* Nodes) : FNodes(Nodes) {}

  // Index must be valid before the result is used: an invalid one carries a null pointer.
  static TTreeNode* Node(const QModelIndex& Index) { return static_cast<TTreeNode*>(Index.internalPointer()); }
  // The row comes from FIndex, so FIndex must equal the node's place in its parent's list. nullptr
  // gives the invalid index, which is Qt's way to name the root above the top nodes.
  QModelIndex IndexOf(const TTreeNode* Node) const {
    return Node ? createIndex(Node->FIndex, 0, const_cast<TTreeNode*>(Node)) : QModelIndex();
  }
  const std::vector<std::unique_ptr<TTreeNode>>& Children(const QModelIndex& Parent) const {
    return Parent.isValid() ? Node(Parent)->FChildren : FNodes->FRoots;
  }

  QModelIndex index(int Row, int Column, const QModelIndex& Parent) const override {
    if (Column != 0 || Row < 0) return {};
    const auto& List = Children(Parent);
    if (Row >= int(List.size())) return {};
    return createIndex(Row, 0, List[size_t(Row)].get());
  }
  QModelIndex parent(const QModelIndex& Index) const override {
    if (!Index.isValid()) return {};
    return IndexOf(Node(Index)->FParent);
  }
  int rowCount(const QModelIndex& Parent) const override {
    // By Qt's convention only column 0 has children.
    if (Parent.column() > 0) return 0;
    return int(Children(Parent).size());
  }
  int columnCount(const QModelIndex&) const override { return 1; }
  QVariant data(const QModelIndex& Index, int Role) const override {
    if (!Index.isValid() || (Role != Qt::DisplayRole && Role != Qt::ToolTipRole)) return {};
    return Node(Index)->FText;
  }
  Qt::ItemFlags flags(const QModelIndex& Index) const override {
    return Index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
  }

  // The model's notifications, for TTreeNodes.
  using QAbstractItemModel::beginInsertRows;
  using QAbstractItemModel::beginResetModel;
  using QAbstractItemModel::endInsertRows;
  using QAbstractItemModel::endResetModel;

 private:
  TTreeNodes* FNodes;
};

// ---------------------------------------------------------------- TTreeNode

void TTreeNode::SetText(const String& Value) {
  if (!SetField(FText, Value)) return;
  // During an update the model is in the middle of a reset and must send no other signal; the view
  // reads the text afresh when the reset ends.
  if (!FOwner->FUpdating) FOwner->FOwner->NodeChanged(this);
}

void TTreeNode::SetExpanded(bool Value) {
  if (!SetField(FExpanded, Value)) return;
  if (!FOwner->FUpdating) FOwner->FOwner->NodeExpandedChanged(this);
}

// Asks the selection model, as the node keeps no flag of its own; this works without a window,
// too.
bool TTreeNode::Selected() const {
  TTreeView* View = FOwner->FOwner;
  return View->FSelection->isSelected(View->IndexOf(this));
}

bool TTreeNode::Focused() const {
  TTreeView* View = FOwner->FOwner;
  return View->FSelection->currentIndex() == View->IndexOf(this);
}

TRect TTreeNode::DisplayRect() const {
  TTreeView* View = FOwner->FOwner;
  auto* V = static_cast<QTreeView*>(View->FWidget);
  if (!V) return {};
  const QRect R = V->visualRect(View->IndexOf(this));
  if (R.isEmpty()) return {};
  // visualRect counts from the viewport, which lies inside the frame. With a frame one pixel wide,
  // a row at (0, 20) becomes (1, 21).
  const QPoint TopLeft = V->viewport()->mapTo(V, R.topLeft());
  return Bounds(TopLeft.x(), TopLeft.y(), R.width(), R.height());
}

// ---------------------------------------------------------------- TTreeNodes

TTreeNodes::~TTreeNodes() = default;

TTreeNode* TTreeNodes::AddChild(TTreeNode* Parent, const String& Text, void* Data) {
  auto& List = Parent ? Parent->FChildren : FRoots;
  const int Row = int(List.size());
  auto* Model = FOwner->FModel.get();
  // Qt wants the rows announced before the list changes and endInsertRows after it. The new row is
  // the old size: below a parent with three nodes it is row 3.
  if (!FUpdating) Model->beginInsertRows(Model->IndexOf(Parent), Row, Row);
  List.push_back(std::unique_ptr<TTreeNode>(new TTreeNode(this, Parent, Row, Text, Data)));
  ++FTotal;
  TTreeNode* Node = List.back().get();
  if (!FUpdating) {
    Model->endInsertRows();
    // The view takes a new row as folded while FExpanded starts as true, so the state is handed
    // over here.
    FOwner->NodeExpandedChanged(Node);
  }
  return Node;
}

void TTreeNodes::Clear() {
  if (FRoots.empty()) return;
  if (FUpdating) {
    // Moving the top nodes is enough, since each takes the nodes below it along.
    for (auto& Root : FRoots) FCleared.push_back(std::move(Root));
    FRoots.clear();
  } else {
    FOwner->FModel->beginResetModel();
    FRoots.clear();
    FOwner->FModel->endResetModel();
  }
  FTotal = 0;
}

void TTreeNodes::BeginUpdate() {
  // Just the outermost call starts the reset. Two nested calls count to 2, the first EndUpdate
  // leaves 1 and returns, and the second one ends the reset.
  if (FUpdating++ == 0) FOwner->BeginReset();
}

void TTreeNodes::EndUpdate() {
  if (--FUpdating > 0) return;
  FOwner->EndReset();
  // Must follow EndReset: until the reset is over, indexes in the view and the selection may still
  // point at these nodes.
  FCleared.clear();
}

// ---------------------------------------------------------------- TTreeView

TTreeView::TTreeView(TComponent* AOwner)
    : TWinControl(AOwner),
      FItems(std::make_unique<TTreeNodes>(this)),
      FModel(std::make_unique<TTreeModel>(FItems.get())),
      FSelection(std::make_unique<QItemSelectionModel>(FModel.get())) {
  SetEditDefaults(121, 97);
  // Connected once, to the selection model that stays, so it serves each widget that CreateWidget
  // makes.
  QObject::connect(FSelection.get(), &QItemSelectionModel::selectionChanged, &FSignals, [this] {
    if (!FSyncing) SafeCall([this] { OnChange(this); });
  });
}

TTreeView::~TTreeView() {
  // The view lets go of the models before they go.
  if (auto* V = static_cast<QTreeView*>(FWidget)) V->setModel(nullptr);
  // The selection model refers to the model and goes before it; the nodes go last, with the
  // members, because the model points into them.
  FSelection.reset();
  FModel.reset();
}

QWidget* TTreeView::CreateWidget(QWidget* ParentWidget) {
  auto* V = new QTreeView(ParentWidget);
  V->setHeaderHidden(true);
  V->setUniformRowHeights(true);
  // setModel gives the view a selection model of its own, so FSelection can be set only after it.
  // The view does not delete the one replaced, hence the delete below.
  V->setModel(FModel.get());
  // The one selection model lives with the control, windows come and go.
  QItemSelectionModel* Own = V->selectionModel();
  V->setSelectionModel(FSelection.get());
  delete Own;
  // Folding by the user is written back to the node, so that a later reset or a new window shows
  // it again.
  QObject::connect(V, &QTreeView::expanded, &FSignals, [this](const QModelIndex& I) {
    if (!FSyncing) TTreeModel::Node(I)->FExpanded = true;
  });
  QObject::connect(V, &QTreeView::collapsed, &FSignals, [this](const QModelIndex& I) {
    if (!FSyncing) TTreeModel::Node(I)->FExpanded = false;
  });
  QObject::connect(V, &QTreeView::clicked, &FSignals, [this] { SafeCall([this] { Click(); }); });
  QObject::connect(V, &QTreeView::doubleClicked, &FSignals, [this] { SafeCall([this] { DblClick(); }); });
  // Must be set before the two calls below, which do nothing without a widget.
  FWidget = V;
  SyncWidget();
  ApplyExpanded();
  return V;
}

void TTreeView::SyncWidget() {
  auto* V = static_cast<QTreeView*>(FWidget);
  if (!V) return;
  V->setSelectionMode(FMultiSelect ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
  V->setFrameShape(FBorderStyle == bsSingle ? QFrame::StyledPanel : QFrame::NoFrame);
  SetWidgetColor(V, FColor, QPalette::Base);
}

void TTreeView::ColorChanged() {
  TWinControl::ColorChanged();
  SetWidgetColor(FWidget, FColor, QPalette::Base);
}

void TTreeView::SetBorderStyle(TBorderStyle Value) {
  FBorderStyle = Value;
  SyncWidget();
}

void TTreeView::SetMultiSelect(bool Value) {
  FMultiSelect = Value;
  SyncWidget();
}

QModelIndex TTreeView::IndexOf(const TTreeNode* Node) const { return FModel->IndexOf(Node); }

void TTreeView::BeginReset() { FModel->beginResetModel(); }

void TTreeView::EndReset() {
  ++FSyncing;
  FModel->endResetModel();
  --FSyncing;
  // A reset makes the view forget which rows were unfolded.
  ApplyExpanded();
}

void TTreeView::NodeChanged(TTreeNode* Node) {
  const QModelIndex I = IndexOf(Node);
  emit FModel->dataChanged(I, I);
}

void TTreeView::NodeExpandedChanged(TTreeNode* Node) {
  auto* V = static_cast<QTreeView*>(FWidget);
  if (!V) return;
  // setExpanded emits expanded or collapsed, which would otherwise be taken for the user's
  // folding.
  ++FSyncing;
  V->setExpanded(IndexOf(Node), Node->FExpanded);
  --FSyncing;
}

void TTreeView::ApplyExpanded() {
  auto* V = static_cast<QTreeView*>(FWidget);
  if (!V) return;
  ++FSyncing;
  // Children before their parents: unfolding a node whose parent is still
  // folded only notes it, so the view lays out each row once, not once per
  // unfolded node above it.
  bool All = true;
  std::vector<const TTreeNode*> Order;
  Order.reserve(size_t(FItems->FTotal));
  auto Walk = [&](auto& Self, const std::vector<std::unique_ptr<TTreeNode>>& List) -> void {
    for (const auto& N : List) {
      // Nodes with nothing below them have nothing to unfold, so a folded one among them does not
      // prevent expandAll.
      if (N->FChildren.empty()) continue;
      Self(Self, N->FChildren);
      All = All && N->FExpanded;
      // Added after the nodes below it: for a top node holding a node that has children, the inner
      // one comes first.
      Order.push_back(N.get());
    }
  };
  Walk(Walk, FItems->FRoots);
  if (All) {
    V->expandAll();
  } else {
    // From an all-folded view, just the nodes marked as expanded need a call.
    V->collapseAll();
    for (const TTreeNode* N : Order)
      if (N->FExpanded) V->expand(IndexOf(N));
  }
  --FSyncing;
}

void TTreeView::FullExpand() {
  auto Walk = [](auto& Self, std::vector<std::unique_ptr<TTreeNode>>& List) -> void {
    for (auto& N : List) {
      N->FExpanded = true;
      Self(Self, N->FChildren);
    }
  };
  Walk(Walk, FItems->FRoots);
  ApplyExpanded();
}

std::vector<TTreeNode*> TTreeView::Selections() const {
  std::vector<std::pair<std::vector<int>, TTreeNode*>> Keyed;
  for (const QModelIndex& I : FSelection->selectedIndexes()) {
    TTreeNode* N = TTreeModel::Node(I);
    std::vector<int> Path;
    // Climbing gives the path backwards: the third node below the second top node yields 2, 1,
    // reversed to 1, 2.
    for (const TTreeNode* P = N; P; P = P->FParent) Path.push_back(P->FIndex);
    std::reverse(Path.begin(), Path.end());
    Keyed.emplace_back(std::move(Path), N);
  }
  // Paths compare number by number, which is the order of the tree: {1} comes before {1, 2}, and
  // that before {2}.
  std::sort(Keyed.begin(), Keyed.end(), [](const auto& A, const auto& B) { return A.first < B.first; });
  std::vector<TTreeNode*> Result;
  Result.reserve(Keyed.size());
  for (auto& K : Keyed) Result.push_back(K.second);
  return Result;
}

int TTreeView::SelectionCount() const { return int(FSelection->selectedIndexes().size()); }

TTreeNode* TTreeView::Selected() const {
  const auto All = Selections();
  return All.empty() ? nullptr : All.front();
}

void TTreeView::Select(const std::vector<TTreeNode*>& Nodes) {
  // Runs of neighbours as one range each: a selection of many single rows
  // costs the selection model dearly to compare with the one before.
  std::map<TTreeNode*, std::vector<int>> Rows;
  // Grouped by parent because a selection range can span only rows with the same parent; nullptr
  // is the key of the top nodes.
  for (TTreeNode* N : Nodes)
    if (N) Rows[N->FParent].push_back(N->FIndex);
  QItemSelection Sel;
  for (auto& [Parent, List] : Rows) {
    std::sort(List.begin(), List.end());
    // Duplicates would break the test for neighbours below. Rows 4, 2, 3, 3, 7 become 2, 3, 4, 7
    // and then the ranges 2 to 4 and 7 alone.
    List.erase(std::unique(List.begin(), List.end()), List.end());
    const auto& Children = Parent ? Parent->FChildren : FItems->FRoots;
    for (size_t I = 0; I < List.size();) {
      size_t J = I;
      while (J + 1 < List.size() && List[J + 1] == List[J] + 1) ++J;
      Sel.select(IndexOf(Children[size_t(List[I])].get()), IndexOf(Children[size_t(List[J])].get()));
      I = J + 1;
    }
  }
  ++FSyncing;
  TTreeNode* First = Nodes.empty() ? nullptr : Nodes.front();
  // The view's own way to the current node, so that Shift runs from it;
  // the selection it makes on the way is replaced at once.
  if (auto* V = static_cast<QTreeView*>(FWidget)) {
    V->setCurrentIndex(IndexOf(First));
    if (First) V->scrollTo(IndexOf(First));
  } else {
    // NoUpdate moves the current node without touching the selection, which is set next.
    FSelection->setCurrentIndex(IndexOf(First), QItemSelectionModel::NoUpdate);
  }
  // With no nodes given, Sel is empty and this clears the selection.
  FSelection->select(Sel, QItemSelectionModel::ClearAndSelect);
  --FSyncing;
}
