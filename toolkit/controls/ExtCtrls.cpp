/*
 * Implements a toolkit's panel, radio group, image, shape, bevel, paint box, timer, notebook,
 * header and scroll box on top of Qt. Setters store a value, often brought into range first, and
 * then repaint, rebuild Qt widgets or rearrange child controls; painting goes through the
 * control's canvas. Lists, pictures, pens and brushes report back through OnChange callbacks that
 * capture the control, so destructors clear them first. While a form is being read, the radio
 * group and the notebook keep indexes unchecked, and Loaded brings them into range once items and
 * pages exist. The notebook and the scroll box update things that call back into them, and use a
 * flag to stop the recursion.
 */
#include "toolkit/controls/ExtCtrls.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QImage>
#include <QPainter>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>
#include <QApplication>
#include <QResizeEvent>
#include <QPaintEvent>
#include <QRegion>
#include <QSignalBlocker>
#include <QTimer>
#include <algorithm>

#include "toolkit/controls/ControlSupport.h"
#include "toolkit/controls/ControlWidget.h"
#include "toolkit/platform/QtBridge.h"
#include "toolkit/core/Streaming.h"

using namespace tk;

// The caller's Rect is passed by reference, so a following frame can be drawn inside this one.
// With bvNone or a width of 0 or less, Rect stays as it was.
void DrawBevel(TCanvas* Canvas, TRect& Rect, TBevelCut Cut, int Width) {
  if (Cut == bvNone || Width <= 0) return;
  if (Cut == bvSpace) {
    // The face colour is whatever the canvas brush holds, so a caller must set the brush before
    // drawing a bvSpace bevel.
    const TColor Face = Canvas->Brush()->Color();
    Frame3D(Canvas, Rect, Face, Face, Width);
    return;
  }
  // Light is taken to fall from the top left: a sunken edge is dark at the top and bright at the
  // bottom, a raised one the reverse.
  const TColor Top = Cut == bvLowered ? clBtnShadow : clBtnHighlight;
  const TColor Bottom = Cut == bvLowered ? clBtnHighlight : clBtnShadow;
  Frame3D(Canvas, Rect, Top, Bottom, Width);
}

// ---------------------------------------------------------------- panel

TPanel::TPanel(TComponent* AOwner) : TCustomControl(AOwner) {
  FControlStyle.Include(csAcceptsControls);
  FControlStyle.Include(csOpaque);
  FWidth = 185;
  FHeight = 41;
  FColor = clBtnFace;
  FParentColor = false;
}

void TPanel::SetAlignment(TAlignment Value) {
  FAlignment = Value;
  Invalidate();
}

void TPanel::SetBevelInner(TBevelCut Value) {
  FBevelInner = Value;
  Invalidate();
}

void TPanel::SetBevelOuter(TBevelCut Value) {
  FBevelOuter = Value;
  Invalidate();
}

void TPanel::SetBevelWidth(int Value) {
  FBevelWidth = std::max(1, Value);
  Invalidate();
}

void TPanel::SetBorderStyle(TBorderStyle Value) {
  FBorderStyle = Value;
  Invalidate();
}

void TPanel::SetBorderWidth(int Value) {
  FBorderWidth = std::max(0, Value);
  Invalidate();
}

void TPanel::SetShowCaption(bool Value) {
  // Without a caption text, switching the flag changes nothing on screen, so no repaint is asked
  // for.
  if (SetField(FShowCaption, Value) && !FText.isEmpty()) Invalidate();
}

void TPanel::SetText(const String& Value) {
  if (Value == FText) return;
  TCustomControl::SetText(Value);
  Invalidate();
}

// Works from the edge inwards on one rectangle: border line, outer bevel, border space, inner
// bevel, then the face in what is left. ResizeChanges relies on FrameWidth adding up these same
// layers, so a new frame here needs its width there too.
void TPanel::Paint() {
  TCanvas* C = Canvas();
  TRect R = ClientRect();
  // Set before the bevels because DrawBevel reads the brush colour for bvSpace.
  C->Brush()->SetColor(FColor);
  if (FBorderStyle == bsSingle) Frame3D(C, R, clWindowFrame, clWindowFrame, 1);
  DrawBevel(C, R, FBevelOuter, FBevelWidth);
  Frame3D(C, R, FColor, FColor, FBorderWidth);
  DrawBevel(C, R, FBevelInner, FBevelWidth);
  C->Brush()->SetColor(FColor);
  C->FillRect(R);
  if (FText.isEmpty() || !FShowCaption) return;
  QPainter* P = C->Painter();
  if (!P) return;
  P->save();
  P->setFont(ToQFont(Font()));
  P->setPen(FEnabled ? ToQColor(Font()->Color()) : ToQColor(clGrayText));
  P->drawText(ToQRect(R), CaptionFlags(), FText);
  P->restore();
}

// Sums the layers Paint draws on one side. A border line, two bevels of width 2 and a border space
// of 3 give 1 + 2 + 3 + 2 = 8.
int TPanel::FrameWidth() const {
  int Width = FBorderWidth;
  if (FBorderStyle == bsSingle) ++Width;
  if (FBevelOuter != bvNone) Width += FBevelWidth;
  if (FBevelInner != bvNone) Width += FBevelWidth;
  return Width;
}

// Shared by Paint and ResizeChanges, so that the area measured for the caption is the area it is
// drawn in.
int TPanel::CaptionFlags() const {
  return int(HorizontalAlignment(FAlignment)) | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextShowMnemonic;
}

// Adds to Changed what a resize alters, with FWidth and FHeight already holding the new size.
// Returning false leaves Changed untouched.
bool TPanel::ResizeChanges(int OldWidth, int OldHeight, QRegion& Changed) const {
  // A class of its own may paint anything that depends on the size.
  if (metaObject() != &staticMetaObject) return false;
  // Only the frames at a far edge that moves change, in a band as wide as
  // all frames together, and the caption, which is centred in what they
  // leave. Each is taken as one rectangle from the old place to the new: a
  // region of many small ones costs Qt more to merge, for a thousand
  // windows at once, than the few pixels between them cost to paint.
  const int Frame = FrameWidth();
  const int Width = std::max(OldWidth, FWidth), Height = std::max(OldHeight, FHeight);
  // For a frame of 1 and a width going from 185 to 200, Left is 184 and the band runs from 184 to
  // 200: it covers the old right edge, now face, and the new one. Shrinking from 200 to 185 gives
  // the same band.
  if (Frame > 0 && OldWidth != FWidth) {
    const int Left = std::min(OldWidth, FWidth) - Frame;
    Changed += QRect(Left, 0, Width - Left, Height);
  }
  if (Frame > 0 && OldHeight != FHeight) {
    const int Top = std::min(OldHeight, FHeight) - Frame;
    Changed += QRect(0, Top, Width, Height - Top);
  }
  if (FShowCaption && !FText.isEmpty()) {
    const QFontMetrics Metrics(ToQFont(Font()));
    QRect Caption;
    // Measures the caption in the old and the new size and unites the two, so the old text is
    // erased and the new one drawn. Clipping to Inside keeps the added margin off the frames.
    for (const QSize S : {QSize(OldWidth, OldHeight), QSize(FWidth, FHeight)}) {
      const QRect Inside = QRect(QPoint(0, 0), S).adjusted(Frame, Frame, -Frame, -Frame);
      // With room for glyphs that reach past their advance.
      Caption |= Metrics.boundingRect(Inside, CaptionFlags(), FText).adjusted(-4, -2, 4, 2) & Inside;
    }
    Changed += Caption;
  }
  return true;
}

// ---------------------------------------------------------------- radio group

TRadioGroup::TRadioGroup(TComponent* AOwner) : TWinControl(AOwner), FItems(std::make_unique<TStringList>()) {
  FWidth = 185;
  FHeight = 105;
  FTabStop = true;
  FColor = clBtnFace;
  FItems->OnChange = [this](TObject*) {
    // An index left past the end by removed items becomes -1, without a Click. During a read it is
    // kept, since ItemIndex may arrive before the items it refers to; Loaded checks it later.
    if (FItemIndex >= FItems->Count() && !IsReading(this)) FItemIndex = -1;
    BuildButtons();
  };
}

// FItems is destroyed after this body has run, so its callback must no longer reach the group by
// then.
TRadioGroup::~TRadioGroup() { FItems->OnChange = nullptr; }

namespace {
// Qt's group box for the layout of the buttons, with the face of the
// toolkit's own group box.
class TRadioGroupWidget : public QGroupBox {
 public:
  TRadioGroupWidget(TRadioGroup* Group, QWidget* Parent) : QGroupBox(Group->Caption(), Parent), FGroup(Group) {}

 protected:
  // Replaces Qt's own group box drawing. The canvas only borrows the painter, so it is released
  // before the painter goes out of scope.
  void paintEvent(QPaintEvent*) override {
    QPainter P(this);
    TCanvas C;
    C.BeginPainter(&P);
    tk::PaintGroupFrame(FGroup, &C);
    C.EndPainter();
  }

 private:
  TRadioGroup* FGroup;
};
}  // namespace

// BuildButtons returns early without FWidget and casts the widget's layout, so both must be in
// place before it is called.
QWidget* TRadioGroup::CreateWidget(QWidget* ParentWidget) {
  auto* G = new TRadioGroupWidget(this, ParentWidget);
  new QGridLayout(G);
  FWidget = G;
  BuildButtons();
  return G;
}

// Throws away the present buttons and makes one per item. Does nothing until the window exists;
// CreateWidget calls it again then.
void TRadioGroup::BuildButtons() {
  auto* G = static_cast<QGroupBox*>(FWidget);
  if (!G) return;
  auto* L = static_cast<QGridLayout*>(G->layout());
  // takeAt hands over the layout item but not its widget, so the two are disposed of separately.
  while (QLayoutItem* I = L->takeAt(0)) {
    // Later: a click handler that changes the items runs inside a button's signal.
    if (QWidget* W = I->widget()) {
      // Deletion waits for the event loop, so the old button is hidden now to keep it from showing
      // among the new ones.
      W->hide();
      W->deleteLater();
    }
    delete I;
  }
  const int Cols = std::max(1, FColumns);
  // Rounds up: 7 items in 3 columns give (7 + 2) / 3 = 3 rows. Item 4 then lands in row 4 % 3 = 1,
  // column 4 / 3 = 1.
  const int Rows = (FItems->Count() + Cols - 1) / Cols;
  for (int I = 0; I < FItems->Count(); ++I) {
    auto* B = new QRadioButton(FItems->Get(I), G);
    B->setChecked(I == FItemIndex);
    // Only a user's click raises clicked; setChecked does not, so changes made in code do not come
    // back through here. FSignals is the context object, so the connection ends with the group.
    QObject::connect(B, &QRadioButton::clicked, &FSignals, [this, I] {
      // Clicking the button that is already checked fires nothing. Otherwise the index is stored
      // before Click, so a handler reads the new value.
      if (I == FItemIndex) return;
      FItemIndex = I;
      SafeCall([this] { Click(); });
    });
    // Column by column, as the class library fills them.
    L->addWidget(B, Rows > 0 ? I % Rows : 0, Rows > 0 ? I / Rows : 0);
  }
}

void TRadioGroup::SyncWidget() {
  auto* G = static_cast<QGroupBox*>(FWidget);
  if (!G) return;
  G->setTitle(FText);
  auto* L = static_cast<QGridLayout*>(G->layout());
  for (int I = 0; I < L->count(); ++I)
    if (auto* B = qobject_cast<QRadioButton*>(L->itemAt(I)->widget())) {
      QSignalBlocker Blocker(B);
      // Qt refuses to uncheck the checked button of an exclusive group, so exclusiveness is lifted
      // for the change. Otherwise an ItemIndex of -1 would leave the old button checked.
      B->setAutoExclusive(false);
      B->setChecked(I == FItemIndex);
      B->setAutoExclusive(true);
    }
}

void TRadioGroup::SetColumns(int Value) {
  FColumns = std::clamp(Value, 1, 16);
  BuildButtons();
}

void TRadioGroup::SetItemIndex(int Value) {
  // Stored unchecked and without a Click while reading; the items may not be there yet.
  if (IsReading(this)) {
    FItemIndex = Value;
    return;
  }
  // With 3 items, a value of 5 becomes -1. If nothing was checked before, the next line then finds
  // no change and Click is not fired.
  if (Value < -1 || Value >= FItems->Count()) Value = -1;
  if (!SetField(FItemIndex, Value)) return;
  SyncWidget();
  Click();
}

void TRadioGroup::SetText(const String& Value) {
  if (SetField(FText, Value)) SyncWidget();
}

void TRadioGroup::Loaded() {
  TWinControl::Loaded();
  if (FItemIndex < -1 || FItemIndex >= FItems->Count()) FItemIndex = -1;
  BuildButtons();
}

// ---------------------------------------------------------------- image

TImage::TImage(TComponent* AOwner) : TGraphicControl(AOwner), FPicture(std::make_unique<TPicture>()) {
  FWidth = 105;
  FHeight = 105;
  FPicture->OnChange = [this](TObject*) { PictureChanged(); };
}

// Cleared first because the callback captures this image, while FPicture is destroyed only after
// the body.
TImage::~TImage() { FPicture->OnChange = nullptr; }

void TImage::PictureChanged() {
  // An empty picture has no size to take over, so the control keeps its own.
  if (FAutoSize && !FPicture->Empty()) SetBounds(FLeft, FTop, FPicture->Width(), FPicture->Height());
  Invalidate();
}

void TImage::SetAutoSize(bool Value) {
  FAutoSize = Value;
  // Goes through PictureChanged so that switching AutoSize on applies the present picture's size
  // at once.
  PictureChanged();
}

void TImage::SetCenter(bool Value) {
  FCenter = Value;
  Invalidate();
}

void TImage::SetProportional(bool Value) {
  FProportional = Value;
  Invalidate();
}

void TImage::SetStretch(bool Value) {
  FStretch = Value;
  Invalidate();
}

void TImage::SetTransparent(bool Value) {
  FTransparent = Value;
  Invalidate();
}

// Works out the drawn size first, then the position, and lets Qt scale the image into that
// rectangle.
void TImage::Paint() {
  QPainter* P = Canvas()->Painter();
  if (!P || FPicture->Empty()) return;
  QImage I = FPicture->Bitmap()->Image();
  if (FTransparent) {
    const TColor T = FPicture->Bitmap()->TransparentColor();
    // The mask is transparent where a pixel has the bitmap's transparent colour and opaque
    // elsewhere. The image is then converted to a format with an alpha channel to take it. This
    // happens on the local image, so the picture itself is unchanged.
    QImage Mask = I.createMaskFromColor(ToQColor(T).rgb(), Qt::MaskOutColor);
    I = I.convertToFormat(QImage::Format_ARGB32);
    I.setAlphaChannel(Mask);
  }
  int W = I.width(), H = I.height();
  // Proportional alone only shrinks a picture that is too large; together with Stretch it enlarges
  // a small one too.
  if (FStretch || (FProportional && (W > FWidth || H > FHeight))) {
    if (FProportional && W > 0 && H > 0) {
      // The smaller ratio makes both sides fit. A 210 x 100 picture in a 105 x 105 control gives
      // min(0.5, 1.05) = 0.5, so 105 x 50.
      const double S = std::min(double(FWidth) / W, double(FHeight) / H);
      W = int(W * S);
      H = int(H * S);
    } else {
      W = FWidth;
      H = FHeight;
    }
  }
  // A picture larger than the control gets a negative offset, so its middle shows: (105 - 210) / 2
  // = -52.
  const int X = FCenter ? (FWidth - W) / 2 : 0;
  const int Y = FCenter ? (FHeight - H) / 2 : 0;
  P->drawImage(QRect(X, Y, W, H), I);
}

// ---------------------------------------------------------------- shape

TShape::TShape(TComponent* AOwner)
    : TGraphicControl(AOwner), FBrush(std::make_unique<TBrush>()), FPen(std::make_unique<TPen>()) {
  FControlStyle.Include(csReplicatable);
  FWidth = 65;
  FHeight = 65;
  FBrush->OnChange = [this](TObject*) { Invalidate(); };
  FPen->OnChange = [this](TObject*) { Invalidate(); };
}

// The pen and brush are handed to FreeLater, so from then on the shape does not decide when they
// go. Their callbacks capture the shape and are therefore cut before that.
TShape::~TShape() {
  FBrush->OnChange = nullptr;
  FPen->OnChange = nullptr;
  FreeLater(std::move(FBrush));
  FreeLater(std::move(FPen));
}

void TShape::SetShape(TShapeType Value) {
  if (SetField(FShape, Value)) Invalidate();
}

// Copies the shape's pen and brush to the canvas, then works out the figure from the pen width. X,
// Y, W and H serve the rounded and elliptical figures; plain rectangles and squares take the
// control's full size.
void TShape::Paint() {
  TCanvas* C = Canvas();
  C->Pen()->Assign(FPen.get());
  C->Brush()->Assign(FBrush.get());
  // A clear pen draws no outline, so it takes no room from the figure.
  const int PW = FPen->Style() == psClear ? 0 : FPen->Width();
  const bool Even = FShape == stSquare || FShape == stRoundSquare || FShape == stCircle;
  // The outline of a wide pen lies on the edge of the shape, centred on it.
  int X = PW / 2, Y = PW / 2;
  // With a width of 65 and a pen of 3, X is 1 and W is 63, so the figure runs from 1 to 64 and
  // half the pen lies on either side. For a pen of 0 the extra 1 is taken off again, leaving 65.
  int W = FWidth - PW + 1, H = FHeight - PW + 1;
  if (PW == 0) {
    --W;
    --H;
  }
  const int S = std::min(W, H);
  // Squares and circles take the shorter side and share the space left over equally between both
  // ends.
  if (Even) {
    X += (W - S) / 2;
    Y += (H - S) / 2;
    W = H = S;
  }
  switch (FShape) {
    case stRectangle:
    case stSquare: {
      // The canvas puts the whole pen inside the rectangle it is given.
      const int Side = std::min(FWidth, FHeight);
      // In a 65 x 41 control, Side is 41 and the square starts at x = (65 - 41) / 2 = 12.
      if (Even) C->Rectangle(Bounds((FWidth - Side) / 2, (FHeight - Side) / 2, Side, Side));
      else C->Rectangle(0, 0, FWidth, FHeight);
      break;
    }
    case stRoundRect:
    case stRoundSquare: C->RoundRect(X, Y, X + W, Y + H, S / 4, S / 4); break;
    case stEllipse:
    case stCircle: C->Ellipse(X, Y, X + W, Y + H); break;
  }
}

// ---------------------------------------------------------------- bevel

TBevel::TBevel(TComponent* AOwner) : TGraphicControl(AOwner) {
  FControlStyle.Include(csReplicatable);
  FWidth = 50;
  FHeight = 50;
}

void TBevel::SetShape(TBevelShape Value) {
  FShape = Value;
  Invalidate();
}

void TBevel::SetStyle(TBevelStyle Value) {
  FStyle = Value;
  Invalidate();
}

// C1 is the colour of the upper or left line and C2 of the line beside it, so exchanging them
// turns lowered into raised.
void TBevel::Paint() {
  TCanvas* C = Canvas();
  TColor C1 = FStyle == bsLowered ? clBtnShadow : clBtnHighlight;
  TColor C2 = FStyle == bsLowered ? clBtnHighlight : clBtnShadow;
  // Sets the whole pen each time, so a line does not depend on what was drawn on the canvas
  // before.
  auto Line = [C](TColor Color, int X1, int Y1, int X2, int Y2) {
    C->Pen()->SetColor(Color);
    C->Pen()->SetWidth(1);
    C->Pen()->SetStyle(psSolid);
    C->MoveTo(X1, Y1);
    C->LineTo(X2, Y2);
  };
  const int W = FWidth, H = FHeight;
  switch (FShape) {
    case bsBox: {
      TRect R = Rect(0, 0, W, H);
      Frame3D(C, R, C1, C2, 1);
      break;
    }
    case bsFrame: {
      // Two single-colour frames, one pixel apart: C2 down and to the right first, then C1 over
      // it. Where they cross C1 wins, so the order matters.
      TRect R1 = Rect(1, 1, W, H);
      Frame3D(C, R1, C2, C2, 1);
      TRect R2 = Rect(0, 0, W - 1, H - 1);
      Frame3D(C, R2, C1, C1, 1);
      break;
    }
    case bsTopLine:
      Line(C1, 0, 0, W, 0);
      Line(C2, 0, 1, W, 1);
      break;
    case bsBottomLine:
      // The pair takes the last two pixel rows: for a height of 50, rows 48 and 49.
      Line(C1, 0, H - 2, W, H - 2);
      Line(C2, 0, H - 1, W, H - 1);
      break;
    case bsLeftLine:
      Line(C1, 0, 0, 0, H);
      Line(C2, 1, 0, 1, H);
      break;
    case bsRightLine:
      Line(C1, W - 2, 0, W - 2, H);
      Line(C2, W - 1, 0, W - 1, H);
      break;
    case bsSpacer: break;
  }
}

// ---------------------------------------------------------------- paint box

TPaintBox::TPaintBox(TComponent* AOwner) : TGraphicControl(AOwner) {
  FWidth = 105;
  FHeight = 105;
}

void TPaintBox::Paint() {
  // Gives the handler a brush in the box's colour to start with. The box itself is not filled
  // here.
  Canvas()->Brush()->SetColor(FColor);
  OnPaint(this);
}

// ---------------------------------------------------------------- timer

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner), FTimer(std::make_unique<QTimer>()) {
  // Enabled and Interval already have their defaults here, so UpdateTimer starts the count during
  // construction.
  QObject::connect(FTimer.get(), &QTimer::timeout, FTimer.get(), [this] { SafeCall([this] { OnTimer(this); }); });
  UpdateTimer();
}

TTimer::~TTimer() {
  // An OnTimer handler may free the timer: the Qt timer goes once its signal is done.
  FTimer->stop();
  // The Qt timer lives on until the event loop deletes it, so the connection that captures this
  // object is cut now. Releasing the pointer keeps the unique_ptr from deleting the timer at once.
  FTimer->disconnect();
  FTimer.release()->deleteLater();
}

void TTimer::SetEnabled(bool Value) {
  FEnabled = Value;
  UpdateTimer();
}

void TTimer::SetInterval(int Value) {
  // A negative interval becomes 0, which UpdateTimer treats as stopped.
  FInterval = std::max(0, Value);
  UpdateTimer();
}

// Always stops first, so a change of either property starts the count afresh. An interval of 0
// must not reach Qt, where it means firing on every pass of the event loop.
void TTimer::UpdateTimer() {
  FTimer->stop();
  if (FEnabled && FInterval > 0) FTimer->start(FInterval);
}

// ---------------------------------------------------------------- notebook

namespace {
// Pages come back from streams by their class name.
const bool kPageRegistered = (RegisterClass(ClassOf<TPage>()), true);
}  // namespace

TPage::TPage(TComponent* AOwner) : TCustomControl(AOwner) {
  FControlStyle.Include(csAcceptsControls);
  FAlign = alClient;
  FWidth = 150;
  FHeight = 150;
}

TPage::~TPage() {
  // Lets the notebook drop its pointers to a page deleted from outside. Where the notebook deletes
  // a page itself it often clears the parent first, so that this call is skipped.
  if (TNotebook* N = Notebook()) N->PageGone(this);
}

TNotebook* TPage::Notebook() const { return qobject_cast<TNotebook*>(FParent); }

void TPage::SetText(const String& Value) {
  if (!SetField(FText, Value)) return;
  // Only a page already in a notebook passes its name on; the notebook then rebuilds its Pages
  // from all captions.
  if (TNotebook* N = Notebook()) N->SyncStrings();
}

void TPage::SetParentComponent(TComponent* Value) {
  // Joining must go through AdoptPage, which enters the page in the notebook's own list; setting
  // the parent alone would not.
  if (auto* N = qobject_cast<TNotebook*>(Value)) N->AdoptPage(this);
  else TCustomControl::SetParentComponent(Value);
}

void TPage::Paint() {
  Canvas()->Brush()->SetColor(FColor);
  Canvas()->FillRect(ClientRect());
}

TNotebook::TNotebook(TComponent* AOwner) : TCustomControl(AOwner), FPages(std::make_unique<TStringList>()) {
  FControlStyle.Include(csAcceptsControls);
  FWidth = 150;
  FHeight = 150;
  FPages->OnChange = [this](TObject*) { PagesChanged(); };
  FDefaultPage = new TPage(this);
  FDefaultPage->SetText(QStringLiteral("Default"));
  AdoptPage(FDefaultPage);
}

TNotebook::~TNotebook() {
  FPages->OnChange = nullptr;
  // The pages go with the notebook (as children), and tell it nothing then.
  std::vector<TPage*> Pages;
  // The list is emptied before any page is deleted, so code running meanwhile finds no
  // half-destroyed pages in it.
  Pages.swap(FPageList);
  for (TPage* P : Pages) {
    P->SetParent(nullptr);
    delete P;
  }
}

// Adds a page to the list, used both for the default page and for pages from a stream. A page
// already listed is not entered twice.
void TNotebook::AdoptPage(TPage* Page) {
  // The first page to arrive in a read sets all present pages aside in FOldPages, so the stored
  // ones are counted from 0. The arriving page itself is taken out of that list.
  if (IsReading(this) && !FReadingPages) {
    FReadingPages = true;
    FOldPages.swap(FPageList);
    FOldPages.erase(std::remove(FOldPages.begin(), FOldPages.end(), Page), FOldPages.end());
  }
  if (Page->Parent() != this) Page->SetParent(this);
  if (std::find(FPageList.begin(), FPageList.end(), Page) == FPageList.end()) FPageList.push_back(Page);
  if (FReadingPages && FOldPages.size() >= FPageList.size()) {
    // Read into a notebook that had pages (a snapshot taken back): the
    // controls on the old page move over, in their order.
    TPage* Old = FOldPages[FPageList.size() - 1];
    // The slot is emptied before the page is deleted, so Loaded does not delete it a second time.
    // Its controls have to move first, or they would still lie on it.
    FOldPages[FPageList.size() - 1] = nullptr;
    for (TControl* C : std::vector<TControl*>(Old->ControlList())) C->SetParent(Page);
    if (Old == FDefaultPage) FDefaultPage = nullptr;
    delete Old;
  }
  SyncStrings();
  ShowPage();
}

void TNotebook::PageGone(TPage* Page) {
  if (Page == FDefaultPage) FDefaultPage = nullptr;
  FPageList.erase(std::remove(FPageList.begin(), FPageList.end(), Page), FPageList.end());
  // Slots are set to null rather than removed, because AdoptPage pairs old and new pages by
  // position.
  std::replace(FOldPages.begin(), FOldPages.end(), Page, static_cast<TPage*>(nullptr));
  SyncStrings();
  // While reading, the stored page index waits for the stored pages.
  if (!IsReading(this) && FPageIndex >= int(FPageList.size())) FPageIndex = std::max(0, int(FPageList.size()) - 1);
  ShowPage();
}

// Rewrites the strings from the pages, the opposite direction to PagesChanged. FSyncing makes the
// OnChange that this causes return at once, where it would otherwise match the pages to a
// half-filled list.
void TNotebook::SyncStrings() {
  if (FSyncing) return;
  FSyncing = true;
  FPages->BeginUpdate();
  FPages->Clear();
  for (TPage* P : FPageList) FPages->Add(P->Caption());
  FPages->EndUpdate();
  FSyncing = false;
}

void TNotebook::PagesChanged() {
  if (FSyncing) return;
  // The flag is needed here too: SetText on a page calls SyncStrings, which would clear FPages in
  // the middle of this loop.
  FSyncing = true;
  // The strings lead: rename, add or delete pages to match them.
  const int N = FPages->Count();
  for (int I = 0; I < N; ++I) {
    if (I < int(FPageList.size())) {
      FPageList[size_t(I)]->SetText(FPages->Get(I));
    } else {
      auto* P = new TPage(this);
      P->SetText(FPages->Get(I));
      P->SetParent(this);
      FPageList.push_back(P);
    }
  }
  while (int(FPageList.size()) > N) {
    TPage* P = FPageList.back();
    FPageList.pop_back();
    if (P == FDefaultPage) FDefaultPage = nullptr;
    // Without a parent, the page's destructor does not call PageGone; the list and FDefaultPage
    // have been put right already.
    P->SetParent(nullptr);
    delete P;
  }
  FSyncing = false;
  // The index falls back to the last page, or to 0 when none is left. OnPageChanged is not fired
  // for this.
  if (FPageIndex >= N) FPageIndex = std::max(0, N - 1);
  ShowPage();
}

void TNotebook::ShowPage() {
  // Sets the visibility of all pages, so an index that matches none hides them all.
  for (size_t I = 0; I < FPageList.size(); ++I) FPageList[I]->SetVisible(int(I) == FPageIndex);
}

String TNotebook::ActivePage() const {
  return FPageIndex >= 0 && FPageIndex < FPages->Count() ? FPages->Get(FPageIndex) : String();
}

void TNotebook::SetActivePage(const String& Value) {
  const int I = FPages->IndexOf(Value);
  // Thrown before anything changes, so the page shown stays.
  if (I < 0) throw EInvalidOperation(QStringLiteral("Notebook page %1 not found").arg(Value));
  SetPageIndex(I);
}

void TNotebook::SetPageIndex(int Value) {
  // The pages may not have been read yet, so the index is stored unchecked; Loaded checks it and
  // shows the page.
  if (IsReading(this)) {
    FPageIndex = Value;
    return;
  }
  if (Value < 0 || Value >= PageCount() || Value == FPageIndex) return;
  // ShowPage reads FPageIndex, so it is set first, and the event comes last so that a handler
  // finds the new page showing.
  FPageIndex = Value;
  ShowPage();
  OnPageChanged(this);
}

void TNotebook::Loaded() {
  TCustomControl::Loaded();
  // Old pages beyond the stored ones go (a stream without pages keeps them).
  std::vector<TPage*> Old;
  Old.swap(FOldPages);
  if (FReadingPages)
    for (TPage* P : Old)
      if (P) {
        // Clearing the parent keeps the page's destructor from calling PageGone on the notebook.
        P->SetParent(nullptr);
        if (P == FDefaultPage) FDefaultPage = nullptr;
        delete P;
      }
  // Must be reset so that the next read sets the pages aside again.
  FReadingPages = false;
  if (FPageIndex < 0 || FPageIndex >= PageCount()) FPageIndex = 0;
  ShowPage();
}

void TNotebook::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
  // Pages go out in list order, which a stored PageIndex depends on.
  for (TPage* P : FPageList) Proc(P);
  // Controls put straight on the notebook, as on any container.
  for (TControl* C : FControls)
    if (!qobject_cast<TPage*>(C) && C->Owner() == Root) Proc(C);
}

// ---------------------------------------------------------------- header

THeader::THeader(TComponent* AOwner) : TCustomControl(AOwner), FSections(std::make_unique<TStringList>()) {
  FWidth = 250;
  FHeight = 25;
  FSections->OnChange = [this](TObject*) { Invalidate(); };
}

THeader::~THeader() { FSections->OnChange = nullptr; }

void THeader::SetBorderStyle(TBorderStyle Value) {
  FBorderStyle = Value;
  Invalidate();
}

int THeader::SectionWidth(int Index) const {
  if (Index < 0 || Index >= FSections->Count()) return 0;
  // An entry of -1 stands for a section without a width of its own. It gets an even share instead:
  // 250 pixels over 3 sections give 83.
  if (Index < int(FWidths.size()) && FWidths[size_t(Index)] >= 0) return FWidths[size_t(Index)];
  return FSections->Count() > 0 ? FWidth / FSections->Count() : 0;
}

void THeader::SetSectionWidth(int Index, int Value) {
  if (Index < 0) return;
  // Fills the gap with -1: setting only section 2 to 80 gives {-1, -1, 80}, and sections 0 and 1
  // keep their even share. The index may lie beyond the present sections.
  if (Index >= int(FWidths.size())) FWidths.resize(size_t(Index) + 1, -1);
  FWidths[size_t(Index)] = std::max(0, Value);
  Invalidate();
  OnSized(this);
}

void THeader::DefineProperties(TFiler* Filer) {
  TCustomControl::DefineProperties(Filer);
  // The list is stored when at least one width is set. It then includes the -1 entries, so that
  // the widths keep their positions.
  const bool Has = std::any_of(FWidths.begin(), FWidths.end(), [](int W) { return W >= 0; });
  Filer->DefineProperty(
      QStringLiteral("SectionWidths"),
      [this](TReader* R) {
        FWidths.clear();
        R->ReadListBegin();
        while (!R->EndOfList()) FWidths.push_back(R->ReadInteger());
        R->ReadListEnd();
      },
      [this](TWriter* W) {
        W->WriteListBegin();
        for (int V : FWidths) W->WriteInteger(V);
        W->WriteListEnd();
      },
      Has);
}

void THeader::Paint() {
  TCanvas* C = Canvas();
  TRect All = ClientRect();
  C->Brush()->SetColor(clBtnFace);
  C->FillRect(All);
  if (FBorderStyle == bsSingle) Frame3D(C, All, clWindowFrame, clWindowFrame, 1);
  QPainter* P = C->Painter();
  int X = All.Left;
  for (int I = 0; I < FSections->Count() && X < All.Right; ++I) {
    // The last section takes all the space left, whatever its set width, so rounding leaves no gap
    // at the right. Sections that would start past the right edge are not drawn.
    const int W = I == FSections->Count() - 1 ? All.Right - X : SectionWidth(I);
    TRect R = Rect(X, All.Top, std::min(All.Right, X + W), All.Bottom);
    Frame3D(C, R, clBtnHighlight, clBtnShadow, 1);
    if (P) {
      P->save();
      P->setFont(ToQFont(Font()));
      P->setPen(ToQColor(Font()->Color()));
      P->drawText(ToQRect(R).adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                  FSections->Get(I));
      P->restore();
    }
    X += W;
  }
}

// ---------------------------------------------------------------- scroll box

TScrollBox::TScrollBox(TComponent* AOwner) : TCustomControl(AOwner) {
  FControlStyle.Include(csAcceptsControls);
  FWidth = 185;
  FHeight = 41;
  // Starting from the initial size keeps OnResize quiet until the size really differs from it.
  FResizedWidth = FWidth;
  FResizedHeight = FHeight;
  FColor = clBtnFace;
  FParentColor = false;
}

TScrollBox::~TScrollBox() {
  // The client surface was also created with a pointer to this box, so it is detached here.
  // FClient turns null by itself when the widget has already gone.
  if (auto* Client = dynamic_cast<TWinControlWidget*>(FClient.data())) Client->Detach();
}

void TScrollBox::SetBorderStyle(TBorderStyle Value) {
  FBorderStyle = Value;
  Invalidate();
}

void TScrollBox::SetAutoScroll(bool Value) {
  if (Value == FAutoScroll) return;
  FAutoScroll = Value;
  UpdateScrollBars();
}

namespace {
int ScrollBarExtent() { return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent); }
}  // namespace

// The box's window: the client surface (which holds the children) and the
// two scroll bars beside it, so that no child's window can come over a bar.
class TScrollBoxWidget : public TWinControlWidget {
 public:
  // Both the window and the client surface are tied to the same box. The bars are siblings of the
  // surface, not children of it.
  TScrollBoxWidget(TScrollBox* Box, QWidget* Parent) : TWinControlWidget(Box, Parent) {
    Client = new TWinControlWidget(Box, this);
    Client->setMouseTracking(true);
    for (QScrollBar*& Bar : {std::ref(Horz), std::ref(Vert)}) {
      Bar = new QScrollBar(&Bar == &Horz ? Qt::Horizontal : Qt::Vertical, this);
      Bar->hide();
      QObject::connect(Bar, &QScrollBar::valueChanged, this, [this](int) {
        // Either bar reports both positions, so a move along one axis keeps the other. FControl is
        // tested because it can be null.
        if (auto* B = static_cast<TScrollBox*>(FControl))
          SafeCall([&] { B->SetScrollPos(Point(Horz->value(), Vert->value())); });
      });
    }
  }
  // Lays out the surface and the bars as the box says.
  void Layout() {
    // Takes the sizes from the box, which knows which bars show. Signals are blocked so that
    // placing the bars cannot scroll the children.
    auto* B = static_cast<TScrollBox*>(FControl);
    if (!B) return;
    const int W = B->ClientWidth(), H = B->ClientHeight();
    Client->setGeometry(0, 0, W, H);
    const QSignalBlocker BlockH(Horz), BlockV(Vert);
    Horz->setGeometry(0, H, W, height() - H);
    Vert->setGeometry(W, 0, width() - W, H);
    Horz->setVisible(B->FHorzShown);
    Vert->setVisible(B->FVertShown);
  }
  QWidget* Client;
  QScrollBar* Horz = nullptr;
  QScrollBar* Vert = nullptr;

 protected:
  // Only the corner between the bars shows of this widget.
  void paintEvent(QPaintEvent* E) override {
    if (!FControl) return;
    QPainter P(this);
    P.fillRect(E->rect(), ToQColor(clBtnFace));
  }
  void resizeEvent(QResizeEvent* E) override {
    TWinControlWidget::resizeEvent(E);
    Layout();
  }
  // The wheel over the box or its children scrolls it.
  void wheelEvent(QWheelEvent* E) override {
    // The vertical bar has precedence; the horizontal one takes the wheel only when it alone
    // shows. With no bar the event is ignored, so that a parent can use it.
    QScrollBar* Bar = Vert->isVisible() ? Vert : Horz->isVisible() ? Horz : nullptr;
    if (Bar && E->angleDelta().y() != 0) QCoreApplication::sendEvent(Bar, E);
    else E->ignore();
  }
};

QWidget* TScrollBox::CreateWidget(QWidget* ParentWidget) {
  auto* W = new TScrollBoxWidget(this, ParentWidget);
  FClient = W->Client;
  W->resize(FWidth, FHeight);
  // This method does not set FWidget, through which UpdateScrollBars reaches the window, so Layout
  // is called on the new window directly.
  UpdateScrollBars();
  W->Layout();
  return W;
}

// Falls back to the box's own widget while there is no client surface.
QWidget* TScrollBox::ClientSurface() const { return FClient ? FClient.data() : FWidget; }

QWidget* TScrollBox::HorzScrollBarWidget() const {
  auto* W = dynamic_cast<TScrollBoxWidget*>(FWidget);
  return W ? W->Horz : nullptr;
}

QWidget* TScrollBox::VertScrollBarWidget() const {
  auto* W = dynamic_cast<TScrollBoxWidget*>(FWidget);
  return W ? W->Vert : nullptr;
}

int TScrollBox::ClientWidth() const { return std::max(0, FWidth - (FVertShown ? ScrollBarExtent() : 0)); }

int TScrollBox::ClientHeight() const { return std::max(0, FHeight - (FHorzShown ? ScrollBarExtent() : 0)); }

void TScrollBox::BoundsChanged() {
  TCustomControl::BoundsChanged();
  UpdateScrollBars();
  // A mere move ends here. The new size is noted before the event, so a handler that resizes the
  // box again is compared with the right one.
  if (FWidth == FResizedWidth && FHeight == FResizedHeight) return;
  FResizedWidth = FWidth;
  FResizedHeight = FHeight;
  OnResize(this);
}

void TScrollBox::ChildBoundsChanged(TControl*) { UpdateScrollBars(); }

void TScrollBox::SetScrollPos(const TPoint& Value) {
  // Children move against the scroll direction: going from 0 to 50 gives DX = -50, so they shift
  // 50 pixels to the left.
  const int DX = FScrollX - Value.X, DY = FScrollY - Value.Y;
  if (DX == 0 && DY == 0) return;
  FScrollX = Value.X;
  FScrollY = Value.Y;
  {
    const bool Was = FUpdating;
    // Moving a child can lead back to UpdateScrollBars through ChildBoundsChanged. With the offset
    // already new and only some children moved, it would work out a wrong extent.
    FUpdating = true;
    // Walks a copy, so a change to FControls during a move cannot upset the loop. Hidden children
    // move as well and so keep their place among the others.
    for (TControl* C : std::vector<TControl*>(FControls))
      if (C->Align() == alNone) C->SetBounds(C->Left() + DX, C->Top() + DY, C->Width(), C->Height());
    FUpdating = Was;
  }
  UpdateScrollBars();
}

// Finds how far the children reach, decides which bars show, sets their ranges and finally
// corrects the position.
void TScrollBox::UpdateScrollBars() {
  if (FUpdating) return;
  FUpdating = true;
  // How far the children reach, unscrolled.
  int Right = 0, Bottom = 0;
  if (FAutoScroll)
    for (TControl* C : FControls) {
      if (!C->Visible() || C->Align() != alNone) continue;
      // Adding the offset undoes the scrolling: a child 200 wide, moved from 100 to 50 by an
      // offset of 50, still reaches 300. Without AutoScroll the extents stay 0, so both bars go
      // and the children return to their unscrolled places.
      Right = std::max(Right, C->Left() + C->Width() + FScrollX);
      Bottom = std::max(Bottom, C->Top() + C->Height() + FScrollY);
    }
  const int Bar = ScrollBarExtent();
  bool Horz = Right > FWidth, Vert = Bottom > FHeight;
  // One bar takes room from the other direction and may make the second necessary. In a 185 x 41
  // box with bars of 16, children reaching 175 x 60 need the vertical bar; as 175 > 185 - 16 =
  // 169, the horizontal one shows too.
  if (Vert && !Horz) Horz = Right > FWidth - Bar;
  if (Horz && !Vert) Vert = Bottom > FHeight - Bar;
  const bool Changed = Horz != FHorzShown || Vert != FVertShown;
  FHorzShown = Horz;
  FVertShown = Vert;
  // ClientWidth and ClientHeight read the two flags just set, so this must come after them. In the
  // same example the ranges are 175 - 169 = 6 and 60 - 25 = 35.
  const int MaxX = std::max(0, Right - ClientWidth()), MaxY = std::max(0, Bottom - ClientHeight());
  if (auto* W = dynamic_cast<TScrollBoxWidget*>(FWidget)) {
    // setRange and setValue would otherwise emit valueChanged and scroll the children from inside
    // this update.
    const QSignalBlocker BlockH(W->Horz), BlockV(W->Vert);
    W->Horz->setRange(0, MaxX);
    W->Horz->setPageStep(std::max(1, ClientWidth()));
    W->Horz->setSingleStep(16);
    W->Vert->setRange(0, MaxY);
    W->Vert->setPageStep(std::max(1, ClientHeight()));
    W->Vert->setSingleStep(16);
    W->Horz->setValue(std::min(FScrollX, MaxX));
    W->Vert->setValue(std::min(FScrollY, MaxY));
    W->Layout();
  }
  // Cleared before the correction below, because SetScrollPos calls this method again and needs it
  // to run. The second pass finds the same extents with the position in range, so it goes no
  // deeper.
  FUpdating = false;
  // A range that shrank below the position scrolls back.
  if (FScrollX > MaxX || FScrollY > MaxY) SetScrollPos(Point(std::min(FScrollX, MaxX), std::min(FScrollY, MaxY)));
  // Aligned children fill the client area, which changes only when a bar comes or goes. They are
  // left out of the extents above, so moving them does not switch the bars again.
  if (Changed) Realign();
}

void TScrollBox::Paint() {
  TCanvas* C = Canvas();
  TRect R = ClientRect();
  C->Brush()->SetColor(FColor);
  C->FillRect(R);
  if (FBorderStyle == bsSingle) {
    // The second frame lies inside the first, which together give the sunken edge its two-pixel
    // depth.
    Frame3D(C, R, clBtnShadow, clBtnHighlight, 1);
    Frame3D(C, R, cl3DDkShadow, cl3DLight, 1);
  }
}
