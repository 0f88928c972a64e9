// Forms made from their stored description, where they first show, and
// which form is active.
#include <QTemporaryFile>
#include <QWidget>

#include "Probes.h"

using namespace testsupport;

class TResBox : public TCustomControl {
  Q_OBJECT
 public:
  Q_INVOKABLE explicit TResBox(TComponent* AOwner) : TCustomControl(AOwner) {}
};

class TResForm : public TForm {
  Q_OBJECT
  Q_PROPERTY(TResBox* Box1 MEMBER Box1)
 public:
  Q_INVOKABLE explicit TResForm(TComponent* AOwner) : TForm(AOwner) { InitFromResource(); }
  Q_INVOKABLE void FormCreate(TObject* Sender) { Created = Sender; }
  TResBox* Box1 = nullptr;
  TObject* Created = nullptr;
};

namespace {

TEST(FormResource, FormIsReadFromItsDescriptionWithHandlersAndFields) {
  RegisterClasses({ClassOf<TResBox>()});
  QTemporaryFile text;
  ASSERT_TRUE(text.open());
  text.write(
      "object ResForm: TResForm\r\n"
      "  Left = 30\r\n"
      "  Top = 40\r\n"
      "  Width = 300\r\n"
      "  Height = 200\r\n"
      "  Caption = 'Stored form'\r\n"
      "  OnCreate = FormCreate\r\n"
      "  object Box1: TResBox\r\n"
      "    Left = 5\r\n"
      "    Top = 6\r\n"
      "    Width = 50\r\n"
      "    Height = 40\r\n"
      "  end\r\n"
      "end\r\n");
  text.close();
  RegisterFormResource(QStringLiteral("TResForm"), text.fileName());
  auto* form = new TResForm(Application);
  EXPECT_EQ(form->Name(), QStringLiteral("ResForm"));
  EXPECT_EQ(form->Caption(), QStringLiteral("Stored form"));
  EXPECT_EQ(form->BoundsRect(), Rect(30, 40, 330, 240));
  ASSERT_NE(form->Box1, nullptr);
  EXPECT_EQ(form->Box1->Parent(), form);
  EXPECT_EQ(form->Box1->Owner(), form);
  EXPECT_EQ(form->Box1->BoundsRect(), Bounds(5, 6, 50, 40));
  EXPECT_EQ(form->Created, form);
  delete form;
}

// A centred form goes to the middle of the work area when first shown, its
// top-left kept inside when it is larger; a designed one stays at its
// bounds. Shown again, a form stays where it was put.
TEST(FormResource, ScreenCenterPlacesAFormWhenFirstShown) {
  EnsureApplication();
  const TRect Work = Screen->WorkAreaRect();
  ASSERT_GT(Work.Width(), 0);
  ASSERT_GT(Work.Height(), 0);
  struct Case {
    TPosition Position;
    int Width, Height;
    TPoint Expected;
  };
  const Case Cases[] = {
      {poScreenCenter, 300, 200, {Work.Left + (Work.Width() - 300) / 2, Work.Top + (Work.Height() - 200) / 2}},
      {poScreenCenter, Work.Width() + 100, 200, {Work.Left, Work.Top + (Work.Height() - 200) / 2}},
      {poScreenCenter, 300, Work.Height() + 100, {Work.Left + (Work.Width() - 300) / 2, Work.Top}},
      {poDesigned, 300, 200, {30, 40}},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Width * 10000 + C.Height);
    auto* F = new TForm(Application);
    F->SetPosition(C.Position);
    F->SetBounds(30, 40, C.Width, C.Height);
    F->Show();
    ProcessEvents();
    // Where the window system has the frame: the bounds read back after
    // showing follow its frame's own sizes.
    EXPECT_EQ(F->Widget()->frameGeometry().topLeft(), QPoint(C.Expected.X, C.Expected.Y));
    F->Hide();
    F->SetBounds(20, 24, 300, 200);
    F->Show();
    ProcessEvents();
    EXPECT_EQ(F->Widget()->frameGeometry().topLeft(), QPoint(20, 24));
    delete F;
    ProcessEvents();
  }
}

TEST(FormResource, FocusOnAnInactiveFormActivatesItAtOnce) {
  TTestForm first(200, 150), second(200, 150);
  auto* box = new probes::TProbe(first.Form(), 10, 10, 50, 50);
  ProcessEvents();
  ASSERT_EQ(Screen->ActiveForm(), second.Form());
  SetFocus(box->Handle());
  EXPECT_EQ(Screen->ActiveForm(), first.Form());
  ProcessEvents();
  EXPECT_EQ(Screen->ActiveForm(), first.Form());
  EXPECT_TRUE(box->Focused());
  EXPECT_EQ(first.Form()->ActiveControl(), box);
  first.Form()->SetActiveControl(nullptr);
  ProcessEvents();
  EXPECT_FALSE(box->Focused());
  EXPECT_EQ(Screen->ActiveControl(), first.Form());
}

}  // namespace

#include "FormResourceTest.moc"
