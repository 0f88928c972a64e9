#include "demo/Glyphs.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "toolkit/controls/Buttons.h"

namespace {

struct TFPoint {
  double X, Y;
};

// Fills a polygon by scanlines at pixel centres (even-odd rule), then
// outlines it with the pen when Outline is set.
void Polygon(TCanvas* C, const std::vector<TFPoint>& P, TColor Fill, bool Outline = true) {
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
      if ((A.Y <= Yc) != (B.Y <= Yc)) Xs.push_back(A.X + (Yc - A.Y) * (B.X - A.X) / (B.Y - A.Y));
    }
    std::sort(Xs.begin(), Xs.end());
    for (size_t I = 0; I + 1 < Xs.size(); I += 2) {
      const int X0 = int(std::ceil(Xs[I] - 0.5));
      const int X1 = int(std::floor(Xs[I + 1] - 0.5));
      if (X1 >= X0) C->FillRect(Rect(X0, Y, X1 + 1, Y + 1));
    }
  }
  if (Outline) {
    std::vector<TPoint> Line;
    for (const TFPoint& Q : P) Line.push_back(Point(int(std::lround(Q.X)), int(std::lround(Q.Y))));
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
  for (int Y = T; Y < B; Y += 2) Line(C, L, Y, R, Y);
  C->Pen()->SetColor(clBlack);
}

const TColor Paper = clWhite;
const TColor FolderBack = RGBToColor(208, 168, 40);
const TColor FolderFront = RGBToColor(248, 216, 96);
const TColor Board = RGBToColor(160, 104, 48);

}  // namespace

int GlyphSize(TGlyph Glyph) {
  switch (Glyph) {
    case TGlyph::Arrow:
    case TGlyph::LetterA:
    case TGlyph::Shapes:
      return 24;
    default:
      return 16;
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
      Polygon(C, {{4.5, 21}, {10, 3}, {14, 3}, {19.5, 21}, {16, 21}, {12, 7.5}, {8, 21}}, clBlack, false);
      C->Brush()->SetColor(clBlack);
      C->FillRect(Rect(8, 14, 16, 16));
      break;
    case TGlyph::Shapes:
      Box(C, 2, 2, 12, 12, RGBToColor(64, 96, 224));
      C->Brush()->SetColor(RGBToColor(224, 64, 48));
      C->Ellipse(12, 2, 23, 13);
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

void SetButtonGlyph(TSpeedButton* Button, TGlyph Glyph) {
  TBitmap Bitmap;
  Bitmap.SetSize(GlyphSize(Glyph), GlyphSize(Glyph));
  DrawGlyph(Bitmap.Canvas(), Glyph);
  Button->SetGlyph(&Bitmap);
}
