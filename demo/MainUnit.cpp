#include "demo/MainUnit.h"

#include "demo/ForeignDesign.h"
#include "demo/Glyphs.h"
#include "demo/StateReport.h"
#include "toolkit/controls/Clipbrd.h"

TMainForm* MainForm = nullptr;

namespace {

// The name of a file without its folder, as the title shows it.
String ShownName(const String& FileName) { return FileName.mid(FileName.lastIndexOf(QLatin1Char('/')) + 1); }

// A failed open or save, told with the file it concerns and what went wrong
// in words for the user; the toolkit's own text stays in brackets.
[[noreturn]] void Fail(const char* Action, const String& FileName, const Exception& E) {
  // These already name the file and give the system's reason.
  if (dynamic_cast<const EFOpenError*>(&E) || dynamic_cast<const EFCreateError*>(&E)) throw;
  String Reason = E.Message();
  if (dynamic_cast<const EClassNotFound*>(&E))
    Reason = QStringLiteral("it holds a kind of control that panelpad does not know (%1)").arg(E.Message());
  else if (dynamic_cast<const EReadError*>(&E) || dynamic_cast<const EFilerError*>(&E) ||
           dynamic_cast<const EParserError*>(&E))
    Reason = QStringLiteral("the file is damaged or is not a panel file (%1)").arg(E.Message());
  throw Exception(QStringLiteral("Cannot %1 \"%2\": %3.").arg(QLatin1String(Action), FileName, Reason));
}

}  // namespace

TMainForm::TMainForm(TComponent* AOwner) : TForm(AOwner) {
  // The menu classes are the form's own; the designer library registers the
  // classes that designs may name.
  RegisterClasses({ClassOf<TMainMenu>(), ClassOf<TMenuItem>()});
  RegisterFormResource(QStringLiteral("TMainForm"), QStringLiteral(":/panelpad/MainUnit.dfm"));
  InitFromResource();

  Lookup(MainMenu2, "MainMenu2");
  Lookup(File1, "File1");
  Lookup(Exit1, "Exit1");
  Lookup(N2, "N2");
  Lookup(SaveAs1, "SaveAs1");
  Lookup(Save1, "Save1");
  Lookup(Open1, "Open1");
  Lookup(New1, "New1");
  Lookup(ComponentBar, "ComponentBar");
  Lookup(BNone, "BNone");
  Lookup(BLabel, "BLabel");
  Lookup(BShape, "BShape");
  Lookup(OpenDialog, "OpenDialog");
  Lookup(SaveDialog, "SaveDialog");
  Lookup(Toolbar, "Toolbar");
  Lookup(NewTB, "NewTB");
  Lookup(OpenTB, "OpenTB");
  Lookup(SaveTB, "SaveTB");
  Lookup(Edit1, "Edit1");
  Lookup(Paste1, "Paste1");
  Lookup(Copy1, "Copy1");
  Lookup(Cut1, "Cut1");
  Lookup(N4, "N4");
  Lookup(Undo1, "Undo1");
  Lookup(CutTB, "CutTB");
  Lookup(CopyTB, "CopyTB");
  Lookup(PasteTB, "PasteTB");
  Lookup(N1, "N1");
  Lookup(Aligntogrid1, "Aligntogrid1");
  Lookup(Sendtoback1, "Sendtoback1");
  Lookup(BringtoFront1, "BringtoFront1");
  Lookup(BasePanel, "BasePanel");
  Lookup(Planora1, "Planora1");
  Lookup(N3, "N3");
  Lookup(Editmode1, "Editmode1");

  FProgramName = Caption();
  DrawGlyphs();
  TrackChanges();
  OnCloseQuery.Bind(this, &TMainForm::CloseQuery);
  FStateReport = TStateReport::FromEnvironment(this);
  // Reading the description may already have reported the (empty) undo
  // history; nothing has been designed yet.
  SetModified(false);
}

TMainForm::~TMainForm() {
  FStateReport.reset();
  for (auto& Item : FExampleItems)
    if (Item->ParentItem()) Item->ParentItem()->Remove(Item.get());
}

template <class T>
void TMainForm::Lookup(T*& Field, const char* Name) {
  Field = qobject_cast<T*>(FindComponent(QLatin1String(Name)));
  if (!Field) throw EComponentError(QStringLiteral("The stored form lacks %1").arg(QLatin1String(Name)));
}

void TMainForm::DrawGlyphs() {
  const std::pair<TSpeedButton*, TGlyph> Glyphs[] = {
      {BNone, TGlyph::Arrow},        {BLabel, TGlyph::LetterA},  {BShape, TGlyph::Shapes},
      {NewTB, TGlyph::BlankPage},    {OpenTB, TGlyph::OpenFolder}, {SaveTB, TGlyph::Floppy},
      {CutTB, TGlyph::Scissors},     {CopyTB, TGlyph::TwoPages}, {PasteTB, TGlyph::Clipboard},
  };
  for (const auto& [Button, Glyph] : Glyphs) SetButtonGlyph(Button, Glyph);
}

// Every change to the design either takes an undo entry (reported through
// OnUndoChange), is a keyboard nudge (AfterMove, AfterSized) or changes the
// stacking order (AfterZOrderChange).
void TMainForm::TrackChanges() {
  auto Changed = [this](TObject*) { SetModified(true); };
  Planora1->AfterMove = Changed;
  Planora1->AfterSized = Changed;
  Planora1->AfterZOrderChange = Changed;
}

void TMainForm::SetModified(bool Value) {
  FModified = Value;
  const String Shown = CurrentFileName.isEmpty() ? QStringLiteral("Untitled") : ShownName(CurrentFileName);
  SetCaption(Shown + (FModified ? QStringLiteral("*") : String()) + QStringLiteral(" - ") + FProgramName);
}

void TMainForm::UpdateCommands() {
  const bool Designing = Planora1->EditMode();
  Undo1->SetEnabled(Designing && Planora1->GetUndoKind() != ukNone);
  for (TMenuItem* Item : {Cut1, Copy1, Paste1, Aligntogrid1, Sendtoback1, BringtoFront1}) Item->SetEnabled(Designing);
  for (TSpeedButton* Button : {CutTB, CopyTB, PasteTB}) Button->SetEnabled(Designing);
}

bool TMainForm::SaveDesign(bool AskName) {
  String Name = CurrentFileName;
  if (AskName || Name.isEmpty()) {
    if (!SaveDialog->Execute()) return false;
    Name = SaveDialog->FileName();
  }
  try {
    Planora1->SaveBCToFile(Name);
  } catch (const Exception& E) {
    Fail("save", Name, E);
  }
  CurrentFileName = Name;
  SetModified(false);
  return true;
}

bool TMainForm::ConfirmDiscard() {
  if (!FModified) return true;
  switch (Application->MessageBox(QStringLiteral("Save changes?"), FProgramName, MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDYES:
      return SaveDesign(false);
    case IDNO:
      return true;
    default:
      return false;
  }
}

void TMainForm::CloseQuery(TObject*, bool& CanClose) { CanClose = ConfirmDiscard(); }

void TMainForm::New1Click(TObject*) {
  if (!ConfirmDiscard()) return;
  Planora1->ClearBaseControl();
  // Forgetting the name makes the next Save ask for one instead of
  // overwriting the last file with the new design.
  CurrentFileName.clear();
  SetModified(false);
}

void TMainForm::Open1Click(TObject*) {
  if (!ConfirmDiscard()) return;
  if (!OpenDialog->Execute()) return;
  const String Name = OpenDialog->FileName();
  // The designer empties the panel itself and leaves the design as it was
  // when the file cannot be read; the name is taken only once it has been.
  try {
    Planora1->LoadBCFromFile(Name);
  } catch (const Exception& E) {
    Fail("open", Name, E);
  }
  CurrentFileName = Name;
  SetModified(false);
}

void TMainForm::Save1Click(TObject* Sender) { SaveDesign(Sender == SaveAs1); }

void TMainForm::Exit1Click(TObject*) { Close(); }

void TMainForm::Undo1Click(TObject*) { Planora1->Undo(); }

void TMainForm::Cut1Click(TObject*) {
  Planora1->CopyToClipboard();
  Planora1->DeleteSelection();
}

void TMainForm::Copy1Click(TObject*) { Planora1->CopyToClipboard(); }

void TMainForm::Paste1Click(TObject*) {
  try {
    TMemoryStream Binary;
    PasteTextToBinary(Clipboard()->AsText(), Binary);
    if (!AcceptUnknownParts(&Binary, false, "Paste")) return;
  } catch (const Exception&) {
    // Text that is no object blocks: the paste below reports it.
  }
  struct Reset {
    bool& Flag;
    ~Reset() { Flag = false; }
  } reset{IgnoreReadErrors};
  Planora1->PasteFromClipboard();
}

bool TMainForm::AcceptUnknownParts(TStream* Binary, bool DesignStream, const char* Verb) {
  IgnoreReadErrors = false;
  const TUnknownParts Parts = FindUnknownParts(Binary, DesignStream);
  if (!Parts.Readable) return true;
  if (!Parts.Empty() &&
      MessageDlg(UnknownPartsQuestion(Parts, String::fromLatin1(Verb)), mtConfirmation, {mbYes, mbNo}, 0) != mrYes)
    return false;
  // Handlers the design's form had are dropped as well, without a question.
  IgnoreReadErrors = true;
  return true;
}

void TMainForm::Planora1ReadError(TObject*, const String&, bool& Ignore) { Ignore = IgnoreReadErrors; }

void TMainForm::Aligntogrid1Click(TObject*) { Planora1->AlignToGrid(); }

void TMainForm::Sendtoback1Click(TObject*) { Planora1->SendToBack(); }

void TMainForm::BringtoFront1Click(TObject*) { Planora1->BringToFront(); }

void TMainForm::Editmode1Click(TObject*) {
  Planora1->SetEditMode(!Planora1->EditMode());
  Editmode1->SetChecked(Planora1->EditMode());
  UpdateCommands();
}

void TMainForm::Planora1InsertQuery(TObject*, TControl*, TControlClass& aClass) {
  TControlClass Chosen = nullptr;
  if (BLabel->Down())
    Chosen = ClassOf<TLabel>();
  else if (BShape->Down())
    Chosen = ClassOf<TShape>();
  // A tool serves for one insertion.
  BNone->SetDown(true);
  aClass = Chosen;
}

void TMainForm::Planora1UndoChange(TObject*) {
  Undo1->SetCaption(Planora1->GetUndoString());
  UpdateCommands();
  SetModified(true);
}

void TMainForm::Planora1PopulateDesignerMenu(TObject*, TPopupMenu*& Menu) {
  // The designer has detached what was added the time before; those items
  // are ours to release.
  std::erase_if(FExampleItems, [](const std::unique_ptr<TMenuItem>& Item) { return Item->ParentItem() == nullptr; });
  TMenuItem* Items[] = {
      NewLine(),
      NewItem(QStringLiteral("This is only an example"), 0, false, true, nullptr, 0, QStringLiteral("PopupMenuExample1")),
      NewItem(QStringLiteral("how to use OnPopulateDesignMenu"), 0, false, true, nullptr, 0,
              QStringLiteral("PopupMenuExample2")),
  };
  for (TMenuItem* Item : Items) {
    FExampleItems.emplace_back(Item);
    Menu->Items()->Add(Item);
  }
}
