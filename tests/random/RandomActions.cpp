// The random-action test: a seeded run of user actions on a designer, sent
// through the top-level window like a user's input, with the design checked
// after every step.
//
//   random_actions                      the fixed seeds, then the kept cases
//   random_actions --seed S [--steps N] one seed (--trace prints each action)
//   random_actions --explore SECONDS    fresh seeds until the time is up
//   --disable a,b / --enable a,b        actions off or on (see --list)
//   --cases FILE                        kept cases: lines "seed steps [actions off]"
//
// Checks after each step: saving, loading (into a second designer) and saving
// again give the same bytes; component names are unique; the selection holds
// only live controls on the base. The action deleteundo checks that deleting
// the selection and undoing gives back the same controls; undoredo, that
// undoing the newest step and redoing it does. A sanitizer build
// stops at the first report of its own.
#include <QByteArray>
#include <QFile>
#include <QStringList>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "support/DesignFixture.h"
#include "toolkit/controls/Clipbrd.h"
#include "toolkit/controls/ExtCtrls.h"
#include "toolkit/platform/KeyCodes.h"
#include "toolkit/core/ObjectText.h"
#include "toolkit/controls/StdCtrls.h"

using namespace testsupport;

namespace {

// Every class the designer registers for streams; the ones that are not
// controls are refused by insertion.
const char* const InsertClasses[] = {"TLabel",         "TEdit",
                                     "TMemo",          "TButton",
                                     "TCheckBox",      "TRadioButton",
                                     "TListBox",       "TComboBox",
                                     "TScrollBar",     "TGroupBox",
                                     "TRadioGroup",    "TPanel",
                                     "TBitBtn",        "TSpeedButton",
                                     "TTabSet",        "TNotebook",
                                     "TMaskEdit",      "TOutline",
                                     "TStringGrid",    "TDrawGrid",
                                     "TImage",         "TShape",
                                     "TBevel",         "THeader",
                                     "TScrollBox",     "TPaintBox",
                                     "TFileListBox",   "TDirectoryListBox",
                                     "TDriveComboBox", "TFilterComboBox",
                                     "TMediaPlayer",   "TTimer",
                                     "TOpenDialog",    "TSaveDialog",
                                     "TFontDialog",    "TColorDialog",
                                     "TPrintDialog",   "TPrinterSetupDialog",
                                     "TFindDialog",    "TReplaceDialog",
                                     "TPlanora"};

// The actions and whether the committed configuration runs them. Those off
// hit faults not mended yet; switch each on as its mend lands.
struct TActionInfo {
  const char* Name;
  int Weight;
  bool On;
};
std::vector<TActionInfo> Actions = {
    {"insert", 8, true},
    {"click", 8, true},
    {"shiftclick", 5, true},
    {"band", 4, true},
    {"drag", 6, true},
    {"handle", 6, true},
    {"nudge", 6, true},
    {"cut", 2, true},
    {"copy", 3, true},
    {"paste", 4, true},
    {"delete", 2, true},
    {"undo", 4, true},
    {"align", 2, true},
    {"front", 2, true},
    {"back", 2, true},
    {"save", 2, true},
    {"load", 2, true},
    {"clear", 1, true},
    {"editmode", 2, true},
    {"grid", 2, true},
    {"selectall", 2, true},
    {"escape", 2, true},
    {"deleteundo", 3, true},
    {"middrag", 4, true},
    {"badload", 1, true},
    {"badpaste", 1, true},
    {"redo", 3, true},
    {"arrange", 3, true},
    {"undoredo", 2, true},
    // Not actions of their own but parts of others: inserting a notebook;
    // inserting the two drop-down lists of files; labels placed sizing
    // themselves to their text; edit mode switched off in a drag.
    {"notebook", 0, true},
    {"dropdowns", 0, true},
    {"autosizelabels", 0, true},
    {"editmodemiddrag", 0, true},
};

// Checks that can be switched off like actions. stacking: delete and undo
// keep the stacking order of the controls.
std::vector<TActionInfo> Checks = {{"stacking", 0, true}};

bool CheckOn(const std::string& Name) {
  for (const auto& C : Checks)
    if (Name == C.Name) return C.On;
  return false;
}

bool ActionOn(const std::string& Name) {
  for (const auto& A : Actions)
    if (Name == A.Name) return A.On;
  return false;
}

bool SetActions(const std::string& List, bool On) {
  size_t From = 0;
  while (From <= List.size()) {
    const size_t To = std::min(List.find(',', From), List.size());
    const std::string Name = List.substr(From, To - From);
    bool Found = Name.empty();
    for (auto* List : {&Actions, &Checks})
      for (auto& A : *List)
        if (Name == A.Name) A.On = On, Found = true;
    if (!Found) {
      std::fprintf(stderr, "unknown action %s\n", Name.c_str());
      return false;
    }
    From = To + 1;
  }
  return true;
}

struct TFailure {
  std::string What;
};

class TRun {
 public:
  TRun(unsigned Seed, bool Trace) : FRandom(Seed), FTrace(Trace) {
    FBoard = std::make_unique<TDesignBoard>();
    Application->OnException = [this](TObject*, const Exception& E) {
      ++FReported;
      if (FTrace) std::printf("    reported: %s\n", E.Message().toStdString().c_str());
    };
    Planora()->OnInsertQuery = [this](TObject*, TControl*, TControlClass& Class) {
      Class = FInsertClass;
      FInsertClass = nullptr;
    };
    Planora()->AfterInsert = [](TObject*, TControl* Control) {
      if (auto* Label = dynamic_cast<TLabel*>(Control); Label && !ActionOn("autosizelabels")) Label->SetAutoSize(false);
    };
    // A second, hidden designer that reads the saved design back.
    FMirrorForm = new TForm(Application);
    FMirrorBase = new TPanel(FMirrorForm);
    FMirrorBase->SetName(FBoard->Base()->Name());
    FMirrorBase->SetParent(FMirrorForm);
    FMirror = new TPlanora(FMirrorForm);
    FMirror->SetBaseControl(FMirrorBase);
    // Something to start from.
    FBoard->AddButton(Base(), 20, 20, 60, 24);
    FBoard->AddPanel(Base(), 120, 40, 160, 120);
    Check("start");
  }
  ~TRun() {
    Application->OnException = {};
    delete FMirrorForm;
    FBoard.reset();
  }

  void Step(int Index) {
    const std::string Name = Pick();
    if (FTrace) std::printf("  %d %s\n", Index, Name.c_str());
    Do(Name);
    ProcessEvents();
    Check(Name);
  }
  int Reported() const { return FReported; }

 private:
  TPlanora* Planora() const { return FBoard->Planora(); }
  TPanel* Base() const { return FBoard->Base(); }
  TForm* Form() const { return FBoard->Form(); }

  int Int(int Low, int High) { return std::uniform_int_distribution<int>(Low, High)(FRandom); }
  bool Chance(int Percent) { return Int(1, 100) <= Percent; }
  template <class T>
  const T& OneOf(const std::vector<T>& V) {
    return V[size_t(Int(0, int(V.size()) - 1))];
  }

  std::string Pick() {
    int Total = 0;
    for (const auto& A : Actions)
      if (A.On) Total += A.Weight;
    int R = Int(1, Total);
    for (const auto& A : Actions)
      if (A.On && (R -= A.Weight) <= 0) return A.Name;
    return "click";
  }

  // The controls on the base, parents before children, handles left out.
  std::vector<TControl*> Designed() const {
    std::vector<TControl*> Out;
    std::function<void(TWinControl*)> Walk = [&](TWinControl* W) {
      for (TControl* C : W->ControlList()) {
        if (TPlanora::IsGrabHandle(C)) continue;
        Out.push_back(C);
        if (auto* Inner = dynamic_cast<TWinControl*>(C)) Walk(Inner);
      }
    };
    Walk(Base());
    return Out;
  }

  // A screen point on a random control (or the base), inside it or near its edge.
  TPoint SomePoint(TControl** On = nullptr) {
    std::vector<TControl*> All = Designed();
    TControl* C = All.empty() || Chance(25) ? static_cast<TControl*>(Base()) : OneOf(All);
    if (On) *On = C;
    const int W = std::max(1, C->Width()), H = std::max(1, C->Height());
    const int X = Chance(20) ? OneOf(std::vector<int>{0, 1, W - 2, W - 1}) : Int(0, W - 1);
    const int Y = Chance(20) ? OneOf(std::vector<int>{0, 1, H - 2, H - 1}) : Int(0, H - 1);
    return C->ClientToScreen(Point(X, Y));
  }
  TPoint Near(const TPoint& P, int Reach) { return Point(P.X + Int(-Reach, Reach), P.Y + Int(-Reach, Reach)); }
  TShiftState SomeShift() {
    TShiftState S;
    if (Chance(30)) S.Include(ssShift);
    if (Chance(10)) S.Include(ssCtrl);
    return S;
  }

  // Press, a few moves, release; Middle (when set) runs before the last move.
  void DragFrom(const TPoint& From, TShiftState Shift, const std::function<void()>& Middle = {}) {
    MouseMove(From, Shift);
    MouseDown(From, mbLeft, Shift);
    TPoint P = From;
    const int Moves = Int(1, 4);
    for (int I = 0; I < Moves; ++I) {
      P = Near(P, 40);
      MouseMove(P, Shift);
    }
    if (Middle) {
      Middle();
      P = Near(P, 20);
      MouseMove(P, Shift);
    }
    MouseUp(P, mbLeft, Shift);
  }

  QByteArray Save(TPlanora* Designer) {
    TMemoryStream M;
    Designer->SaveBCToStream(&M);
    return M.Bytes();
  }
  void Load(TPlanora* Designer, const QByteArray& Bytes) {
    TMemoryStream M;
    M.WriteBuffer(Bytes.constData(), Bytes.size());
    M.SetPosition(0);
    Designer->LoadBCFromStream(&M);
  }

  // Runs a call of the host; an error it raises must leave the design as it was.
  void Call(const char* What, const std::function<void()>& F, bool Unchanged = false) {
    const QByteArray Before = Unchanged ? Save(Planora()) : QByteArray();
    try {
      F();
    } catch (const Exception& E) {
      if (FTrace) std::printf("    %s raised: %s\n", What, E.Message().toStdString().c_str());
      if (Unchanged && Save(Planora()) != Before) throw TFailure{std::string(What) + " failed and changed the design"};
    }
  }

  void Key(Word K, TShiftState S = {}) { KeyPress(K, S); }
  TShiftState Ctrl() { return TShiftState{ssCtrl}; }

  void Do(const std::string& A) {
    if (A == "insert") {
      const String Name = QString::fromLatin1(InsertClasses[Int(0, int(std::size(InsertClasses)) - 1)]);
      if ((Name == "TNotebook" && !ActionOn("notebook")) ||
          ((Name == "TDriveComboBox" || Name == "TFilterComboBox") && !ActionOn("dropdowns")))
        return;
      FInsertClass = GetClass(Name);
      if (Chance(15)) {
        Key(VK_INSERT, Ctrl());
      } else {
        const TPoint P = SomePoint();
        MouseMove(P);
        Click(P);
      }
      FInsertClass = nullptr;
    } else if (A == "click") {
      const TPoint P = SomePoint();
      MouseMove(P);
      Click(P);
    } else if (A == "shiftclick") {
      const TPoint P = SomePoint();
      MouseMove(P, {ssShift});
      Click(P, mbLeft, {ssShift});
    } else if (A == "band") {
      // From the base's own surface, or from inside a container.
      DragFrom(SomePoint(), Chance(30) ? TShiftState{ssShift} : TShiftState{});
    } else if (A == "drag") {
      DragFrom(SomePoint(), SomeShift());
    } else if (A == "handle") {
      DragHandle({});
    } else if (A == "nudge") {
      const Word Keys[] = {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN};
      const int Times = Int(1, 3);
      const TShiftState S = Chance(50) ? TShiftState{ssCtrl} : TShiftState{ssShift};
      const Word K = Keys[Int(0, 3)];
      for (int I = 0; I < Times; ++I) Key(K, S);
    } else if (A == "cut") {
      if (Chance(50)) Key('X', Ctrl());
      else
        Call("cut", [&] {
          Planora()->CopyToClipboard();
          Planora()->DeleteSelection();
        });
    } else if (A == "copy") {
      if (Chance(50)) Key('C', Ctrl());
      else Call("copy", [&] { Planora()->CopyToClipboard(); });
    } else if (A == "paste") {
      if (Chance(50)) Key('V', Ctrl());
      else
        Call(
            "paste", [&] { Planora()->PasteFromClipboard(); }, true);
    } else if (A == "delete") {
      if (Chance(50)) Key(VK_DELETE, Ctrl());
      else Call("delete", [&] { Planora()->DeleteSelection(); });
    } else if (A == "undo") {
      if (Chance(50)) Key('Z', Ctrl());
      else Call("undo", [&] { Planora()->Undo(); });
    } else if (A == "redo") {
      Planora()->KeySupportOptions->FRedo = ksoCtrl;
      switch (Int(0, 2)) {
        case 0: Key('Y', Ctrl()); break;
        case 1: Key('Z', Ctrl() + TShiftState{ssShift}); break;
        default: Call("redo", [&] { Planora()->Redo(); });
      }
    } else if (A == "arrange") {
      const TAlignCommand Command = TAlignCommand(Int(acLefts, acCenterVertically));
      Call("arrange", [&] { Planora()->AlignSelection(Command); });
    } else if (A == "undoredo") {
      UndoRedo();
    } else if (A == "align") {
      Call("align", [&] { Planora()->AlignToGrid(); });
    } else if (A == "front") {
      Call("front", [&] { Planora()->BringToFront(); });
    } else if (A == "back") {
      Call("back", [&] { Planora()->SendToBack(); });
    } else if (A == "save") {
      FSaved.push_back(Save(Planora()));
      if (FSaved.size() > 4) FSaved.erase(FSaved.begin());
    } else if (A == "load") {
      if (FSaved.empty()) FSaved.push_back(Save(Planora()));
      const QByteArray Bytes = OneOf(FSaved);
      Call(
          "load", [&] { Load(Planora(), Bytes); }, true);
    } else if (A == "badload") {
      // A design cut short, or with a byte changed: refused, nothing lost.
      QByteArray Bytes = Save(Planora());
      if (Chance(50)) Bytes.truncate(Int(0, int(Bytes.size()) - 1));
      else Bytes[Int(0, int(Bytes.size()) - 1)] = char(Int(0, 255));
      Call(
          "damaged load", [&] { Load(Planora(), Bytes); }, true);
    } else if (A == "badpaste") {
      String Text = Clipboard()->AsText();
      if (Text.isEmpty()) Text = QStringLiteral("object Button9: TButton\r\nend\r\n");
      if (Chance(50)) Text.truncate(Int(0, int(Text.size())));
      else Text[Int(0, int(Text.size()) - 1)] = QChar(Int(32, 126));
      Clipboard()->SetAsText(Text);
      Call(
          "damaged paste", [&] { Planora()->PasteFromClipboard(); }, true);
    } else if (A == "clear") {
      Call("clear", [&] { Planora()->ClearBaseControl(); });
    } else if (A == "editmode") {
      // Off for one action that needs no mouse, then on again.
      Call("edit mode", [&] { Planora()->SetEditMode(false); });
      Keyless(false);
      Call("edit mode", [&] { Planora()->SetEditMode(true); });
    } else if (A == "grid") {
      Planora()->GridX = Int(1, 24);
      Planora()->GridY = Int(1, 24);
      if (Chance(30)) Planora()->Options.Exclude(planoraSnapToGrid);
      else Planora()->Options.Include(planoraSnapToGrid);
      if (Chance(50)) Planora()->Options.Include(planoraUndoNudgesAndZOrder);
      else Planora()->Options.Exclude(planoraUndoNudgesAndZOrder);
    } else if (A == "selectall") {
      if (Chance(50)) Key('A', Ctrl());
      else Planora()->SelectAll();
    } else if (A == "escape") {
      Key(VK_ESCAPE);
    } else if (A == "deleteundo") {
      DeleteUndo();
    } else if (A == "middrag") {
      const auto Middle = [&] { Keyless(true); };
      if (Chance(40)) DragHandle(Middle);
      else DragFrom(SomePoint(), SomeShift(), Middle);
    }
  }

  // An action without the mouse: a key or a call of the host.
  void Keyless(bool InDrag) {
    switch (Int(0, 12)) {
      case 0: Key(VK_ESCAPE); break;
      case 1: Key(VK_DELETE, Ctrl()); break;
      case 2: Key('Z', Ctrl()); break;
      case 3: Key('V', Ctrl()); break;
      case 4: Key('A', Ctrl()); break;
      case 5: Key(VK_RIGHT, Ctrl()); break;
      case 6: Key(VK_DOWN, {ssShift}); break;
      case 7: Call("align", [&] { Planora()->AlignToGrid(); }); break;
      case 8: Call("undo", [&] { Planora()->Undo(); }); break;
      case 9: Call("front", [&] { Planora()->BringToFront(); }); break;
      case 10:
        Call("clear", [&] {
          if (ActionOn("clear")) Planora()->ClearBaseControl();
        });
        break;
      case 11:
        Call("load", [&] {
          if (ActionOn("load") && !FSaved.empty()) Load(Planora(), OneOf(FSaved));
        });
        break;
      case 12:
        if (ActionOn(InDrag ? "editmodemiddrag" : "editmode"))
          Call("edit mode", [&] { Planora()->SetEditMode(!Planora()->EditMode()); });
        break;
    }
  }

  void DragHandle(const std::function<void()>& Middle) {
    if (Planora()->Selection.size() != 1 || !Planora()->HandlesCreated) {
      DragFrom(SomePoint(), {}, Middle);
      return;
    }
    TGrabHandle* H = Planora()->GrabHandles[size_t(Int(0, 7))];
    if (!H || !H->Parent()) return;
    DragFrom(H->ClientToScreen(Point(Int(0, std::max(0, H->Width() - 1)), Int(0, std::max(0, H->Height() - 1)))),
             SomeShift(), Middle);
  }

  // Names, classes, bounds and parents of everything on the base, one line
  // each; in stacking order (parents before children), else sorted.
  std::string Describe(bool Stacking) const {
    std::vector<std::string> Lines;
    for (TControl* C : Designed()) {
      const TRect R = C->BoundsRect();
      Lines.push_back((C->Name() + ":" + C->ClassName() + ":" + (C->Parent() ? C->Parent()->Name() : String("-")) +
                       String(":%1,%2,%3,%4\n").arg(R.Left).arg(R.Top).arg(R.Width()).arg(R.Height()))
                          .toStdString());
    }
    if (!Stacking) std::sort(Lines.begin(), Lines.end());
    std::string S;
    for (const std::string& L : Lines) S += L;
    return S;
  }

  // Undo, then redo: the controls are as they were before the undo.
  void UndoRedo() {
    if (Planora()->GetUndoKind() == ukNone) return;
    const bool Stacking = CheckOn("stacking");
    const std::string Before = Describe(Stacking);
    Call("undo", [&] { Planora()->Undo(); });
    ProcessEvents();
    if (!Planora()->CanRedo()) return;  // the step failed and was dropped
    Call("redo", [&] { Planora()->Redo(); });
    ProcessEvents();
    const std::string After = Describe(Stacking);
    if (After != Before)
      throw TFailure{"undo and redo changed the controls:\n--- before\n" + Before + "--- after\n" + After};
  }

  void DeleteUndo() {
    if (Planora()->Selection.empty()) return;
    const bool Stacking = CheckOn("stacking");
    const std::string Before = Describe(Stacking);
    Planora()->DeleteSelection();
    ProcessEvents();
    Planora()->Undo();
    ProcessEvents();
    const std::string After = Describe(Stacking);
    if (After != Before)
      throw TFailure{"delete and undo changed the controls:\n--- before\n" + Before + "--- after\n" + After};
  }

  // The first lines in which two designs differ, as object text.
  static std::string Difference(const QByteArray& A, const QByteArray& B) {
    const auto Text = [](const QByteArray& Bytes) {
      TMemoryStream In, Out;
      In.WriteBuffer(Bytes.constData(), Bytes.size());
      In.SetPosition(0);
      try {
        while (In.Position() < In.Size() - 1) ObjectBinaryToText(&In, &Out);
      } catch (const Exception&) {
      }
      return QString::fromUtf8(Out.Bytes()).split(QStringLiteral("\r\n"));
    };
    const QStringList L = Text(A), R = Text(B);
    std::string S;
    for (int I = 0, Shown = 0; I < std::max(L.size(), R.size()) && Shown < 6; ++I) {
      const QString X = I < L.size() ? L[I] : QString(), Y = I < R.size() ? R[I] : QString();
      if (X == Y) continue;
      S += "  line " + std::to_string(I + 1) + ": " + X.toStdString() + "  |  " + Y.toStdString() + "\n";
      ++Shown;
    }
    return S;
  }

  void Check(const std::string& After) {
    // Names unique in the owner.
    std::set<String> Names;
    for (TComponent* C : Form()->ComponentList()) {
      if (C->Name().isEmpty()) continue;
      if (!Names.insert(C->Name().toUpper()).second)
        throw TFailure{"after " + After + ": two components named " + C->Name().toStdString()};
    }
    // The selection: live controls on the base, each once (compared as
    // pointers, never read).
    const std::vector<TControl*> Live = Designed();
    const std::set<TControl*> LiveSet(Live.begin(), Live.end());
    std::set<TControl*> Seen;
    for (TControl* C : Planora()->Selection) {
      if (!LiveSet.count(C)) throw TFailure{"after " + After + ": the selection holds a control not on the base"};
      if (!Seen.insert(C).second) throw TFailure{"after " + After + ": a control is selected twice"};
    }
    // Save, load into the mirror, save: the same bytes.
    const QByteArray First = Save(Planora());
    try {
      Load(FMirror, First);
    } catch (const Exception& E) {
      throw TFailure{"after " + After + ": the saved design does not load: " + E.Message().toStdString()};
    }
    const QByteArray Second = Save(FMirror);
    if (First != Second)
      throw TFailure{"after " + After + ": save, load and save give other bytes:\n" + Difference(First, Second)};
  }

  std::mt19937 FRandom;
  bool FTrace;
  std::unique_ptr<TDesignBoard> FBoard;
  TForm* FMirrorForm = nullptr;
  TPanel* FMirrorBase = nullptr;
  TPlanora* FMirror = nullptr;
  TControlClass FInsertClass = nullptr;
  std::vector<QByteArray> FSaved;
  int FReported = 0;
};

// One seed: true when every step passed.
bool RunSeed(unsigned Seed, int Steps, bool Trace) {
  std::fprintf(stderr, "seed %u, %d steps\n", Seed, Steps);
  std::fflush(stderr);
  int Step = 0;
  try {
    TRun Run(Seed, Trace);
    for (; Step < Steps; ++Step) Run.Step(Step);
    std::printf("seed %u: %d steps passed (%d errors reported to the user)\n", Seed, Steps, Run.Reported());
    return true;
  } catch (const TFailure& F) {
    std::printf("seed %u FAILED at step %d: %s\n", Seed, Step, F.What.c_str());
  } catch (const Exception& E) {
    std::printf("seed %u FAILED at step %d: uncaught %s\n", Seed, Step, E.Message().toStdString().c_str());
  }
  std::printf("  repeat with: random_actions --seed %u --steps %d --trace\n", Seed, Step + 1);
  return false;
}

struct TCase {
  unsigned Seed;
  int Steps;
  std::string Off;
};

std::vector<TCase> ReadCases(const QString& FileName) {
  std::vector<TCase> Cases;
  QFile F(FileName);
  if (!F.open(QIODevice::ReadOnly | QIODevice::Text)) return Cases;
  while (!F.atEnd()) {
    const QString Line = QString::fromUtf8(F.readLine()).trimmed();
    if (Line.isEmpty() || Line.startsWith('#')) continue;
    const QStringList Parts = Line.split(' ', Qt::SkipEmptyParts);
    if (Parts.size() < 2) continue;
    Cases.push_back({Parts[0].toUInt(), Parts[1].toInt(), Parts.size() > 2 ? Parts[2].toStdString() : std::string()});
  }
  return Cases;
}

}  // namespace

int main(int argc, char** argv) {
  // Each line out at once: a crash must not swallow the trace before it.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  EnsureApplication();
  long long Seed = -1;
  int Steps = 500;
  int Explore = 0;
  bool Trace = false;
  QString CasesFile;
  for (int I = 1; I < argc; ++I) {
    const std::string A = argv[I];
    const bool HasValue = I + 1 < argc;
    if (A == "--seed" && HasValue) Seed = std::atoll(argv[++I]);
    else if (A == "--steps" && HasValue) Steps = std::atoi(argv[++I]);
    else if (A == "--explore" && HasValue) Explore = std::atoi(argv[++I]);
    else if (A == "--cases" && HasValue) CasesFile = QString::fromLocal8Bit(argv[++I]);
    else if (A == "--disable" && HasValue) {
      if (!SetActions(argv[++I], false)) return 2;
    } else if (A == "--enable" && HasValue) {
      if (!SetActions(argv[++I], true)) return 2;
    } else if (A == "--trace") Trace = true;
    else if (A == "--list") {
      for (const auto& Act : Actions) std::printf("%-12s %s\n", Act.Name, Act.On ? "on" : "off");
      for (const auto& C : Checks) std::printf("%-12s %s (check)\n", C.Name, C.On ? "on" : "off");
      return 0;
    } else {
      std::fprintf(stderr,
                   "usage: random_actions [--seed S] [--steps N] [--explore SECONDS] [--trace]\n"
                   "       [--cases FILE] [--disable a,b] [--enable a,b] [--list]\n");
      return 2;
    }
  }
  if (Seed >= 0) return RunSeed(unsigned(Seed), Steps, Trace) ? 0 : 1;
  if (Explore > 0) {
    const auto End = std::chrono::steady_clock::now() + std::chrono::seconds(Explore);
    std::random_device Fresh;
    while (std::chrono::steady_clock::now() < End)
      if (!RunSeed(Fresh(), Steps, Trace)) return 1;
    return 0;
  }
  // The fixed seeds, then the kept cases, each with its own actions.
  bool Ok = true;
  const std::vector<TActionInfo> Configured = Actions, ConfiguredChecks = Checks;
  for (unsigned S = 1; S <= 6; ++S) Ok = RunSeed(S, Steps, Trace) && Ok;
  for (const TCase& C : ReadCases(CasesFile)) {
    Actions = Configured;
    Checks = ConfiguredChecks;
    if (!C.Off.empty() && !SetActions(C.Off, false)) return 2;
    Ok = RunSeed(C.Seed, C.Steps, Trace) && Ok;
  }
  return Ok ? 0 : 1;
}
