// Copy, paste and delete of the selected controls.
#include "designer/Planora.h"

void TPlanora::CopyToClipboard() {}
void TPlanora::PasteFromClipboard() {}
void TPlanora::DeleteSelection() {}
void TPlanora::ReaderSetName(TReader*, TComponent*, String&) {}
void TPlanora::ReadComponentsProc(TComponent*) {}
