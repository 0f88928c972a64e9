/*
 * Runs the designer's main window: it completes the stored form with the component bar and the
 * dock, and joins menus, files and settings to the designer, Planora1. Changes to the design reach
 * SetModified, which also writes the title, while UpdateCommands works out which commands apply
 * from the designer's state, the focus and the caption box. New, Open, the recent files and
 * closing ask ConfirmDiscard first. Opening and pasting make a trial read in AcceptUnknownParts,
 * whose answer Planora1ReadError passes on to the real read through IgnoreReadErrors.
 */
#include "demo/MainUnit.h"

#include "demo/ForeignDesign.h"
#include "demo/Glyphs.h"
#include "demo/PanelFiles.h"
#include "demo/StateReport.h"
#include "designer/PlanoraReg.h"
#include "toolkit/controls/Clipbrd.h"
#include "toolkit/controls/Pictures.h"
#include "toolkit/controls/Registry.h"
#include "toolkit/platform/Windows.h"

TMainForm* MainForm = nullptr;

namespace {

// The panel's size in a new design.
constexpr int DefaultBoardWidth = 340, DefaultBoardHeight = 252;

// How many files the File menu remembers.
constexpr int RecentCount = 6;

// The name of a file without its folder, as the title shows it.
String ShownName(const String& FileName) { return FileName.mid(FileName.lastIndexOf(QLatin1Char('/')) + 1); }

// A failed open or save, told with the file it concerns and what went wrong
// in words for the user; the toolkit's own text stays in brackets.
[[noreturn]] void Fail(const char* Action, const String& FileName, const Exception& E) {
  // These already name the file and give the system's reason.
  if (dynamic_cast<const EFOpenError*>(&E) || dynamic_cast<const EFCreateError*>(&E)) throw;
  // Call Fail from inside a catch handler: the bare throw above passes on the exception being
  // handled, and without one the program would end.
  String Reason = E.Message();
  if (dynamic_cast<const EClassNotFound*>(&E))
    Reason = QStringLiteral("it holds a kind of control that panelpad does not know (%1)").arg(E.Message());
  else if (dynamic_cast<const EReadError*>(&E) || dynamic_cast<const EFilerError*>(&E) ||
           dynamic_cast<const EParserError*>(&E))
    Reason = QStringLiteral("the file is damaged or is not a panel file (%1)").arg(E.Message());
  // Action is a verb that fits after "Cannot", such as open, save or export.
  throw Exception(QStringLiteral("Cannot %1 \"%2\": %3.").arg(QLatin1String(Action), FileName, Reason));
}

// Clears a flag that holds for one read only, however the read ends.
struct ClearOnExit {
  // A reference, so the flag must outlive this object; here it is a member of the form.
  bool& Flag;
  ~ClearOnExit() { Flag = false; }
};

// What the window system's frame and title bar may take beyond a window's size.
constexpr int FrameRoom = 48;

}  // namespace

// The order of the steps matters. The stored form must be read before Lookup can find its
// components, the program's name is taken from the stored caption before SetModified writes over
// it, and the dock must stand before UpdateCommands asks the inspector about the focus.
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
  Lookup(Exportpicture1, "Exportpicture1");
  Lookup(N5, "N5");
  Lookup(Delete1, "Delete1");
  Lookup(Selectall1, "Selectall1");
  Lookup(Selectnone1, "Selectnone1");
  Lookup(ExportDialog, "ExportDialog");
  Lookup(Redo1, "Redo1");
  Lookup(Format1, "Format1");
  Lookup(Lockcontrols1, "Lockcontrols1");
  Lookup(View1, "View1");
  Lookup(Showgrid1, "Showgrid1");
  Lookup(Snaptogridpoints1, "Snaptogridpoints1");
  Lookup(Snaplines1, "Snaplines1");
  Lookup(StatusBar, "StatusBar");
  Lookup(RightDock, "RightDock");
  Lookup(DockSplitter, "DockSplitter");
  Lookup(BoardGrip, "BoardGrip");
  Lookup(Board, "Board");
  Lookup(Inspector1, "Inspector1");
  // The order must be that of TAlignCommand, because UpdateCommands turns an item's place in
  // AlignItems into the command it asks about.
  for (const char* Name :
       {"AlignLefts1", "AlignCentres1", "AlignRights1", "AlignTops1", "AlignMiddles1", "AlignBottoms1", "SameWidth1",
        "SameHeight1", "SameSize1", "SpaceAcross1", "SpaceDown1", "CentreHorizontally1", "CentreVertically1"}) {
    TMenuItem* Item = nullptr;
    Lookup(Item, Name);
    AlignItems.push_back(Item);
  }

  // Shown centred (and restored from maximized so); on a small screen it
  // leaves room for the window's frame.
  if (const TRect Work = Screen->WorkAreaRect(); !IsRectEmpty(Work))
    SetBounds(Left(), Top(), std::min(Width(), Work.Width() - FrameRoom),
              std::min(Height(), Work.Height() - FrameRoom));
  // From here on the caption is put together by SetModified from the file's name and this text.
  FProgramName = Caption();
  BuildComponentBar();
  DrawGlyphs();
  ShowRecentFiles();
  ReadViewOptions();
  BuildDock();
  BuildBoardGrip();
  TrackChanges();
  OnCloseQuery.Bind(this, &TMainForm::CloseQuery);
  Planora1->OnDblClick.Bind(this, &TMainForm::DesignDblClick);
  // While a caption is edited, keys belong to its box, not to the design.
  Planora1->OnKeyDown = [this](TObject*, Word& Key, TShiftState) {
    // A zero key tells the designer that the key has been dealt with.
    if (FCaptionControl) Key = 0;
  };
  // Moving the focus into or out of the inspector changes which commands may act on the design, so
  // they are worked out again at each change of focus.
  Screen->OnActiveControlChange = [this](TObject*) { UpdateCommands(); };
  FStateReport = TStateReport::FromEnvironment(this);
  // Reading the description may already have reported the (empty) undo
  // history; nothing has been designed yet.
  SetModified(false);
  UpdateCommands();
}

TMainForm::~TMainForm() {
  // The handler holds a pointer to this form, and the screen object is not the form's own, so it
  // is taken off before anything else goes.
  Screen->OnActiveControlChange = nullptr;
  FStateReport.reset();
  // A caption edit may still be open; the control must not go on notifying a form that is being
  // destroyed.
  if (FCaptionControl) FCaptionControl->RemoveFreeNotification(this);
  FCaptionEdit.reset();
  // These items belong to the unique_ptr lists although they hang in menus. Each is taken out of
  // its menu before the list frees it, so that no menu is left with a pointer to a freed item.
  for (auto& Item : FExampleItems)
    if (Item->ParentItem()) Item->ParentItem()->Remove(Item.get());
  for (auto& Item : FRecentItems)
    if (Item->ParentItem()) Item->ParentItem()->Remove(Item.get());
}

template <class T>
void TMainForm::Lookup(T*& Field, const char* Name) {
  // The cast gives null for a missing name and for a component of another type, so both stop the
  // start with the name in the message. A field that Lookup has passed is therefore never null.
  Field = qobject_cast<T*>(FindComponent(QLatin1String(Name)));
  if (!Field) throw EComponentError(QStringLiteral("The stored form lacks %1").arg(QLatin1String(Name)));
}

// One button per registered control class, in the registration's groups,
// three to a row under the group's name.
void TMainForm::BuildComponentBar() {
  constexpr int Side = 28, Columns = 3, Margin = 4, HeadingHeight = 16;
  // Top is the running height at which the next heading or row of buttons starts.
  int Top = BNone->Top() + BNone->Height() + 4;
  BNone->OnMouseDown.Bind(this, &TMainForm::ToolMouseDown);
  BNone->OnClick.Bind(this, &TMainForm::ToolClick);
  for (const TRegisteredGroup& Group : RegisteredGroups()) {
    std::vector<TControlClass> Classes;
    for (TPersistentClass Class : Group.Classes)
      if (InheritsFrom(Class, ClassOf<TControl>())) Classes.push_back(Class);
    // A group may hold classes that are no controls; one with nothing left gets no heading.
    if (Classes.empty()) continue;
    auto* Heading = new TLabel(this);
    Heading->SetParent(ComponentBar);
    Heading->SetCaption(Group.Name);
    Heading->SetBounds(Margin, Top, ComponentBar->Width() - 2 * Margin, HeadingHeight - 2);
    Top += HeadingHeight;
    for (size_t I = 0; I < Classes.size(); ++I) {
      const String ClassName = ClassNameOf(Classes[I]);
      auto* Button = new TSpeedButton(this);
      // TLabel becomes BLabel. The two searches by name at the end of this method rely on this
      // rule.
      Button->SetName(QStringLiteral("B") + ClassName.mid(1));
      Button->SetParent(ComponentBar);
      // The fifth class (I = 4) goes to column 1 of row 1: 4 + 28 = 32 from the left and 28 below
      // the group's first row.
      Button->SetBounds(Margin + int(I % Columns) * Side, Top + int(I / Columns) * Side, Side, Side);
      // Sharing BNone's group means that pressing one tool releases the others, so ChosenClass
      // finds at most one button down.
      Button->SetGroupIndex(BNone->GroupIndex());
      Button->SetHint(ClassName);
      Button->SetShowHint(true);
      SetClassGlyph(Button, ClassName);
      Button->OnMouseDown.Bind(this, &TMainForm::ToolMouseDown);
      Button->OnClick.Bind(this, &TMainForm::ToolClick);
      // Both lists grow together: the same index gives a button and its class, which ToolClass and
      // ChosenClass depend on.
      FToolButtons.push_back(Button);
      FToolClasses.push_back(Classes[I]);
    }
    // Rounds the rows up: 7 classes make (7 + 2) / 3 = 3 rows, so the next heading starts 3 * 28 +
    // 4 = 88 pixels further down.
    Top += int((Classes.size() + Columns - 1) / Columns) * Side + 4;
  }
  // A window shorter than the bar scrolls it.
  FComponentBarWidth = ComponentBar->Width();
  ComponentBar->OnResize = [this](TObject*) { FitComponentBar(); };
  FitComponentBar();
  BLabel = qobject_cast<TSpeedButton*>(FindComponent(QStringLiteral("BLabel")));
  BShape = qobject_cast<TSpeedButton*>(FindComponent(QStringLiteral("BShape")));
  if (!BLabel || !BShape) throw EComponentError(QStringLiteral("No label or shape among the registered classes"));
}

// The scroll bar comes beside the buttons, not over them.
void TMainForm::FitComponentBar() {
  const int Bar = ComponentBar->VertScrollBarVisible() ? ComponentBar->Width() - ComponentBar->ClientWidth() : 0;
  // Counted from the stored width and not from the present one, so the calls that OnResize repeats
  // settle on one value instead of widening the bar each time.
  ComponentBar->SetWidth(FComponentBarWidth + Bar);
}

TControlClass TMainForm::ToolClass(TSpeedButton* Button) const {
  for (size_t I = 0; I < FToolButtons.size(); ++I)
    if (FToolButtons[I] == Button) return FToolClasses[I];
  return nullptr;
}

// Null means that no class button is down, as when the arrow is chosen.
TControlClass TMainForm::ChosenClass() const {
  for (size_t I = 0; I < FToolButtons.size(); ++I)
    if (FToolButtons[I]->Down()) return FToolClasses[I];
  return nullptr;
}

void TMainForm::ToolMouseDown(TObject*, TMouseButton, TShiftState Shift, int, int) {
  // The click event carries no shift state, so the press, which comes before it, leaves it here.
  FShiftAtToolPress = Shift.Contains(ssShift);
}

void TMainForm::ToolClick(TObject* Sender) {
  // The arrow is never a tool to keep, even when it is pressed with Shift.
  FKeepTool = Sender != BNone && FShiftAtToolPress;
  // Cleared so that a later click without a mouse press does not take over an old Shift.
  FShiftAtToolPress = false;
}

void TMainForm::DrawGlyphs() {
  const std::pair<TSpeedButton*, TGlyph> Glyphs[] = {
      {BNone, TGlyph::Arrow},    {NewTB, TGlyph::BlankPage}, {OpenTB, TGlyph::OpenFolder}, {SaveTB, TGlyph::Floppy},
      {CutTB, TGlyph::Scissors}, {CopyTB, TGlyph::TwoPages}, {PasteTB, TGlyph::Clipboard},
  };
  for (const auto& [Button, Glyph] : Glyphs) SetButtonGlyph(Button, Glyph);
}

// Every change to the design either takes an undo entry (reported through
// OnUndoChange), is a keyboard nudge (AfterMove, AfterSized) or changes the
// stacking order (AfterZOrderChange).
void TMainForm::TrackChanges() {
  auto Changed = [this](TObject*) {
    SetModified(true);
    ShowSelectionStatus();
  };
  Planora1->AfterMove = Changed;
  Planora1->AfterSized = Changed;
  Planora1->AfterZOrderChange = Changed;
}

// Sets the flag and the title together; a changed design without a file shows as "Untitled*"
// before the program's name. Code that gives the design another name sets CurrentFileName first
// and calls this afterwards.
void TMainForm::SetModified(bool Value) {
  FModified = Value;
  const String Shown = CurrentFileName.isEmpty() ? QStringLiteral("Untitled") : ShownName(CurrentFileName);
  SetCaption(Shown + (FModified ? QStringLiteral("*") : String()) + QStringLiteral(" - ") + FProgramName);
}

void TMainForm::UpdateCommands() {
  // An edit box of the caption, and the inspector, take the editing keys
  // (Ctrl+Z, Del...) themselves.
  const bool Designing = Planora1->EditMode() && !FCaptionControl && !Inspector->ContainsFocus();
  // Any also requires a selection; commands that need none, such as Paste, go by Designing alone.
  const bool Any = Designing && Planora1->GetControlCount() > 0;
  Undo1->SetEnabled(Designing && Planora1->GetUndoKind() != ukNone);
  Redo1->SetEnabled(Designing && Planora1->CanRedo());
  Redo1->SetCaption(Planora1->CanRedo() ? Planora1->GetRedoString() : QStringLiteral("&Redo"));
  for (TMenuItem* Item : {Cut1, Copy1, Delete1, Selectnone1, Aligntogrid1, Sendtoback1, BringtoFront1})
    Item->SetEnabled(Any);
  Paste1->SetEnabled(Designing);
  Selectall1->SetEnabled(Designing && !Planora1->DesignedControls(BasePanel).empty());
  for (size_t I = 0; I < AlignItems.size(); ++I)
    AlignItems[I]->SetEnabled(Designing && Planora1->CanAlignSelection(TAlignCommand(I)));
  Lockcontrols1->SetEnabled(Designing);
  Lockcontrols1->SetChecked(Planora1->LockControls);
  for (TSpeedButton* Button : {CutTB, CopyTB}) Button->SetEnabled(Any);
  PasteTB->SetEnabled(Designing);
}

// Returns false when the user cancels the file dialog. A failed write does not return at all but
// leaves through Fail as an exception, so a caller about to discard the design does not get that
// far.
bool TMainForm::SaveDesign(bool AskName) {
  // Text still in the caption box is part of the design and must be applied before the design is
  // written.
  EndCaptionEdit(true);
  String Name = CurrentFileName;
  if (AskName || Name.isEmpty()) {
    if (!SaveDialog->Execute()) return false;
    Name = SaveDialog->FileName();
  }
  // A file keeps its form; a newly named one is object text when named so.
  const bool AsText =
      Name == CurrentFileName ? FFileIsText : Name.endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive);
  try {
    // The design is streamed to memory first; if that fails, the file on disk has not been touched
    // yet.
    TMemoryStream Design;
    {
      // The stored place of the panel is its unscrolled one.
      const TPoint Scrolled = Board->ScrollPos();
      // The scroll position shifts the panel's Left and Top. The small struct puts the position
      // back when the block ends, also when streaming throws.
      Board->SetScrollPos(Point(0, 0));
      struct Restore {
        TScrollBox* Box;
        TPoint Pos;
        ~Restore() { Box->SetScrollPos(Pos); }
      } restore{Board, Scrolled};
      Planora1->SaveBCToStream(&Design);
    }
    if (AsText) {
      TMemoryStream Text;
      const QByteArray Bytes = PanelBinaryToText(Design.Bytes());
      Text.WriteBuffer(Bytes.constData(), Bytes.size());
      Text.SaveToFile(Name);
    } else {
      Design.SaveToFile(Name);
    }
  } catch (const Exception& E) {
    Fail("save", Name, E);
  }
  // The name and the form are taken over after the write has succeeded, so a failed Save As leaves
  // the old file as the current one.
  CurrentFileName = Name;
  FFileIsText = AsText;
  RememberFile(Name);
  SetModified(false);
  return true;
}

// True means that the caller may replace or close the design: nothing was changed, it has been
// saved, or the user chose No. Cancel, and a cancelled file dialog under Yes, give false.
bool TMainForm::ConfirmDiscard() {
  if (!FModified) return true;
  switch (Application->MessageBox(QStringLiteral("Save changes?"), FProgramName, MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDYES: return SaveDesign(false);
    case IDNO: return true;
    default: return false;
  }
}

void TMainForm::CloseQuery(TObject*, bool& CanClose) { CanClose = ConfirmDiscard(); }

void TMainForm::New1Click(TObject*) {
  // Comes before the question, because applying the text can itself make the design a changed one.
  EndCaptionEdit(true);
  if (!ConfirmDiscard()) return;
  Planora1->ClearBaseControl();
  BasePanel->SetBounds(BasePanel->Left(), BasePanel->Top(), DefaultBoardWidth, DefaultBoardHeight);
  PlaceBoardGrip();
  // Forgetting the name makes the next Save ask for one instead of
  // overwriting the last file with the new design.
  CurrentFileName.clear();
  FFileIsText = false;
  // Last, since emptying the panel can report a change and set the flag again.
  SetModified(false);
}

void TMainForm::Open1Click(TObject*) {
  EndCaptionEdit(true);
  if (!ConfirmDiscard()) return;
  if (!OpenDialog->Execute()) return;
  OpenDesign(OpenDialog->FileName());
}

void TMainForm::OpenDesign(const String& Name) {
  // The designer empties the panel itself and leaves the design as it was
  // when the file cannot be read; the name is taken only once it has been.
  bool IsText = false;
  // Stands before the trial read that may set the flag, so it is cleared on each way out: success,
  // the user's No, or an exception.
  const ClearOnExit Reset{IgnoreReadErrors};
  try {
    TMemoryStream Design;
    ReadPanelFile(Name, Design, IsText);
    // No keeps everything as it was: design, name and modified flag.
    if (!AcceptUnknownParts(&Design, true, "Open")) return;
    // The trial read has put the stream back to where it was, so this reads the same bytes from
    // the same place.
    Planora1->LoadBCFromStream(&Design);
  } catch (const Exception& E) {
    Fail("open", Name, E);
  }
  // The panel keeps its place in the window; its size is the design's.
  const TPoint Scrolled = Board->ScrollPos();
  // Scrolling moves the panel's Top and Left, so the scroll is taken off the unscrolled place: an
  // origin of 8 scrolled down by 100 gives a Top of -92.
  BasePanel->SetBounds(FBoardOrigin.X - Scrolled.X, FBoardOrigin.Y - Scrolled.Y, BasePanel->Width(),
                       BasePanel->Height());
  PlaceBoardGrip();
  CurrentFileName = Name;
  FFileIsText = IsText;
  RememberFile(Name);
  SetModified(false);
}

void TMainForm::ExportPicture(const String& Name) {
  EndCaptionEdit(true);
  try {
    TPicture Picture;
    Picture.Bitmap()->SetSize(BasePanel->Width(), BasePanel->Height());
    // The marks and the grid's dots belong to the designer's screen, not to
    // the panel.
    Planora1->ShowSelection(false);
    // The grid is switched back to what it was and not simply on, as the user may have had it off.
    const bool Grid = Planora1->GetShowGrid();
    Planora1->SetShowGrid(false);
    // Declared within the try block, so marks and grid return before the catch below runs, also
    // when painting or saving fails.
    struct Restore {
      TPlanora* Designer;
      bool Grid;
      ~Restore() {
        Designer->SetShowGrid(Grid);
        Designer->ShowSelection(true);
      }
    } restore{Planora1, Grid};
    BasePanel->PaintTo(Picture.Bitmap()->Canvas(), 0, 0);
    Picture.SaveToFile(Name);
  } catch (const Exception& E) {
    Fail("export", Name, E);
  }
}

void TMainForm::Exportpicture1Click(TObject*) {
  if (ExportDialog->Execute()) ExportPicture(ExportDialog->FileName());
}

std::vector<String> TMainForm::RecentFiles() const {
  std::vector<String> Files;
  TRegIniFile Settings{String(PanelpadSettingsKey)};
  for (int I = 1; I <= RecentCount; ++I) {
    const String Name = Settings.ReadString(String(PanelpadRecentSection), QStringLiteral("File%1").arg(I), String());
    // A gap in the numbering is skipped, so the places in the result need not match the stored
    // numbers.
    if (!Name.isEmpty()) Files.push_back(Name);
  }
  return Files;
}

// All the items exist from the start; those without a file are hidden and left out here.
std::vector<TMenuItem*> TMainForm::RecentItems() const {
  std::vector<TMenuItem*> Items;
  for (const auto& Item : FRecentItems)
    if (Item->Visible()) Items.push_back(Item.get());
  return Items;
}

void TMainForm::RememberFile(const String& FileName) {
  std::vector<String> Files = RecentFiles();
  // Taking the name out first makes a repeated file move to the top instead of standing twice: A,
  // B, C with C opened again becomes C, A, B.
  std::erase(Files, FileName);
  Files.insert(Files.begin(), FileName);
  if (Files.size() > size_t(RecentCount)) Files.resize(RecentCount);
  try {
    TRegIniFile Settings{String(PanelpadSettingsKey)};
    for (int I = 1; I <= RecentCount; ++I) {
      const String Ident = QStringLiteral("File%1").arg(I);
      // Numbers beyond the end of the list are deleted, so that no old entry comes back at the
      // next read.
      if (size_t(I) <= Files.size()) Settings.WriteString(String(PanelpadRecentSection), Ident, Files[size_t(I - 1)]);
      else Settings.DeleteKey(String(PanelpadRecentSection), Ident);
    }
  } catch (const Exception&) {
    // A settings store that cannot be written costs only the list.
  }
  ShowRecentFiles();
}

// The recent files stand between the two lines above Exit. The items are
// made once and only relabelled: one of them may be running its click.
void TMainForm::ShowRecentFiles() {
  if (FRecentItems.empty()) {
    // At moves on with each insertion, which puts the items in rising order directly before N5.
    int At = File1->IndexOf(N5);
    for (int I = 0; I < RecentCount; ++I) {
      // Made without an owner because FRecentItems holds it; the menu only shows it.
      auto Item = std::make_unique<TMenuItem>(nullptr);
      Item->OnClick.Bind(this, &TMainForm::RecentClick);
      File1->Insert(At++, Item.get());
      FRecentItems.push_back(std::move(Item));
    }
  }
  const std::vector<String> Files = RecentFiles();
  for (size_t I = 0; I < FRecentItems.size(); ++I) {
    TMenuItem* Item = FRecentItems[I].get();
    const String Name = I < Files.size() ? Files[I] : String();
    // The number is the access key. An ampersand in the name is doubled to show as itself:
    // "R&D.txt" in first place becomes "&1 R&&D.txt".
    Item->SetCaption(
        QStringLiteral("&%1 %2").arg(I + 1).arg(String(Name).replace(QLatin1Char('&'), QStringLiteral("&&"))));
    // The hint keeps the name as it is, without doubled ampersands, and RecentClick opens the file
    // from it.
    Item->SetHint(Name);
    Item->SetVisible(!Name.isEmpty());
  }
  N5->SetVisible(!Files.empty());
}

void TMainForm::RecentClick(TObject* Sender) {
  auto* Item = static_cast<TMenuItem*>(Sender);
  // Taken before the question: saving may rebuild the list.
  const String Name = Item->Hint();
  if (!ConfirmDiscard()) return;
  OpenDesign(Name);
}

// Save As asks for a name; for any other sender SaveDesign asks only when the design has none yet.
void TMainForm::Save1Click(TObject* Sender) { SaveDesign(Sender == SaveAs1); }

void TMainForm::Exit1Click(TObject*) { Close(); }

void TMainForm::Undo1Click(TObject*) { Planora1->Undo(); }

void TMainForm::Redo1Click(TObject*) { Planora1->Redo(); }

void TMainForm::Inspector1Click(TObject*) {
  // The typed caption is applied before the focus moves, so the inspector meets the finished
  // value.
  EndCaptionEdit(true);
  if (Inspector->CanFocus()) Inspector->SetFocus();
}

void TMainForm::AlignClick(TObject* Sender) {
  // The command is the number in the item's Tag, which must agree with the item's place in
  // AlignItems, or the item would be enabled for one command and run another.
  Planora1->AlignSelection(TAlignCommand(static_cast<TMenuItem*>(Sender)->Tag()));
}

void TMainForm::Lockcontrols1Click(TObject*) {
  Planora1->SetLockControls(!Planora1->LockControls);
  // No undo entry is asked for here, so the change is marked by hand.
  SetModified(true);
  UpdateCommands();
}

// These options belong to the program and not to the design: they go to the settings and leave the
// modified flag alone.
void TMainForm::ViewOptionClick(TObject* Sender) {
  auto* Item = static_cast<TMenuItem*>(Sender);
  SetViewSetting(Item, !ViewSetting(Item));
  WriteViewOptions();
}

bool TMainForm::ViewSetting(TMenuItem* Item) const {
  if (Item == Showgrid1) return Planora1->GetShowGrid();
  // An item other than Showgrid1 and Snaplines1 is taken for the snap to grid points, so a new
  // view option needs a case of its own here and in SetViewSetting.
  return Planora1->Options.Contains(Item == Snaplines1 ? planoraSnaplines : planoraSnapToGridPoints);
}

void TMainForm::SetViewSetting(TMenuItem* Item, bool On) {
  if (Item == Showgrid1) {
    Planora1->SetShowGrid(On);
  } else {
    const TPlanoraOption Option = Item == Snaplines1 ? planoraSnaplines : planoraSnapToGridPoints;
    if (On) Planora1->Options.Include(Option);
    else Planora1->Options.Exclude(Option);
  }
  // The check mark is set along with the option, so menu and designer agree after a click and
  // after the settings are read.
  Item->SetChecked(On);
}

namespace {
const char* const ViewSection = "View";
const char* const DockSection = "Docks";
// The limits hold for dragging and for stored values alike, so a stored number out of range cannot
// hide a part of the dock or let it fill the window.
constexpr int MinDockWidth = 120, MaxDockWidth = 600;
constexpr int DefaultTreeHeight = 180, MinTreeHeight = 60, MaxTreeHeight = 800;
}  // namespace

void TMainForm::BuildBoardGrip() {
  // The panel's place while nothing is scrolled; OpenDesign puts a loaded panel back here.
  FBoardOrigin = Point(BasePanel->Left(), BasePanel->Top());
  PlaceBoardGrip();
  // The drag is measured with the screen position of the cursor, since the grip moves along with
  // the panel and positions relative to it would shift during the drag.
  BoardGrip->OnMouseDown = [this](TObject*, TMouseButton Button, TShiftState, int, int) {
    if (Button != mbLeft || !GetCursorPos(FGripPress)) return;
    FBoardSizeAtPress = Point(BasePanel->Width(), BasePanel->Height());
  };
  BoardGrip->OnMouseMove = [this](TObject*, TShiftState, int, int) {
    TPoint P;
    // A negative X means that no drag is under way; moves of the mouse without a press end here.
    if (FBoardSizeAtPress.X < 0 || !GetCursorPos(P)) return;
    constexpr int MinSide = 40;
    // The size is worked out from the one at the press, so rounding and limits do not add up: 340
    // by 252 with the cursor 20 right and 10 up gives 360 by 242. Neither side goes below 40.
    BasePanel->SetBounds(BasePanel->Left(), BasePanel->Top(),
                         std::max(MinSide, FBoardSizeAtPress.X + P.X - FGripPress.X),
                         std::max(MinSide, FBoardSizeAtPress.Y + P.Y - FGripPress.Y));
    PlaceBoardGrip();
  };
  BoardGrip->OnMouseUp = [this](TObject*, TMouseButton, TShiftState, int, int) {
    if (FBoardSizeAtPress.X < 0) return;
    const bool Changed = FBoardSizeAtPress != Point(BasePanel->Width(), BasePanel->Height());
    FBoardSizeAtPress = Point(-1, -1);
    // Sizing by the grip adds no undo entry here, so the flag is set directly, and not for a press
    // that left the size as it was.
    if (Changed) SetModified(true);
  };
}

// Puts the grip at the panel's lower right corner. It does not follow by itself, so it is called
// after the form's code changes the panel's bounds.
void TMainForm::PlaceBoardGrip() {
  BoardGrip->SetBounds(BasePanel->Left() + BasePanel->Width(), BasePanel->Top() + BasePanel->Height(),
                       BoardGrip->Width(), BoardGrip->Height());
}

// The structure tree above the inspector, with a splitter between them
// that sets the tree's height; both widths and the height are kept.
void TMainForm::BuildDock() {
  // Beside the width splitter, which the tops would otherwise cover.
  auto* Column = new TPanel(this);
  Column->SetName(QStringLiteral("DockColumn"));
  Column->SetCaption(String());
  Column->SetBevelOuter(bvNone);
  Column->SetParent(RightDock);
  Column->SetAlign(alClient);
  StructureTree = new TPlanoraTree(this);
  StructureTree->SetName(QStringLiteral("StructureTree"));
  StructureTree->SetParent(Column);
  StructureTree->SetAlign(alTop);
  StructureTree->SetDesigner(Planora1);
  TreeSplitter = new TPanel(this);
  TreeSplitter->SetName(QStringLiteral("TreeSplitter"));
  TreeSplitter->SetCaption(String());
  TreeSplitter->SetBevelOuter(bvNone);
  TreeSplitter->SetCursor(crVSplit);
  TreeSplitter->SetHeight(4);
  TreeSplitter->SetParent(Column);
  TreeSplitter->SetAlign(alTop);
  Inspector = new TPlanoraInspector(this);
  Inspector->SetName(QStringLiteral("Inspector"));
  Inspector->SetParent(Column);
  Inspector->SetAlign(alClient);
  Inspector->SetDesigner(Planora1);
  {
    TRegIniFile Settings{String(PanelpadSettingsKey)};
    // The stored sizes are applied before the splitters get their handlers; without a stored value
    // the width stays that of the stored form.
    RightDock->SetWidth(
        std::clamp(Settings.ReadInteger(String(DockSection), QStringLiteral("RightWidth"), RightDock->Width()),
                   MinDockWidth, MaxDockWidth));
    StructureTree->SetHeight(
        std::clamp(Settings.ReadInteger(String(DockSection), QStringLiteral("TreeHeight"), DefaultTreeHeight),
                   MinTreeHeight, MaxTreeHeight));
  }
  TreeSplitter->OnMouseDown = [this](TObject*, TMouseButton Button, TShiftState, int, int) {
    TPoint P;
    if (Button != mbLeft || !GetCursorPos(P)) return;
    // Zero or more marks a drag of this splitter; the release sets it back to -1.
    FTreeHeightAtPress = StructureTree->Height();
    FTreePressY = P.Y;
  };
  TreeSplitter->OnMouseMove = [this](TObject*, TShiftState, int, int) {
    TPoint P;
    if (FTreeHeightAtPress < 0 || !GetCursorPos(P)) return;
    StructureTree->SetHeight(std::clamp(FTreeHeightAtPress + P.Y - FTreePressY, MinTreeHeight, MaxTreeHeight));
  };
  TreeSplitter->OnMouseUp = [this](TObject*, TMouseButton, TShiftState, int, int) {
    if (FTreeHeightAtPress < 0) return;
    FTreeHeightAtPress = -1;
    try {
      TRegIniFile Settings{String(PanelpadSettingsKey)};
      // Written once at the release and not during the moves, which would write to the settings at
      // each step.
      Settings.WriteInteger(String(DockSection), QStringLiteral("TreeHeight"), StructureTree->Height());
    } catch (const Exception&) {
      // Unwritable settings cost only the remembering.
    }
  };
  DockSplitter->OnMouseDown = [this](TObject*, TMouseButton Button, TShiftState, int, int) {
    TPoint P;
    if (Button != mbLeft || !GetCursorPos(P)) return;
    FDockWidthAtPress = RightDock->Width();
    FDockPressX = P.X;
  };
  DockSplitter->OnMouseMove = [this](TObject*, TShiftState, int, int) {
    TPoint P;
    if (FDockWidthAtPress < 0 || !GetCursorPos(P)) return;
    // The dock lies to the right of its splitter, so a move to the left widens it: pressed at 800
    // with a width of 250 and moved to 780, it becomes 270.
    RightDock->SetWidth(std::clamp(FDockWidthAtPress - (P.X - FDockPressX), MinDockWidth, MaxDockWidth));
  };
  DockSplitter->OnMouseUp = [this](TObject*, TMouseButton, TShiftState, int, int) {
    if (FDockWidthAtPress < 0) return;
    FDockWidthAtPress = -1;
    try {
      TRegIniFile Settings{String(PanelpadSettingsKey)};
      Settings.WriteInteger(String(DockSection), QStringLiteral("RightWidth"), RightDock->Width());
    } catch (const Exception&) {
      // Unwritable settings cost only the remembering.
    }
  };
}

void TMainForm::ReadViewOptions() {
  TRegIniFile Settings{String(PanelpadSettingsKey)};
  // Off on a fresh start: panelpad first shows no grid and snaps only the
  // drag's offset.
  for (TMenuItem* Item : {Showgrid1, Snaptogridpoints1, Snaplines1})
    SetViewSetting(Item, Settings.ReadBool(String(ViewSection), Item->Name(), false));
}

// The key is the menu item's Name, here and in ReadViewOptions; renaming an item in the stored
// form loses the user's setting for it.
void TMainForm::WriteViewOptions() {
  try {
    TRegIniFile Settings{String(PanelpadSettingsKey)};
    for (TMenuItem* Item : {Showgrid1, Snaptogridpoints1, Snaplines1})
      Settings.WriteBool(String(ViewSection), Item->Name(), ViewSetting(Item));
  } catch (const Exception&) {
    // Unwritable settings cost only the remembering.
  }
}

// Bounds come apart from the control because during a drag they are the ones the feedback reports.
// Two selected controls give, for example, "2 selected    Button1: TButton    8, 16    75 x 25"; a
// null Control empties the line.
void TMainForm::ShowStatus(TControl* Control, const TRect& Bounds) {
  String Text;
  if (Control) {
    const int Count = Planora1->GetControlCount();
    Text = QStringLiteral("%1: %2    %3, %4    %5 x %6")
               .arg(Control->Name(), Control->ClassName())
               .arg(Bounds.Left)
               .arg(Bounds.Top)
               .arg(Bounds.Width())
               .arg(Bounds.Height());
    if (Count > 1) Text = QStringLiteral("%1 selected    ").arg(Count) + Text;
  }
  StatusBar->SetCaption(Text);
}

void TMainForm::ShowSelectionStatus() {
  // The first selected control stands for the whole selection.
  TControl* Primary = Planora1->GetControl(0);
  ShowStatus(Primary, Primary ? Primary->BoundsRect() : TRect());
}

void TMainForm::DesignDblClick(TObject*, TControl* Control) {
  static const TControlClass Captioned[] = {ClassOf<TLabel>(),       ClassOf<TButton>(),   ClassOf<TCheckBox>(),
                                            ClassOf<TRadioButton>(), ClassOf<TGroupBox>(), ClassOf<TPanel>()};
  // Classes derived from the listed ones qualify too; a double click on another control does
  // nothing here.
  for (TControlClass Class : Captioned)
    if (InheritsFrom(Control->metaObject(), Class)) return StartCaptionEdit(Control);
}

void TMainForm::StartCaptionEdit(TControl* Control) {
  // An edit still open on another control is applied first, as there is one box for all of them.
  EndCaptionEdit(true);
  if (!FCaptionEdit) {
    FCaptionEdit = std::make_unique<TEdit>(nullptr);
    FCaptionEdit->SetParent(this);
    FCaptionEdit->OnKeyDown = [this](TObject*, Word& Key, TShiftState) {
      if (Key != VK_RETURN && Key != VK_ESCAPE) return;
      // Enter applies the text and Escape drops it; the key is then cleared so that nothing else
      // acts on it.
      EndCaptionEdit(Key == VK_RETURN);
      Key = 0;
    };
    FCaptionEdit->OnExit = [this](TObject*) { EndCaptionEdit(true); };
  }
  FCaptionControl = Control;
  // If the control is freed during the edit, Notification hears of it and drops the pointer.
  Control->FreeNotification(this);
  // Over the control, on the form: the box is no part of the design.
  const TPoint At = ScreenToClient(Control->ClientOrigin());
  // At least 80 wide, so that there is room to type over a very small control.
  FCaptionEdit->SetBounds(At.X, At.Y, std::max(Control->Width(), 80), 21);
  FCaptionEdit->SetText(Control->Caption());
  FCaptionEdit->Show();
  FCaptionEdit->BringToFront();
  FCaptionEdit->SetFocus();
  FCaptionEdit->SelectAll();
  UpdateCommands();
}

void TMainForm::EndCaptionEdit(bool Apply) {
  TControl* Control = FCaptionControl;
  if (!Control) return;
  // Cleared before the box is hidden: losing the focus fires OnExit, which calls this method
  // again, and that call must find nothing to do. The selection change below relies on it as well.
  FCaptionControl = nullptr;
  Control->RemoveFreeNotification(this);
  const String Text = FCaptionEdit->Text();
  FCaptionEdit->Hide();
  SetActiveControl(nullptr);
  if (Apply && Text != Control->Caption()) {
    // The undo step records the selection: the control alone.
    Planora1->SelectNone();
    Planora1->AddToSelection(Control);
    // The entry must be taken while the control still has its old caption, or Undo would bring
    // back the new one.
    Planora1->AddUndo(ukPropertiesChanged);
    Control->SetCaption(Text);
    SetModified(true);
  }
  UpdateCommands();
}

void TMainForm::Notification(TComponent* AComponent, TOperation Operation) {
  TForm::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FCaptionControl) {
    // The text is dropped without being applied, as the control is on its way out. The pointer
    // goes first, so that an OnExit caused by hiding the box returns at once.
    FCaptionControl = nullptr;
    if (FCaptionEdit) FCaptionEdit->Hide();
  }
}

void TMainForm::Planora1SelectionChange(TObject*) {
  // Choosing something else ends the caption's editing as leaving its box does.
  if (FCaptionControl && !(Planora1->GetControlCount() == 1 && Planora1->GetControl(0) == FCaptionControl))
    EndCaptionEdit(true);
  ShowSelectionStatus();
  UpdateCommands();
}

void TMainForm::Planora1DragFeedback(TObject*, TControl* Control, TRect Bounds) { ShowStatus(Control, Bounds); }

void TMainForm::Cut1Click(TObject*) {
  // The copy must come first, as deleting empties the selection it is made from.
  Planora1->CopyToClipboard();
  Planora1->DeleteSelection();
}

void TMainForm::Copy1Click(TObject*) { Planora1->CopyToClipboard(); }

void TMainForm::Delete1Click(TObject*) { Planora1->DeleteSelection(); }

void TMainForm::Selectall1Click(TObject*) { Planora1->SelectAll(); }

void TMainForm::Selectnone1Click(TObject*) { Planora1->SelectNone(); }

void TMainForm::Paste1Click(TObject*) {
  try {
    TMemoryStream Binary;
    // This copy serves only for the trial read and the question; PasteFromClipboard below reads
    // the clipboard itself.
    PasteTextToBinary(Clipboard()->AsText(), Binary);
    if (!AcceptUnknownParts(&Binary, false, "Paste")) return;
  } catch (const Exception&) {
    // Text that is no object blocks: the paste below reports it.
  }
  const ClearOnExit Reset{IgnoreReadErrors};
  Planora1->PasteFromClipboard();
}

bool TMainForm::AcceptUnknownParts(TStream* Binary, bool DesignStream, const char* Verb) {
  // Starts from false, so an answer given for an earlier design never carries over to this one.
  IgnoreReadErrors = false;
  const TUnknownParts Parts = FindUnknownParts(Binary, DesignStream);
  // Going on with the flag off lets the real read run into the error and report it, which is
  // better than a question based on half a list.
  if (!Parts.Readable) return true;
  if (!Parts.Empty() &&
      MessageDlg(UnknownPartsQuestion(Parts, String::fromLatin1(Verb)), mtConfirmation, {mbYes, mbNo}, 0) != mrYes)
    return false;
  // Handlers the design's form had are dropped as well, without a question.
  IgnoreReadErrors = true;
  return true;
}

// The reader asks this at each error. Outside a read that AcceptUnknownParts has cleared the flag
// is false, and the error stands.
void TMainForm::Planora1ReadError(TObject*, const String&, bool& Ignore) { Ignore = IgnoreReadErrors; }

void TMainForm::Aligntogrid1Click(TObject*) { Planora1->AlignToGrid(); }

void TMainForm::Sendtoback1Click(TObject*) { Planora1->SendToBack(); }

void TMainForm::BringtoFront1Click(TObject*) { Planora1->BringToFront(); }

void TMainForm::Editmode1Click(TObject*) {
  Planora1->SetEditMode(!Planora1->EditMode());
  // The mark is read back from the designer and so shows the mode it is really in.
  Editmode1->SetChecked(Planora1->EditMode());
  UpdateCommands();
}

void TMainForm::Planora1InsertQuery(TObject*, TControl*, TControlClass& aClass) {
  // Read before the arrow is pressed below, which would release the chosen tool.
  aClass = ChosenClass();
  // A tool serves for one insertion, unless Shift was held when it was chosen.
  if (!FKeepTool) BNone->SetDown(true);
}

// Brings the Undo item's text up to date and marks the design as changed for any change of the
// history, clearing included. That is why New and Open reset the flag as their last step.
void TMainForm::Planora1UndoChange(TObject*) {
  Undo1->SetCaption(Planora1->GetUndoString());
  UpdateCommands();
  ShowSelectionStatus();
  SetModified(true);
}

void TMainForm::Planora1PopulateDesignerMenu(TObject*, TPopupMenu*& Menu) {
  // The designer has detached what was added the time before; those items
  // are ours to release.
  std::erase_if(FExampleItems, [](const std::unique_ptr<TMenuItem>& Item) { return Item->ParentItem() == nullptr; });
  const bool Any = Planora1->GetControlCount() > 0;
  // Wraps a method of the form as a menu event, so the popup items run the same handlers as the
  // main menu.
  auto Command = [this](void (TMainForm::*Handler)(TObject*)) {
    return TNotifyEvent([this, Handler](TObject* Sender) { (this->*Handler)(Sender); });
  };
  TMenuItem* Items[] = {
      NewLine(),
      NewItem(QStringLiteral("Cu&t"), 0, false, Any, Command(&TMainForm::Cut1Click), 0, QStringLiteral("PopCut")),
      NewItem(QStringLiteral("&Copy"), 0, false, Any, Command(&TMainForm::Copy1Click), 0, QStringLiteral("PopCopy")),
      NewItem(QStringLiteral("&Paste"), 0, false, true, Command(&TMainForm::Paste1Click), 0,
              QStringLiteral("PopPaste")),
      NewItem(QStringLiteral("&Delete"), 0, false, Any, Command(&TMainForm::Delete1Click), 0,
              QStringLiteral("PopDelete")),
      NewLine(),
      NewItem(QStringLiteral("This is only an example"), 0, false, true, nullptr, 0,
              QStringLiteral("PopupMenuExample1")),
      NewItem(QStringLiteral("how to use OnPopulateDesignMenu"), 0, false, true, nullptr, 0,
              QStringLiteral("PopupMenuExample2")),
  };
  for (TMenuItem* Item : Items) {
    // The list owns the item and the menu borrows it; it is freed the next time the menu is
    // filled, once it no longer has a parent, or with the form.
    FExampleItems.emplace_back(Item);
    Menu->Items()->Add(Item);
  }
}
