// Components: ownership, names, notifications, the class registry, events.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "toolkit/core/Classes.h"
#include "toolkit/core/Colors.h"

namespace {

// Records the notifications it receives.
class TWatcher : public TComponent {
  Q_OBJECT
 public:
  // Q_INVOKABLE puts the constructor in the meta-object, so that an instance can be made from the
  // class reference alone, as the registry test does.
  Q_INVOKABLE explicit TWatcher(TComponent* AOwner) : TComponent(AOwner) {}
  std::vector<std::pair<TComponent*, TOperation>> Seen;
  void Notification(TComponent* AComponent, TOperation Operation) override {
    TComponent::Notification(AComponent, Operation);
    // News of the watcher itself is left out, so the counts the tests expect cover other
    // components only.
    if (AComponent != this) Seen.emplace_back(AComponent, Operation);
  }
  // Has to be invokable, since the event finds it by the text "Handler". It flips Answer rather
  // than setting it, so a caller can tell that its own variable was both read and written.
  Q_INVOKABLE void Handler(TObject* Sender, bool& Answer) {
    LastSender = Sender;
    Answer = !Answer;
  }
  TObject* LastSender = nullptr;
};

// The stranger has no owner, so FreeNotification is the only tie through which it can hear of a.
// Nothing is asked for b, hence exactly one record although both die with the owner.
TEST(Components, OwnerDestroysWhatItOwnsAndNotifiesAFreeNotifiedStranger) {
  auto* owner = new TComponent(nullptr);
  auto* a = new TComponent(owner);
  auto* b = new TComponent(owner);
  TWatcher stranger(nullptr);
  a->FreeNotification(&stranger);
  EXPECT_EQ(owner->ComponentCount(), 2);
  EXPECT_EQ(b->ComponentIndex(), 1);
  delete owner;
  ASSERT_EQ(stranger.Seen.size(), 1u);
  // By now a is freed: its pointer is only compared, never followed.
  EXPECT_EQ(stranger.Seen[0], std::make_pair(a, opRemove));
}

TEST(Components, RemovalIsPassedToAllComponentsOfTheOwner) {
  TComponent owner(nullptr);
  auto* w = new TWatcher(&owner);
  // The constructor inserts c into the owner, which tells w at once. No FreeNotification is asked
  // for here: sharing an owner is enough.
  auto* c = new TComponent(&owner);
  ASSERT_EQ(w->Seen.size(), 1u);
  EXPECT_EQ(w->Seen.back(), std::make_pair(c, opInsert));
  delete c;
  EXPECT_EQ(w->Seen.back(), std::make_pair(c, opRemove));
  EXPECT_EQ(owner.ComponentCount(), 1);
}

TEST(Components, FreeNotificationIsUnlinkedWhenTheWatcherGoesFirst) {
  auto* target = new TComponent(nullptr);
  auto* watcher = new TWatcher(nullptr);
  target->FreeNotification(watcher);
  delete watcher;
  delete target;  // must not reach the freed watcher
  SUCCEED();
}

TEST(Components, NamesAreValidatedAndUniqueInTheOwnerIgnoringCase) {
  TComponent owner(nullptr);
  auto* a = new TComponent(&owner);
  auto* b = new TComponent(&owner);
  a->SetName(QStringLiteral("Label1"));
  EXPECT_EQ(owner.FindComponent(QStringLiteral("LABEL1")), a);
  // The search for a clash has to pass over the component being renamed, or a could not change the
  // case of its own name.
  a->SetName(QStringLiteral("label1"));  // a change of case is no clash with itself
  try {
    b->SetName(QStringLiteral("Label1"));
    FAIL();
  } catch (const EComponentError& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("A component named Label1 already exists"));
  }
  // One name for each refusal: a leading digit, a space, a hyphen, and punctuation alone.
  for (const char* bad : {"1x", "a b", "x-y", "."}) {
    try {
      b->SetName(QString::fromLatin1(bad));
      FAIL() << bad;
    } catch (const EComponentError& e) {
      EXPECT_EQ(e.Message(), QStringLiteral("'%1' is not a valid component name").arg(QLatin1String(bad)));
    }
  }
  b->SetName(QStringLiteral("_Ok2"));
  // An empty name is allowed and takes the name away. The lookup after it shows that an unnamed
  // component is not found by the empty string, even with b unnamed in this owner.
  b->SetName(QString());
  EXPECT_EQ(owner.FindComponent(QString()), nullptr);
  // Moving a component to an owner that has its name is refused.
  TComponent other(nullptr);
  auto* c = new TComponent(&other);
  c->SetName(QStringLiteral("LABEL1"));
  // "LABEL1" clashes with a's "label1", as case is ignored here too. The refusal must come before
  // c leaves its old owner, or c would end up with none.
  EXPECT_THROW(owner.InsertComponent(c), EComponentError);
  EXPECT_EQ(c->Owner(), &other);
}

// Thousands of components named, renamed, freed and moved away in a mixed
// order: the owner finds each by its name, in any case, and nothing by a
// name that none has, at every step.
TEST(Components, TheOwnerFindsEveryNameThroughManyChanges) {
  TComponent owner(nullptr);
  std::vector<TComponent*> live;
  std::map<QString, TComponent*> model;  // by the name folded to lower case
  TComponent elsewhere(nullptr);
  // A fixed seed repeats the same sequence on each run, so a step number in a failure message can
  // be reached again.
  unsigned seed = 12345;
  auto next = [&seed](unsigned n) {
    seed = seed * 1103515245u + 12345u;
    // The product wraps as unsigned arithmetic does. The low eight bits are dropped because in a
    // generator of this kind they repeat after short cycles.
    return (seed >> 8) % n;
  };
  auto check = [&](int step) {
    for (const auto& [name, c] : model) {
      // Keys are lower case, so the upper-case lookup tests folding, and the lookup by c->Name()
      // tests the spelling as it was set.
      ASSERT_EQ(owner.FindComponent(name.toUpper()), c) << name.toStdString() << " at step " << step;
      ASSERT_EQ(owner.FindComponent(c->Name()), c);
    }
    for (int k = 0; k < 5; ++k) {
      // Drawn from the same 4000 numbers as the names in use, so it often hits one that was freed,
      // renamed or moved away, where a stale index entry would show.
      const QString gone = QStringLiteral("c%1").arg(next(4000));
      if (!model.count(gone)) {
        ASSERT_EQ(owner.FindComponent(gone), nullptr) << gone.toStdString();
      }
    }
  };
  for (int step = 0; step < 6000; ++step) {
    // Of ten values, 0 to 4 create, 5 changes case, 6 renames, 7 and 8 free, and 9 moves to the
    // other owner if it can.
    const unsigned op = next(10);
    if (op < 5 || live.empty()) {  // a new one, named or not
      auto* c = new TComponent(&owner);
      live.push_back(c);
      const QString name = QStringLiteral("C%1").arg(next(4000));
      // When the name is taken, the component stays in live without one, so later steps also
      // rename, free and move unnamed components.
      if (!model.count(name.toLower())) {
        c->SetName(name);
        model[name.toLower()] = c;
      }
    } else {
      const size_t i = next(unsigned(live.size()));
      TComponent* c = live[i];
      const QString before = c->Name().toLower();
      if (op < 7) {  // renamed, maybe to a change of case of its own name
        const QString name = op == 5 ? c->Name().toUpper() : QStringLiteral("c%1").arg(next(4000));
        // Skips an unnamed component whose case was to change, and a name held by another
        // component, which SetName would refuse. Its own name passes.
        if (name.isEmpty() || (model.count(name.toLower()) && model[name.toLower()] != c)) continue;
        c->SetName(name);
        // The old key goes before the new one is set: for a change from "c12" to "C12" both fold
        // to "c12", and the other order would erase the entry just written.
        model.erase(before);
        model[name.toLower()] = c;
      } else {  // freed, or given to another owner
        model.erase(before);
        live.erase(live.begin() + std::ptrdiff_t(i));
        // The other owner refuses a name it already has, so such a component is freed instead.
        // Either way it has left the first owner, as the model says.
        if (op == 9 && !elsewhere.FindComponent(c->Name())) elsewhere.InsertComponent(c);
        else delete c;
      }
    }
    // A check walks the whole model, so it runs at every 500th step and at the last nine, 5991 to
    // 5999.
    if (step % 500 == 0 || step > 5990) check(step);
  }
  // Guards the test itself: with few names left, the lookups above would prove little.
  EXPECT_GT(model.size(), 1000u);
}

TEST(Components, DesigningStateReachesOwnedComponents) {
  TComponent owner(nullptr);
  auto* c = new TComponent(&owner);
  owner.SetDesigning(true);
  EXPECT_TRUE(c->ComponentState().Contains(csDesigning));
  // The state is also taken on by a component inserted after it was set.
  auto* later = new TComponent(&owner);
  EXPECT_TRUE(later->ComponentState().Contains(csDesigning));
}

TEST(ClassRegistry, FindsRegisteredClassesAndCreatesThemWithAnOwner) {
  RegisterClass(ClassOf<TWatcher>());
  RegisterClass(ClassOf<TWatcher>());  // twice is harmless
  EXPECT_EQ(GetClass(QStringLiteral("twatcher")), ClassOf<TWatcher>());
  EXPECT_EQ(FindClass(QStringLiteral("TWatcher")), ClassOf<TWatcher>());
  // GetClass answers nullptr for an unknown name, where FindClass throws.
  EXPECT_EQ(GetClass(QStringLiteral("TNope")), nullptr);
  try {
    FindClass(QStringLiteral("TNope"));
    FAIL();
  } catch (const EClassNotFound& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Class TNope not found"));
  }
  TComponent owner(nullptr);
  TComponent* c = CreateComponent(FindClass(QStringLiteral("TWatcher")), &owner);
  EXPECT_EQ(c->ClassName(), QStringLiteral("TWatcher"));
  EXPECT_EQ(c->Owner(), &owner);
  EXPECT_TRUE(InheritsFrom(c->metaObject(), ClassOf<TComponent>()));
  // One call removes the class although it was registered twice, so registrations are not counted.
  // It also leaves the registry without this test's class.
  UnRegisterClass(ClassOf<TWatcher>());
  EXPECT_EQ(GetClass(QStringLiteral("TWatcher")), nullptr);
}

TEST(Events, BoundByNameTheHandlerSeesAndChangesVarParameters) {
  TWatcher w(nullptr);
  TEvent<TObject*, bool&> ev;
  EXPECT_FALSE(ev);
  ev.Bind(TMethod{&w, "Handler"});
  EXPECT_TRUE(ev);
  bool answer = true;
  ev(&w, answer);
  EXPECT_FALSE(answer);
  EXPECT_EQ(w.LastSender, &w);
  EXPECT_TRUE(tk::HasMethod(&w, "Handler", 2));
  // The number of parameters counts too: Handler takes two, so asking for one finds nothing.
  EXPECT_FALSE(tk::HasMethod(&w, "Handler", 1));
  // Binding an unknown name is not refused; the error comes when the event is called.
  ev.Bind(TMethod{&w, "Nope"});
  EXPECT_THROW(ev(&w, answer), EInvalidOperation);
}

TEST(Colors, IdentifiersAndSystemColours) {
  String s;
  EXPECT_TRUE(ColorToIdent(clBtnFace, s));
  EXPECT_EQ(s, QStringLiteral("clBtnFace"));
  EXPECT_TRUE(ColorToIdent(0x808080, s));
  EXPECT_EQ(s, QStringLiteral("clGray"));
  EXPECT_FALSE(ColorToIdent(0x123456, s));
  std::int32_t c = 0;
  EXPECT_TRUE(IdentToColor(QStringLiteral("CLRED"), c));
  EXPECT_EQ(c, clRed);
  // A system colour has the top bit set and its index in the low byte: 0x0F is 15, the index the
  // hook below answers for. The cast is needed because the signed value is negative.
  EXPECT_EQ(std::uint32_t(clBtnFace), 0x8000000Fu);
  EXPECT_EQ(ColorToRGB(clRed), 0x0000FF);
  SetSysColorHook([](int index) { return index == 15 ? 0x112233 : 0; });
  EXPECT_EQ(ColorToRGB(clBtnFace), 0x112233);
  // The hook outlasts the test unless it is taken out, and would change the colours seen by later
  // ones.
  SetSysColorHook(nullptr);
  EXPECT_EQ(ColorToRGB(clBtnFace), DefaultSysColor(15));
  EXPECT_EQ(StringToColor(QStringLiteral("$00FF00")), clLime);
  EXPECT_THROW(StringToColor(QStringLiteral("clNoSuch")), EConvertError);
}

}  // namespace

#include "ComponentsTest.moc"
