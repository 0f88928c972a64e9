// The structure view at scale: how long the tree takes to follow SelectAll
// of 1,000 controls (its refresh and the paint that it asks for), against one
// repaint of the base control; and loading a design of 10,000 controls with the tree shown,
// against the same load without it, run by run in turn.
#include <cstdio>

#include "BenchSupport.h"
#include "designer/PlanoraTree.h"

using namespace bench;

namespace {

// The board's form made wider, the tree at the right of the base control.
TPlanoraTree* AddTree(TBoard& B) {
  B.Form->SetBounds(B.Form->Left(), B.Form->Top(), 1240, B.Form->Height());
  auto* View = new TPlanoraTree(B.Form);
  View->SetParent(B.Form);
  View->SetBounds(1010, 0, 220, 760);
  View->SetDesigner(B.Designer);
  Settle();
  return View;
}

void SelectionRow() {
  TBoard B;
  BuildDesign(B.Form, B.Base, 1000);
  TPlanoraTree* View = AddTree(B);
  B.Designer->DesignChanged();
  Settle();
  std::vector<double> Refresh, Repaint;
  for (int I = 0; I < 15; ++I) {
    B.Designer->SelectNone();
    B.Designer->SelectAll();
    // The tree as it was before the selection, then what following it costs.
    View->Select({});
    Settle();
    auto Start = Clock::now();
    View->PlanoraSelectionChanged(B.Designer);
    // The paint that it asks for: the rows whose selection changed.
    Settle();
    Refresh.push_back(Micros(Start));
    Start = Clock::now();
    B.Base->Repaint();
    Repaint.push_back(Micros(Start));
  }
  if (View->SelectionCount() != B.Designer->GetControlCount()) Note("tree: the tree did not follow SelectAll");
  Row("tree follows SelectAll, 1,000 controls (peer: base repaint)", Median(Refresh), Median(Repaint), "us", 1);
}

void LoadRow() {
  TBoard B;
  BuildDesign(B.Form, B.Base, 10000);
  Settle();
  TMemoryStream Design;
  B.Designer->SaveBCToStream(&Design);
  TPlanoraTree* View = AddTree(B);
  std::vector<double> With, Without;
  for (int I = 0; I < 6; ++I) {
    const bool Shown = I % 2 == 0;
    View->SetDesigner(Shown ? B.Designer : nullptr);
    Settle();
    Design.SetPosition(0);
    const auto Start = Clock::now();
    B.Designer->LoadBCFromStream(&Design);
    Settle();
    (Shown ? With : Without).push_back(Micros(Start) / 1000);
    if (Shown && View->Items()->TotalCount() <= 10000) Note("tree: the tree does not show the loaded design");
  }
  Row("LoadBCFromStream, 10,000 controls, tree shown (peer: no tree)", Median(With), Median(Without), "ms", 1.5);
}

}  // namespace

int main(int argc, char** argv) {
  StartApplication(argc, argv);
  SelectionRow();
  LoadRow();
  return 0;
}
