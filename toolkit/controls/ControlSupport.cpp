#include "toolkit/controls/ControlSupport.h"

#include <QWidget>

#include "toolkit/platform/QtBridge.h"

namespace tk {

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
  for (int I = 0; I + 1 < Parts.size(); I += 2) Result.emplace_back(Parts[I], Parts[I + 1]);
  // A description without a mask stands for its own mask.
  if (Parts.size() % 2 == 1 && !Parts.last().isEmpty()) Result.emplace_back(Parts.last(), Parts.last());
  return Result;
}

}  // namespace tk
