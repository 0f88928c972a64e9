// The inspector at scale, with the structure tree beside it as panelpad has
// them: how long both take to follow SelectAll of 1,000 controls (their
// refresh and the paint that it asks for), and what one property edit on
// the 1,000 selected costs through the inspector (the undo step, the change,
// the repaint and the refresh), each against one repaint of the base control.
#include <cstdio>

#include "BenchSupport.h"
#include "designer/Planora.h"
#include "designer/PlanoraInspector.h"
#include "designer/PlanoraTree.h"

using namespace bench;

namespace {

struct TCompanions {
  TPlanoraTree* Tree;
  TPlanoraInspector* Inspector;
};

// The board's form made wider, the tree above the inspector at the right.
TCompanions AddCompanions(TBoard& B) {
  B.Form->SetBounds(B.Form->Left(), B.Form->Top(), 1240, B.Form->Height());
  auto* Tree = new TPlanoraTree(B.Form);
  Tree->SetParent(B.Form);
  Tree->SetBounds(1010, 0, 220, 300);
  Tree->SetDesigner(B.Designer);
  auto* Inspector = new TPlanoraInspector(B.Form);
  Inspector->SetParent(B.Form);
  Inspector->SetBounds(1010, 304, 220, 456);
  Inspector->SetDesigner(B.Designer);
  Settle();
  return {Tree, Inspector};
}

void SelectionRow() {
  TBoard B;
  BuildDesign(B.Form, B.Base, 1000);
  const TCompanions C = AddCompanions(B);
  B.Designer->DesignChanged();
  Settle();
  std::vector<double> Refresh, Repaint;
  for (int I = 0; I < 15; ++I) {
    B.Designer->SelectNone();
    Settle();
    B.Designer->SelectAll();
    // Both as they were before the selection, then what following it costs.
    C.Tree->Select({});
    C.Inspector->SetRows({});
    Settle();
    auto Start = Clock::now();
    C.Tree->PlanoraSelectionChanged(B.Designer);
    C.Inspector->PlanoraSelectionChanged(B.Designer);
    // The inspector's refresh comes once the message in hand is done, then
    // the paints that both ask for.
    Settle();
    Refresh.push_back(Micros(Start));
    Start = Clock::now();
    B.Base->Repaint();
    Repaint.push_back(Micros(Start));
  }
  if (C.Tree->SelectionCount() != B.Designer->GetControlCount()) Note("inspector: the tree did not follow SelectAll");
  if (!C.Inspector->FindRow(QStringLiteral("Left"))) Note("inspector: the inspector shows no common Left");
  Row("inspector and tree follow SelectAll, 1,000 controls (peer: base repaint)", Median(Refresh), Median(Repaint),
      "us", 1);
}

void EditRow() {
  TBoard B;
  BuildDesign(B.Form, B.Base, 1000);
  const TCompanions C = AddCompanions(B);
  B.Designer->SelectAll();
  Settle();
  std::vector<double> Edit, Repaint;
  for (int I = 0; I < 15; ++I) {
    // Every control shows the change: a cursor of its own.
    const String Value = I % 2 ? QStringLiteral("crDefault") : QStringLiteral("crHandPoint");
    auto Start = Clock::now();
    C.Inspector->UserSetValue(QStringLiteral("Cursor"), Value);
    Settle();
    Edit.push_back(Micros(Start));
    Start = Clock::now();
    B.Base->Repaint();
    Repaint.push_back(Micros(Start));
  }
  const TPropertyRow* Cursor = C.Inspector->FindRow(QStringLiteral("Cursor"));
  if (!Cursor || Cursor->Value != QLatin1String("crHandPoint")) Note("inspector: the edit did not reach the selection");
  if (B.Designer->GetUndoKind() != ukPropertiesChanged) Note("inspector: the edit made no undo step");
  Row("inspector edit of Cursor, 1,000 selected (peer: base repaint)", Median(Edit), Median(Repaint), "us", 1);
}

}  // namespace

int main(int argc, char** argv) {
  StartApplication(argc, argv);
  SelectionRow();
  EditRow();
  return 0;
}
