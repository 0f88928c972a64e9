// The events a host follows the design by: each command against what it
// fires, driven by the user's input where there is input.
#include <functional>

#include "EditingSupport.h"

using namespace testsupport;
using namespace editing;

namespace {

// Runs designer commands through mouse, keys and host calls, and compares the events they fire
// with tables of expected results. Each table row gets a fresh TRowBoard, on which the selection
// is prepared before the hooks go in, so that only the command itself is heard. The common rule is
// that a command tells of a selection change once, after the last of its steps, and not at all
// when the selection stays as it was. Deleting adds questions in a fixed order: one for each
// selected control, then one for the deletion as a whole if something is left to delete. The hooks
// refer to locals of the tests and are taken off before later steps could reach them.
const TShiftState kCtrl{ssCtrl};

// A fresh board per row: two labels and a panel with a label on it.
struct TRowBoard {
  // The space below y = 170 stays free, so the tests can press on the bare base at (120, 250). A
  // and B lie inside the square from (5, 5) to (100, 100) that the rubber band spans, and P lies
  // outside it.
  TRowBoard() {
    A = Fixed(Board.AddLabel(Board.Base(), 10, 10, 50, 20));
    B = Fixed(Board.AddLabel(Board.Base(), 10, 50, 50, 20));
    P = Board.AddPanel(Board.Base(), 200, 20, 150, 150);
    C = Fixed(Board.AddLabel(P, 20, 20, 50, 20));
    ProcessEvents();
  }
  TPlanora* Planora() const { return Board.Planora(); }
  TPanel* Base() const { return Board.Base(); }
  void Select(std::initializer_list<TControl*> Controls) {
    Planora()->SelectNone();
    for (TControl* Control : Controls) Planora()->AddToSelection(Control);
    // A fatal assertion leaves only this function, so the calling test still runs on after a
    // failure here.
    ASSERT_EQ(Planora()->GetControlCount(), int(Controls.size()));
  }
  // Keys reach the designer while the cursor is over its base control.
  void Key(Word Key, TShiftState Shift = {}) {
    // Three pixels in from the lower right corner the pointer is over the base and clear of the
    // four controls.
    MouseMove(ScreenPoint(Base(), Base()->Width() - 3, Base()->Height() - 3));
    KeyPress(Key, Shift);
  }
  TDesignBoard Board;
  TLabel* A = nullptr;
  TLabel* B = nullptr;
  TPanel* P = nullptr;
  TLabel* C = nullptr;
};

class HostEvents : public ::testing::Test {
 protected:
  // The boards are built inside the test bodies, so the application has to exist by then.
  void SetUp() override { EnsureApplication(); }
};

TEST_F(HostEvents, SelectionChangeFiresOncePerCommandThatChangedTheSelection) {
  struct TRow {
    const char* Command;
    std::function<void(TRowBoard&)> Before;  // sets the selection up, unheard
    std::function<void(TRowBoard&)> Run;
    // Exact number of events: two for one command is as wrong as none.
    int Fires;
  };
  const TRow Rows[] = {
      {"press on an unselected control", [](TRowBoard& T) { T.Select({T.A}); },
       [](TRowBoard& T) { Click(ScreenCenter(T.B)); }, 1},
      {"press on the one selected control", [](TRowBoard& T) { T.Select({T.A}); },
       [](TRowBoard& T) { Click(ScreenCenter(T.A)); }, 0},
      {"press on a member of a group",
       [](TRowBoard& T) {
         // Pressing a member keeps the group whole, so there is nothing to tell.
         T.Select({T.A, T.B});
       },
       [](TRowBoard& T) { Click(ScreenCenter(T.A)); }, 0},
      {"shift press on an unselected control", [](TRowBoard& T) { T.Select({T.A}); },
       [](TRowBoard& T) { Click(ScreenCenter(T.B), mbLeft, {ssShift}); }, 1},
      {"press on the bare base",
       [](TRowBoard& T) {
         // Two controls leave the selection together, which still makes one event.
         T.Select({T.A, T.B});
       },
       [](TRowBoard& T) { Click(ScreenPoint(T.Base(), 120, 250)); }, 1},
      {"press on the bare base, nothing selected", [](TRowBoard&) {},
       [](TRowBoard& T) { Click(ScreenPoint(T.Base(), 120, 250)); }, 0},
      {"rubber band over two controls", [](TRowBoard&) {},
       [](TRowBoard& T) { Drag(ScreenPoint(T.Base(), 5, 5), ScreenPoint(T.Base(), 100, 100)); }, 1},
      {"drag of the selection",
       [](TRowBoard& T) {
         // The drag starts at the centre of A, (25, 10) in its own coordinates, and ends at (41,
         // 26), a move of 16 each way. Positions change but the selection does not.
         T.Select({T.A, T.B});
       },
       [](TRowBoard& T) { Drag(ScreenCenter(T.A), ScreenPoint(T.A, 41, 26)); }, 0},
      {"right press on an unselected control", [](TRowBoard& T) { T.Select({T.A}); },
       [](TRowBoard& T) { Click(ScreenCenter(T.B), mbRight); }, 1},
      {"right press on the base", [](TRowBoard& T) { T.Select({T.A}); },
       [](TRowBoard& T) { Click(ScreenPoint(T.Base(), 120, 250), mbRight); }, 1},
      {"right press on a selected control",
       [](TRowBoard& T) {
         T.Select({T.A, T.B});
       },
       [](TRowBoard& T) { Click(ScreenCenter(T.B), mbRight); }, 0},
      {"Ctrl+A", [](TRowBoard& T) { T.Select({T.A}); }, [](TRowBoard& T) { T.Key('A', kCtrl); }, 1},
      {"Ctrl+A, all selected", [](TRowBoard& T) { T.Planora()->SelectAll(); }, [](TRowBoard& T) { T.Key('A', kCtrl); },
       0},
      {"Ctrl+N",
       [](TRowBoard& T) {
         T.Select({T.A, T.B});
       },
       [](TRowBoard& T) { T.Key('N', kCtrl); }, 1},
      {"Ctrl+N, nothing selected", [](TRowBoard&) {}, [](TRowBoard& T) { T.Key('N', kCtrl); }, 0},
      {"Escape to the container", [](TRowBoard& T) { T.Select({T.C}); }, [](TRowBoard& T) { T.Key(VK_ESCAPE); }, 1},
      {"Delete",
       [](TRowBoard& T) {
         // The label on P goes along with it without being selected, and adds no event of its own.
         T.Select({T.A, T.P});
       },
       [](TRowBoard& T) { T.Key(VK_DELETE); }, 1},
      {"Delete refused",
       [](TRowBoard& T) {
         T.Select({T.A});
         // With the deletion refused as a whole, the selection stays and nothing is fired.
         T.Planora()->OnDeleteQuery = [](TObject*, bool& DoDelete) { DoDelete = false; };
       },
       [](TRowBoard& T) { T.Key(VK_DELETE); }, 0},
      {"Ctrl+X", [](TRowBoard& T) { T.Select({T.A}); }, [](TRowBoard& T) { T.Key('X', kCtrl); }, 1},
      {"Ctrl+C", [](TRowBoard& T) { T.Select({T.A}); }, [](TRowBoard& T) { T.Key('C', kCtrl); }, 0},
      {"Ctrl+C of a container and what lies on it",
       [](TRowBoard& T) {
         // C lies on P and so is already part of the record of P. Unlike the plain copy above,
         // this one is expected to change the selection.
         T.Select({T.P, T.C});
       },
       [](TRowBoard& T) { T.Key('C', kCtrl); }, 1},
      {"Ctrl+V of three controls",
       [](TRowBoard& T) {
         // The three pasted controls take over the selection from the three originals in one step,
         // not one event per control.
         T.Select({T.A, T.B, T.P});
         T.Planora()->CopyToClipboard();
       },
       [](TRowBoard& T) { T.Key('V', kCtrl); }, 1},
      {"Ctrl+V of foreign text",
       [](TRowBoard& T) {
         T.Select({T.A});
         SetClipboardText("no design here");
       },
       [](TRowBoard& T) {
         // The error reaches the user as a message.
         int Told = 0;
         // The answering function is in place only around the key press and counts the messages
         // shown. The failed paste must leave the selection alone.
         AnswerMessageBoxes([&](const String&) { return ++Told; });
         T.Key('V', kCtrl);
         AnswerMessageBoxes(nullptr);
         EXPECT_EQ(Told, 1);
       },
       0},
      {"Ctrl+Z of a deletion",
       [](TRowBoard& T) {
         // The deletion is part of the preparation and goes unheard; the event counted is the undo
         // selecting the restored controls.
         T.Select({T.A, T.B});
         T.Planora()->DeleteSelection();
       },
       [](TRowBoard& T) { T.Key('Z', kCtrl); }, 1},
      {"insertion by a press",
       [](TRowBoard& T) {
         T.Select({T.A});
         // Naming a class here makes the next press on the base insert a control. The selection
         // moves from A to the new label, heard once and not as a deselection followed by a
         // selection.
         T.Planora()->OnInsertQuery = [](TObject*, TControl*, TControlClass& Class) { Class = ClassOf<TLabel>(); };
       },
       [](TRowBoard& T) { Click(ScreenPoint(T.Base(), 120, 250)); }, 1},
      {"load",
       [](TRowBoard& T) {
         T.Select({T.A, T.B});
       },
       [](TRowBoard& T) {
         // The design is saved and read straight back, rewound in between. Even an unchanged
         // design counts as a new selection after a load.
         TMemoryStream M;
         T.Planora()->SaveBCToStream(&M);
         M.SetPosition(0);
         T.Planora()->LoadBCFromStream(&M);
       },
       1},
      {"clear",
       [](TRowBoard& T) {
         T.Select({T.A, T.B});
       },
       [](TRowBoard& T) { T.Planora()->ClearBaseControl(); }, 1},
      {"edit mode off", [](TRowBoard& T) { T.Select({T.A}); }, [](TRowBoard& T) { T.Planora()->SetEditMode(false); },
       1},
      {"edit mode off, nothing selected", [](TRowBoard&) {}, [](TRowBoard& T) { T.Planora()->SetEditMode(false); }, 0},
      {"host frees a selected control",
       [](TRowBoard& T) {
         T.Select({T.A, T.B});
       },
       [](TRowBoard& T) { delete T.B; }, 1},
      {"host adds a selected control", [](TRowBoard& T) { T.Select({T.A}); },
       [](TRowBoard& T) { T.Planora()->AddToSelection(T.A); }, 0},
  };
  int Menus = 0;
  // The hook refers to the local Menus and is removed after the last row.
  SetPopupMenuHook([&](TPopupMenu*, int, int) { ++Menus; });
  for (const TRow& Row : Rows) {
    SCOPED_TRACE(Row.Command);
    TRowBoard T;
    Row.Before(T);
    ProcessEvents();
    // Each entry is a copy of the selection at the moment of the event, so it can be compared with
    // the final one later.
    std::vector<std::vector<TControl*>> Heard;
    int MenusWhenHeard = -1;
    // Installed only after the preparation has run and its pending events are processed, or those
    // would be counted too.
    T.Planora()->OnSelectionChange = [&](TObject* Sender) {
      EXPECT_EQ(Sender, T.Planora());
      Heard.push_back(T.Planora()->Selection);
      MenusWhenHeard = Menus;
    };
    // For a right press that brings up the fourth menu, MenusBefore is 3 and the host must have
    // heard while Menus was still 3.
    const int MenusBefore = Menus;
    Row.Run(T);
    // Events still in the queue are let through before counting, so a late second one is caught.
    ProcessEvents();
    ASSERT_EQ(int(Heard.size()), Row.Fires);
    // What the host heard is the selection the command left.
    if (Row.Fires) {
      EXPECT_EQ(Heard.back(), T.Planora()->Selection);
    }
    // A right press tells of its selection before its menu shows.
    if (Row.Fires && Menus > MenusBefore) {
      EXPECT_EQ(MenusWhenHeard, MenusBefore);
    }
    // Heard and MenusWhenHeard are declared after the board and destroyed before it, so the hook
    // that writes to them must be gone by then.
    T.Planora()->OnSelectionChange = nullptr;
    T.Planora()->OnDeleteQuery = nullptr;
    T.Planora()->OnInsertQuery = nullptr;
    // The pointer is parked at the form's edge, so the next row does not begin with it where this
    // command left it.
    MouseMove(T.Board.Form()->ClientToScreen(Point(T.Board.Form()->ClientWidth() - 2, 2)));
  }
  SetPopupMenuHook(nullptr);
}

// Commands a host calls, each heard once however many steps it takes.
TEST_F(HostEvents, SelectionChangeHeardOnceForAHostsCommand) {
  TRowBoard T;
  int Heard = 0;
  T.Planora()->OnSelectionChange = [&](TObject*) { ++Heard; };
  T.Planora()->SelectAll();
  EXPECT_EQ(Heard, 1);
  // Four includes the label on the panel, not just the three controls directly on the base.
  EXPECT_EQ(T.Planora()->GetControlCount(), 4);
  // The rectangle covers A and B, which are selected already.
  T.Planora()->SelectControlsInRect(Bounds(0, 0, 100, 100), false);
  EXPECT_EQ(Heard, 1);  // nothing new
  T.Planora()->SelectNone();
  // SelectNone raised the count to 2 and this selection raises it to 3.
  T.Planora()->SelectControlsInRect(Bounds(0, 0, 400, 300), true);
  EXPECT_EQ(Heard, 3);
  T.Planora()->DeleteSelection();
  EXPECT_EQ(Heard, 4);
  EXPECT_TRUE(T.Planora()->Selection.empty());
  T.Planora()->Undo();
  EXPECT_EQ(Heard, 5);
  // The undo selects again the four controls it restored, which sets up the interrupted deletion
  // that follows.
  EXPECT_EQ(T.Planora()->GetControlCount(), 4);
  // A deletion that a handler stops half-way changed the selection all the
  // same, and the host hears of it while the handler's error goes on.
  int Removed = 0;
  T.Planora()->OnRemoveControl = [&](TObject*, TControl*) {
    // The first removal goes through and the second throws, so the selection has already changed
    // when the error leaves the command.
    if (++Removed == 2) throw Exception("stop");
  };
  EXPECT_THROW(T.Planora()->DeleteSelection(), Exception);
  EXPECT_EQ(Heard, 6);
  T.Planora()->OnRemoveControl = nullptr;
  T.Planora()->OnSelectionChange = nullptr;
}

// Each row: what is selected, which of them the host keeps, and what the
// Delete key (or Ctrl+X) leaves: which controls are gone, which stay
// selected, and what the undo entry brings back.
TEST_F(HostEvents, DeleteControlQueryKeepsTheRefusedControls) {
  struct TRow {
    const char* Case;
    QStringList Selected;
    QStringList Refused;
    bool Cut;
    QStringList Gone;
    QStringList SelectedAfter;  // also what the host is told, once, when it differs
    // False when each selected control was refused, as then no deletion is left to ask about.
    bool DeleteQueryAsked;
  };
  // Refusal works upwards only. Deleting Panel2 would take Label3 with it, so refusing Label3
  // keeps both, while refusing Panel2 still lets Label3 go. In the second row Label3 disappears
  // with its panel without being asked about, since it was not selected.
  const TRow Rows[] = {
      {"none refused", {"Label1", "Label2"}, {}, false, {"Label1", "Label2"}, {}, true},
      {"one of three refused",
       {"Label1", "Label2", "Panel2"},
       {"Label2"},
       false,
       {"Label1", "Panel2", "Label3"},
       {"Label2"},
       true},
      {"all refused", {"Label1", "Label2"}, {"Label1", "Label2"}, false, {}, {"Label1", "Label2"}, false},
      {"a control on a selected container refused keeps the container",
       {"Panel2", "Label3", "Label1"},
       {"Label3"},
       false,
       {"Label1"},
       {"Panel2", "Label3"},
       true},
      {"a container refused, a control on it goes",
       {"Panel2", "Label3"},
       {"Panel2"},
       false,
       {"Label3"},
       {"Panel2"},
       true},
      {"cut of one of two", {"Label1", "Label2"}, {"Label1"}, true, {"Label2"}, {"Label1"}, true},
  };
  const auto Names = [](const std::vector<TControl*>& Controls) {
    QStringList L;
    for (TControl* C : Controls) L << C->Name();
    return L;
  };
  for (const TRow& Row : Rows) {
    SCOPED_TRACE(Row.Case);
    TRowBoard T;
    TForm* Form = T.Board.Form();
    // Gone is gathered in this order, so the Gone lists in the rows must follow it too.
    const QStringList All = {"Label1", "Label2", "Panel2", "Label3"};
    for (const String& Name : Row.Selected)
      T.Planora()->AddToSelection(qobject_cast<TControl*>(Form->FindComponent(Name)));
    const String Before = DescribeAll(T.Base(), Form);
    // A known text on the clipboard shows later whether a command with nothing to delete touched
    // it.
    SetClipboardText("before");
    QStringList Asked;
    bool DeleteQueryAsked = false;
    T.Planora()->OnDeleteControlQuery = [&](TObject* Sender, TControl* Control, bool& Allow) {
      EXPECT_EQ(Sender, T.Planora());
      // Questions about single controls must be over before the general one is asked.
      EXPECT_FALSE(DeleteQueryAsked);
      Asked << Control->Name();
      Allow = !Row.Refused.contains(Control->Name());
    };
    T.Planora()->OnDeleteQuery = [&](TObject*, bool&) { DeleteQueryAsked = true; };
    std::vector<QStringList> Told;
    T.Planora()->OnSelectionChange = [&](TObject*) { Told.push_back(Names(T.Planora()->Selection)); };
    T.Key(Row.Cut ? 'X' : VK_DELETE, Row.Cut ? kCtrl : TShiftState{});
    // One question per selected control, in the order of selection, even after a refusal.
    EXPECT_EQ(Asked, Row.Selected);
    EXPECT_EQ(DeleteQueryAsked, Row.DeleteQueryAsked);
    QStringList Gone;
    for (const String& Name : All)
      if (!Form->FindComponent(Name)) Gone << Name;
    EXPECT_EQ(Gone, Row.Gone);
    EXPECT_EQ(Names(T.Planora()->Selection), Row.SelectedAfter);
    // An emptied selection is still one event: with none refused, Told holds a single empty list,
    // which is not the same as an empty Told.
    EXPECT_EQ(Told, Row.SelectedAfter == Row.Selected ? std::vector<QStringList>{}
                                                      : std::vector<QStringList>{Row.SelectedAfter});
    // With nothing deleted there must be no undo entry and no new clipboard text, and so nothing
    // to undo below.
    if (Row.Gone.isEmpty()) {
      EXPECT_EQ(T.Planora()->GetUndoKind(), ukNone);
      EXPECT_EQ(ClipboardText(), "before");
      continue;
    }
    if (Row.Cut) {
      // The clipboard holds what went, and only that.
      for (const String& Name : All)
        EXPECT_EQ(ClipboardText().contains("object " + Name + ": "), Row.Gone.contains(Name)) << Name.toStdString();
    }
    // The undo changes the selection as well, and that is not part of what this row counts.
    T.Planora()->OnSelectionChange = nullptr;
    T.Key('Z', kCtrl);
    // The text covers names, properties and child order, so restored controls must also return to
    // their old places among their siblings. Grab handles of the new selection are left out of it.
    EXPECT_EQ(DescribeAll(T.Base(), Form), Before);
  }
}

}  // namespace
