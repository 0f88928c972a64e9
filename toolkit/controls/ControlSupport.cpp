/*
 * Paints a group box's frame and caption, recolours a Qt widget through its palette and cuts a
 * file filter into pairs, with no state shared between them.
 */
#include "toolkit/controls/ControlSupport.h"

#include <QFontMetrics>
#include <QPainter>
#include <QWidget>

#include "toolkit/controls/ControlWidget.h"
#include "toolkit/controls/Graphics.h"
#include "toolkit/platform/QtBridge.h"

namespace tk {

void PaintGroupFrame(TWinControl* Control, TCanvas* Canvas) {
  QPainter* P = Canvas->Painter();
  if (!P) return;
  const QFont F = ToQFont(Control->Font());
  const QFontMetrics FM(F);
  const int H = FM.height(), W = Control->Width();
  P->fillRect(QRect(0, 0, W, Control->Height()), ToQColor(Control->Color()));
  // With a caption 16 high the frame's top edge lies at y = 8, behind the middle of the text.
  TRect R = Rect(0, H / 2, W, Control->Height());
  // An etched frame: a shadow line and a highlight line beside it.
  Frame3D(Canvas, R, clBtnShadow, clBtnHighlight, 1);
  Frame3D(Canvas, R, clBtnHighlight, clBtnShadow, 1);
  const String Text = Control->Caption();
  if (Text.isEmpty()) return;
  P->save();
  P->setFont(F);
  const QRect T = FM.boundingRect(QRect(8, 0, W - 16, H), Qt::AlignLeft | Qt::TextShowMnemonic, Text);
  // Wipes the frame line behind the caption and one pixel on either side, so it must come after
  // the frame and before the text.
  P->fillRect(T.adjusted(-1, 0, 1, 0), ToQColor(Control->Color()));
  P->setPen(Control->Enabled() ? ToQColor(Control->Font()->Color()) : ToQColor(clGrayText));
  P->drawText(T, Qt::AlignLeft | Qt::TextShowMnemonic, Text);
  P->restore();
}

void SetWidgetColor(QWidget* W, TColor Color, QPalette::ColorRole Role) {
  if (!W) return;
  QPalette P = W->palette();
  const QColor C = ToQColor(Color);
  if (P.color(Role) == C) return;
  P.setColor(Role, C);
  W->setPalette(P);
}

std::vector<std::pair<String, String>> SplitFilter(const String& Filter) {
  std::vector<std::pair<String, String>> Result;
  const QStringList Parts = Filter.split(QLatin1Char('|'));
  // "A|*.a|B" gives (A, *.a) here and leaves B for the step below. A trailing bar leaves an empty
  // last part, which is dropped.
  for (int I = 0; I + 1 < Parts.size(); I += 2) Result.emplace_back(Parts[I], Parts[I + 1]);
  // A description without a mask stands for its own mask.
  if (Parts.size() % 2 == 1 && !Parts.last().isEmpty()) Result.emplace_back(Parts.last(), Parts.last());
  return Result;
}

}  // namespace tk
