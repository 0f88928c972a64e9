// Accessible interfaces while no assistive technology listens.
//
// Qt 6.4 makes the accessible interface of a widget when the widget is first
// shown or its text or cursor changes, before it looks whether anything
// listens, and keeps it until the widget goes. A paste of a thousand
// controls spent about a tenth of its time on that. While nothing listens,
// widgets get a bare stand-in instead; once something starts listening, the
// stand-ins are dropped, and Qt makes the real interfaces as they are asked
// for.
#include <QAccessible>
#include <QAccessibleObject>
#include <QApplication>
#include <QWidget>

#include "toolkit/platform/Accessibility.h"

namespace {

// Answers for its widget as a widget without a role of its own.
class TStandIn : public QAccessibleObject {
 public:
  explicit TStandIn(QObject* Object) : QAccessibleObject(Object) {}
  QAccessibleInterface* parent() const override { return nullptr; }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text) const override { return QString(); }
  QAccessible::Role role() const override { return QAccessible::Client; }
  QAccessible::State state() const override { return QAccessible::State(); }
};

// Whether something listens; when it starts to, the stand-ins go.
struct TListening : QAccessible::ActivationObserver {
  bool Now = QAccessible::isActive();
  void accessibilityActiveChanged(bool Active) override {
    Now = Active;
    if (!Active) return;
    // Out of Qt's cache: the next question about the widget makes the
    // real interface.
    for (QWidget* W : QApplication::allWidgets()) {
      QAccessibleInterface* I = QAccessible::queryAccessibleInterface(W);
      if (dynamic_cast<TStandIn*>(I)) QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(I));
    }
  }
};

TListening& Listening() {
  static auto* L = new TListening;  // lives as long as Qt may ask
  return *L;
}

QAccessibleInterface* StandInFactory(const QString&, QObject* Object) {
  if (Listening().Now || !Object || !Object->isWidgetType()) return nullptr;  // Qt's own
  return new TStandIn(Object);
}

}  // namespace

namespace tk {

void UseAccessibleStandIns() {
  QAccessible::installActivationObserver(&Listening());
  QAccessible::installFactory(StandInFactory);
}

}  // namespace tk
