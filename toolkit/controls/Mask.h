#pragma once
// An edit whose text follows a mask, in the class library's mask syntax:
// "mask;save literals;blank", where 0 is a digit, 9 an optional digit, L a
// letter, l an optional letter, A a letter or digit, a an optional one, C any
// character, c an optional one, > and < change case and \ quotes the next
// character; everything else is shown as it stands.
#include "toolkit/controls/StdCtrls.h"

/// A single-line edit whose typing follows EditMask.
class TMaskEdit : public TEdit {
  Q_OBJECT
  Q_PROPERTY(String EditMask READ EditMask WRITE SetEditMask)
 public:
  /// Creates the edit with an empty mask, which lets any text in.
  Q_INVOKABLE explicit TMaskEdit(TComponent* AOwner);
  /// The mask, "mask;save literals;blank" (see the top of this file); empty: no mask.
  String EditMask() const { return FEditMask; }
  /// Sets the mask and applies it to the text at once.
  void SetEditMask(const String& Value);
  /// The text without the mask's literals when the mask says not to keep them.
  String EditText() const;

 protected:
  /// Makes the line edit that applies the mask.
  QWidget* CreateWidget(QWidget* ParentWidget) override;

 private:
  String FEditMask;
};

/// The mask in Qt's input-mask syntax.
String MaskToInputMask(const String& EditMask);
