/*
 * Paints the small pictures for the tool buttons with plain canvas calls, so no image files are
 * needed. SetButtonGlyph and SetClassGlyph each make a bitmap, have DrawGlyph or DrawClassGlyph
 * paint it and hand it to the button. Both painters first fill an olive ground and set a solid
 * black pen of width 1; the branches count on that state and put back what they change. Later
 * shapes cover earlier ones, so the order of calls within a picture is part of the picture.
 */
#include "demo/Glyphs.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "toolkit/controls/Buttons.h"

namespace {

// Corners are fractional so that slanted edges can run between pixels; Polygon rounds them only
// for the outline.
struct TFPoint {
  double X, Y;
};

// Fills a polygon by scanlines at pixel centres (even-odd rule), then
// outlines it with the pen when Outline is set.
void Polygon(TCanvas* C, const std::vector<TFPoint>& P, TColor Fill, bool Outline = true) {
  // P needs at least one point, as the first one starts the search for the top and bottom rows.
  double Top = P[0].Y, Bottom = P[0].Y;
  for (const TFPoint& Q : P) {
    Top = std::min(Top, Q.Y);
    Bottom = std::max(Bottom, Q.Y);
  }
  C->Brush()->SetColor(Fill);
  for (int Y = int(std::floor(Top)); Y <= int(std::ceil(Bottom)); ++Y) {
    const double Yc = Y + 0.5;
    std::vector<double> Xs;
    for (size_t I = 0; I < P.size(); ++I) {
      const TFPoint& A = P[I];
      const TFPoint& B = P[(I + 1) % P.size()];
      // An edge counts when just one of its ends is at or above the row's centre. A corner shared
      // by two edges that pass through the row is thus met once, and a level edge is never
      // counted, which also keeps the division from having a zero divisor.
      if ((A.Y <= Yc) != (B.Y <= Yc)) Xs.push_back(A.X + (Yc - A.Y) * (B.X - A.X) / (B.Y - A.Y));
    }
    std::sort(Xs.begin(), Xs.end());
    for (size_t I = 0; I + 1 < Xs.size(); I += 2) {
      // A pixel is filled when its centre lies between the two crossings. Crossings at 2.2 and 6.9
      // give X0 = 2 and X1 = 6, whose centres are 2.5 and 6.5; the 1 added below is there because
      // a rectangle's right side is exclusive.
      const int X0 = int(std::ceil(Xs[I] - 0.5));
      const int X1 = int(std::floor(Xs[I + 1] - 0.5));
      if (X1 >= X0) C->FillRect(Rect(X0, Y, X1 + 1, Y + 1));
    }
  }
  if (Outline) {
    std::vector<TPoint> Line;
    for (const TFPoint& Q : P) Line.push_back(Point(int(std::lround(Q.X)), int(std::lround(Q.Y))));
    // Polyline does not close the figure, so the first point is repeated at the end.
    Line.push_back(Line.front());
    C->Polyline(Line);
  }
}

void Box(TCanvas* C, int L, int T, int R, int B, TColor Fill) {
  C->Brush()->SetColor(Fill);
  C->Rectangle(L, T, R, B);
}

void Line(TCanvas* C, int X1, int Y1, int X2, int Y2) {
  C->MoveTo(X1, Y1);
  C->LineTo(X2, Y2);
}

// Grey lines standing for text on a page.
void TextLines(TCanvas* C, int L, int R, int T, int B) {
  C->Pen()->SetColor(clGray);
  // Every second row is drawn and B is exclusive: T = 10 and B = 14 give the rows 10 and 12.
  for (int Y = T; Y < B; Y += 2) Line(C, L, Y, R, Y);
  C->Pen()->SetColor(clBlack);
}

// A raised face, as buttons and panels show it.
void Raised(TCanvas* C, int L, int T, int R, int B) {
  C->Brush()->SetColor(clSilver);
  C->FillRect(Rect(L, T, R, B));
  TRect Edge = Rect(L, T, R, B);
  Frame3D(C, Edge, clWhite, clGray, 1);
}

// A sunken white field, as edits and lists show it.
void Field(TCanvas* C, int L, int T, int R, int B) {
  C->Brush()->SetColor(clWhite);
  C->FillRect(Rect(L, T, R, B));
  TRect Edge = Rect(L, T, R, B);
  // The two colours change places against Raised, which makes the same frame look pressed in.
  Frame3D(C, Edge, clGray, clWhite, 1);
}

// A small triangle pointing down (a drop-down button) or right (play).
void Arrow(TCanvas* C, int X, int Y, bool Down) {
  C->Brush()->SetColor(clBlack);
  // Three steps of 5, 3 and 1 pixels, each one pixel further in, make the triangle.
  for (int I = 0; I < 3; ++I) {
    if (Down) C->FillRect(Rect(X + I, Y + I, X + 5 - I, Y + I + 1));
    else C->FillRect(Rect(X + I, Y + I, X + I + 1, Y + 5 - I));
  }
}

// T is the top row. With T = 7 the field covers rows 7 to 16 and the arrow rows 11 to 13.
void DropDown(TCanvas* C, int T) {
  Field(C, 1, T, 23, T + 10);
  Raised(C, 15, T + 1, 22, T + 9);
  Arrow(C, 16, T + 4, true);
}

const TColor Paper = clWhite;
const TColor FolderBack = RGBToColor(208, 168, 40);
const TColor FolderFront = RGBToColor(248, 216, 96);
const TColor Board = RGBToColor(160, 104, 48);

}  // namespace

// A glyph meant for the component bar must be named here, or it gets the 16-pixel side. DrawGlyph
// and SetButtonGlyph both take their size from this, so ground and bitmap agree.
int GlyphSize(TGlyph Glyph) {
  switch (Glyph) {
    case TGlyph::Arrow:
    case TGlyph::LetterA:
    case TGlyph::Shapes: return 24;
    default: return 16;
  }
}

void DrawGlyph(TCanvas* C, TGlyph Glyph) {
  const int S = GlyphSize(Glyph);
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(clOlive);
  C->FillRect(Rect(0, 0, S, S));
  C->Pen()->SetStyle(psSolid);
  C->Pen()->SetColor(clBlack);
  C->Pen()->SetWidth(1);
  switch (Glyph) {
    case TGlyph::Arrow:
      Polygon(C, {{7, 3}, {7, 19}, {11, 15.5}, {13.5, 21}, {16, 20}, {13.5, 14.5}, {18, 14.5}}, Paper);
      break;
    case TGlyph::LetterA:
      // The outline is one path round both legs, with the notch between them reaching up to 7.5;
      // the bar across is added below as a rectangle. No pen outline is drawn, as it would thicken
      // the strokes.
      Polygon(C, {{4.5, 21}, {10, 3}, {14, 3}, {19.5, 21}, {16, 21}, {12, 7.5}, {8, 21}}, clBlack, false);
      C->Brush()->SetColor(clBlack);
      C->FillRect(Rect(8, 14, 16, 16));
      break;
    case TGlyph::Shapes:
      Box(C, 2, 2, 12, 12, RGBToColor(64, 96, 224));
      C->Brush()->SetColor(RGBToColor(224, 64, 48));
      C->Ellipse(12, 2, 23, 13);
      // Drawn last, so that the triangle's tip lies over the square and the circle.
      Polygon(C, {{6, 22}, {12.5, 12}, {19, 22}}, RGBToColor(64, 176, 64));
      break;
    case TGlyph::BlankPage:
      Polygon(C, {{3, 1}, {10, 1}, {13, 4}, {13, 15}, {3, 15}}, Paper);
      Line(C, 10, 1, 10, 4);
      Line(C, 10, 4, 14, 4);
      break;
    case TGlyph::OpenFolder:
      Polygon(C, {{1, 3}, {5, 3}, {6, 4}, {12, 4}, {12, 13}, {1, 13}}, FolderBack);
      Polygon(C, {{1, 13}, {4, 7}, {15, 7}, {12, 13}}, FolderFront);
      break;
    case TGlyph::Floppy:
      Box(C, 1, 1, 15, 15, clNavy);
      Box(C, 4, 1, 12, 6, clSilver);
      C->Brush()->SetColor(clNavy);
      C->FillRect(Rect(9, 2, 11, 5));
      Box(C, 3, 8, 13, 15, Paper);
      TextLines(C, 5, 11, 10, 14);
      break;
    case TGlyph::Scissors:
      // The blades come first and the finger rings after them, so the rings cover the blades'
      // lower ends. The rings are filled with olive and therefore show the button's face through
      // their holes.
      C->Pen()->SetWidth(2);
      Line(C, 5, 10, 11, 1);
      Line(C, 10, 10, 4, 1);
      C->Pen()->SetWidth(1);
      C->Brush()->SetColor(clOlive);
      C->Pen()->SetColor(clMaroon);
      C->Ellipse(1, 9, 7, 15);
      C->Ellipse(9, 9, 15, 15);
      C->Pen()->SetColor(clBlack);
      break;
    case TGlyph::TwoPages:
      Box(C, 1, 1, 10, 11, Paper);
      TextLines(C, 3, 8, 3, 10);
      // The front page is drawn after the text of the back one and hides the part it overlaps.
      Box(C, 6, 5, 15, 15, Paper);
      TextLines(C, 8, 13, 7, 14);
      break;
    case TGlyph::Clipboard:
      Box(C, 1, 2, 12, 15, Board);
      Box(C, 4, 1, 9, 4, clSilver);
      Box(C, 6, 6, 15, 15, Paper);
      TextLines(C, 8, 13, 8, 14);
      break;
  }
}

// Picks the picture by the exact class name, so a derived class does not inherit the picture of
// its parent. Related classes share a branch and differ in a detail inside it. A class that no
// branch names ends in the plain box at the bottom.
void DrawClassGlyph(TCanvas* C, const String& ClassName) {
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(clOlive);
  C->FillRect(Rect(0, 0, 24, 24));
  C->Pen()->SetStyle(psSolid);
  C->Pen()->SetColor(clBlack);
  C->Pen()->SetWidth(1);
  const QByteArray N = ClassName.toLatin1();
  auto Is = [&N](const char* Name) { return N == Name; };
  if (Is("TLabel")) {
    // DrawGlyph repaints the ground and resets the pen itself; its glyph fits because this one and
    // Shapes have the 24-pixel side.
    DrawGlyph(C, TGlyph::LetterA);
  } else if (Is("TShape")) {
    DrawGlyph(C, TGlyph::Shapes);
  } else if (Is("TEdit") || Is("TMaskEdit")) {
    Field(C, 1, 7, 23, 17);
    if (Is("TEdit")) {
      C->Brush()->SetColor(clBlack);
      C->FillRect(Rect(4, 10, 11, 14));
      C->FillRect(Rect(13, 9, 14, 15));
    } else {
      C->Brush()->SetColor(clBlack);
      // Four dashes, starting at 4, 8, 12 and 16 and each 3 pixels wide, stand for the places of a
      // mask.
      for (int X = 4; X < 20; X += 4) C->FillRect(Rect(X, 13, X + 3, 14));
    }
  } else if (Is("TMemo")) {
    Field(C, 1, 1, 23, 23);
    TextLines(C, 4, 16, 4, 20);
    Raised(C, 18, 2, 22, 22);
  } else if (Is("TButton") || Is("TBitBtn")) {
    Raised(C, 1, 6, 23, 18);
    if (Is("TButton")) {
      C->Brush()->SetColor(clBlack);
      C->FillRect(Rect(7, 11, 17, 13));
    } else {
      C->Pen()->SetColor(clGreen);
      C->Pen()->SetWidth(2);
      Line(C, 5, 12, 8, 15);
      Line(C, 8, 15, 14, 8);
      C->Pen()->SetWidth(1);
      C->Pen()->SetColor(clBlack);
      C->Brush()->SetColor(clBlack);
      C->FillRect(Rect(15, 11, 20, 13));
    }
  } else if (Is("TSpeedButton")) {
    Raised(C, 4, 4, 20, 20);
    C->Brush()->SetColor(clYellow);
    C->Ellipse(8, 8, 16, 16);
  } else if (Is("TCheckBox")) {
    Field(C, 2, 7, 12, 17);
    C->Pen()->SetWidth(2);
    Line(C, 4, 11, 6, 14);
    Line(C, 6, 14, 10, 9);
    C->Pen()->SetWidth(1);
    TextLines(C, 14, 22, 11, 14);
  } else if (Is("TRadioButton")) {
    C->Brush()->SetColor(clWhite);
    C->Ellipse(2, 7, 12, 17);
    C->Brush()->SetColor(clBlack);
    C->Ellipse(5, 10, 9, 14);
    TextLines(C, 14, 22, 11, 14);
  } else if (Is("TListBox") || Is("TFileListBox") || Is("TDirectoryListBox")) {
    Field(C, 1, 1, 23, 23);
    for (int Row = 0; Row < 4; ++Row) {
      // The rows start at 4, 9, 14 and 19. The second one gets a navy bar and a white text line,
      // as a selected item would.
      const int Y = 4 + Row * 5;
      if (Row == 1) {
        C->Brush()->SetColor(clNavy);
        C->FillRect(Rect(3, Y - 1, 21, Y + 4));
      }
      if (Is("TFileListBox")) Box(C, 4, Y, 7, Y + 4, Paper);
      else if (Is("TDirectoryListBox")) Box(C, 3 + Row * 2, Y, 8 + Row * 2, Y + 4, FolderFront);
      C->Brush()->SetColor(Row == 1 ? clWhite : clGray);
      // Text starts at 4 in a plain list and at 10 behind a file's page. In the directory list,
      // folder and text move 2 pixels right with each row: in the last row the folder ends at 14
      // and the text starts at 16.
      C->FillRect(Rect(Is("TListBox") ? 4 : 10 + (Is("TDirectoryListBox") ? Row * 2 : 0), Y + 1, 19, Y + 3));
    }
  } else if (Is("TComboBox") || Is("TDriveComboBox") || Is("TFilterComboBox")) {
    DropDown(C, 7);
    if (Is("TComboBox")) {
      TextLines(C, 3, 12, 11, 14);
    } else if (Is("TDriveComboBox")) {
      Box(C, 3, 10, 12, 14, clSilver);
      C->Brush()->SetColor(clLime);
      C->FillRect(Rect(10, 11, 11, 13));
    } else {
      Polygon(C, {{3, 9.5}, {12, 9.5}, {8.5, 12.5}, {8.5, 15}, {6.5, 15}, {6.5, 12.5}}, clBlack, false);
    }
  } else if (Is("TScrollBar")) {
    // A light trough in a dark outline, arrow buttons at both ends and the
    // thumb between them, each edged so that the parts read apart.
    Box(C, 0, 6, 24, 18, RGBToColor(232, 232, 232));
    // Left button, right button, then the thumb. The left button has its dark line on its right
    // side at 7, the right one on its left side at 16, and the thumb on both sides, at 8 and 15.
    for (const int L : {1, 17, 9}) {
      Raised(C, L, 7, L + 6, 17);
      C->Pen()->SetColor(clBlack);
      Line(C, L == 1 ? L + 6 : L - 1, 7, L == 1 ? L + 6 : L - 1, 17);
      if (L == 9) Line(C, L + 6, 7, L + 6, 17);
    }
    C->Brush()->SetColor(clBlack);
    // Each step draws one column of both arrows, 1, 3 and then 5 pixels high, working inwards from
    // the tips at 2 and 21.
    for (int I = 0; I < 3; ++I) {
      C->FillRect(Rect(2 + I, 12 - I, 3 + I, 13 + I));    // left
      C->FillRect(Rect(21 - I, 12 - I, 22 - I, 13 + I));  // right
    }
  } else if (Is("TGroupBox") || Is("TRadioGroup")) {
    C->Pen()->SetColor(clGray);
    Line(C, 2, 5, 2, 21);
    Line(C, 2, 21, 21, 21);
    Line(C, 21, 21, 21, 5);
    // The top edge is drawn in two pieces that leave a gap from 4 to 12 for the caption's lines.
    Line(C, 21, 5, 12, 5);
    Line(C, 2, 5, 4, 5);
    C->Pen()->SetColor(clBlack);
    TextLines(C, 5, 11, 4, 7);
    if (Is("TRadioGroup")) {
      C->Brush()->SetColor(clWhite);
      C->Ellipse(5, 9, 11, 15);
      C->Ellipse(12, 9, 18, 15);
      C->Brush()->SetColor(clBlack);
      C->FillRect(Rect(7, 11, 9, 13));
    }
  } else if (Is("TPanel")) {
    Raised(C, 1, 4, 23, 20);
  } else if (Is("TTabSet")) {
    Box(C, 1, 4, 23, 12, clWhite);
    // The tabs start at row 11, within the sheet's lower edge, so they hang from the sheet without
    // a gap.
    Raised(C, 2, 11, 10, 19);
    Box(C, 11, 11, 18, 17, clSilver);
  } else if (Is("TNotebook")) {
    // Three pages from back to front, each 2 pixels further left and down and covering most of the
    // one before.
    Box(C, 6, 2, 22, 18, Paper);
    Box(C, 4, 4, 20, 20, Paper);
    Box(C, 2, 6, 18, 22, Paper);
    TextLines(C, 4, 15, 9, 19);
  } else if (Is("TOutline")) {
    Field(C, 1, 1, 23, 23);
    C->Pen()->SetColor(clGray);
    Line(C, 6, 8, 6, 19);
    Line(C, 6, 13, 10, 13);
    Line(C, 6, 18, 10, 18);
    C->Pen()->SetColor(clBlack);
    Box(C, 3, 3, 8, 8, clWhite);
    C->Brush()->SetColor(clBlack);
    // The first line is the parent and starts at 10; the two below are its children and start at
    // 12, level with the branches.
    for (const int Y : {5, 12, 17}) C->FillRect(Rect(Y == 5 ? 10 : 12, Y, 20, Y + 2));
  } else if (Is("TStringGrid") || Is("TDrawGrid")) {
    Box(C, 1, 1, 23, 23, clWhite);
    C->Brush()->SetColor(clSilver);
    C->FillRect(Rect(2, 2, 22, 7));
    C->FillRect(Rect(2, 2, 7, 22));
    C->Pen()->SetColor(clGray);
    for (const int P : {7, 12, 17}) {
      Line(C, P, 1, P, 23);
      Line(C, 1, P, 23, P);
    }
    C->Pen()->SetColor(clBlack);
    if (Is("TDrawGrid")) {
      C->Brush()->SetColor(clRed);
      C->FillRect(Rect(8, 8, 12, 12));
      C->Brush()->SetColor(clBlue);
      C->FillRect(Rect(13, 13, 17, 17));
      C->Brush()->SetColor(clLime);
      C->FillRect(Rect(18, 8, 22, 12));
    } else {
      C->Brush()->SetColor(clBlack);
      for (const int Y : {9, 14, 19}) C->FillRect(Rect(9, Y, 11, Y + 1)), C->FillRect(Rect(14, Y, 16, Y + 1));
    }
  } else if (Is("TImage")) {
    Box(C, 1, 3, 23, 21, RGBToColor(136, 200, 240));
    C->Brush()->SetColor(clYellow);
    C->Pen()->SetColor(clYellow);
    C->Ellipse(15, 5, 20, 10);
    C->Pen()->SetColor(clBlack);
    Polygon(C, {{2, 20}, {9, 10}, {14, 16}, {17, 13}, {22, 20}}, clGreen, false);
  } else if (Is("TBevel")) {
    // A lowered frame and an etched line across, in a dark shadow and a
    // white light: the light alone vanished on the button's face.
    const TColor Shadow = RGBToColor(80, 80, 80);
    // With a solid brush the second rectangle would wipe out the first one's lines inside it, so
    // the brush is clear for both passes and is made solid again afterwards.
    C->Brush()->SetStyle(bsClear);
    for (int I = 0; I < 2; ++I) {
      C->Pen()->SetColor(I ? clWhite : Shadow);
      C->Rectangle(2 + I, 3 + I, 21 + I, 20 + I);
      Line(C, 5, 11 + I, 19, 11 + I);
    }
    C->Brush()->SetStyle(bsSolid);
    C->Pen()->SetColor(clBlack);
  } else if (Is("THeader")) {
    Raised(C, 1, 7, 9, 17);
    Raised(C, 9, 7, 17, 17);
    Raised(C, 17, 7, 23, 17);
  } else if (Is("TScrollBox")) {
    Box(C, 1, 1, 23, 23, clSilver);
    Raised(C, 17, 2, 22, 17);
    Raised(C, 2, 17, 17, 22);
    Box(C, 4, 4, 12, 12, clWhite);
  } else if (Is("TPaintBox")) {
    // Dotted pen and clear brush serve for the frame alone; both are set back before the thick
    // strokes.
    C->Pen()->SetStyle(psDot);
    C->Brush()->SetStyle(bsClear);
    C->Rectangle(1, 1, 23, 23);
    C->Pen()->SetStyle(psSolid);
    C->Brush()->SetStyle(bsSolid);
    C->Pen()->SetWidth(3);
    C->Pen()->SetColor(clRed);
    Line(C, 5, 18, 11, 8);
    C->Pen()->SetColor(clBlue);
    Line(C, 11, 8, 18, 16);
    C->Pen()->SetWidth(1);
    C->Pen()->SetColor(clBlack);
  } else if (Is("TMediaPlayer")) {
    Raised(C, 1, 6, 12, 18);
    Raised(C, 12, 6, 23, 18);
    Arrow(C, 5, 9, false);
    C->Brush()->SetColor(clBlack);
    C->FillRect(Rect(15, 9, 20, 14));
  } else {
    Box(C, 3, 3, 21, 21, clSilver);
  }
}

void SetClassGlyph(TSpeedButton* Button, const String& ClassName) {
  TBitmap Bitmap;
  // Must match the 24 by 24 ground that DrawClassGlyph fills from the canvas origin.
  Bitmap.SetSize(24, 24);
  DrawClassGlyph(Bitmap.Canvas(), ClassName);
  Button->SetGlyph(&Bitmap);
}

void SetButtonGlyph(TSpeedButton* Button, TGlyph Glyph) {
  TBitmap Bitmap;
  Bitmap.SetSize(GlyphSize(Glyph), GlyphSize(Glyph));
  DrawGlyph(Bitmap.Canvas(), Glyph);
  Button->SetGlyph(&Bitmap);
}
