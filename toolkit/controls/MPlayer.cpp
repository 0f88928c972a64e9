/*
 * Draws a row of player buttons and runs a small state machine over FMode, without opening or
 * playing media. A left-button release travels from the widget through ButtonAt to ButtonClick,
 * which asks OnButtonClick and then calls the method for that button. Those methods change the
 * mode through SetMode alone, which repaints and fires OnNotify. ButtonAt and Paint each build the
 * same list of visible buttons in enum order, so their layouts must be changed together.
 */
#include "toolkit/controls/MPlayer.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "toolkit/core/Compat.h"
#include "toolkit/controls/ControlSupport.h"
#include "toolkit/controls/ControlWidget.h"
#include "toolkit/platform/QtBridge.h"

using namespace tk;

// The player's window: a press on a button runs that button.
class TMediaPlayerWidget : public TWinControlWidget {
 public:
  TMediaPlayerWidget(TMediaPlayer* Player, QWidget* Parent) : TWinControlWidget(Player, Parent), FPlayer(Player) {}

 protected:
  // The point is taken before the base class handles the release, and Control() is tested after
  // it, so FPlayer is used only while a control is still attached. B is filled only when ButtonAt
  // returns true.
  void mouseReleaseEvent(QMouseEvent* E) override {
    const QPoint P = LocalPos(E);
    TWinControlWidget::mouseReleaseEvent(E);
    TMPBtnType B;
    if (Control() && E->button() == Qt::LeftButton && FPlayer->ButtonAt(P.x(), P.y(), B))
      SafeCall([this, B] { FPlayer->ButtonClick(B); });
  }

 private:
  TMediaPlayer* FPlayer;
};

TMediaPlayer::TMediaPlayer(TComponent* AOwner) : TCustomControl(AOwner) {
  FWidth = 253;
  FHeight = 30;
  // Relies on btPlay and btEject being the first and last enumerators, with no gaps between them.
  for (int B = btPlay; B <= btEject; ++B) FVisibleButtons.Include(TMPBtnType(B));
  FEnabledButtons = FVisibleButtons;
}

QWidget* TMediaPlayer::CreateWidget(QWidget* ParentWidget) { return new TMediaPlayerWidget(this, ParentWidget); }

void TMediaPlayer::SetEnabledButtons(TButtonSet Value) {
  FEnabledButtons = Value;
  Invalidate();
}

void TMediaPlayer::SetVisibleButtons(TButtonSet Value) {
  FVisibleButtons = Value;
  Invalidate();
}

// Waits until streaming has ended, so that FileName and AutoOpen are both set whatever order they
// were read in.
void TMediaPlayer::Loaded() {
  TCustomControl::Loaded();
  if (FAutoOpen && !FFileName.isEmpty()) Open();
}

void TMediaPlayer::SetMode(TMPModes Value) {
  // When SetField returns false, neither the repaint nor OnNotify follows. The mode is stored
  // before the event, so a handler reading Mode() gets the new one.
  if (!SetField(FMode, Value)) return;
  Invalidate();
  OnNotify(this);
}

void TMediaPlayer::Open() {
  // A name is demanded only for dtAutoSelect; with an explicit device type an empty name is
  // accepted. The exception leaves the mode as it was.
  if (FFileName.isEmpty() && FDeviceType == dtAutoSelect)
    throw EInvalidOperation(QStringLiteral("No media file name given"));
  SetMode(mpStopped);
}

void TMediaPlayer::Close() { SetMode(mpNotReady); }

void TMediaPlayer::Play() {
  if (FMode != mpNotReady) SetMode(mpPlaying);
}

// Toggles between playing and paused; in any other mode it does nothing.
void TMediaPlayer::Pause() {
  if (FMode == mpPlaying) SetMode(mpPaused);
  else if (FMode == mpPaused) SetMode(mpPlaying);
}

void TMediaPlayer::Stop() {
  if (FMode != mpNotReady) SetMode(mpStopped);
}

// No position is kept, so rewinding comes down to the same mode change as Stop.
void TMediaPlayer::Rewind() {
  if (FMode != mpNotReady) SetMode(mpStopped);
}

void TMediaPlayer::ButtonClick(TMPBtnType Button) {
  // The mode is not tested here, because Play, Pause, Stop and Rewind each ignore a closed player
  // themselves.
  if (!FEnabledButtons.Contains(Button) || !FEnabled) return;
  bool DoDefault = true;
  OnButtonClick(this, Button, DoDefault);
  if (!DoDefault) return;
  switch (Button) {
    case btPlay: Play(); break;
    case btPause: Pause(); break;
    case btStop: Stop(); break;
    case btPrev:
    case btBack: Rewind(); break;
    case btEject: Close(); break;
    // btNext, btStep and btRecord have no action of their own; they only fire the event.
    default: break;
  }
}

bool TMediaPlayer::ButtonAt(int X, int Y, TMPBtnType& Button) const {
  std::vector<TMPBtnType> Shown;
  for (int B = btPlay; B <= btEject; ++B)
    if (FVisibleButtons.Contains(TMPBtnType(B))) Shown.push_back(TMPBtnType(B));
  if (Shown.empty() || X < 0 || Y < 0 || X >= FWidth || Y >= FHeight) return false;
  // At least 1, so that more buttons than pixels cannot cause a division by zero below.
  const int W = std::max(1, FWidth / int(Shown.size()));
  const size_t I = size_t(X / W);
  // Integer division can leave a strip at the right that belongs to no button: 253 pixels for 9
  // buttons give 28 each, so X = 252 yields index 9 and is refused.
  if (I >= Shown.size()) return false;
  Button = Shown[I];
  return true;
}

void TMediaPlayer::Paint() {
  TCanvas* C = Canvas();
  QPainter* P = C->Painter();
  if (!P) return;
  std::vector<TMPBtnType> Shown;
  for (int B = btPlay; B <= btEject; ++B)
    if (FVisibleButtons.Contains(TMPBtnType(B))) Shown.push_back(TMPBtnType(B));
  C->Brush()->SetColor(clBtnFace);
  C->FillRect(ClientRect());
  if (Shown.empty()) return;
  const int W = FWidth / int(Shown.size());
  for (size_t I = 0; I < Shown.size(); ++I) {
    TRect R = Bounds(int(I) * W, 0, W, FHeight);
    const bool Active = (Shown[I] == btPlay && FMode == mpPlaying) || (Shown[I] == btPause && FMode == mpPaused);
    // Swapping the two edge colours makes the active button look sunken.
    Frame3D(C, R, Active ? clBtnShadow : clBtnHighlight, Active ? clBtnHighlight : clBtnShadow, 1);
    // AutoEnable affects only this greying; Eject is exempt from it.
    const bool On =
        FEnabled && FEnabledButtons.Contains(Shown[I]) && (!FAutoEnable || FMode != mpNotReady || Shown[I] == btEject);
    // Saved and restored around each symbol so that its pen, brush and antialiasing do not carry
    // over to the next button's frame.
    P->save();
    P->setRenderHint(QPainter::Antialiasing, true);
    P->setPen(Qt::NoPen);
    P->setBrush(On ? QColor(Qt::black) : ToQColor(clGrayText));
    // Insets the symbol by 30% on every side: a 28 by 30 button leaves a box of 11.2 by 12.
    const QRectF G = QRectF(ToQRect(R)).adjusted(R.Width() * 0.3, FHeight * 0.3, -R.Width() * 0.3, -FHeight * 0.3);
    QPainterPath Path;
    switch (Shown[I]) {
      case btPlay: Path.addPolygon(QPolygonF({G.topLeft(), QPointF(G.right(), G.center().y()), G.bottomLeft()})); break;
      case btPause:
        Path.addRect(QRectF(G.left(), G.top(), G.width() * 0.35, G.height()));
        Path.addRect(QRectF(G.right() - G.width() * 0.35, G.top(), G.width() * 0.35, G.height()));
        break;
      case btStop: Path.addRect(G); break;
      case btNext:
      case btStep:
        Path.addPolygon(QPolygonF({G.topLeft(), QPointF(G.center().x(), G.center().y()), G.bottomLeft()}));
        Path.addPolygon(QPolygonF({QPointF(G.center().x(), G.top()), QPointF(G.right(), G.center().y()),
                                   QPointF(G.center().x(), G.bottom())}));
        break;
      case btPrev:
      case btBack:
        Path.addPolygon(QPolygonF({G.topRight(), QPointF(G.center().x(), G.center().y()), G.bottomRight()}));
        Path.addPolygon(QPolygonF({QPointF(G.center().x(), G.top()), QPointF(G.left(), G.center().y()),
                                   QPointF(G.center().x(), G.bottom())}));
        break;
      case btRecord: Path.addEllipse(G); break;
      case btEject:
        Path.addPolygon(QPolygonF(
            {QPointF(G.left(), G.center().y()), QPointF(G.center().x(), G.top()), QPointF(G.right(), G.center().y())}));
        Path.addRect(QRectF(G.left(), G.bottom() - G.height() * 0.25, G.width(), G.height() * 0.25));
        break;
    }
    P->drawPath(Path);
    P->restore();
  }
}
