#pragma once
// Panel files in either form: the binary component stream (records, then a
// list end, then the locked controls' block where there are locks) and its
// object text (one object block per record, and one for the locks).
#include "toolkit/core/Streams.h"

// Reads a panel file into Binary (at position 0). The content decides how:
// a file that starts with the signature "TPF0" is binary, anything else is
// read as object text (IsText set). Raises EFOpenError for a file that
// cannot be read and EParserError for text that is no object blocks.
void ReadPanelFile(const String& FileName, TMemoryStream& Binary, bool& IsText);

// The object text of a binary panel file. Raises EReadError for a damaged
// stream.
QByteArray PanelBinaryToText(const QByteArray& Binary);
