/*
 * Shows indented text as a tree. FLines holds the text, and its OnChange handler calls SyncWidget,
 * which drops the tree's items and builds them again from the lines. Nesting comes from a stack of
 * the open ancestors' depths, and Level walks the lines by the same rule, so it answers even
 * before a widget exists.
 */
#include "toolkit/controls/Outline.h"

#include <QTreeWidget>

#include "toolkit/controls/ControlSupport.h"
#include "toolkit/controls/ControlWidget.h"
#include "toolkit/platform/QtBridge.h"

using namespace tk;

namespace {
// A tab counts as one, just as a blank does: a tab and two blanks give 3.
int Depth(const String& Line) {
  int D = 0;
  while (D < Line.size() && (Line[D] == QLatin1Char('\t') || Line[D] == QLatin1Char(' '))) ++D;
  return D;
}
}  // namespace

TOutline::TOutline(TComponent* AOwner) : TWinControl(AOwner), FLines(std::make_unique<TStringList>()) {
  SetEditDefaults(121, 97);
  FLines->OnChange = [this](TObject*) { SyncWidget(); };
}

// The handler captures this, so it is taken off before the members go.
TOutline::~TOutline() { FLines->OnChange = nullptr; }

int TOutline::Level(int Index) const {
  // A line is one deeper than the nearest shallower line before it.
  int Level = 1;
  // Depths 0, 3, 1 give levels 1, 2, 2: the 1 pops the 3 and lands below the 0. An Index past the
  // end gives the last line's level.
  std::vector<int> Stack;
  for (int I = 0; I <= Index && I < FLines->Count(); ++I) {
    const int D = Depth(FLines->Get(I));
    while (!Stack.empty() && Stack.back() >= D) Stack.pop_back();
    Stack.push_back(D);
    Level = int(Stack.size());
  }
  return Level;
}

QWidget* TOutline::CreateWidget(QWidget* ParentWidget) {
  auto* T = new QTreeWidget(ParentWidget);
  T->setHeaderHidden(true);
  QObject::connect(T, &QTreeWidget::itemClicked, &FSignals, [this] { SafeCall([this] { Click(); }); });
  QObject::connect(T, &QTreeWidget::itemDoubleClicked, &FSignals, [this] { SafeCall([this] { DblClick(); }); });
  // SyncWidget reads FWidget, so this must come first; it then picks up lines set earlier.
  FWidget = T;
  SyncWidget();
  return T;
}

void TOutline::ColorChanged() {
  TWinControl::ColorChanged();
  SetWidgetColor(FWidget, FColor, QPalette::Base);
}

void TOutline::SyncWidget() {
  auto* T = static_cast<QTreeWidget*>(FWidget);
  if (!T) return;
  T->clear();
  std::vector<std::pair<int, QTreeWidgetItem*>> Stack;
  for (int I = 0; I < FLines->Count(); ++I) {
    const String Line = FLines->Get(I);
    const int D = Depth(Line);
    while (!Stack.empty() && Stack.back().first >= D) Stack.pop_back();
    auto* Item = Stack.empty() ? new QTreeWidgetItem(T) : new QTreeWidgetItem(Stack.back().second);
    Item->setText(0, Line.mid(D));
    Stack.emplace_back(D, Item);
  }
  T->setFrameShape(FBorderStyle == bsSingle ? QFrame::StyledPanel : QFrame::NoFrame);
  SetWidgetColor(T, FColor, QPalette::Base);
}

void TOutline::SetBorderStyle(TBorderStyle Value) {
  FBorderStyle = Value;
  SyncWidget();
}
