#pragma once
// A design as a Qt Designer form (.ui): every control becomes the Qt widget
// that stands for it, with its geometry, text, font and colours, nested as
// the controls are. Controls without a fitting Qt widget become a QFrame
// that keeps the control's class in the dynamic property "planoraClass".
#include <QByteArray>

class TWinControl;

// The .ui document of Root and everything on it.
QByteArray DesignToUi(TWinControl* Root);

// Reads a panel file (the designer's design stream) into controls, as
// panelpad opens it, and answers its .ui document. Raises the toolkit's
// errors for a damaged or foreign stream.
QByteArray PanelFileToUi(const QByteArray& Panel);
