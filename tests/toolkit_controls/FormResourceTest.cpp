// Forms made from their stored description, and which form is active.
#include <QTemporaryFile>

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
