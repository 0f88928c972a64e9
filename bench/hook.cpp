// Cost of the application's message hook per delivered mouse move, with
// 1,000 controls on a form: the loop with the hook installed against the same
// loop without it, measured alternately in the same run. Moves travel the
// user's path: into the form's top-level window through the window system.
#include <QApplication>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "BenchSupport.h"
#include "toolkit/controls/Forms.h"
#include "toolkit/platform/Windows.h"

QT_BEGIN_NAMESPACE
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow* window, const QPointF& local, const QPointF& global,
                                      Qt::MouseButtons state, Qt::MouseButton button, QEvent::Type type,
                                      Qt::KeyboardModifiers mods, int timestamp);
QT_END_NAMESPACE

namespace {
using Clock = std::chrono::steady_clock;

class TCell : public TCustomControl {
 public:
  using TCustomControl::TCustomControl;
};

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}
}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  Application->Initialize(argc, argv);
  auto* form = new TForm(Application);
  form->SetBounds(20, 20, 1000, 800);
  // 40 x 25 windowed controls of 25 x 32 pixels cover the form.
  for (int i = 0; i < 1000; ++i) {
    auto* c = new TCell(form);
    c->SetParent(form);
    c->SetBounds((i % 40) * 25, (i / 40) * 32, 24, 31);
  }
  form->Show();
  for (int i = 0; i < 20; ++i) Application->ProcessMessages();
  QWindow* window = form->Widget()->windowHandle();
  const QPoint origin = window->mapToGlobal(QPoint(0, 0));

  // The designer's server, if the program has one, else a hook that looks
  // at the message number only, as the server does first.
  TMessageEvent hook = Application->OnMessage;
  if (!hook)
    hook = [](TMsg& Msg, bool& Handled) {
      if (Msg.message == WM_PAINT || (Msg.message >= WM_KEYFIRST && Msg.message <= WM_KEYLAST)) Handled = false;
    };

  int t = 1000;
  int step = 0;
  const int moves = 2000;
  auto run = [&] {
    const auto start = Clock::now();
    for (int i = 0; i < moves; ++i, ++step) {
      const QPointF local((step * 7) % 990 + 3, (step * 13) % 790 + 3);
      qt_handleMouseEvent(window, local, local + QPointF(origin), Qt::NoButton, Qt::NoButton, QEvent::MouseMove,
                          Qt::NoModifier, t += 20);
    }
    QCoreApplication::processEvents();
    return std::chrono::duration<double, std::nano>(Clock::now() - start).count() / moves;
  };

  std::vector<double> with, without;
  for (int round = 0; round < 15; ++round) {
    Application->OnMessage = nullptr;
    without.push_back(run());
    Application->OnMessage = hook;
    with.push_back(run());
  }
  const double w = Median(with), wo = Median(without);
  bench::Row("mouse move through the message hook, 1000 controls (peer: loop without hook)", w / 1000, wo / 1000, "us",
             1.1);
  return 0;
}
