#pragma once
// The pictures of the tool bar and the component bar, drawn by the program
// on an olive background, the colour the buttons show as transparent.
#include "toolkit/controls/Graphics.h"

class TSpeedButton;

enum class TGlyph { Arrow, LetterA, Shapes, BlankPage, OpenFolder, Floppy, Scissors, TwoPages, Clipboard };

// Side of the square glyph: 24 for the component bar, 16 for the tool bar.
int GlyphSize(TGlyph Glyph);
// Draws the glyph with its top-left corner at the canvas origin.
void DrawGlyph(TCanvas* Canvas, TGlyph Glyph);
// Gives the button the glyph.
void SetButtonGlyph(TSpeedButton* Button, TGlyph Glyph);

// The component bar's 24-pixel picture of a control class, by its name
// ("TButton"); a class without a picture of its own gets a plain box.
void DrawClassGlyph(TCanvas* Canvas, const String& ClassName);
void SetClassGlyph(TSpeedButton* Button, const String& ClassName);
