#include "demo/MainUnit.h"

#include "demo/Glyphs.h"
#include "demo/StateReport.h"

TMainForm* MainForm = nullptr;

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

  DrawGlyphs();
  TrackChanges();
  OnCloseQuery.Bind(this, &TMainForm::CloseQuery);
  FStateReport = TStateReport::FromEnvironment(this);
  // Reading the description may already have reported the (empty) undo
  // history; nothing has been designed yet.
  FModified = false;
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
// OnUndoChange) or is a keyboard nudge, reported by AfterMove and AfterSized.
void TMainForm::TrackChanges() {
  auto Changed = [this](TObject*) { FModified = true; };
  Planora1->AfterMove = Changed;
  Planora1->AfterSized = Changed;
}

bool TMainForm::SaveDesign(bool AskName) {
  String Name = CurrentFileName;
  if (AskName || Name.isEmpty()) {
    if (!SaveDialog->Execute()) return false;
    Name = SaveDialog->FileName();
  }
  Planora1->SaveBCToFile(Name);
  CurrentFileName = Name;
  FModified = false;
  return true;
}

bool TMainForm::ConfirmDiscard() {
  if (!FModified) return true;
  switch (Application->MessageBox(QStringLiteral("Save changes?"), Caption(), MB_YESNOCANCEL | MB_ICONQUESTION)) {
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
  FModified = false;
}

void TMainForm::Open1Click(TObject*) {
  if (!ConfirmDiscard()) return;
  if (!OpenDialog->Execute()) return;
  const String Name = OpenDialog->FileName();
  // The designer empties the panel itself and leaves the design as it was
  // when the file cannot be read; the name is taken only once it has been.
  Planora1->LoadBCFromFile(Name);
  CurrentFileName = Name;
  FModified = false;
}

void TMainForm::Save1Click(TObject* Sender) { SaveDesign(Sender == SaveAs1); }

void TMainForm::Exit1Click(TObject*) { Close(); }

void TMainForm::Undo1Click(TObject*) { Planora1->Undo(); }

void TMainForm::Cut1Click(TObject*) {
  Planora1->CopyToClipboard();
  Planora1->DeleteSelection();
}

void TMainForm::Copy1Click(TObject*) { Planora1->CopyToClipboard(); }

void TMainForm::Paste1Click(TObject*) { Planora1->PasteFromClipboard(); }

void TMainForm::Aligntogrid1Click(TObject*) { Planora1->AlignToGrid(); }

void TMainForm::Editmode1Click(TObject*) {
  Planora1->SetEditMode(!Planora1->EditMode());
  Editmode1->SetChecked(Planora1->EditMode());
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
  Undo1->SetEnabled(Planora1->GetUndoKind() != ukNone);
  Undo1->SetCaption(Planora1->GetUndoString());
  FModified = true;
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
