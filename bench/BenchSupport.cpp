/*
 * Gives the benchmark programs their shared groundwork: timed runs and medians, tab-separated
 * result lines on stdout, a form with a base panel and an optional designer, generated designs,
 * synthetic mouse input and memory figures from /proc. A program calls StartApplication first,
 * builds a TBoard, fills it with BuildDesign, lets Settle drain the queue, then hands work to Time
 * and the medians to Row. Control names draw on one counter and mouse events on one clock, both
 * rising for the life of the process. RunChild and ChildValue are two ends of one protocol over
 * the child's stdout.
 */
#include "BenchSupport.h"

#include <QApplication>
#include <QCoreApplication>
#include <QProcess>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "designer/Planora.h"
#include "toolkit/controls/ExtCtrls.h"
#include "toolkit/controls/StdCtrls.h"

// The parameter list has to match the linked Qt's exactly, or the name does not resolve at link
// time.
QT_BEGIN_NAMESPACE
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow* window, const QPointF& local, const QPointF& global,
                                      Qt::MouseButtons state, Qt::MouseButton button, QEvent::Type type,
                                      Qt::KeyboardModifiers mods, int timestamp);
QT_END_NAMESPACE

namespace bench {

double Micros(Clock::time_point Start) {
  return std::chrono::duration<double, std::micro>(Clock::now() - Start).count();
}

// V is a copy, so sorting leaves the caller's samples in run order. An even count yields the upper
// middle value: 4, 1, 3, 2 sorts to 1, 2, 3, 4 and index 4 / 2 = 2 gives 3.
double Median(std::vector<double> V) {
  if (V.empty()) return 0;
  std::sort(V.begin(), V.end());
  return V[V.size() / 2];
}

std::vector<double> Time(int Runs, const std::function<void(int)>& Body, const std::function<void(int)>& Setup) {
  std::vector<double> T;
  T.reserve(size_t(Runs));
  for (int I = 0; I < Runs; ++I) {
    if (Setup) Setup(I);
    const auto Start = Clock::now();
    Body(I);
    // The elapsed time is taken before push_back stores it, so the bookkeeping stays out of the
    // sample.
    T.push_back(Micros(Start));
  }
  return T;
}

namespace {

std::string Figure(double V, const char* Unit) {
  char B[64];
  if (V <= 0) return "-";
  // Larger figures get fewer decimals: 250 prints as "250 us", 12.34 as "12.3 us" and 1.234 as
  // "1.23 us".
  std::snprintf(B, sizeof B, V >= 100 ? "%.0f %s" : V >= 10 ? "%.1f %s" : "%.2f %s", V, Unit);
  return B;
}

}  // namespace

void Row(const std::string& Work, double Ours, double Peer, const char* Unit, double Target, const std::string& Note) {
  char Ratio[32] = "-", Goal[32] = "-";
  const char* Met = "-";
  if (Peer > 0) std::snprintf(Ratio, sizeof Ratio, Ours / Peer < 0.01 ? "%.4f" : "%.3f", Ours / Peer);
  if (Target > 0) {
    std::snprintf(Goal, sizeof Goal, "< %g", Target);
    // The unrounded ratio is compared, and a row with a target but no peer figure counts as "NO".
    Met = Peer > 0 && Ours / Peer < Target ? "yes" : "NO";
  }
  std::printf("@row\t%s\t%s\t%s\t%s\t%s\t%s\t%s\n", Work.c_str(), Figure(Ours, Unit).c_str(),
              Figure(Peer, Unit).c_str(), Ratio, Goal, Met, Note.c_str());
  std::fflush(stdout);
}

void Note(const std::string& Text) {
  std::printf("@note\t%s\n", Text.c_str());
  std::fflush(stdout);
}

void StartApplication(int& argc, char** argv) {
  // Has to come before Initialize, since Qt chooses its platform plugin when the application
  // object is created.
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // As panelpad runs.
  Application->SetWakeOnce(true);
  Application->Initialize(argc, argv);
}

void Settle() {
  for (int I = 0; I < 3; ++I) {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    // processEvents called outside a running loop leaves deleteLater objects alone, so they are
    // flushed here; the next round takes up whatever their destruction posted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

TBoard::TBoard(bool WithDesigner) {
  Form = new TForm(Application);
  Form->SetName("BenchForm");
  Form->SetBounds(20, 20, 1010, 770);
  auto* Panel = new TPanel(Form);
  Panel->SetName("BasePanel");
  Panel->SetCaption(String());
  Panel->SetColor(clWhite);
  Panel->SetBounds(0, 0, 1000, 760);
  Panel->SetParent(Form);
  Base = Panel;
  if (WithDesigner) {
    Designer = new TPlanora(Form);
    Designer->SetName("Planora1");
    Designer->SetBaseControl(Base);
    Designer->SetEditMode(true);
  }
  Form->Show();
  // Activation can need several rounds of events. The cap of 50 keeps a platform that never
  // activates the window from hanging the benchmark.
  for (int I = 0; I < 50 && QApplication::activeWindow() != Form->Widget(); ++I) {
    Form->Widget()->activateWindow();
    Settle();
  }
  Settle();
}

TBoard::~TBoard() {
  delete Form;
  Settle();
}

namespace {

int Serial = 0;

template <class T>
T* Add(TComponent* Owner, TWinControl* Parent, const char* Stem, int X, int Y, int W, int H) {
  auto* C = new T(Owner);
  C->SetName(QStringLiteral("%1%2").arg(QLatin1String(Stem)).arg(++Serial));
  C->SetBounds(X, Y, W, H);
  C->SetParent(Parent);
  return C;
}

TLabel* AddLabel(TComponent* Owner, TWinControl* Parent, int X, int Y) {
  auto* L = Add<TLabel>(Owner, Parent, "Label", X, Y, 30, 10);
  L->SetAutoSize(false);
  L->SetCaption(L->Name());
  // Add set these bounds before auto-sizing was turned off; setting them again undoes any resizing
  // to the text.
  L->SetBounds(X, Y, 30, 10);
  return L;
}

}  // namespace

void BuildDesign(TComponent* Owner, TWinControl* Base, int Count) {
  const int Blocks = (Count + 9) / 10;
  // Blocks in a near-square grid over the base's client area.
  int Columns = 1;
  while (Columns * Columns * 4 < Blocks * 3) ++Columns;
  // For a Count of 1000 there are 100 blocks; the loop stops at 9 columns (9 * 9 * 4 = 324, the
  // first not below 300), which gives 108 / 9 = 12 rows. A client area of 1000 x 760 then makes
  // cells of 111 x 61.
  const int Rows = (Blocks + Columns - 1) / Columns;
  // A strip of 20 pixels along the bottom stays free for pressing on the base.
  const int W = std::max(8, Base->ClientWidth() / Columns);
  const int H = std::max(8, (Base->ClientHeight() - 20) / std::max(1, Rows));
  for (int B = 0; B < Blocks; ++B) {
    auto* P = Add<TPanel>(Owner, Base, "Panel", (B % Columns) * W, (B / Columns) * H, W - 1, H - 1);
    P->SetCaption(String());
    AddLabel(Owner, P, 2, 2);
    Add<TShape>(Owner, P, "Shape", W / 2, 2, 10, 10);
    Add<TButton>(Owner, P, "Button", 2, H / 3, W / 2, H / 4)->SetCaption("OK");
    Add<TEdit>(Owner, P, "Edit", W / 2, H / 3, W / 3, H / 4);
    AddLabel(Owner, P, 2, H - 12);
    Add<TShape>(Owner, P, "Shape", W / 3, H - 12, 8, 8);
    auto* Inner = Add<TPanel>(Owner, P, "Panel", W * 2 / 3, H * 2 / 3, W / 3 - 2, H / 3 - 2);
    Inner->SetCaption(String());
    AddLabel(Owner, Inner, 1, 1);
    Add<TShape>(Owner, Inner, "Shape", 2, 4, 6, 6);
  }
}

int CountControls(TWinControl* W) {
  int N = 0;
  for (TControl* C : W->ControlList()) {
    if (TPlanora::IsGrabHandle(C)) continue;
    ++N;
    if (auto* Child = qobject_cast<TWinControl*>(C)) N += CountControls(Child);
  }
  return N;
}

void SendHook(unsigned Message, unsigned Keys, const TPoint& P) {
  // Moves the cursor first, so that code asking for its position finds the same point that the
  // message carries.
  SetCursorPos(P.X, P.Y);
  TMsg Msg;
  TWinControl* Window = FindVCLWindow(P);
  Msg.hwnd = Window ? Window->Handle() : nullptr;
  Msg.message = Message;
  Msg.wParam = Keys;
  Msg.time = GetTickCount();
  Msg.pt = P;
  Application->DispatchHook(Msg);
}

namespace {

int gTime = 100000;

void SendMouse(TForm* Form, const TPoint& P, Qt::MouseButtons State, Qt::MouseButton Button, QEvent::Type Type) {
  // Form must have been shown already, as TBoard does: a widget has no window handle before its
  // native window exists.
  QWindow* W = Form->Widget()->windowHandle();
  const QPointF Global(P.X, P.Y);
  const QPointF Local = Global - QPointF(W->mapToGlobal(QPoint(0, 0)));
  // Far apart in time: no press becomes a double click.
  qt_handleMouseEvent(W, Local, Global, State, Button, Type, Qt::NoModifier, gTime += 1000);
}

}  // namespace

void MoveMouse(TForm* Form, const TPoint& P, bool LeftDown) {
  SendMouse(Form, P, LeftDown ? Qt::LeftButton : Qt::NoButton, Qt::NoButton, QEvent::MouseMove);
}

void PressMouse(TForm* Form, const TPoint& P) {
  SendMouse(Form, P, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress);
}

void ReleaseMouse(TForm* Form, const TPoint& P) {
  SendMouse(Form, P, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease);
}

namespace {

// Finds the line that starts with Key and converts its kB figure: "VmRSS: 20480 kB" gives 20, as
// stod skips the blanks and stops at the unit. Without such a line the answer is 0.
double StatusMiB(const char* Key) {
  std::ifstream Status("/proc/self/status");
  std::string Line;
  const std::string K = Key;
  while (std::getline(Status, Line))
    if (Line.rfind(K, 0) == 0) return std::stod(Line.substr(K.size())) / 1024.0;
  return 0;
}

}  // namespace

double PeakMiB() { return StatusMiB("VmHWM:"); }
double ResidentMiB() { return StatusMiB("VmRSS:"); }

double RunChild(const std::vector<std::string>& Args) {
  QStringList L;
  for (const std::string& A : Args) L << QString::fromStdString(A);
  QProcess P;
  P.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  P.start(QCoreApplication::applicationFilePath(), L);
  // Covers a child that did not start, one still running after ten minutes and one that exited
  // with an error.
  if (!P.waitForFinished(600000) || P.exitCode() != 0) return -1;
  for (const QByteArray& Line : P.readAllStandardOutput().split('\n'))
    if (Line.startsWith("@value ")) return Line.mid(7).trimmed().toDouble();
  return -1;
}

void ChildValue(double Value) {
  std::printf("@value %.6f\n", Value);
  std::fflush(stdout);
}

}  // namespace bench
