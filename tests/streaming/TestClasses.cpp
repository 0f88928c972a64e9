/*
 * Keeps both ends of the item tree in step as items are attached, moved or destroyed, and
 * registers the classes the streaming tests use.
 */
#include "TestClasses.h"

TItem::~TItem() {
  // A child destroyed after this item would otherwise try to erase itself from a Kids vector that
  // is gone.
  for (TItem* k : Kids) k->ParentItem = nullptr;
  if (ParentItem) SetParentComponent(nullptr);
}

void TItem::Loaded() {
  TComponent::Loaded();
  ++LoadedCount;
}

void TItem::SetParentComponent(TComponent* Value) {
  if (ParentItem) {
    auto& k = ParentItem->Kids;
    k.erase(std::remove(k.begin(), k.end(), this), k.end());
  }
  ParentItem = qobject_cast<TItem*>(Value);
  if (ParentItem) ParentItem->Kids.push_back(this);
  WasLoadingWhenRead = ComponentState().Contains(csLoading);
}

void TItem::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
  TComponent::GetChildren(Proc, Root);
  // Looping over a copy keeps the iteration valid if Proc changes Kids.
  for (TItem* k : std::vector<TItem*>(Kids))
    if (k->Owner() == Root) Proc(k);
}

void RegisterTestClasses() {
  RegisterClasses({ClassOf<TItem>(), ClassOf<TAllStored>(), ClassOf<TBounded>(), ClassOf<TComponent>()});
}
