/*
 * Draws and drives two picture buttons: one sits on a Qt push button, the other is painted onto
 * its parent's surface. Both cut the picture they show out of a bitmap strip with GlyphImage; the
 * first hands it to Qt as an icon in SyncWidget, the second draws it in Paint. The constructors
 * hook the bitmap's OnChange and the destructors unhook it. Speed buttons of a group share no
 * object: they find each other by walking the parent's control list for the same GroupIndex, and
 * FDown and FState have to be changed together, except while reading, when Loaded settles them.
 */
#include "toolkit/controls/Buttons.h"

#include <QFontMetrics>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

#include "toolkit/controls/ControlSupport.h"
#include "toolkit/controls/Forms.h"
#include "toolkit/controls/ControlWidget.h"
#include "toolkit/platform/QtBridge.h"

using namespace tk;

namespace {

// One of the NumGlyphs pictures side by side in the bitmap, with its
// transparent colour (the bottom-left pixel) cleared.
QImage GlyphImage(const TBitmap* Glyph, int NumGlyphs, int Index) {
  if (Glyph->Empty()) return QImage();
  const QImage& All = Glyph->Image();
  const int N = std::max(1, NumGlyphs);
  // Whole division: a strip 65 wide with 4 pictures gives 16 each and leaves the last column out.
  // A strip narrower than its count gives 0 and no picture.
  const int W = All.width() / N;
  if (W <= 0) return QImage();
  // An Index past the end falls back to the last picture: with 2 pictures 16 wide, Index 1 and
  // Index 3 both copy from x = 16.
  QImage I = All.copy(std::min(Index, N - 1) * W, 0, W, All.height());
  // Read from the whole strip, so the first picture's corner sets the transparent colour for every
  // picture in it.
  const QRgb T = All.pixel(0, All.height() - 1);
  QImage Mask = I.createMaskFromColor(T, Qt::MaskOutColor);
  I = I.convertToFormat(QImage::Format_ARGB32);
  I.setAlphaChannel(Mask);
  return I;
}

struct TKindInfo {
  const char* Caption;
  TModalResult Result;
};

// Indexed by TBitBtnKind, so the rows must keep the order of that enumeration: bkCancel is 2 and
// finds "Cancel" with mrCancel.
const TKindInfo kKindInfo[] = {
    {"", mrNone},       {"OK", mrOk},       {"Cancel", mrCancel}, {"&Help", mrNone},     {"&Yes", mrYes}, {"&No", mrNo},
    {"&Close", mrNone}, {"Abort", mrAbort}, {"&Retry", mrRetry},  {"&Ignore", mrIgnore}, {"&All", mrAll},
};

}  // namespace

// ---------------------------------------------------------------- bit button

TBitBtn::TBitBtn(TComponent* AOwner) : TButton(AOwner), FGlyph(std::make_unique<TBitmap>()) {
  FGlyph->OnChange = [this](TObject*) { SyncWidget(); };
}

// The bitmap is destroyed after this body; a late change must not call SyncWidget on a button
// already half gone.
TBitBtn::~TBitBtn() { FGlyph->OnChange = nullptr; }

// Going back to bkCustom leaves caption and modal result as the last kind set them.
void TBitBtn::SetKind(TBitBtnKind Value) {
  FKind = Value;
  if (Value != bkCustom) {
    const TKindInfo& K = kKindInfo[Value];
    SetCaption(QString::fromLatin1(K.Caption));
    SetModalResult(K.Result);
    if (Value == bkOK || Value == bkYes) SetDefault(true);
    if (Value == bkCancel || Value == bkNo) SetCancel(true);
  }
  SyncWidget();
}

void TBitBtn::SetLayout(TButtonLayout Value) {
  FLayout = Value;
  SyncWidget();
}

void TBitBtn::SetNumGlyphs(int Value) {
  FNumGlyphs = std::clamp(Value, 1, 4);
  SyncWidget();
}

void TBitBtn::SyncWidget() {
  TButton::SyncWidget();
  auto* B = static_cast<QPushButton*>(FWidget);
  if (!B || !FGlyph) return;
  // Only the first picture reaches Qt; QIcon derives the greyed look of a disabled button from it.
  const QImage I = GlyphImage(FGlyph.get(), FNumGlyphs, 0);
  B->setIcon(I.isNull() ? QIcon() : QIcon(QPixmap::fromImage(I)));
  // Without this Qt would shrink a large glyph to the style's usual icon size.
  if (!I.isNull()) B->setIconSize(I.size());
  // A push button puts its icon at the start of the reading direction, so right-to-left moves it
  // to the caption's right.
  B->setLayoutDirection(FLayout == blGlyphRight ? Qt::RightToLeft : Qt::LeftToRight);
}

void TBitBtn::Click() {
  // OnClick runs here, while the form is still open; closing comes after it.
  TButton::Click();
  if (FKind == bkClose)
    if (TCustomForm* F = GetParentForm(this)) F->Close();
}

// ---------------------------------------------------------------- speed button

TSpeedButton::TSpeedButton(TComponent* AOwner) : TGraphicControl(AOwner), FGlyph(std::make_unique<TBitmap>()) {
  FWidth = 23;
  FHeight = 22;
  // Replaces the style TControl set. Without csSetCaption, SetName does not copy the name into the
  // caption.
  FControlStyle = {csCaptureMouse, csDoubleClicks};
  FGlyph->OnChange = [this](TObject*) { Invalidate(); };
}

TSpeedButton::~TSpeedButton() { FGlyph->OnChange = nullptr; }

// The other buttons' fields are written directly: through their setters, each would set the group
// again without end.
void TSpeedButton::SetAllowAllUp(bool Value) {
  FAllowAllUp = Value;
  // The whole group shares the setting.
  if (FGroupIndex != 0 && FParent)
    for (TControl* C : FParent->ControlList())
      if (auto* B = qobject_cast<TSpeedButton*>(C); B && B != this && B->FGroupIndex == FGroupIndex)
        B->FAllowAllUp = Value;
}

void TSpeedButton::SetDown(bool Value) {
  if (IsReading(this)) {
    // GroupIndex may still come; Loaded settles the group.
    FDown = Value;
    return;
  }
  // Done before the comparison, so an up button outside a group returns at once when asked to go
  // down.
  if (FGroupIndex == 0) Value = false;
  if (Value == FDown) return;
  // The one down button of a group stays down unless the group allows all up.
  if (FDown && !FAllowAllUp) return;
  FDown = Value;
  FState = Value ? bsExclusive : bsUp;
  Invalidate();
  if (Value) UpdateExclusive();
}

void TSpeedButton::UpdateExclusive() {
  if (FGroupIndex == 0 || !FParent) return;
  for (TControl* C : FParent->ControlList())
    if (auto* B = qobject_cast<TSpeedButton*>(C); B && B != this && B->FGroupIndex == FGroupIndex && B->FDown) {
      // Written directly, not through SetDown(false), which refuses to release a down button
      // unless AllowAllUp is set.
      B->FDown = false;
      B->FState = bsUp;
      B->Invalidate();
    }
}

void TSpeedButton::Loaded() {
  TGraphicControl::Loaded();
  if (FGroupIndex == 0) FDown = false;
  FState = FDown ? bsExclusive : bsUp;
  // If two buttons of a group hold a stored Down, the first whose Loaded runs clears the other's.
  if (FDown) UpdateExclusive();
}

void TSpeedButton::SetFlat(bool Value) {
  FFlat = Value;
  Invalidate();
}

void TSpeedButton::SetGroupIndex(int Value) {
  FGroupIndex = Value;
  if (IsReading(this)) return;
  if (Value == 0 && FDown) {
    FDown = false;
    FState = bsUp;
    Invalidate();
  }
  // A button that joins a group while down wins over the one that was down there.
  if (FDown) UpdateExclusive();
}

void TSpeedButton::SetLayout(TButtonLayout Value) {
  FLayout = Value;
  Invalidate();
}

void TSpeedButton::SetMargin(int Value) {
  FMargin = Value;
  Invalidate();
}

void TSpeedButton::SetNumGlyphs(int Value) {
  FNumGlyphs = std::clamp(Value, 1, 4);
  Invalidate();
}

void TSpeedButton::SetSpacing(int Value) {
  FSpacing = Value;
  Invalidate();
}

void TSpeedButton::SetTransparent(bool Value) {
  FTransparent = Value;
  Invalidate();
}

void TSpeedButton::Click() {
  if (FGroupIndex != 0) {
    // The state changes before OnClick fires, so a handler sees the new Down. Clicking the down
    // button without AllowAllUp changes nothing but still fires OnClick.
    if (!FDown) SetDown(true);
    else if (FAllowAllUp) SetDown(false);
  }
  TGraphicControl::Click();
}

void TSpeedButton::Paint() {
  TCanvas* C = Canvas();
  QPainter* P = C->Painter();
  if (!P) return;
  TRect R = Rect(0, 0, FWidth, FHeight);
  const bool Down = FDown;
  if (!FFlat || Down) {
    C->Brush()->SetColor(clBtnFace);
    if (!FFlat || !FTransparent) C->FillRect(R);
    if (Down) {
      Frame3D(C, R, clBtnShadow, clBtnHighlight, 1);
      // A button held down shows a lighter face.
      P->fillRect(ToQRect(R), QColor(255, 255, 255, 90));
    } else {
      Frame3D(C, R, clBtnHighlight, cl3DDkShadow, 1);
      Frame3D(C, R, clBtnFace, clBtnShadow, 1);
    }
  } else if (!FTransparent) {
    C->Brush()->SetColor(clBtnFace);
    C->FillRect(R);
  }
  // Glyph and caption side by side as Layout says, centred, one pixel
  // further right and down while the button is down.
  const QImage G = GlyphImage(FGlyph.get(), FNumGlyphs, !FEnabled && FNumGlyphs > 1 ? 1 : 0);
  const QFont F = ToQFont(Font());
  const QFontMetrics FM(F);
  const QSize TS = FText.isEmpty() ? QSize() : FM.size(Qt::TextShowMnemonic, FText);
  const bool Horizontal = FLayout == blGlyphLeft || FLayout == blGlyphRight;
  const int Gap = (!G.isNull() && !FText.isEmpty()) ? std::max(0, FSpacing) : 0;
  const int TotalW = Horizontal ? G.width() + Gap + TS.width() : std::max(G.width(), TS.width());
  const int TotalH = Horizontal ? std::max(G.height(), TS.height()) : G.height() + Gap + TS.height();
  // For example, a button 80 wide with a 16 wide glyph, a gap of 4 and a 40 wide caption on its
  // right: the total is 60, X is 10 and the caption starts at 30.
  int X = (FWidth - TotalW) / 2, Y = (FHeight - TotalH) / 2;
  // Margin replaces the centring along the layout's direction only; across it, glyph and caption
  // stay centred.
  if (FMargin >= 0 && Horizontal) X = FMargin;
  if (FMargin >= 0 && !Horizontal) Y = FMargin;
  // Each case below uses just one of X and Y and adds the shift itself on the other axis.
  if (Down) {
    ++X;
    ++Y;
  }
  QPoint GP, TP;
  switch (FLayout) {
    case blGlyphLeft:
      GP = QPoint(X, (FHeight - G.height()) / 2 + (Down ? 1 : 0));
      TP = QPoint(X + G.width() + Gap, (FHeight - TS.height()) / 2 + (Down ? 1 : 0));
      break;
    case blGlyphRight:
      TP = QPoint(X, (FHeight - TS.height()) / 2 + (Down ? 1 : 0));
      GP = QPoint(X + TS.width() + Gap, (FHeight - G.height()) / 2 + (Down ? 1 : 0));
      break;
    case blGlyphTop:
      GP = QPoint((FWidth - G.width()) / 2 + (Down ? 1 : 0), Y);
      TP = QPoint((FWidth - TS.width()) / 2 + (Down ? 1 : 0), Y + G.height() + Gap);
      break;
    case blGlyphBottom:
      TP = QPoint((FWidth - TS.width()) / 2 + (Down ? 1 : 0), Y);
      GP = QPoint((FWidth - G.width()) / 2 + (Down ? 1 : 0), Y + TS.height() + Gap);
      break;
  }
  P->save();
  if (!G.isNull()) {
    // A single picture has no disabled version, so it is drawn faded; full opacity returns before
    // the caption is drawn.
    if (!FEnabled && FNumGlyphs < 2) P->setOpacity(0.4);
    P->drawImage(GP, G);
    P->setOpacity(1.0);
  }
  if (!FText.isEmpty()) {
    P->setFont(F);
    P->setPen(FEnabled ? ToQColor(Font()->Color()) : ToQColor(clGrayText));
    P->drawText(QRect(TP, TS), Qt::AlignCenter | Qt::TextShowMnemonic, FText);
  }
  P->restore();
}
