#pragma once
// The main window of panelpad: a tool bar, a component bar and a white panel
// on which the user designs panels with the designer Planora1.
#include <memory>
#include <vector>

#include "designer/Planora.h"
#include "designer/PlanoraInspector.h"
#include "designer/PlanoraTree.h"
#include "toolkit/controls/Buttons.h"
#include "toolkit/controls/Dialogs.h"
#include "toolkit/controls/ExtCtrls.h"
#include "toolkit/controls/Forms.h"
#include "toolkit/controls/Menus.h"
#include "toolkit/controls/StdCtrls.h"

class TStateReport;

class TMainForm : public TForm {
  Q_OBJECT
 public:
  // Reads the stored description MainUnit.dfm.
  Q_INVOKABLE explicit TMainForm(TComponent* AOwner);
  ~TMainForm() override;

  // Components of the stored description, in their order of declaration.
  TMainMenu* MainMenu2 = nullptr;
  TMenuItem* File1 = nullptr;
  TMenuItem* Exit1 = nullptr;
  TMenuItem* N2 = nullptr;
  TMenuItem* SaveAs1 = nullptr;
  TMenuItem* Save1 = nullptr;
  TMenuItem* Open1 = nullptr;
  TMenuItem* New1 = nullptr;
  TScrollBox* ComponentBar = nullptr;
  TSpeedButton* BNone = nullptr;
  TOpenDialog* OpenDialog = nullptr;
  TSaveDialog* SaveDialog = nullptr;
  TPanel* Toolbar = nullptr;
  TSpeedButton* NewTB = nullptr;
  TSpeedButton* OpenTB = nullptr;
  TSpeedButton* SaveTB = nullptr;
  TMenuItem* Edit1 = nullptr;
  TMenuItem* Paste1 = nullptr;
  TMenuItem* Copy1 = nullptr;
  TMenuItem* Cut1 = nullptr;
  TMenuItem* N4 = nullptr;
  TMenuItem* Undo1 = nullptr;
  TSpeedButton* CutTB = nullptr;
  TSpeedButton* CopyTB = nullptr;
  TSpeedButton* PasteTB = nullptr;
  TMenuItem* N1 = nullptr;
  TMenuItem* Aligntogrid1 = nullptr;
  TMenuItem* Sendtoback1 = nullptr;
  TMenuItem* BringtoFront1 = nullptr;
  TPanel* BasePanel = nullptr;
  TPlanora* Planora1 = nullptr;
  TMenuItem* N3 = nullptr;
  TMenuItem* Editmode1 = nullptr;
  TMenuItem* Exportpicture1 = nullptr;
  TMenuItem* N5 = nullptr;
  TMenuItem* Delete1 = nullptr;
  TMenuItem* Selectall1 = nullptr;
  TMenuItem* Selectnone1 = nullptr;
  TSaveDialog* ExportDialog = nullptr;
  TMenuItem* Redo1 = nullptr;
  TMenuItem* Format1 = nullptr;
  TMenuItem* Lockcontrols1 = nullptr;
  TMenuItem* View1 = nullptr;
  TMenuItem* Showgrid1 = nullptr;
  TMenuItem* Snaptogridpoints1 = nullptr;
  TMenuItem* Snaplines1 = nullptr;
  TPanel* StatusBar = nullptr;
  // At the right: the structure of the design, its width set by dragging the
  // splitter on its left edge and kept in the settings.
  TPanel* RightDock = nullptr;
  TPanel* DockSplitter = nullptr;
  TPlanoraTree* StructureTree = nullptr;
  // Under the tree, the inspector of the selection; the splitter between
  // them sets the tree's height, kept in the settings.
  TPanel* TreeSplitter = nullptr;
  TPlanoraInspector* Inspector = nullptr;
  // View, Inspector (F11): the focus to the inspector.
  TMenuItem* Inspector1 = nullptr;
  // Around the panel and its grip: scrolls when the window is smaller.
  TScrollBox* Board = nullptr;
  // At the panel's bottom-right corner: dragged, it sizes the panel, whose
  // size is part of the design.
  TPanel* BoardGrip = nullptr;
  // The Format menu's align, size, space and centre items, by command.
  std::vector<TMenuItem*> AlignItems;

  // The component bar's buttons, made from the registered control classes
  // (named B and the class name without its T: BLabel, BShape...).
  TSpeedButton* BLabel = nullptr;
  TSpeedButton* BShape = nullptr;
  const std::vector<TSpeedButton*>& ToolButtons() const { return FToolButtons; }
  // The class a tool button places.
  TControlClass ToolClass(TSpeedButton* Button) const;
  // The class of the tool chosen now; nullptr for none.
  TControlClass ChosenClass() const;

  // Handlers, bound by name from the stored description.
  Q_INVOKABLE void New1Click(TObject* Sender);
  Q_INVOKABLE void Open1Click(TObject* Sender);
  Q_INVOKABLE void Save1Click(TObject* Sender);
  Q_INVOKABLE void Exit1Click(TObject* Sender);
  Q_INVOKABLE void Undo1Click(TObject* Sender);
  Q_INVOKABLE void Cut1Click(TObject* Sender);
  Q_INVOKABLE void Copy1Click(TObject* Sender);
  Q_INVOKABLE void Paste1Click(TObject* Sender);
  Q_INVOKABLE void Aligntogrid1Click(TObject* Sender);
  Q_INVOKABLE void Sendtoback1Click(TObject* Sender);
  Q_INVOKABLE void BringtoFront1Click(TObject* Sender);
  Q_INVOKABLE void Editmode1Click(TObject* Sender);
  Q_INVOKABLE void Exportpicture1Click(TObject* Sender);
  Q_INVOKABLE void Redo1Click(TObject* Sender);
  Q_INVOKABLE void Inspector1Click(TObject* Sender);
  Q_INVOKABLE void AlignClick(TObject* Sender);
  Q_INVOKABLE void Lockcontrols1Click(TObject* Sender);
  Q_INVOKABLE void ViewOptionClick(TObject* Sender);
  Q_INVOKABLE void Planora1SelectionChange(TObject* Sender);
  Q_INVOKABLE void Planora1DragFeedback(TObject* Sender, TControl* Control, TRect Bounds);
  Q_INVOKABLE void Delete1Click(TObject* Sender);
  Q_INVOKABLE void Selectall1Click(TObject* Sender);
  Q_INVOKABLE void Selectnone1Click(TObject* Sender);
  Q_INVOKABLE void Planora1InsertQuery(TObject* Sender, TControl* Control, TControlClass& aClass);
  Q_INVOKABLE void Planora1UndoChange(TObject* Sender);
  Q_INVOKABLE void Planora1PopulateDesignerMenu(TObject* Sender, TPopupMenu*& Menu);
  Q_INVOKABLE void Planora1ReadError(TObject* Sender, const String& Message, bool& Ignore);

  // The file under which the design was last opened or saved; empty after New.
  const String& FileName() const { return CurrentFileName; }
  // Whether the design changed since it was last opened, saved or cleared.
  bool Modified() const { return FModified; }
  // Whether the remembered file holds object text rather than binary.
  bool FileIsText() const { return FFileIsText; }

  // Opens a panel file as File, Open does once a name is chosen (no
  // question about unsaved changes, but the one about what panelpad does
  // not know); raises the same errors.
  void OpenDesign(const String& FileName);
  // Writes the design as a PNG picture, without selection marks.
  void ExportPicture(const String& FileName);
  // The box in which a caption is edited in place, once one has been; the
  // control whose caption it edits, nullptr when none is being edited.
  TEdit* CaptionEditor() const { return FCaptionEdit.get(); }
  TControl* CaptionControl() const { return FCaptionControl; }
  void Notification(TComponent* AComponent, TOperation Operation) override;

  // The recent files, newest first, as the File menu lists them.
  std::vector<String> RecentFiles() const;
  // The File menu's items for them, newest first.
  std::vector<TMenuItem*> RecentItems() const;

 private:
  template <class T>
  void Lookup(T*& Field, const char* Name);
  void DrawGlyphs();
  void BuildComponentBar();
  // Widens the bar by its vertical scroll bar while that shows.
  void FitComponentBar();
  int FComponentBarWidth = 0;
  void ToolMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void ToolClick(TObject* Sender);
  void RememberFile(const String& FileName);
  void ShowRecentFiles();
  void RecentClick(TObject* Sender);
  // The status bar: the selection's (primary) control by name and class,
  // where it lies and its size.
  void ShowStatus(TControl* Control, const TRect& Bounds);
  void ShowSelectionStatus();
  // Double-click on a label, button, check box, radio button, group box or
  // panel: its caption in an edit box over it. Enter applies it as one undo
  // step, Escape (or nothing changed) leaves the caption as it was.
  void DesignDblClick(TObject* Sender, TControl* Control);
  void StartCaptionEdit(TControl* Control);
  void EndCaptionEdit(bool Apply);
  // The View menu's switches (the grid's dots and the snapping options), as
  // the settings keep them.
  void ReadViewOptions();
  bool ViewSetting(TMenuItem* Item) const;
  void SetViewSetting(TMenuItem* Item, bool On);
  void BuildDock();
  void BuildBoardGrip();
  // Puts the grip at the panel's corner.
  void PlaceBoardGrip();
  TPoint FBoardSizeAtPress{-1, -1}, FGripPress, FBoardOrigin;
  // Dragging the splitter: the dock's width and the pointer's place at the press.
  int FDockWidthAtPress = -1, FDockPressX = 0;
  int FTreeHeightAtPress = -1, FTreePressY = 0;
  void WriteViewOptions();
  void TrackChanges();
  // The title names the file and marks unsaved changes.
  void SetModified(bool Value);
  // The design commands work only in edit mode; out of it their shortcuts
  // are the focused control's (Ctrl+Z, Ctrl+C... in an edit box).
  void UpdateCommands();
  // Saves under the remembered name, or under one the user picks when
  // AskName is set or nothing is remembered. False when the user cancelled.
  bool SaveDesign(bool AskName);
  // Asks "Save changes?" when the design is modified; false when the user
  // cancelled, or chose to save and the save did not happen.
  bool ConfirmDiscard();
  // Asks whether to read a design without what panelpad does not know
  // (Verb: "Paste", "Open"); true to go on. Sets IgnoreReadErrors for the
  // read that follows.
  bool AcceptUnknownParts(TStream* Binary, bool DesignStream, const char* Verb);
  // While true, the designer passes over what it cannot read.
  bool IgnoreReadErrors = false;
  void CloseQuery(TObject* Sender, bool& CanClose);

  String CurrentFileName;
  bool FModified = false;
  bool FFileIsText = false;
  std::vector<TSpeedButton*> FToolButtons;
  std::vector<TControlClass> FToolClasses;
  // Shift held at the press on a tool: it stays chosen for several placements.
  bool FShiftAtToolPress = false;
  bool FKeepTool = false;
  std::vector<std::unique_ptr<TMenuItem>> FRecentItems;
  std::unique_ptr<TEdit> FCaptionEdit;
  TControl* FCaptionControl = nullptr;
  // The stored caption, which the title ends with.
  String FProgramName;
  // The items that Planora1PopulateDesignerMenu handed to the design menu.
  std::vector<std::unique_ptr<TMenuItem>> FExampleItems;
  std::unique_ptr<TStateReport> FStateReport;
};

extern TMainForm* MainForm;

// Where panelpad keeps its settings (the recent files...).
inline const char* const PanelpadSettingsKey = "Software\\Brakko\\Panelpad";
inline const char* const PanelpadRecentSection = "Recent Files";
