// Saving and loading the design: the base control and what lies on it.
#include "designer/Planora.h"

void TPlanora::SaveBCToStream(TStream*) {}
void TPlanora::SaveBCToFile(const String&) {}
void TPlanora::LoadBCFromStream(TStream*) {}
void TPlanora::LoadBCFromFile(const String&) {}
void TPlanora::ClearBaseControl() {}
