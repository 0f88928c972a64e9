/*
 * Keeps a list of tab captions and a selected index, and mirrors both into a bottom-edge Qt tab
 * bar once that widget exists. A choice by the user or by code first goes to OnChange, which can
 * refuse it, and Click follows only an accepted change.
 */
#include "toolkit/controls/Tabs.h"

#include <QSignalBlocker>
#include <QTabBar>

#include "toolkit/controls/ControlSupport.h"
#include "toolkit/controls/ControlWidget.h"
#include "toolkit/platform/QtBridge.h"

using namespace tk;

TTabSet::TTabSet(TComponent* AOwner) : TWinControl(AOwner), FTabs(std::make_unique<TStringList>()) {
  FWidth = 185;
  FHeight = 21;
  FTabStop = true;
  FTabs->OnChange = [this](TObject*) {
    // While reading, the index may arrive before its tabs, so it is left alone. Otherwise, cutting
    // three tabs to two with index 2 selects 1, and an empty list gives -1.
    if (!IsReading(this) && FTabIndex >= FTabs->Count()) FTabIndex = FTabs->Count() - 1;
    SyncWidget();
  };
}

TTabSet::~TTabSet() { FTabs->OnChange = nullptr; }

QWidget* TTabSet::CreateWidget(QWidget* ParentWidget) {
  auto* B = new QTabBar(ParentWidget);
  B->setShape(QTabBar::RoundedSouth);
  B->setExpanding(false);
  B->setDrawBase(true);
  QObject::connect(B, &QTabBar::currentChanged, &FSignals, [this, B](int Index) {
    if (FSyncing || Index == FTabIndex) return;
    bool Allow = true;
    SafeCall([&] { OnChange(this, Index, Allow); });
    if (!Allow) {
      // Refused: the tab that was chosen stays chosen.
      QSignalBlocker Blocker(B);
      B->setCurrentIndex(FTabIndex);
      return;
    }
    FTabIndex = Index;
    SafeCall([this] { Click(); });
  });
  FWidget = B;
  SyncWidget();
  return B;
}

void TTabSet::SyncWidget() {
  auto* B = static_cast<QTabBar*>(FWidget);
  if (!B) return;
  // Adding or removing tabs can emit currentChanged; the flag keeps that from reaching OnChange as
  // a user's choice.
  FSyncing = true;
  while (B->count() > FTabs->Count()) B->removeTab(B->count() - 1);
  for (int I = 0; I < FTabs->Count(); ++I) {
    if (I < B->count()) B->setTabText(I, FTabs->Get(I));
    else B->addTab(FTabs->Get(I));
  }
  B->setCurrentIndex(FTabIndex);
  FSyncing = false;
}

void TTabSet::SetSelectedColor(TColor Value) {
  FSelectedColor = Value;
  Invalidate();
}

void TTabSet::SetUnselectedColor(TColor Value) {
  FUnselectedColor = Value;
  Invalidate();
}

void TTabSet::SetTabIndex(int Value) {
  if (IsReading(this)) {
    FTabIndex = Value;
    return;
  }
  if (Value < -1 || Value >= FTabs->Count() || Value == FTabIndex) return;
  bool Allow = true;
  OnChange(this, Value, Allow);
  if (!Allow) return;
  // Stored before SyncWidget, which pushes FTabIndex into the bar.
  FTabIndex = Value;
  SyncWidget();
  Click();
}

void TTabSet::Loaded() {
  TWinControl::Loaded();
  // Range check postponed by SetTabIndex during reading; a bad index becomes -1, no selection.
  if (FTabIndex < -1 || FTabIndex >= FTabs->Count()) FTabIndex = -1;
  SyncWidget();
}
