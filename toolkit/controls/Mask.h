#pragma once
// An edit whose text follows a mask, in the class library's mask syntax:
// "mask;save literals;blank", where 0 is a digit, 9 an optional digit, L a
// letter, l an optional letter, A a letter or digit, a an optional one, C any
// character, c an optional one, > and < change case and \ quotes the next
// character; everything else is shown as it stands.
#include "toolkit/controls/StdCtrls.h"

class TMaskEdit : public TEdit {
  Q_OBJECT
  Q_PROPERTY(String EditMask READ EditMask WRITE SetEditMask)
 public:
  Q_INVOKABLE explicit TMaskEdit(TComponent* AOwner);
  String EditMask() const { return FEditMask; }
  void SetEditMask(const String& Value);
  // The text without the mask's literals when the mask says not to keep them.
  String EditText() const;

 protected:
  QWidget* CreateWidget(QWidget* ParentWidget) override;

 private:
  String FEditMask;
};

// The mask in Qt's input-mask syntax.
String MaskToInputMask(const String& EditMask);
