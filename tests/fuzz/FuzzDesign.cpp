// libFuzzer target: the designer's own load and paste paths. The first byte
// chooses the path: even loads the rest as a design stream
// (LoadBCFromStream), odd pastes it as clipboard text (PasteFromClipboard).
// Every input starts from the same small design; a load or paste that fails
// must leave that design as it was. The rest also goes through the design's
// conversion to object text (even) or from it (odd); text it accepts ends in
// a design stream that converts back to stable text.
#include <cstdint>
#include <cstdlib>
#include <cstdio>

#include "designer/Planora.h"
#include "toolkit/controls/Clipbrd.h"
#include "toolkit/controls/ExtCtrls.h"
#include "toolkit/controls/Forms.h"
#include "toolkit/controls/StdCtrls.h"

namespace {

TForm* Form = nullptr;
TPanel* Base = nullptr;
TPlanora* Designer = nullptr;
QByteArray Start;

QByteArray Save() {
  TMemoryStream M;
  Designer->SaveBCToStream(&M);
  return M.Bytes();
}

void Load(const char* Data, std::int64_t Size) {
  TMemoryStream M;
  M.WriteBuffer(Data, Size);
  M.SetPosition(0);
  Designer->LoadBCFromStream(&M);
}

// Back to the start design, with nothing else left on the form.
void Reset() {
  // Components an input left outside the design (loads that took records
  // of other kinds) go, so that no input depends on the ones before it.
  for (int I = Form->ComponentCount() - 1; I >= 0; --I) {
    if (I >= Form->ComponentCount()) continue;
    TComponent* C = Form->Components(I);
    auto* Control = dynamic_cast<TControl*>(C);
    if (C != Base && C != Designer && !(Control && Control->Parent())) delete C;
  }
  Load(Start.constData(), Start.size());
  Designer->ResetUndo();
}

QByteArray Converted(const QByteArray& In, bool FromBinary) {
  TMemoryStream Input, Output;
  Input.WriteBuffer(In.constData(), In.size());
  Input.SetPosition(0);
  if (FromBinary) TPlanora::DesignBinaryToText(&Input, &Output);
  else TPlanora::DesignTextToBinary(&Input, &Output);
  return Output.Bytes();
}

void Convert(const char* Data, std::int64_t Size, bool Binary) {
  const QByteArray In(Data, qsizetype(Size));
  QByteArray Design;
  try {
    if (Binary) {
      Converted(In, true);
      return;
    }
    Design = Converted(In, false);
  } catch (const Exception&) {
    return;
  }
  const QByteArray Text = Converted(Design, true);
  if (Converted(Converted(Text, false), true) != Text) {
    std::fprintf(stderr, "the object text of a design is not stable\n");
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  Application->Initialize(*argc, *argv);
  Form = new TForm(Application);
  Form->SetBounds(40, 40, 640, 480);
  Base = new TPanel(Form);
  Base->SetName("Panel1");
  Base->SetBounds(10, 10, 400, 300);
  Base->SetParent(Form);
  Designer = new TPlanora(Form);
  Designer->SetName("Planora1");
  Designer->SetBaseControl(Base);
  Designer->SetEditMode(true);
  auto* Button = new TButton(Form);
  Button->SetName("Button1");
  Button->SetBounds(20, 20, 75, 25);
  Button->SetParent(Base);
  auto* Inner = new TPanel(Form);
  Inner->SetName("Panel2");
  Inner->SetBounds(120, 40, 160, 120);
  Inner->SetParent(Base);
  auto* Label = new TLabel(Form);
  Label->SetName("Label1");
  Label->SetParent(Inner);
  Start = Save();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, size_t Size) {
  if (Size == 0) return 0;
  Reset();
  const QByteArray Before = Save();
  const char* Rest = reinterpret_cast<const char*>(Data + 1);
  Convert(Rest, std::int64_t(Size - 1), Data[0] % 2 == 0);
  try {
    if (Data[0] % 2 == 0) {
      Load(Rest, std::int64_t(Size - 1));
    } else {
      Clipboard()->SetAsText(QString::fromUtf8(Rest, qsizetype(Size - 1)));
      Designer->PasteFromClipboard();
    }
  } catch (const Exception&) {
    if (Save() != Before) {
      std::fprintf(stderr, "a failed %s changed the design\n", Data[0] % 2 == 0 ? "load" : "paste");
      std::abort();
    }
  }
  return 0;
}
