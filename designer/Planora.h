#pragma once
// The runtime form designer: TPlanora turns the controls on a container (the
// base control) into objects that the end user selects, moves, sizes,
// inserts, copies, pastes, deletes, undoes and saves. One TDesignServer per
// process sees every message of the application's loop and routes it.
#include <array>
#include <memory>
#include <optional>
#include <unordered_set>
#include <vector>

#include "toolkit/core/Classes.h"
#include "toolkit/controls/Controls.h"
#include "toolkit/controls/Forms.h"
#include "toolkit/controls/Menus.h"
#include "toolkit/core/Streams.h"
#include "toolkit/core/Streaming.h"

class TMarks;
class TPlanora;
class TReader;
struct TSnapState;

namespace PlanoraTypes {
Q_NAMESPACE
enum TMouseStatus : Byte { msNone, msMoving, msSizing, msFraming };
Q_ENUM_NS(TMouseStatus)
// Members are only ever appended: stored option sets keep their numbers.
enum TPlanoraOption : Byte {
  planoraProportionalSizing,
  planoraCenterSizing,
  planoraPropertiesMenuItem,
  planoraSnapToGrid,
  planoraSnapToGridPoints,
  planoraSnaplines,
  planoraKeyboardNavigation,
  planoraUndoNudgesAndZOrder,
  planoraAlignMenus,
  planoraPrimaryMark
};
Q_ENUM_NS(TPlanoraOption)
enum TDesignerStates : Byte { dsCreating, dsLoading, dsDestroying };
Q_ENUM_NS(TDesignerStates)
enum TGrabHandleKind : Byte { gkHighContrast, gkDelphi, gk3D };
Q_ENUM_NS(TGrabHandleKind)
enum THandleKind : Byte { hkNW, hkN, hkNE, hkE, hkSE, hkS, hkSW, hkW };
Q_ENUM_NS(THandleKind)
// The commands that line up, size and space the selected controls by the
// primary one (Selection[0]) or in their parent.
enum TAlignCommand : Byte {
  acLefts,
  acCenters,
  acRights,
  acTops,
  acMiddles,
  acBottoms,
  acSameWidth,
  acSameHeight,
  acSameSize,
  acSpaceAcross,
  acSpaceDown,
  acCenterHorizontally,
  acCenterVertically
};
Q_ENUM_NS(TAlignCommand)
enum TKeySupportOptions : Byte { ksoNotActive, ksoActive, ksoCtrl, ksoAlt, ksoCtrlAlt };
Q_ENUM_NS(TKeySupportOptions)
enum TUndoKind : Byte { ukNone, ukMove, ukSize, ukPropertiesChanged, ukDelete, ukInsert, ukZOrder };
Q_ENUM_NS(TUndoKind)
}  // namespace PlanoraTypes
// The enumerations live in a namespace for their run-time type information;
// their types and enumerators are named at global scope one by one, as the
// class library names them, without opening the namespace to a host.
using PlanoraTypes::acBottoms;
using PlanoraTypes::acCenterHorizontally;
using PlanoraTypes::acCenters;
using PlanoraTypes::acCenterVertically;
using PlanoraTypes::acLefts;
using PlanoraTypes::acMiddles;
using PlanoraTypes::acRights;
using PlanoraTypes::acSameHeight;
using PlanoraTypes::acSameSize;
using PlanoraTypes::acSameWidth;
using PlanoraTypes::acSpaceAcross;
using PlanoraTypes::acSpaceDown;
using PlanoraTypes::acTops;
using PlanoraTypes::dsCreating;
using PlanoraTypes::dsDestroying;
using PlanoraTypes::dsLoading;
using PlanoraTypes::gk3D;
using PlanoraTypes::gkDelphi;
using PlanoraTypes::gkHighContrast;
using PlanoraTypes::hkE;
using PlanoraTypes::hkN;
using PlanoraTypes::hkNE;
using PlanoraTypes::hkNW;
using PlanoraTypes::hkS;
using PlanoraTypes::hkSE;
using PlanoraTypes::hkSW;
using PlanoraTypes::hkW;
using PlanoraTypes::ksoActive;
using PlanoraTypes::ksoAlt;
using PlanoraTypes::ksoCtrl;
using PlanoraTypes::ksoCtrlAlt;
using PlanoraTypes::ksoNotActive;
using PlanoraTypes::msFraming;
using PlanoraTypes::msMoving;
using PlanoraTypes::msNone;
using PlanoraTypes::msSizing;
using PlanoraTypes::planoraAlignMenus;
using PlanoraTypes::planoraCenterSizing;
using PlanoraTypes::planoraKeyboardNavigation;
using PlanoraTypes::planoraPrimaryMark;
using PlanoraTypes::planoraPropertiesMenuItem;
using PlanoraTypes::planoraProportionalSizing;
using PlanoraTypes::planoraSnaplines;
using PlanoraTypes::planoraSnapToGrid;
using PlanoraTypes::planoraSnapToGridPoints;
using PlanoraTypes::planoraUndoNudgesAndZOrder;
using PlanoraTypes::TAlignCommand;
using PlanoraTypes::TDesignerStates;
using PlanoraTypes::TGrabHandleKind;
using PlanoraTypes::THandleKind;
using PlanoraTypes::TKeySupportOptions;
using PlanoraTypes::TMouseStatus;
using PlanoraTypes::TPlanoraOption;
using PlanoraTypes::TUndoKind;
using PlanoraTypes::ukDelete;
using PlanoraTypes::ukInsert;
using PlanoraTypes::ukMove;
using PlanoraTypes::ukNone;
using PlanoraTypes::ukPropertiesChanged;
using PlanoraTypes::ukSize;
using PlanoraTypes::ukZOrder;

using TPlanoraOptions = TSet<TPlanoraOption>;
TK_DECLARE_SET(TPlanoraOptions)
using TDesignerState = TSet<TDesignerStates>;

// Event types. Parameters the host may change are references.
using TDeletedNotifyEvent = TEvent<TObject*>;
using TAfterInsertEvent = TEvent<TObject*, TControl*>;
using TApplySizeEvent = TEvent<TObject*, TControl*, TRect, TRect, bool&>;
using TReadErrorEvent = TEvent<TObject*, const String&, bool&>;
using TDeleteQueryEvent = TEvent<TObject*, bool&>;
using TSelectControlEvent = TEvent<TObject*, TControl*, bool&>;
using TDeleteControlQueryEvent = TEvent<TObject*, TControl*, bool&>;
using TBaseCtlClickEvent = TEvent<TObject*, bool&, bool&, TShiftState, int, int>;
using TPlanoraDblClick = TEvent<TObject*, TControl*>;
using TGetPopupMenuEvent = TEvent<TObject*, TPopupMenu*&>;
using TInsertEvent = TEvent<TObject*, TControl*, TControlClass&>;
using TPlanoraMouseEvent = TEvent<TObject*, TControl*, TMouseButton, TShiftState, int, int>;
using TPlanoraMouseMove = TEvent<TObject*, TControl*, TShiftState, int, int, TPoint>;
using TPopulateMenuEvent = TEvent<TObject*, TPopupMenu*&>;
using TRemoveNotifyEvent = TEvent<TObject*, TControl*>;
using TDragFeedbackEvent = TEvent<TObject*, TControl*, TRect>;

/// Which modifiers run each of the keyboard commands (published as KeySupportOptions): each field
/// holds ksoNotActive (never), ksoActive (the key alone), ksoCtrl, ksoAlt or ksoCtrlAlt.
class TKeySupportObject : public TPersistent {
  Q_OBJECT
  Q_CLASSINFO("StoredAlways", "A,C,Del,Ins,N,V,X,Z")
  Q_PROPERTY(PlanoraTypes::TKeySupportOptions A MEMBER FSelectAll)
  Q_PROPERTY(PlanoraTypes::TKeySupportOptions C MEMBER FCopy)
  Q_PROPERTY(PlanoraTypes::TKeySupportOptions Del MEMBER FDelete)
  Q_PROPERTY(PlanoraTypes::TKeySupportOptions Ins MEMBER FInsert)
  Q_PROPERTY(PlanoraTypes::TKeySupportOptions N MEMBER FSelectNone)
  Q_PROPERTY(PlanoraTypes::TKeySupportOptions V MEMBER FPaste)
  Q_PROPERTY(PlanoraTypes::TKeySupportOptions X MEMBER FCut)
  Q_PROPERTY(PlanoraTypes::TKeySupportOptions Z MEMBER FUndo)
  // Redo: Y, and Z with Shift held. Stored only when switched on, so that
  // forms stored without it read and write as before.
  Q_PROPERTY(PlanoraTypes::TKeySupportOptions Y MEMBER FRedo)
 public:
  TKeySupportObject() = default;
  /// Copies the options of another TKeySupportObject.
  void Assign(TPersistent* Source) override;
  /// Y is stored only when switched on; the others always.
  bool IsPropertyStored(const char* Name) const override;

  // Fields in declaration order: copy, cut, delete, insert, paste, select
  // all, select none, undo.
  /// C: CopyToClipboard.
  TKeySupportOptions FCopy = ksoCtrl;
  /// X: cut (copy, then delete what the host lets go).
  TKeySupportOptions FCut = ksoCtrl;
  /// Del: delete the selection.
  TKeySupportOptions FDelete = ksoActive;
  /// Ins: insert into the single selected container, or onto the base control (OnInsertQuery).
  TKeySupportOptions FInsert = ksoActive;
  /// V: PasteFromClipboard.
  TKeySupportOptions FPaste = ksoCtrl;
  /// A: SelectAll.
  TKeySupportOptions FSelectAll = ksoCtrl;
  /// N: SelectNone.
  TKeySupportOptions FSelectNone = ksoCtrl;
  /// Z: Undo.
  TKeySupportOptions FUndo = ksoCtrl;
  /// Y, and Z with Shift: Redo. Off by default: Ctrl+Shift+Z then undoes, as Ctrl+Z does.
  TKeySupportOptions FRedo = ksoNotActive;
};

/// One 5 x 5 sizing handle at a corner or edge middle of the single selected
/// control; a sibling window of that control. Hosts walking a container's
/// controls skip them with TPlanora::IsGrabHandle, or use DesignedControls.
class TGrabHandle : public TCustomControl {
  Q_OBJECT
 public:
  /// A handle of ADesigner at the AKind place of AControl, owned by the designer, on AParent.
  TGrabHandle(TPlanora* ADesigner, TWinControl* AParent, TControl* AControl, THandleKind AKind);
  /// Attaches the handle to another control (nil: none), on that control's parent.
  void SetControl(TControl* AControl);
  /// Moves the handle to another corner or edge middle.
  void SetKind(THandleKind AKind);
  /// Places the handle at its Kind's point of Control's bounds.
  void SetPosition();

  /// The control the handle sizes.
  TControl* Control = nullptr;
  /// Which corner or edge middle it sits on, and so which edges a drag of it moves.
  THandleKind Kind = hkNW;
  /// The designer the handle belongs to.
  TPlanora* Designer = nullptr;

 protected:
  /// Paints the handle in the designer's GrabHandleKind.
  void Paint() override;
};

/// One value that a step of properties keeps (see TUndoObject::PropertyNames): a number (an
/// enumeration, a set, a flag of whether a nested object is there), a float, or a text (a string,
/// the name of a referenced component).
struct TUndoValue {
  std::int64_t Ord = 0;  ///< A number.
  double Float = 0;      ///< A float.
  String Text;           ///< A text.
};

/// One step of the undo history: a snapshot of the controls selected when it
/// was taken.
class TUndoObject {
 public:
  /// An empty step of the given kind.
  explicit TUndoObject(TUndoKind AKind);
  virtual ~TUndoObject();
  /// The names of the controls the step restores, in selection order.
  std::unique_ptr<TStringList> ControlNames;
  /// Each control's place among its parent's controls, so that undoing a
  /// deletion puts it back there rather than on top.
  std::vector<int> Places;
  /// Each control's class name, so that a step can tell without reading its
  /// records whether they fit the controls that now bear its names.
  std::vector<String> ClassNames;
  /// The snapshot holds each control's bounds only: what redoing a move or
  /// a size puts back.
  bool BoundsOnly = false;
  /// The names of the controls the step makes again (and of what lies on them) that were locked one by one:
  /// they come back locked.
  std::vector<String> LockedNames;
  /// A step of bounds whose way back is a step of bounds too: the commands
  /// that align, size and space the selection change nothing else.
  bool BoundsEachWay = false;
  /// The step keeps only these properties of each control (a nested object such as Font with all
  /// its members) and its bounds, in Values rather than records: what one edit in the inspector
  /// changes. Empty for a step of records or of bounds.
  std::vector<String> PropertyNames;
  /// Per control, in ControlNames order: the values of PropertyNames, then Left, Top, Width, Height.
  std::vector<std::vector<TUndoValue>> Values;
  /// What the step takes back.
  TUndoKind EntryKind;
  /// The controls' records (with what lies on them) as a component stream.
  std::unique_ptr<TMemoryStream> Snapshot;
};

/// What one routed message carries to its handler.
struct TDesignMessage {
  /// The message as the application's loop queued it.
  TMsg& Msg;
  /// Set true by a handler that consumes the message: no control sees it.
  bool& Handled;
  /// The cursor position, screen coordinates.
  TPoint P;
  /// The shift state of the message.
  TShiftState S;
};

/// Something that follows a designer beside the host's own handlers (a
/// structure view, an inspector): each listener hears once at the end of a
/// command that changed the selection, and once at the end of one that
/// changed what the design holds (controls added, removed, renamed, moved to
/// another parent or restacked, a design loaded, a new base control).
class TPlanoraListener {
 public:
  // Named apart from what a control that listens has of its own.
  /// At the end of a command that left Designer's selection changed, before OnSelectionChange.
  virtual void PlanoraSelectionChanged(TPlanora* /*Designer*/) {}
  /// At the end of a command that changed what Designer's design holds.
  virtual void PlanoraDesignChanged(TPlanora* /*Designer*/) {}
  /// Properties of controls may have changed (a press, a release or a key
  /// routed to the designer, an undo step taken or taken back): heard with
  /// the command, perhaps before the change is made, so a listener that
  /// reads the design queues its reading (TApplication::QueueCall).
  virtual void PlanoraValuesChanged(TPlanora* /*Designer*/) {}
  /// Whether the keyboard focus lies in the listener (an editor of its
  /// own): the designer then leaves the keys alone.
  virtual bool PlanoraHasKeyboardFocus() const { return false; }

 protected:
  ~TPlanoraListener() = default;
};

/// The runtime form designer: while EditMode is on, the controls on BaseControl
/// become objects that the user selects, moves, sizes, inserts, copies, pastes,
/// deletes and undoes with the mouse and the keys, and the host saves and loads
/// them as a design. One designer per owner form; the events tell the host what
/// happens and let it decide (insertion, deletion, sizing, menus).
class TPlanora : public TComponent {
  Q_OBJECT
  Q_CLASSINFO("StoredAlways", "*")
  Q_PROPERTY(TWinControl* BaseControl READ BaseControl WRITE SetBaseControl)
  Q_PROPERTY(bool EditMode READ EditMode WRITE SetEditMode)
  Q_PROPERTY(PlanoraTypes::TGrabHandleKind GrabHandleKind MEMBER GrabHandleKind)
  Q_PROPERTY(int GridX READ GetGridX WRITE SetGridX)
  Q_PROPERTY(int GridY READ GetGridY WRITE SetGridY)
  Q_PROPERTY(TKeySupportObject* KeySupportOptions READ GetKeySupportOptions)
  Q_PROPERTY(TPlanoraOptions Options MEMBER Options)
  Q_PROPERTY(Byte UndoLimit MEMBER UndoLimit)
  Q_PROPERTY(String Version READ GetVer WRITE SetVer)
  // Stored only when they differ from their defaults (IsPropertyStored).
  Q_PROPERTY(bool LockControls READ GetLockControls WRITE SetLockControls)
  Q_PROPERTY(int SnapDistance MEMBER SnapDistance)
  Q_PROPERTY(bool ShowGrid READ GetShowGrid WRITE SetShowGrid)
  // Events in the order a host form stores them.
  Q_PROPERTY(TMethod AfterBaseControlClear READ GetAfterBaseControlClear WRITE SetAfterBaseControlClear)
  Q_PROPERTY(TMethod OnAfterDeleteControl READ GetOnAfterDeleteControl WRITE SetOnAfterDeleteControl)
  Q_PROPERTY(TMethod AfterInsert READ GetAfterInsert WRITE SetAfterInsert)
  Q_PROPERTY(TMethod AfterMove READ GetAfterMove WRITE SetAfterMove)
  Q_PROPERTY(TMethod AfterSized READ GetAfterSized WRITE SetAfterSized)
  Q_PROPERTY(TMethod OnApplySize READ GetOnApplySize WRITE SetOnApplySize)
  Q_PROPERTY(TMethod OnDeleteQuery READ GetOnDeleteQuery WRITE SetOnDeleteQuery)
  Q_PROPERTY(TMethod BeforeSelectControl READ GetBeforeSelectControl WRITE SetBeforeSelectControl)
  Q_PROPERTY(TMethod OnBaseControlClick READ GetOnBaseControlClick WRITE SetOnBaseControlClick)
  Q_PROPERTY(TMethod OnDblClick READ GetOnDblClick WRITE SetOnDblClick)
  Q_PROPERTY(TMethod OnEditModeChange READ GetOnEditModeChange WRITE SetOnEditModeChange)
  Q_PROPERTY(TMethod OnGetPopupMenu READ GetOnGetPopupMenu WRITE SetOnGetPopupMenu)
  Q_PROPERTY(TMethod OnInsertQuery READ GetOnInsertQuery WRITE SetOnInsertQuery)
  Q_PROPERTY(TMethod OnKeyDown READ GetOnKeyDown WRITE SetOnKeyDown)
  Q_PROPERTY(TMethod OnKeyUp READ GetOnKeyUp WRITE SetOnKeyUp)
  Q_PROPERTY(TMethod OnMouseDown READ GetOnMouseDown WRITE SetOnMouseDown)
  Q_PROPERTY(TMethod OnMouseMove READ GetOnMouseMove WRITE SetOnMouseMove)
  Q_PROPERTY(TMethod OnMouseUp READ GetOnMouseUp WRITE SetOnMouseUp)
  Q_PROPERTY(TMethod OnPopulateDesignerMenu READ GetOnPopulateDesignerMenu WRITE SetOnPopulateDesignerMenu)
  Q_PROPERTY(TMethod OnRemoveControl READ GetOnRemoveControl WRITE SetOnRemoveControl)
  Q_PROPERTY(TMethod OnUndoChange READ GetOnUndoChange WRITE SetOnUndoChange)
  Q_PROPERTY(TMethod AfterZOrderChange READ GetAfterZOrderChange WRITE SetAfterZOrderChange)
  Q_PROPERTY(TMethod OnReadError READ GetOnReadError WRITE SetOnReadError)
  Q_PROPERTY(TMethod OnSelectionChange READ GetOnSelectionChange WRITE SetOnSelectionChange)
  Q_PROPERTY(TMethod OnDeleteControlQuery READ GetOnDeleteControlQuery WRITE SetOnDeleteControlQuery)
  Q_PROPERTY(TMethod OnDragFeedback READ GetOnDragFeedback WRITE SetOnDragFeedback)

 public:
  /// A designer owned by AOwner (normally the form that holds the base control); a second designer
  /// for one owner raises "There should only be one Planora on a form!".
  Q_INVOKABLE explicit TPlanora(TComponent* AOwner);
  ~TPlanora() override;

  // ---- fields, in declaration order. Hosts read them; only the designer's
  // own operations change them (each is a read-only view of a private field).
  /// Whether the eight grab handles exist.
  const bool& HandlesCreated = FHandlesCreated;
  /// Filled by the host: while it holds controls, only they can be selected
  /// or pressed on. The designer never adds to it.
  std::vector<TControl*> DesignableControls;
  /// The control the cursor is confined to during a drag (nil when free).
  TControl* const& CursorClipControl = FCursorClipControl;
  /// The selected controls in order of selection, for hosts to read; only
  /// the selection operations change it, which keep Selected() in step.
  /// Selection[0] is the primary control of sizing and alignment.
  const std::vector<TControl*>& Selection = FSelection;
  /// The designer's own menu of a right press (see OnPopulateDesignerMenu).
  TPopupMenu* const& DesignPopup = FDesignPopup;
  /// dsCreating, dsLoading, dsDestroying while the designer is in those states.
  const TDesignerState& DesignerState = FDesignerState;
  /// Where the left button went down, screen coordinates.
  const TPoint& DownPoint = FDownPoint;
  /// The offset of the drag in progress from DownPoint, snapped to the grid.
  const TPoint& DragDelta = FDragDelta;
  /// The grab handle of the size drag in progress.
  const THandleKind& SizingHandle = FSizingHandle;
  /// Published: the look of the grab handles and marks.
  TGrabHandleKind GrabHandleKind = gkHighContrast;
  /// Published: the horizontal grid step in pixels that drags snap to and AlignToGrid uses.
  int GridX = 8;
  /// Published: the vertical grid step, as GridX.
  int GridY = 8;
  /// The eight grab handles, in THandleKind order (nil before they are created).
  const std::array<TGrabHandle*, 8>& GrabHandles = FGrabHandles;
  /// Published: which modifiers run each keyboard command.
  TKeySupportObject* const& KeySupportOptions = FKeySupportOptions;
  /// The designed control under the cursor at the last routed message.
  TControl* const& ControlUnderMouse = FControlUnderMouse;
  /// The drag in progress: msMoving, msSizing, msFraming (rubber band) or msNone.
  const TMouseStatus& MouseStatus = FMouseStatus;
  /// Published: proportional or centred sizing, the Properties menu item, snapping to the grid;
  /// planoraUndoNudgesAndZOrder: a run of arrow-key nudges of one selection, Bring to front and
  /// Send to back are undo steps; planoraAlignMenus: the design popup offers the Align and Size submenus;
  /// planoraPrimaryMark: the marks of Selection[0], which the alignment commands follow, are filled dark.
  TPlanoraOptions Options{planoraProportionalSizing, planoraSnapToGrid};
  /// While a paste or an undo reads: the controls it renamed, which it moves one grid step.
  const std::unique_ptr<std::vector<TComponent*>>& RenamedComponents = FRenamedComponents;
  /// The bounds the size drag in progress asks for, in the parent's client coordinates.
  const TRect& SizingRect = FSizingRect;
  /// Published: how many entries the undo history keeps (and the redo list); the oldest go first.
  Byte UndoLimit = 255;
  /// Published: every control is locked (see Locked).
  const bool& LockControls = FLockControls;
  /// Published: how near, in pixels, an edge or centre line of a dragged control comes to the same
  /// line of a sibling or to the parent's client edge before it snaps there (option planoraSnaplines).
  int SnapDistance = 4;
  /// The undo history, oldest first.
  const std::vector<std::unique_ptr<TUndoObject>>& UndoList = FUndoList;
  /// The steps that Redo puts back, oldest first: each undone step, until a new one is recorded.
  const std::vector<std::unique_ptr<TUndoObject>>& RedoList = FRedoList;
  /// The designer's owner, the form of the one-designer rule.
  TComponent* const& OwnerForm = FOwnerForm;

  // ---- events
  /// After ClearBaseControl (and a load, which clears first) has freed every control on the base control.
  TNotifyEvent AfterBaseControlClear;
  /// A double click (either button) on a designable control; Control is that control. Not for the base control or a
  /// grab handle.
  TPlanoraDblClick OnDblClick;
  /// A left press on the base control itself that inserted nothing, in base-control client coordinates.
  /// The first bool (ClearSelection, enters true): whether the selection is cleared. The second
  /// (DrawSelectionFrame, enters true): whether a rubber-band frame starts, to select what it covers.
  TBaseCtlClickEvent OnBaseControlClick;
  /// Before the selection is deleted or cut; setting DoDelete (enters true) false keeps it.
  TDeleteQueryEvent OnDeleteQuery;
  /// Once after the Delete key deleted the selection (not after DeleteSelection called by the host,
  /// nor after a cut). Compare OnRemoveControl, fired for each control before it is freed.
  TDeletedNotifyEvent OnAfterDeleteControl;
  /// On every write of EditMode, also when the value stays the same.
  TNotifyEvent OnEditModeChange;
  /// At a left press (or the Insert key): the host sets the class (enters nil) to create inside
  /// Control, the container pressed on; left nil, nothing is inserted and the press selects.
  TInsertEvent OnInsertQuery;
  /// After a control of the class from OnInsertQuery was created, selected and recorded for undo.
  TAfterInsertEvent AfterInsert;
  /// After a size drag with a grab handle ended and OnApplySize let it apply.
  TNotifyEvent AfterSized;
  /// At a right press, when assigned: the host sets Menu (enters nil) to the menu to show, or leaves
  /// nil for none. It replaces the designer's own menu: DesignPopup is not shown and
  /// OnPopulateDesignerMenu does not fire.
  TGetPopupMenuEvent OnGetPopupMenu;
  /// A key pressed while the designer has the keyboard, before its own commands; the command that runs
  /// is the one of the Key the handler leaves.
  TKeyEvent OnKeyDown;
  /// A key released while the designer has the keyboard.
  TKeyEvent OnKeyUp;
  /// A press on the base control or a control on it, in that control's client coordinates.
  TPlanoraMouseEvent OnMouseDown;
  /// A move over the base control or a control on it; the last argument is the point in base-control coordinates.
  TPlanoraMouseMove OnMouseMove;
  /// A release on the base control or a control on it, after a move or size has been applied.
  TPlanoraMouseEvent OnMouseUp;
  /// After a mouse drag or an arrow-key nudge moved the selection.
  TNotifyEvent AfterMove;
  /// While DesignPopup is rebuilt for a right press (OnGetPopupMenu unassigned), after the designer's
  /// own items: the host adds its items each time; storing another menu in Menu makes it DesignPopup.
  TPopulateMenuEvent OnPopulateDesignerMenu;
  /// For each control that deletion, cut or ClearBaseControl is about to free (not for undo, nor for
  /// the controls freed with their container).
  TRemoveNotifyEvent OnRemoveControl;
  /// Before a control joins the selection; setting DoSelect (enters true) false refuses it.
  TSelectControlEvent BeforeSelectControl;
  /// At the end of a size drag: the first rectangle is the control's bounds now, the second the bounds
  /// the drag asks for (both in its parent's client coordinates); setting the bool (enters true)
  /// false cancels the size.
  TApplySizeEvent OnApplySize;
  /// Whenever the undo history or the redo list changes: an entry added, undone, redone, dropped
  /// after it failed, or the history cleared.
  TNotifyEvent OnUndoChange;
  /// After BringToFront or SendToBack acted on a non-empty selection; no
  /// other event tells the host that the stacking order changed.
  TNotifyEvent AfterZOrderChange;
  /// A paste or a load meets a property or a class that cannot be read (see
  /// TReader::OnError); setting Ignore passes over it and reading goes on.
  /// Unassigned, the error is raised.
  TReadErrorEvent OnReadError;
  /// Once at the end of a command (a press, a key, a host's call) that left the selection other than it
  /// found it, also when it left it empty; never when the selection came back the same. Selection is
  /// already the new one.
  TNotifyEvent OnSelectionChange;
  /// Before a deletion or a cut, for each selected control in selection order, before OnDeleteQuery:
  /// setting Allow (enters true) false keeps that control, selected; the others go. A control that
  /// holds a kept one stays as well, since it would take it along. With none left to go, nothing is
  /// deleted and OnDeleteQuery is not asked.
  TDeleteControlQueryEvent OnDeleteControlQuery;
  /// While a move, a size or a nudge goes on, and once when it ends: Control is the control dragged
  /// (the one pressed, the one sized, the first nudged), Bounds where it is shown to go, in its
  /// parent's client coordinates; at the end, its bounds then.
  TDragFeedbackEvent OnDragFeedback;

  // ---- component, base control, edit mode, designability
  /// Published: the container whose controls are designed; setting another empties the undo history.
  TWinControl* BaseControl() const { return FBaseControl; }
  /// Sets BaseControl; another one empties the undo history, and the grab handles are made anew on it.
  void SetBaseControl(TWinControl* Value);
  /// Published: design mode; off, the controls work normally and the selection is cleared.
  bool EditMode() const { return FEditMode; }
  /// Sets EditMode; fires OnEditModeChange.
  void SetEditMode(bool Value);
  /// The KeySupportOptions object.
  TKeySupportObject* GetKeySupportOptions() const { return FKeySupportOptions; }
  /// Published as Version: PlanoraVersionStr(); a written value is ignored.
  String GetVer() const;
  /// GridX as streams read it.
  int GetGridX() const { return GridX; }
  /// GridY as streams read it.
  int GetGridY() const { return GridY; }
  /// Sets GridX as streams do: no further than a control may lie.
  void SetGridX(int Value);
  /// Sets GridY, as SetGridX.
  void SetGridY(int Value);
  /// Ignores the value: Version always reads PlanoraVersionStr().
  void SetVer(const String& Value);
  /// LockControls.
  bool GetLockControls() const { return FLockControls; }
  /// Sets LockControls: on, no control of the design moves or sizes.
  void SetLockControls(bool Value);
  /// Published: in edit mode the base control and the containers on it show the grid as dots, under
  /// the controls. Only painted: nothing of it goes into a stream of the design.
  bool GetShowGrid() const { return FShowGrid; }
  /// Sets ShowGrid and repaints the base control and the containers on it.
  void SetShowGrid(bool Value);
  /// LockControls, SnapDistance and ShowGrid are stored only away from their defaults.
  bool IsPropertyStored(const char* Name) const override;
  /// After the host form was read.
  void Loaded() override;
  /// Forgets a control (or the base control, or a menu) that is freed: it leaves the selection.
  void Notification(TComponent* AComponent, TOperation Operation) override;
  /// The owner of every designed control: the base control if it is a form, else its owner; nil without one.
  TWinControl* AssumedOwner() const;
  /// The form that holds the base control (the base control itself if it is a form).
  TWinControl* BaseControlParentForm() const;
  /// Whether the base control's form is the active form.
  bool GetActive() const;
  /// Whether Control is designable: on the base control at any depth and owned by AssumedOwner().
  bool ControlOnBaseControl(TControl* Control) const;
  /// The designed controls lying directly on Container (the base control or
  /// a control on it), in child order: what a host walks instead of
  /// Container's control list, which also holds the grab handles.
  std::vector<TControl*> DesignedControls(TWinControl* Container) const;

  // ---- listeners
  /// Adds a listener, once; it hears of changes until it is removed, which it must be before it goes.
  void AddListener(TPlanoraListener* Listener);
  /// Removes a listener; it hears nothing more.
  void RemoveListener(TPlanoraListener* Listener);
  /// Points a companion's Link at Value: leaves the old designer's listeners
  /// and free notifications and joins Value's. False when Link was Value already.
  static bool Relink(TPlanora*& Link, TPlanora* Value, TComponent* Companion, TPlanoraListener* Listener);
  /// Tells the listeners that the design changed outside the designer's own commands (a host renamed,
  /// added or freed controls); inside a command, they hear of it once, when the command ends.
  void DesignChanged();
  /// Tells the listeners that properties of controls may have changed (see
  /// TPlanoraListener::PlanoraValuesChanged); the designer calls it itself.
  void ValuesChanged();

  // ---- message routing (called by the design server)
  /// One message of the application's loop, in edit mode while the designer is active: paint, mouse
  /// and key messages go to the handlers below; Handled true keeps the message from the controls.
  void ApplicationMessages(TMsg& Msg, bool& Handled);
  /// The application became active: the selection shows again.
  void ActivateApp();
  /// The application lost the focus: a drag in progress ends without effect.
  void DeactivateApp();

  // ---- mouse
  /// A paint of the design: the marks of a multiple selection come back after it.
  void HandlePaint(TDesignMessage& M);
  /// A mouse move: the drag's outlines follow; fires OnMouseMove.
  void HandleMouseMove(TDesignMessage& M);
  /// A left press: inserts (OnInsertQuery), selects, or starts a move, a size or a rubber band.
  void HandleLeftButtonDown(TDesignMessage& M);
  /// A left release: applies the move or size, or selects what the rubber band covers.
  void HandleLeftButtonUp(TDesignMessage& M);
  /// A double click on a designed control: fires OnDblClick.
  void HandleDoubleClick(TDesignMessage& M, TMouseButton Button);
  /// A right press: selects the control pressed on (unless it is selected) and shows the menu.
  void HandleRightButtonDown(TDesignMessage& M);
  /// A right release: fires OnMouseDown with mbRight.
  void HandleRightButtonUp(TDesignMessage& M);
  /// Confines the cursor to Control's parent within the base control (the base control's client area
  /// for the base control itself); nil frees it.
  void LimitCursorTo(TControl* Control);
  /// Adds the controls a frame (base-control client coordinates) touches to the selection; Deep also
  /// the controls inside containers.
  void SelectControlsInRect(const TRect& Frame, bool Deep);

  // ---- drag frames and sizing geometry
  /// Draws (or, drawn again, erases) an exclusive-or frame R on a window, over its children.
  void DrawFrame(HWND Window, const TRect& R);
  /// The frames of the selected controls offset by DragDelta.
  void DrawMovingFrames();
  /// The frame at SizingRect, computed anew from DragDelta.
  void DrawSizingFrame();
  /// The dotted rubber band from DownPoint to the cursor; R receives it in base-control coordinates.
  void DrawSelectFrame(TRect& R);
  /// Control's width-to-height ratio, for proportional sizing.
  double ControlAspect(TControl* Control) const;
  /// The bounds a drag of SizingHandle by Offset gives Control, with the sizing Options.
  TRect ComputeSizingRect(TControl* Control, const TPoint& Offset) const;
  /// The same for a drag of the given handle instead of SizingHandle's.
  TRect ComputeSizingRect(TControl* Control, const TPoint& Offset, THandleKind Handle) const;

  // ---- selection
  /// Adds a designable control (see DesignableControls and BeforeSelectControl) to the selection.
  void AddToSelection(TControl* Control);
  /// Takes Control out of the selection.
  void RemoveFromSelection(TControl* Control);
  /// Empties the selection.
  void SelectNone();
  /// Selects every control on the base control, at every depth.
  void SelectAll();
  /// Retargets the grab handles at Control (creating them first); the selection does not change.
  void SelectNewControl(TControl* Control);
  /// Whether Control is in Selection.
  bool Selected(TControl* Control) const;
  /// Drops every selected control whose parent is selected too.
  void RemoveUnnecceceryControlsFromSelection();
  /// The Index-th selected control, nil out of range; GetControlCount() is the selection's size.
  TControl* GetControl(int Index) const;
  /// The number of selected controls.
  int GetControlCount() const;
  /// Places the grab handles anew around their control.
  void UpdateSelection();
  /// Shows or hides the selection: the grab handles of a single selection, the marks of a multiple one.
  void ShowSelection(bool Show);
  /// Repaints Control where its marks lie, which wipes them (Full: its place on its parent as well).
  void RepaintControl(TControl* Control, bool Full);

  // ---- grab handles and marks
  /// Makes the eight grab handles, hidden, on the base control.
  void CreateHandles();
  /// Frees the grab handles.
  void DestroyHandles();
  /// Places the handles around the single selected control.
  void RefreshHandlesPos();
  /// Paints the corner marks of a multiple selection, unless a drag is in progress.
  void PaintSelection();
  /// Paints the corner marks of one selected control.
  void PaintHandlesOnCanvas(TControl* Control);
  /// Whether Control is a grab handle of any designer.
  static bool IsGrabHandle(TControl* Control);

  // ---- lock
  /// Locks or unlocks one control of the design. A locked control can be selected, copied and deleted,
  /// but neither the mouse, the keys nor the arrangement commands move or size it. The lock is saved
  /// and loaded with the design.
  void SetLocked(TControl* Control, bool Value);
  /// Whether Control is locked: on its own, or by LockControls.
  bool Locked(TControl* Control) const;
  /// The selected controls that are not locked, in selection order: what moving and sizing act on.
  std::vector<TControl*> UnlockedSelection() const;

  // ---- keyboard
  /// A key press: fires OnKeyDown, then runs the key's command (KeySupportOptions, Escape to the
  /// container, Ctrl+arrow nudges, Shift+arrow sizes).
  void HandleKeyDown(TMsg& Message, bool& Handled);
  /// A key release: fires OnKeyUp.
  void HandleKeyUp(TMsg& Message);
  /// Moves the selection one pixel left; fires AfterMove.
  void MoveLeft();
  /// Moves the selection one pixel right; fires AfterMove.
  void MoveRight();
  /// Moves the selection one pixel up; fires AfterMove.
  void MoveUp();
  /// Moves the selection one pixel down; fires AfterMove.
  void MoveDown();
  /// Makes the selected controls one pixel narrower; fires AfterSized.
  void ResizeLeft();
  /// Makes the selected controls one pixel wider; fires AfterSized.
  void ResizeRight();
  /// Makes the selected controls one pixel shorter; fires AfterSized.
  void ResizeUp();
  /// Makes the selected controls one pixel taller; fires AfterSized.
  void ResizeDown();

  // ---- arrangement and the design menu
  /// Rebuilds DesignPopup for a right press: the designer's items, then OnPopulateDesignerMenu.
  virtual void PopulateDesignPopup();
  /// Click handler of the Align to grid menu item: AlignToGrid.
  Q_INVOKABLE void PopAlignToGrid(TObject* Sender);
  /// Click handler of the Bring to front menu item: BringToFront.
  Q_INVOKABLE void PopBringToFront(TObject* Sender);
  /// Click handler of the Send to back menu item: SendToBack.
  Q_INVOKABLE void PopSendToBack(TObject* Sender);
  /// Moves the selected controls' top-left corners to the nearest grid point (undoable).
  void AlignToGrid();
  /// Puts the selected controls on top of their siblings; fires AfterZOrderChange.
  void BringToFront();
  /// Puts the selected controls below their siblings; fires AfterZOrderChange.
  void SendToBack();
  /// Lines up, sizes or spaces the selected controls: edges and centre lines to the primary
  /// control's (Selection[0]), its width or height, equal gaps between the outermost members
  /// (ordered by position), or the members centred in their parent. Controls on different parents
  /// align by their screen positions. One undo step (ukMove, or ukSize restoring all members'
  /// bounds) when anything changes, then AfterMove or AfterSized; OnApplySize decides each size.
  void AlignSelection(TAlignCommand Command);
  /// Whether the selection is one that Command arranges: two members or more to align or size
  /// by the primary one, three to space, one to centre.
  bool CanAlignSelection(TAlignCommand Command) const;
  /// Click handler of the Align and Size submenus' items: the command is the item's Tag.
  Q_INVOKABLE void PopAlignSelection(TObject* Sender);

  // ---- undo
  /// Records the selection as a new undo entry of that kind; empties the redo list.
  void AddUndo(TUndoKind Kind);
  /// Takes back the newest entry of the undo history and keeps it for Redo. An entry that
  /// cannot be applied changes nothing: it is dropped from the history and its error raised.
  void Undo();
  /// Puts back the newest undone entry (see Undo); it returns to the undo history.
  void Redo();
  /// Clears the undo history and the redo list.
  void ResetUndo();
  /// The kind of the newest undo entry (ukNone when empty); GetUndoString() is its text from CUndoString.
  TUndoKind GetUndoKind() const;
  /// "Undo " followed by the newest entry's kind, from CUndoString.
  String GetUndoString() const;
  /// Whether Redo has a step to put back; GetRedoKind() is its kind, GetRedoString() "Redo " and its text.
  bool CanRedo() const { return !FRedoList.empty(); }
  /// The kind of the step Redo puts back (ukNone when none).
  TUndoKind GetRedoKind() const;
  /// "Redo " followed by that step's kind.
  String GetRedoString() const;
  /// Reads the next record of an undo snapshot into the control called Name; nil when there is none.
  TControl* RestoreSnapshotControl(TReader* Reader, const String& Name);
  /// The control of the design called Name, nil when none.
  TControl* FindControlByName(const String& Name) const;

  // ---- insertion
  /// Creates a control of AClass owned by AssumedOwner() on AParent at (ALeft, ATop) (-1 keeps the
  /// class's default), named AName (GenerateControlName when empty); it is not selected and no undo
  /// entry is made.
  TControl* AddControl(TControlClass AClass, TWinControl* AParent, int ALeft, int ATop, const String& AName,
                       bool AVisible);
  /// Asks OnInsertQuery for a class to insert into Control (its parent when it takes no controls) at
  /// (X, Y) of its client area; creates, selects and records it, then fires AfterInsert. Whether it did.
  bool DoInsertEvent(TControl* Control, int X, int Y);
  /// The first free name of the class's kind: Button1, Button2, ...
  String GenerateControlName(TControlClass AClass) const;

  // ---- clipboard and deletion
  /// Puts the selected controls on the clipboard as object text.
  void CopyToClipboard();
  /// Adds the controls on the clipboard to the design, renamed where their names are taken, and selects them.
  void PasteFromClipboard();
  /// Frees the selected controls that OnDeleteControlQuery lets go when OnDeleteQuery allows, firing
  /// OnRemoveControl for each; one undo entry holds what went. OnAfterDeleteControl does not fire.
  void DeleteSelection();
  /// Renames a component being pasted or restored whose name is taken: the first free one of its class.
  void ReaderSetName(TReader* Reader, TComponent* Component, String& Name);
  /// A control a paste has read: it joins the selection (not while loading).
  void ReadComponentsProc(TComponent* Component);
  /// Why a record of a design or of the clipboard is refused: it would make
  /// anything but a control lying on a container (see TReader's
  /// OnCreateComponent). Empty when it is taken.
  String DesignRecordRefusal(TReader* Reader, TPersistentClass Class, const String& Name) const;

  // ---- saving and loading
  /// Writes the base control with everything on it as a component stream; SaveBCToFile to a file.
  void SaveBCToStream(TStream* Stream);
  /// SaveBCToStream into a file.
  void SaveBCToFile(const String& FileName);
  /// Replaces the design with the one read from a stream (LoadBCFromFile: from a file); all or nothing.
  void LoadBCFromStream(TStream* Stream);
  /// LoadBCFromStream from a file.
  void LoadBCFromFile(const String& FileName);
  /// Converts a design stream as SaveBCToStream writes it, from Binary's position to its end, to object text at
  /// Text's position: one object block per record and, when the design has locked controls, one block more,
  /// `object TPlanoraLocks` with their names in a list `Names`. Component: the design is one record without a
  /// list end (the base control being a form). Raises EReadError for a damaged stream or data after the design;
  /// then nothing is written.
  static void DesignBinaryToText(TStream* Binary, TStream* Text, bool Component = false);
  /// Converts object text as DesignBinaryToText writes it, from Text's position to its end, to a design stream
  /// at Binary's position, the locks back in their block after the records; text without a TPlanoraLocks block
  /// gives none. Raises EParserError ("... on line N") for bad text; then nothing is written.
  static void DesignTextToBinary(TStream* Text, TStream* Binary, bool Component = false);
  /// Frees every control on the base control, firing OnRemoveControl for each, then AfterBaseControlClear.
  void ClearBaseControl();

  TK_EVENT_ACCESSORS(AfterBaseControlClear)
  TK_EVENT_ACCESSORS(OnDblClick)
  TK_EVENT_ACCESSORS(OnBaseControlClick)
  TK_EVENT_ACCESSORS(OnDeleteQuery)
  TK_EVENT_ACCESSORS(OnAfterDeleteControl)
  TK_EVENT_ACCESSORS(OnEditModeChange)
  TK_EVENT_ACCESSORS(OnInsertQuery)
  TK_EVENT_ACCESSORS(AfterInsert)
  TK_EVENT_ACCESSORS(AfterSized)
  TK_EVENT_ACCESSORS(OnGetPopupMenu)
  TK_EVENT_ACCESSORS(OnKeyDown)
  TK_EVENT_ACCESSORS(OnKeyUp)
  TK_EVENT_ACCESSORS(OnMouseDown)
  TK_EVENT_ACCESSORS(OnMouseMove)
  TK_EVENT_ACCESSORS(OnMouseUp)
  TK_EVENT_ACCESSORS(AfterMove)
  TK_EVENT_ACCESSORS(OnPopulateDesignerMenu)
  TK_EVENT_ACCESSORS(OnRemoveControl)
  TK_EVENT_ACCESSORS(BeforeSelectControl)
  TK_EVENT_ACCESSORS(OnApplySize)
  TK_EVENT_ACCESSORS(OnUndoChange)
  TK_EVENT_ACCESSORS(AfterZOrderChange)
  TK_EVENT_ACCESSORS(OnReadError)
  TK_EVENT_ACCESSORS(OnSelectionChange)
  TK_EVENT_ACCESSORS(OnDeleteControlQuery)
  TK_EVENT_ACCESSORS(OnDragFeedback)

 private:
  friend class TSelectBatch;
  friend class TRepaintBatch;
  friend class TDesignChange;
  std::vector<TPlanoraListener*> FListeners;
  int FDesignChanging = 0;  // see TDesignChange
  friend class TSelectionCommand;
  bool FHandlesCreated = false;
  TControl* FCursorClipControl = nullptr;
  TPopupMenu* FDesignPopup = nullptr;
  TDesignerState FDesignerState;
  TPoint FDownPoint;
  TPoint FDragDelta;
  THandleKind FSizingHandle = hkNW;
  std::array<TGrabHandle*, 8> FGrabHandles{};
  TKeySupportObject* FKeySupportOptions = nullptr;
  TControl* FControlUnderMouse = nullptr;
  TMouseStatus FMouseStatus = msNone;
  std::unique_ptr<std::vector<TComponent*>> FRenamedComponents;
  TRect FSizingRect;
  std::vector<std::unique_ptr<TUndoObject>> FUndoList;
  std::vector<std::unique_ptr<TUndoObject>> FRedoList;
  TComponent* FOwnerForm = nullptr;
  TWinControl* FBaseControl = nullptr;
  bool FEditMode = false;
  bool FConstructed = false;  // got past the one-designer rule
  std::vector<TControl*> FSelection;
  // The selection as a set, so that asking costs the same for any number
  // of controls.
  std::unordered_set<TControl*> FSelectedSet;
  int FSelectBatch = 0;        // see TSelectBatch
  int FSelectionCommands = 0;  // see TSelectionCommand
  // The selection the outermost command found, kept only while a host or
  // a listener listens; and whether one of its members was freed since, whose place a
  // new control may take.
  std::optional<std::vector<TControl*>> FSelectionBefore;
  bool FSelectedFreed = false;
  bool FBatchAdded = false;  // a batch added a control to a multiple selection
  // The marks of a multiple selection and the repaints that wipe them.
  std::unique_ptr<TMarks> FMarks;
  // What ApplicationMessages takes a message for when Control is under the
  // cursor: Control, the composite it is part of, or nullptr.
  TControl* DesignedControl(TControl* Control) const;
  // Whether the form's paint messages reach HandlePaint now: the designer
  // is active and something of the design lies under the cursor.
  bool HearsPaints() const;
  // Moves the controls that a read renamed so far one grid step right and
  // down, and takes them off the list.
  void ShiftRenamedComponents();
  // Where controls put on Container go: its shown part that takes controls
  // (a notebook's page), which is no design object of its own; else itself.
  TWinControl* DropTarget(TWinControl* Container) const;
  // RemoveFromSelection; ShowSingle false leaves a last member unshown as
  // the single selection (it is about to go as well).
  void LeaveSelection(TControl* Control, bool ShowSingle);
  // Deletion or cut of the selected controls the host lets go; the kept
  // ones stay selected. Whether a control went.
  bool DeleteSelected(bool Cut);
  // The two halves of a deletion: whether OnDeleteQuery lets the
  // selection go, and freeing it without asking (whether a control went).
  bool DeleteAllowed();
  bool FreeSelection(bool Record = true);
  bool FFreeingSelection = false;  // inside FreeSelection
  bool FLockControls = false;
  std::unordered_set<TControl*> FLocked;  // locked one by one
  // The block of the locked controls' names after a design (none without
  // locks), and reading it back: the names, empty where no block follows.
  void WriteLocks(TStream* Stream);
  static std::vector<String> ReadLocks(TStream* Stream);
  void RepaintLockMarks(const std::vector<TControl*>& Members);
  // Undo and redo (see Undo.cpp). A step of the given kind capturing
  // Controls (with Nested, what lies on them too, as for a deletion).
  std::unique_ptr<TUndoObject> TakeStep(TUndoKind Kind, const std::vector<TControl*>& Controls, bool Nested);
  // Puts a step's controls back as it holds them; with Places, at their
  // places among their siblings. Selects them.
  void RestoreStep(TUndoObject& Step, bool Places);
  // A step of the bounds of Controls (see TUndoObject::BoundsOnly), and
  // putting them back: the controls of its names that are still there.
  std::unique_ptr<TUndoObject> TakeBounds(TUndoKind Kind, const std::vector<TControl*>& Controls);
  void RestoreBounds(TUndoObject& Step);
  // Calls Put for each control of Step's names that is still there, with
  // the index of its name, containers first; then selects them.
  void RestoreInPlace(const TUndoObject& Step, const std::function<void(TControl*, int)>& Put);
  // Records a step of the selection's bounds alone, each way (see
  // TUndoObject::BoundsEachWay), as AddUndo records a step.
  void AddBoundsUndo(TUndoKind Kind);
  // A step of the properties Names of Controls and their bounds (see
  // TUndoObject::PropertyNames), and putting them back into the controls of
  // its names that are still there; AddPropertyUndo records one of the
  // selection, as AddUndo records a step.
  std::unique_ptr<TUndoObject> TakeProperties(TUndoKind Kind, const std::vector<String>& Names,
                                              const std::vector<TControl*>& Controls);
  void RestoreProperties(TUndoObject& Step);
  void AddPropertyUndo(const std::vector<String>& Names);
  // Frees the controls that a step of inserted controls names.
  void FreeStep(TUndoObject& Step);
  // Reads a step into scratch components, raising what applying it would:
  // nothing is applied unless all of it can be.
  // Makes: the step makes its controls anew (else it reads its records
  // into the controls of its names, making only those that are gone).
  void CheckStep(TUndoObject& Step, bool Makes);
  // Applies a step taken from one list and files what takes it back in the other.
  void ApplyStep(std::vector<std::unique_ptr<TUndoObject>>& From, std::vector<std::unique_ptr<TUndoObject>>& To,
                 bool Undoing);
  // Appends to a list, dropping its oldest steps beyond UndoLimit.
  void PushStep(std::vector<std::unique_ptr<TUndoObject>>& List, std::unique_ptr<TUndoObject> Step);
  // A nudge with planoraUndoNudgesAndZOrder: the first of a run of nudges
  // of one kind on the same selection records the run's one step.
  void RecordNudge(TUndoKind Kind);
  const TUndoObject* FRunStep = nullptr;  // the newest step, while a run of nudges goes on
  std::vector<TControl*> FRunSelection;
  bool FShowGrid = false;
  // Keyboard navigation (planoraKeyboardNavigation): Controls in tab order;
  // selecting the first of Order from From on (backwards without Forward)
  // that the host lets in, whether one was; Tab's next or previous control.
  static std::vector<TControl*> InTabOrder(std::vector<TControl*> Controls);
  bool SelectFirstOf(const std::vector<TControl*>& Order, size_t From, bool Forward);
  void SelectNeighbour(bool Forward);
  // Paints the grid's dots on Control, the base control or a container on
  // it, within Area.
  void PaintGrid(TWinControl* Control, TCanvas* Canvas, const TRect& Area);
  // Snapping of the drag that goes on (see internal/Snapping.h).
  std::unique_ptr<TSnapState> FSnap;
  void StartSnapping(TControl* Anchor);
  void StopSnapping();
  // Turns the drag's offset into the snapped one; Alt suspends snapping.
  void SnapDragDelta(TShiftState Shift);
  void DrawSnaplines();
  // OnDragFeedback for the drag as it stands (End: as it ended).
  void FireDragFeedback(bool End);
  // In the undo history, the entries that name a control OldName name it
  // NewName: it was renamed (by the inspector, or back by an undo).
  void RenameInHistory(const String& OldName, const String& NewName);
  // The renames that restoring a step made, for the steps to follow.
  std::vector<std::pair<String, String>> FStepRenames;
  friend class TPlanoraInspector;
  // Ends a drag without applying it: its feedback off the screen, the
  // cursor free, the selection shown again. A release then does nothing.
  void EndDrag();
};

/// Routes the application's messages to the designers. There is one, DesignServer, from the
/// library's load to its unload; it occupies Application->OnMessage, OnActivate and OnDeactivate,
/// and hands them on to its own events of those names first.
class TDesignServer : public TComponent {
  Q_OBJECT
  Q_PROPERTY(TMethod OnActivate READ GetOnActivate WRITE SetOnActivate)
  Q_PROPERTY(TMethod OnDeactivate READ GetOnDeactivate WRITE SetOnDeactivate)
  Q_PROPERTY(TMethod OnMessage READ GetOnMessage WRITE SetOnMessage)
 public:
  /// Takes over the application's message hook and activation events.
  explicit TDesignServer(TComponent* AOwner);
  ~TDesignServer() override;

  /// The designers that messages go to, in the order they were made.
  std::vector<TPlanora*> DesignerList;
  /// The application became active, before the designers hear of it.
  TNotifyEvent OnActivate;
  /// The application lost the focus, before the designers hear of it.
  TNotifyEvent OnDeactivate;
  /// Every message of the loop, before any designer; Handled true drops it.
  TMessageEvent OnMessage;

  /// Adds a designer to DesignerList (once).
  void AddDesigner(TPlanora* Designer);
  /// Takes a designer out of DesignerList.
  void RemoveDesigner(TPlanora* Designer);
  /// One message of the loop: to OnMessage, then to the designer in a drag, else to each active one.
  void ApplicationMessage(TMsg& Msg, bool& Handled);
  /// The application became active: OnActivate, then each active designer.
  void ActivateApp(TObject* Sender);
  /// The application lost the focus: OnDeactivate, then each active designer.
  void DeactivateApp(TObject* Sender);

  TK_EVENT_ACCESSORS(OnActivate)
  TK_EVENT_ACCESSORS(OnDeactivate)
  TK_EVENT_ACCESSORS(OnMessage)
};

/// The one design server.
extern TDesignServer* DesignServer;

/// Texts of the undo kinds, indexed by TUndoKind.
extern const String CUndoString[7];

/// The control under the cursor, at the deepest level.
TControl* GetControlUnderMouse();
/// The designer's version, "2.0.10.26" and on, from the build.
String PlanoraVersionStr();
/// Puts the designer on the development environment's palette.
void Register();
