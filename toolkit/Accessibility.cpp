// Accessible interfaces while no assistive technology listens.
//
// Qt 6.4 makes the accessible interface of a widget each time the widget is
// shown or its text or cursor changes, before it looks whether anything
// listens, and keeps it until the widget goes. Making one costs more than
// making many a widget: a design of a thousand controls spends about a tenth
// of its paste on it. While nothing listens, widgets get a bare stand-in;
// once something starts listening, the stand-ins are dropped, and Qt makes
// the real interfaces as they are asked for.
#include <QAccessible>
#include <QAccessibleObject>
#include <QWidget>
#include <unordered_set>

#include "toolkit/QtBridge.h"

namespace {

class TStandIn;

// The stand-ins alive, and whether something listens.
struct TStandIns : QAccessible::ActivationObserver {
  std::unordered_set<TStandIn*> Alive;
  bool Listening = QAccessible::isActive();
  void accessibilityActiveChanged(bool Active) override;
};

TStandIns& StandIns() {
  static auto* S = new TStandIns;  // lives as long as Qt may ask
  return *S;
}

// Answers for its widget as a widget without a role of its own.
class TStandIn : public QAccessibleObject {
 public:
  explicit TStandIn(QObject* Object) : QAccessibleObject(Object) { StandIns().Alive.insert(this); }
  ~TStandIn() override { StandIns().Alive.erase(this); }
  QAccessibleInterface* parent() const override { return nullptr; }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text) const override { return QString(); }
  QAccessible::Role role() const override { return QAccessible::Client; }
  QAccessible::State state() const override { return QAccessible::State(); }
};

void TStandIns::accessibilityActiveChanged(bool Active) {
  Listening = Active;
  if (!Active) return;
  // Out of Qt's cache: the next question about the widget makes the real
  // interface. Each deletion takes its stand-in off the list.
  const std::vector<TStandIn*> Dropped(Alive.begin(), Alive.end());
  for (TStandIn* S : Dropped) QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(S));
}

QAccessibleInterface* StandInFactory(const QString&, QObject* Object) {
  if (StandIns().Listening || !Object || !Object->isWidgetType()) return nullptr;  // Qt's own
  return new TStandIn(Object);
}

}  // namespace

namespace tk {

void UseAccessibleStandIns() {
  static bool Installed = false;
  if (Installed) return;
  Installed = true;
  QAccessible::installActivationObserver(&StandIns());
  QAccessible::installFactory(StandInFactory);
}

}  // namespace tk
