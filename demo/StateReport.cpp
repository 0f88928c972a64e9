/*
 * Polls the main form on a timer and mirrors its state into a file as key=value lines. Each tick
 * builds the whole text anew and compares it with the text last written, so the file is touched
 * only when something differs. Exceptions that reach the application pass through here too: their
 * message becomes part of the state before they are shown.
 */
#include "demo/StateReport.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "demo/MainUnit.h"

namespace {

String Flag(bool Value) { return Value ? QStringLiteral("1") : QStringLiteral("0"); }

// Left, top, width and height: the corner is the client origin, the size that of the whole
// control.
String ScreenRect(TControl* Control) {
  const TPoint P = Control->ClientOrigin();
  return QStringLiteral("%1,%2,%3,%4").arg(P.X).arg(P.Y).arg(Control->Width()).arg(Control->Height());
}

void DescribeControls(TPlanora* Designer, TWinControl* Container, int Depth, String& Out) {
  for (TControl* Control : Container->ControlList()) {
    // The designer's grab handles are no part of the design, so they and whatever lies on them are
    // left out.
    if (TPlanora::IsGrabHandle(Control)) continue;
    // For example "control=0 Button1 TButton 8 16 75 25 OK". The caption comes last, so spaces in
    // it shift no other field; a class without a Caption property leaves it empty.
    Out += QStringLiteral("control=%1 %2 %3 %4 %5 %6 %7 %8\n")
               .arg(Depth)
               .arg(Control->Name(), Control->ClassName())
               .arg(Control->Left())
               .arg(Control->Top())
               .arg(Control->Width())
               .arg(Control->Height())
               .arg(Control->metaObject()->indexOfProperty("Caption") >= 0 ? Control->Caption() : String());
    if (auto* Win = qobject_cast<TWinControl*>(Control)) DescribeControls(Designer, Win, Depth + 1, Out);
  }
}

}  // namespace

std::unique_ptr<TStateReport> TStateReport::FromEnvironment(TMainForm* Form) {
  const char* Name = std::getenv("PANELPAD_STATE_FILE");
  // A variable that is set but empty counts as unset.
  if (!Name || !*Name) return nullptr;
  return std::make_unique<TStateReport>(Form, String::fromLocal8Bit(Name));
}

TStateReport::TStateReport(TMainForm* Form, const String& FileName)
    : FForm(Form), FFileName(FileName), FTimer(std::make_unique<TTimer>(nullptr)) {
  Application->OnException = [this](TObject*, const Exception& E) {
    // Kept until the next exception replaces it. The tick comes before ShowException, so the file
    // already names the error by then.
    FLastError = E.Message();
    Tick();
    Application->ShowException(E);
  };
  FTimer->SetInterval(50);
  FTimer->OnTimer = [this](TObject*) { Tick(); };
  FTimer->SetEnabled(true);
}

// The handler captures this object and must not outlive it.
TStateReport::~TStateReport() { Application->OnException = nullptr; }

String TStateReport::Describe() const {
  TMainForm* F = FForm;
  // "none", or the chosen class without its T in lower case ("label").
  String Tool = QStringLiteral("none");
  if (TControlClass Class = F->ChosenClass()) Tool = ClassNameOf(Class).mid(1).toLower();
  String Selection;
  for (TControl* Control : F->Planora1->Selection) Selection += (Selection.isEmpty() ? "" : ",") + Control->Name();
  String Out;
  Out += QStringLiteral("tool=%1\n").arg(Tool);
  Out += QStringLiteral("file=%1\n").arg(F->FileName());
  Out += QStringLiteral("modified=%1\n").arg(Flag(F->Modified()));
  Out += QStringLiteral("undo=%1\n").arg(F->Undo1->Caption());
  Out += QStringLiteral("undoenabled=%1\n").arg(Flag(F->Undo1->Enabled()));
  Out += QStringLiteral("editmode=%1\n").arg(Flag(F->Planora1->EditMode()));
  Out += QStringLiteral("editmodechecked=%1\n").arg(Flag(F->Editmode1->Checked()));
  Out += QStringLiteral("selection=%1\n").arg(Selection);
  Out += QStringLiteral("error=%1\n").arg(FLastError);
  String Popup;
  if (TPopupMenu* Menu = F->Planora1->DesignPopup)
    for (int I = 0; I < Menu->Items()->Count(); ++I) Popup += (I ? "|" : "") + Menu->Items()->Items(I)->Caption();
  Out += QStringLiteral("popup=%1\n").arg(Popup);
  std::vector<TControl*> Placed = {F->BasePanel, F->BNone, F->NewTB,  F->OpenTB,
                                   F->SaveTB,    F->CutTB, F->CopyTB, F->PasteTB};
  Placed.insert(Placed.end(), F->ToolButtons().begin(), F->ToolButtons().end());
  for (TControl* Control : Placed) Out += QStringLiteral("rect.%1=%2\n").arg(Control->Name(), ScreenRect(Control));
  String Recent;
  for (const String& Name : F->RecentFiles()) Recent += (Recent.isEmpty() ? "" : "|") + Name;
  Out += QStringLiteral("recent=%1\n").arg(Recent);
  Out += QStringLiteral("status=%1\n").arg(F->StatusBar->Caption());
  Out += QStringLiteral("captionedit=%1\n").arg(F->CaptionControl() ? F->CaptionControl()->Name() : String());
  // The inspector's value cells of Name and Caption, on the screen, where shown.
  Out += QStringLiteral("inspectorfocus=%1\n").arg(Flag(F->Inspector->ContainsFocus()));
  Out += QStringLiteral("inspectorediting=%1\n").arg(Flag(F->Inspector->Editing()));
  for (const char* Path : {"Name", "Caption"}) {
    const TRect R = F->Inspector->CellRect(String::fromLatin1(Path), 1);
    // An empty rectangle means no cell to point at, so its line is missing altogether.
    if (R.Right <= R.Left) continue;
    const TPoint P = F->Inspector->ClientToScreen(Point(R.Left, R.Top));
    Out += QStringLiteral("cell.%1=%2,%3,%4,%5\n")
               .arg(QLatin1String(Path))
               .arg(P.X)
               .arg(P.Y)
               .arg(R.Width())
               .arg(R.Height());
  }
  // Depth 0 is what lies directly on the base panel; the panel itself appears only among the
  // rectangles.
  DescribeControls(F->Planora1, F->BasePanel, 0, Out);
  return Out;
}

// Written to a fresh file and renamed, so that a reader never sees half.
void TStateReport::Tick() {
  const String Text = Describe();
  // FWritten starts empty and the description never is, so the first tick always writes.
  if (Text == FWritten) return;
  const std::string Target = FFileName.toLocal8Bit().toStdString();
  const std::string Temp = Target + ".new";
  {
    // The inner block closes the stream, and so flushes it, before the rename.
    std::ofstream Out(Temp, std::ios::binary | std::ios::trunc);
    Out << Text.toUtf8().toStdString();
    if (!Out) return;
  }
  // FWritten changes only once the rename succeeds; after a failure the next tick tries again.
  if (std::rename(Temp.c_str(), Target.c_str()) == 0) FWritten = Text;
}
