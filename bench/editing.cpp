// Saving and loading a design of 10,000 controls (labels, shapes, nested
// panels), an undo snapshot of 1,000 selected controls and its undo, and a
// paste of 5 MB of object text. Each is set against a peer measured in the
// same run: the toolkit's own writer, reader and text converter doing the
// bare work on the same data (for the load: emptying the base and reading
// straight into it, which a damaged file would leave half done). Peak memory is the process's peak resident
// set during the step.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "designer/Planora.h"
// The undo peer selects as the designer does inside, in one batch.
#include "designer/internal/Machinery.h"
#include "toolkit/controls/Clipbrd.h"
#include "toolkit/controls/ExtCtrls.h"
#include "toolkit/core/ObjectText.h"
#include "toolkit/controls/StdCtrls.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point Since) { return std::chrono::duration<double>(Clock::now() - Since).count(); }

// Resets the peak resident set (Linux), which bench::PeakMiB reads.
void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }
using bench::CountControls;
using bench::PeakMiB;

struct TStep {
  const char* Name;
  double Time;
  double Peer;
  double Peak;
};

void Print(const TStep& S) {
  std::printf("%-34s %10.3f %10.3f %8.2f %10.1f\n", S.Name, S.Time, S.Peer, S.Time / S.Peer, S.Peak);
}

int Serial = 0;
String Next(const char* Stem) { return QStringLiteral("%1%2").arg(QLatin1String(Stem)).arg(++Serial); }

TLabel* AddLabel(TForm* Form, TWinControl* Parent, int X, int Y) {
  auto* L = new TLabel(Form);
  L->SetName(Next("Label"));
  L->SetCaption(L->Name());
  L->SetBounds(X, Y, 40, 14);
  L->SetParent(Parent);
  return L;
}

TShape* AddShape(TForm* Form, TWinControl* Parent, int X, int Y) {
  auto* S = new TShape(Form);
  S->SetName(Next("Shape"));
  S->SetShape(stEllipse);
  S->SetBounds(X, Y, 12, 12);
  S->SetParent(Parent);
  return S;
}

TPanel* AddPanel(TForm* Form, TWinControl* Parent, int X, int Y, int W, int H) {
  auto* P = new TPanel(Form);
  P->SetName(Next("Panel"));
  P->SetBounds(X, Y, W, H);
  P->SetParent(Parent);
  return P;
}

// Panels, each with labels and shapes and an inner panel holding as many
// again: 400 panels of 25 or 100 panels of 100 make 10,000 controls.
void BuildDesign(TForm* Form, TWinControl* Base, int Panels) {
  const int Rest = 10000 / Panels - 2, Each = Rest / 4;
  for (int I = 0; I < Panels; ++I) {
    TPanel* P = AddPanel(Form, Base, (I % 20) * 50, (I / 20) * 40, 48, 38);
    for (int K = 0; K < Each; ++K) AddLabel(Form, P, 2, 2 + K % 20);
    for (int K = 0; K < Each; ++K) AddShape(Form, P, 4 + K % 20, 20);
    TPanel* Inner = AddPanel(Form, P, 24, 2, 22, 30);
    for (int K = 0; K < Each; ++K) AddLabel(Form, Inner, 1, 1 + K % 20);
    for (int K = 0; K < Rest - 3 * Each; ++K) AddShape(Form, Inner, 1 + K % 20, 16);
  }
}

struct TBoard {
  TForm* Form;
  TPanel* Base;
  TPlanora* Designer;
  TBoard() {
    Form = new TForm(Application);
    Form->SetBounds(20, 20, 1100, 900);
    Base = new TPanel(Form);
    Base->SetName("BasePanel");
    Base->SetBounds(0, 0, 1050, 850);
    Base->SetParent(Form);
    Designer = new TPlanora(Form);
    Designer->SetName("Planora1");
    Designer->SetBaseControl(Base);
    Designer->SetEditMode(true);
    Form->Show();
    Application->ProcessMessages();
  }
  ~TBoard() {
    delete Form;
    Application->ProcessMessages();
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  Application->Initialize(argc, argv);
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  std::printf("%-34s %10s %10s %8s %10s\n", "step", "time (s)", "peer (s)", "ratio", "peak (MiB)");

  TMemoryStream Design;
  {
    TBoard B;
    BuildDesign(B.Form, B.Base, 400);
    ResetPeak();
    auto T0 = Clock::now();
    B.Designer->SaveBCToStream(&Design);
    const double Save = Seconds(T0);
    const double SavePeak = PeakMiB();
    // Peer: the writer on the same controls, no designer in between.
    TMemoryStream Plain;
    T0 = Clock::now();
    {
      TWriter W(&Plain, 4096);
      W.WriteRootComponent(B.Base);
      W.SetRoot(B.Form);
      for (TControl* C : B.Base->ControlList())
        if (!TPlanora::IsGrabHandle(C)) {
          W.WriteSignature();
          W.WriteComponent(C);
        }
      W.WriteListEnd();
    }
    Print({"save 10,000 controls", Save, Seconds(T0), SavePeak});

    ResetPeak();
    Design.SetPosition(0);
    T0 = Clock::now();
    B.Designer->LoadBCFromStream(&Design);
    const double Load = Seconds(T0);
    const double LoadPeak = PeakMiB();
    if (CountControls(B.Base) != 10000) std::printf("load lost controls: %d\n", CountControls(B.Base));
    // Peer: the same load without its safety net, freeing the controls on
    // the base and reading the design straight into it.
    Design.SetPosition(0);
    T0 = Clock::now();
    for (TControl* C : std::vector<TControl*>(B.Base->ControlList()))
      if (!TPlanora::IsGrabHandle(C)) delete C;
    {
      TReader R(&Design, 4096);
      R.ReadRootComponent(B.Base);
      R.ReadComponents(B.Form, B.Base, nullptr);
    }
    Print({"load 10,000 controls", Load, Seconds(T0), LoadPeak});

    // Undo: a snapshot of 1,000 selected controls (the labels and shapes of
    // the first panels) and its undo, against writing and reading them.
    for (TControl* C : std::vector<TControl*>(B.Base->ControlList())) {
      auto* P = qobject_cast<TPanel*>(C);
      if (!P) continue;
      for (TControl* K : std::vector<TControl*>(P->ControlList()))
        if (B.Designer->GetControlCount() < 1000 && !qobject_cast<TPanel*>(K)) B.Designer->AddToSelection(K);
      if (B.Designer->GetControlCount() >= 1000) break;
    }
    ResetPeak();
    T0 = Clock::now();
    B.Designer->AddUndo(ukMove);
    const double Snap = Seconds(T0);
    T0 = Clock::now();
    B.Designer->Undo();
    const double UndoTime = Seconds(T0);
    const double UndoPeak = PeakMiB();
    TMemoryStream Records;
    T0 = Clock::now();
    {
      TWriter W(&Records, 4096);
      for (TControl* C : B.Designer->Selection) W.WriteRootComponent(C);
    }
    const double PeerWrite = Seconds(T0);
    Records.SetPosition(0);
    T0 = Clock::now();
    {
      // Reading the records back and selecting the controls again.
      const std::vector<TControl*> Selected = B.Designer->Selection;
      TReader R(&Records, 4096);
      B.Designer->SelectNone();
      TSelectBatch Batch(B.Designer);
      for (TControl* C : Selected) {
        R.ReadRootComponent(C);
        B.Designer->AddToSelection(C);
      }
    }
    const double PeerRead = Seconds(T0);
    Print({"undo snapshot of 1,000 controls", Snap, PeerWrite, UndoPeak});
    Print({"undo of 1,000 controls", UndoTime, PeerRead, UndoPeak});
  }

  {
    // 5 MB of object text: a copied design pasted several times over, so
    // that all but the first copy get new names (one grid step further).
    TBoard B;
    String Text;
    {
      TBoard Source;
      BuildDesign(Source.Form, Source.Base, 100);
      for (TControl* C : std::vector<TControl*>(Source.Base->ControlList())) Source.Designer->AddToSelection(C);
      Source.Designer->CopyToClipboard();
      const String Once = Clipboard()->AsText();
      const int Wanted = 5 * 1000 * 1000;
      while (Text.size() < Wanted) Text += Once;
      // Cut after a whole top-level block.
      Text = Text.left(Text.indexOf("\r\nend\r\nobject ", Wanted) + 7);
    }
    Clipboard()->SetTextBuf(Text);
    ResetPeak();
    auto T0 = Clock::now();
    B.Designer->PasteFromClipboard();
    const double Paste = Seconds(T0);
    const double PastePeak = PeakMiB();
    TBoard Other;
    T0 = Clock::now();
    {
      const QByteArray Utf8 = Text.toUtf8();
      TMemoryStream In, Bin;
      In.WriteBuffer(Utf8.constData(), Utf8.size());
      In.SetPosition(0);
      while (In.Position() < In.Size() - 1) ObjectTextToBinary(&In, &Bin);
      const char End = 0;
      Bin.WriteBuffer(&End, 1);
      Bin.SetPosition(0);
      TReader R(&Bin, 4096);
      // Fresh names without a search.
      R.OnSetName = [](TReader*, TComponent*, String& N) { N += QStringLiteral("_%1").arg(++Serial); };
      R.ReadComponents(Other.Form, Other.Base, nullptr);
    }
    char Name[64];
    std::snprintf(Name, sizeof Name, "paste %.1f MB (%d controls)", double(Text.toUtf8().size()) / 1e6,
                  CountControls(B.Base));
    Print({Name, Paste, Seconds(T0), PastePeak});
  }
  std::printf(
      "target: each ratio within 3 (load reads into scratch components first: a failed load changes nothing)\n");
  return 0;
}
