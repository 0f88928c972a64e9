#pragma once
// Conversion between the binary component stream and its object text:
//
//   object Button1: TButton
//     Left = 8
//     Caption = 'OK'
//   end
//
// CRLF line ends, two blanks of indent per level, strings quoted with
// doubled quotes and #nnn for other characters, long strings continued
// with +, lists ( ), collections < item ... end >, binary { } in hex lines,
// sets [ ].
#include "toolkit/core/Streams.h"

// Converts one signature and component record from Input's position to
// text at Output's position; Input is left just after the record. Raises
// EReadError for a damaged stream; then nothing is written.
void ObjectBinaryToText(TStream* Input, TStream* Output);

// Converts one object block from Input's position to a signature and a
// component record at Output's position; Input is left at the next token
// after the block. Raises EParserError ("... on line N") for bad text; then
// nothing is written. FirstLine numbers the line at Input's position, for
// texts of several blocks read one by one.
void ObjectTextToBinary(TStream* Input, TStream* Output, int FirstLine = 1);

// The same on whole byte arrays.
QByteArray ObjectBinaryToText(const QByteArray& Binary);
QByteArray ObjectTextToBinary(const QByteArray& Text);
